#include "render/WavOutput.h"

#include <cmath>

namespace velmora::render
{
WavOutput::WavOutput (const juce::File& targetFile, double rate, bool asFloat)
    : target (targetFile), temporary (targetFile, juce::TemporaryFile::useHiddenFile), sampleRate (rate), floatSamples (asFloat)
{
}

juce::Result WavOutput::create (const juce::File& target, double sampleRate, int numChannels, bool asFloat,
                                std::unique_ptr<WavOutput>& created)
{
    std::unique_ptr<WavOutput> output (new WavOutput (target, sampleRate, asFloat));
    auto stream = output->temporary.getFile().createOutputStream();

    if (stream == nullptr)
        return juce::Result::fail ("cannot write in the output's folder " + target.getParentDirectory().getFullPathName().quoted());

    output->writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                  asFloat ? 32 : 24, {}, 0));

    if (output->writer == nullptr)
        return juce::Result::fail ("the WAV writer refused " + juce::String (numChannels) + " channels at "
                                   + juce::String (sampleRate) + " Hz");

    stream.release(); // the writer owns it now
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

            if (! std::isfinite (magnitude))
                return juce::Result::fail ("the plug-in produced a sample that is not a finite number, "
                                           + juce::String ((double) (samplesWritten + i) / sampleRate, 3)
                                           + " s into the output; nothing was written");

            peak = juce::jmax (peak, magnitude);
            clippedSamples += (! floatSamples && magnitude > 1.0f) ? 1 : 0;
        }
    }

    if (! writer->writeFromAudioSampleBuffer (block, start, numSamples))
        return juce::Result::fail ("writing " + temporary.getFile().getFullPathName().quoted() + " failed (is the disk full?)");

    samplesWritten += numSamples;
    return juce::Result::ok();
}

juce::Result WavOutput::commit()
{
    const auto dataBytes = samplesWritten * (juce::int64) writer->getNumChannels() * (floatSamples ? 4 : 3);

    // Completes the header; the stream is flushed and closed with it, and a
    // failure of that last flush only shows in the file's size.
    writer.reset();

    if (temporary.getFile().getSize() < dataBytes)
        return juce::Result::fail ("writing " + temporary.getFile().getFullPathName().quoted() + " failed (is the disk full?)");

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot move the finished render to " + target.getFullPathName().quoted());

    return juce::Result::ok();
}
} // namespace velmora::render
