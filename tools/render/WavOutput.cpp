/*
 * Streams rendered blocks into a WAV file written first to a hidden temporary beside the target.
 * create opens the writer and, for 24-bit output, sizes scratch buffers. write, called once per
 * block, checks every sample for non-finite values and tracks the peak and, for integer output,
 * how many samples exceed full scale, before passing the block on. commit, called once at the end,
 * finishes the header, checks that the file holds every sample and moves it over the target.
 * Integer output is converted here in stretches of 4096 samples per channel.
 */
#include "render/WavOutput.h"

#include <cmath>
#include <limits>

namespace velmora::render
{
namespace
{
    constexpr int samplesPerStretch = 4096;

    // Full scale maps onto the integer range exactly as the framework's own
    // float entry point maps it, so the file holds the same bits.
    int toInteger (float sample)
    {
        // Works in double so the product with int's maximum does not lose precision in float.
        const double value = sample;

        if (value <= -1.0)
            return std::numeric_limits<int>::min();

        if (value >= 1.0)
            return std::numeric_limits<int>::max();

        // E.g. 0.25 gives roundToInt (536870911.75), which is 536870912.
        return juce::roundToInt (std::numeric_limits<int>::max() * value);
    }
} // namespace

WavOutput::WavOutput (const juce::File& targetFile, double rate, bool asFloat)
    : target (targetFile), temporary (targetFile, juce::TemporaryFile::useHiddenFile), sampleRate (rate), floatSamples (asFloat)
{
}

juce::Result WavOutput::create (const juce::File& target, double sampleRate, int numChannels, bool asFloat,
                                std::unique_ptr<WavOutput>& created)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WavOutput> output (new WavOutput (target, sampleRate, asFloat));
    auto stream = output->temporary.getFile().createOutputStream();

    if (stream == nullptr)
        return juce::Result::fail ("cannot write in the output's folder " + target.getParentDirectory().getFullPathName().quoted());

    // The stream stays owned by its unique_ptr until the writer exists, so a refused writer leaves
    // nothing to leak.
    output->writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                  asFloat ? 32 : 24, {}, 0));

    if (output->writer == nullptr)
        return juce::Result::fail ("the WAV writer refused " + juce::String (numChannels) + " channels at "
                                   + juce::String (sampleRate) + " Hz");

    stream.release(); // the writer owns it now

    if (! asFloat)
    {
        // One stretch of 4096 integers per channel, plus a channel pointer array with one extra
        // slot for the null that ends it.
        output->integerSamples.resize ((std::size_t) (numChannels * samplesPerStretch));
        output->integerChannels.resize ((std::size_t) numChannels + 1, nullptr);
    }

    created = std::move (output);
    return juce::Result::ok();
}

juce::Result WavOutput::write (const juce::AudioBuffer<float>& block, int start, int numSamples)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        const auto* samples = block.getReadPointer (ch, start);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto magnitude = std::abs (samples[i]);

            // The whole block is checked before any of it is written; e.g. samplesWritten 96000
            // plus i 24000 at 48000 Hz reports 2.500 s.
            if (! std::isfinite (magnitude))
                return juce::Result::fail ("the plug-in produced a sample that is not a finite number, "
                                           + juce::String ((double) (samplesWritten + i) / sampleRate, 3)
                                           + " s into the output; nothing was written");

            peak = juce::jmax (peak, magnitude);
            // Only integer output clips; float output keeps values above full scale.
            clippedSamples += (! floatSamples && magnitude > 1.0f) ? 1 : 0;
        }
    }

    const auto written = floatSamples ? writer->writeFromAudioSampleBuffer (block, start, numSamples)
                                      : writeAsIntegers (block, start, numSamples);

    if (! written)
        return juce::Result::fail ("writing " + temporary.getFile().getFullPathName().quoted() + " failed (is the disk full?)");

    samplesWritten += numSamples;
    return juce::Result::ok();
}

bool WavOutput::writeAsIntegers (const juce::AudioBuffer<float>& block, int start, int numSamples)
{
    // Never more channels than create sized the scratch for.
    const auto numChannels = juce::jmin (block.getNumChannels(), (int) integerChannels.size() - 1);

    for (int done = 0; done < numSamples;)
    {
        const auto count = juce::jmin (samplesPerStretch, numSamples - done);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* integers = integerSamples.data() + ch * samplesPerStretch;
            const auto* samples = block.getReadPointer (ch, start + done);

            for (int i = 0; i < count; ++i)
                integers[i] = toInteger (samples[i]);

            integerChannels[(std::size_t) ch] = integers;
        }

        // The writer reads the channel array up to this null.
        integerChannels[(std::size_t) numChannels] = nullptr;

        if (! writer->write (integerChannels.data(), count))
            return false;

        done += count;
    }

    return true;
}

juce::Result WavOutput::commit()
{
    // The bytes the data must take, e.g. 48000 stereo samples at 24 bits give 288000.
    const auto dataBytes = samplesWritten * (juce::int64) writer->getNumChannels() * (floatSamples ? 4 : 3);

    // Completes the header; the stream is flushed and closed with it, and a
    // failure of that last flush only shows in the file's size.
    writer.reset();

    // The file must be at least this long, header aside, or the closing flush failed silently.
    if (temporary.getFile().getSize() < dataBytes)
        return juce::Result::fail ("writing " + temporary.getFile().getFullPathName().quoted() + " failed (is the disk full?)");

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot move the finished render to " + target.getFullPathName().quoted());

    return juce::Result::ok();
}
} // namespace velmora::render
