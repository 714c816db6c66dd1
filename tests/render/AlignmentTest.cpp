// End to end through the real tool: with the spring at rest the output is the
// input, sample for sample and to the bit, whatever the block size and rate,
// so the latency compensation is exact (an impulse comes out where it went
// in, and the last samples are not cut). The same holds from the first
// sample with Mix 0 and a busy spring, and for --bypass.
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace velmora::rendertest
{
namespace
{
    // Impulses early, in the middle and on the very last sample, on
    // different channels, over a quiet noise floor.
    juce::AudioBuffer<float> impulses (double rate)
    {
        juce::AudioBuffer<float> signal (2, (int) (rate / 4));
        juce::Random random (7);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                signal.setSample (ch, i, 0.001f * (random.nextFloat() - 0.5f));

        signal.setSample (0, 3, 0.9f);
        signal.setSample (1, signal.getNumSamples() / 2 + 1, -0.7f);
        signal.setSample (0, signal.getNumSamples() - 1, 0.5f);
        return signal;
    }

    // The first sample where the two differ, or -1.
    int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return 0;

        for (int i = 0; i < a.getNumSamples(); ++i)
            for (int ch = 0; ch < a.getNumChannels(); ++ch)
                if (a.getSample (ch, i) != b.getSample (ch, i))
                    return i;

        return -1;
    }
} // namespace

TEST (Alignment, TheOutputLinesUpWithTheInputToTheSample)
{
    struct Case
    {
        double rate;
        int blockSize;
    };

    const Case cases[] { { 44100.0, 512 }, { 48000.0, 1 }, { 48000.0, 4096 }, { 96000.0, 37 }, { 8000.0, 64 }, { 192000.0, 480 } };

    struct Mode
    {
        const char* what;
        std::vector<std::string> arguments;
    };

    const Mode modes[] {
        { "spring at rest (Pull 0)", { "--param", "pull=0" } },
        { "Mix 0 with a busy spring", { "--param", "mix=0", "--param", "pull=1", "--param", "mass=1" } },
        { "the host's bypass", { "--bypass", "--param", "pull=1" } },
    };

    for (const auto& c : cases)
    {
        ScratchFolder scratch;
        const auto input = impulses (c.rate);
        writeFloatWav (scratch.file ("in.wav"), input, c.rate);

        for (const auto& mode : modes)
        {
            SCOPED_TRACE (juce::String (c.rate) + " Hz, blocks of " + juce::String (c.blockSize) + ", " + mode.what);
            auto arguments = withBundle ({ "--input", "in.wav", "--output", "out.wav", "--float", "--block", std::to_string (c.blockSize) });
            arguments.insert (arguments.end(), mode.arguments.begin(), mode.arguments.end());

            const auto run = runTool (scratch, arguments);
            ASSERT_EQ (run.exitCode, 0) << run.err;

            double outputRate = 0.0;
            const auto output = readWav (scratch.file ("out.wav"), &outputRate);
            EXPECT_EQ (outputRate, c.rate);
            EXPECT_EQ (firstDifference (input, output), -1);
        }
    }
}
} // namespace velmora::rendertest
