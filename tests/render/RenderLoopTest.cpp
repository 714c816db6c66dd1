// The renderer's loop, from its sources to the output file and the progress
// line, takes all the memory it needs before the first blocks have gone
// through: a long render allocates nothing per block.
// And the 24-bit output it writes from its own integer conversion holds the
// very bits the framework's WAV writer gives the same samples.
#include "AllocationCounter.h"
#include "ToolRun.h"

#include "host/BlockProcessor.h"
#include "host/BusLayouts.h"
#include "host/PluginLoader.h"
#include "host/RenderStream.h"
#include "render/InputSources.h"
#include "render/ProgressLine.h"
#include "render/WavOutput.h"

#include <gtest/gtest.h>

#include <iterator>
#include <streambuf>

namespace velmora::rendertest
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int warmUpBlocks = 4;

    // Takes whatever is written and keeps none of it, without allocating.
    struct Nowhere final : std::streambuf
    {
        int overflow (int c) override { return c; }
    };

    // Counts this thread's allocations inside the renderer's own pieces
    // once the first blocks have gone through. The plug-in's processing in
    // between is not counted: the plug-in's own tests answer for it.
    struct AllocationTally
    {
        int blocks = 0;
        long allocations = 0;

        template <typename Work>
        juce::Result count (Work&& work)
        {
            if (blocks < warmUpBlocks)
                return work();

            const test::ScopedAllocationCounter counter;
            const auto result = work();
            allocations += counter.count();
            return result;
        }
    };

    class CountingSource final : public host::RenderSource
    {
    public:
        CountingSource (host::RenderSource& inner, AllocationTally& counts) : source (inner), tally (counts) {}

        juce::Result read (juce::AudioBuffer<float>& main, juce::AudioBuffer<float>& sidechain, int numSamples) override
        {
            return tally.count ([&] { return source.read (main, sidechain, numSamples); });
        }

    private:
        host::RenderSource& source;
        AllocationTally& tally;
    };

    // The output file and a progress line refreshed on every block by a
    // clock a second ahead each time.
    class CountingSink final : public host::RenderSink
    {
    public:
        CountingSink (render::WavOutput& file, AllocationTally& counts)
            : output (file), tally (counts), progress (stream, true, [this] { return seconds += 1.0; })
        {
        }

        juce::Result write (const juce::AudioBuffer<float>& block, int start, int numSamples) override
        {
            const auto result = tally.count ([&]
            {
                done += numSamples;
                progress.update (done, 1 << 30, rate);
                return output.write (block, start, numSamples);
            });

            ++tally.blocks;
            return result;
        }

    private:
        render::WavOutput& output;
        AllocationTally& tally;
        Nowhere discard;
        std::ostream stream { &discard };
        double seconds = 0.0;
        render::ProgressLine progress;
        juce::int64 done = 0;
    };

    struct LoopCase
    {
        const char* name;
        bool fromFiles; // else the generated demo
        bool floatOutput;
    };

    std::unique_ptr<host::RenderSource> openSource (const LoopCase& c, const ScratchFolder& scratch, juce::int64 length)
    {
        if (! c.fromFiles)
            return std::make_unique<render::DemoSource> (rate);

        juce::AudioBuffer<float> bass (2, (int) length), kick (1, (int) length);
        render::DemoSource (rate).read (bass, kick, (int) length);
        writeFloatWav (scratch.file ("bass.wav"), bass, rate);
        writeFloatWav (scratch.file ("kick.wav"), kick, rate);

        std::unique_ptr<render::WavInput> main, sidechain;
        EXPECT_TRUE (render::WavInput::open (scratch.file ("bass.wav"), "the input", main).wasOk());
        EXPECT_TRUE (render::WavInput::open (scratch.file ("kick.wav"), "the sidechain", sidechain).wasOk());
        return std::make_unique<render::FileSource> (std::move (main), std::move (sidechain));
    }
} // namespace

TEST (RenderLoop, AllocatesNothingPerBlock)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::int64 length = 2 * (juce::int64) rate;

    for (const auto& c : { LoopCase { "the demo into 24-bit PCM", false, false },
                           LoopCase { "the demo into 32-bit float", false, true },
                           LoopCase { "files with a sidechain into 24-bit PCM", true, false } })
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;

        juce::String error;
        auto plugin = host::loadPlugin (juce::File (bundlePath()), error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (host::applyLayout (*plugin, host::makeLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono())));
        host::prepareOffline (*plugin, rate, blockSize);

        auto source = openSource (c, scratch, length);
        std::unique_ptr<render::WavOutput> output;
        ASSERT_TRUE (render::WavOutput::create (scratch.file ("out.wav"), rate, 2, c.floatOutput, output).wasOk());

        AllocationTally tally;
        CountingSource countedSource (*source, tally);
        CountingSink sink (*output, tally);
        const host::StreamShape shape { length, blockSize, plugin->getLatencySamples(), false };
        ASSERT_TRUE (host::renderStream (*plugin, shape, countedSource, sink).wasOk());
        EXPECT_GT (tally.blocks, 100);
        EXPECT_EQ (tally.allocations, 0);

        ASSERT_TRUE (output->commit().wasOk());
        EXPECT_EQ (readWav (scratch.file ("out.wav")).getNumSamples(), length);
        plugin->releaseResources();
    }
}

TEST (RenderLoop, TwentyFourBitOutputHoldsWhatTheFrameworksWriterWrites)
{
    // Full scale and beyond on both sides, the smallest steps, halfway
    // points between 24-bit steps, and blocks of more than one stretch.
    const float edges[] = { 0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -1.5f, 0.99999994f, -0.99999994f,
                            1.0f / 8388608.0f, -1.0f / 8388608.0f, 0.5f / 8388608.0f, -0.5f / 8388608.0f,
                            1.5f / 8388608.0f, -1.5f / 8388608.0f, 0.25f, -0.75f, 1.0e-30f };
    constexpr int numSamples = 10000;
    juce::AudioBuffer<float> samples (2, numSamples);
    juce::Random random (11);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            samples.setSample (ch, i, i < (int) std::size (edges) ? edges[(std::size_t) i] * (ch == 0 ? 1.0f : -1.0f)
                                                                  : random.nextFloat() * 2.4f - 1.2f);

    ScratchFolder scratch;
    const auto ours = scratch.file ("ours.wav");
    const auto framework = scratch.file ("framework.wav");

    std::unique_ptr<render::WavOutput> output;
    ASSERT_TRUE (render::WavOutput::create (ours, rate, 2, false, output).wasOk());
    for (int start = 0; start < numSamples; start += 7000)
        ASSERT_TRUE (output->write (samples, start, juce::jmin (7000, numSamples - start)).wasOk());
    ASSERT_TRUE (output->commit().wasOk());

    {
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (framework.createOutputStream().release(), rate, 2, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, numSamples));
    }

    EXPECT_EQ (bytesOf (ours), bytesOf (framework));
}
} // namespace velmora::rendertest
