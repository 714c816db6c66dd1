/*
 * Loads a whole WAV file into one float buffer, and writes a float buffer out as a WAV file, both
 * through JUCE's WAV format. readWav keeps the file's own sample rate and every channel. writeWav
 * writes into a temporary file beside the target and only then moves it over the target.
 */
#include "render/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace velmora::render
{
juce::Result readWav (const juce::File& file, LoadedAudio& audio)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("input file not found: " + file.getFullPathName());

    juce::WavAudioFormat wav;
    // release hands the stream to the reader, and passing true has it deleted even when the bytes
    // are not a WAV file, so no path leaves the stream unowned.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return juce::Result::fail ("not a readable WAV file: " + file.getFullPathName());

    if (reader->numChannels < 1 || reader->lengthInSamples < 1)
        return juce::Result::fail ("WAV file holds no audio: " + file.getFullPathName());

    // Half of int's range keeps the sample count inside the int that setSize and read take, e.g.
    // 2147483647 / 2 is about 1.07e9 samples, over six hours at 48000 Hz.
    if (reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() / 2)
        return juce::Result::fail ("WAV file is too long: " + file.getFullPathName());

    audio.sampleRate = reader->sampleRate;
    audio.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    // Reads every sample from the file's start into offset 0 of the buffer, sized just above to
    // hold all of them.
    if (! reader->read (&audio.samples, 0, (int) reader->lengthInSamples, 0, true, true))
        return juce::Result::fail ("could not read the samples of " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, bool asFloat)
{
    // Written next to the target first so a failed render never leaves a
    // truncated file under the requested name.
    juce::TemporaryFile temporary (file);
    juce::WavAudioFormat wav;

    {
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
            return juce::Result::fail ("cannot write " + file.getFullPathName());

        // A plain unique_ptr deletes the stream if createWriterFor fails; only on success is it
        // released to the writer.
        std::unique_ptr<juce::OutputStream> owned (stream.release());
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (owned.get(), sampleRate, (unsigned int) samples.getNumChannels(),
                                 asFloat ? 32 : 24, {}, 0));

        if (writer == nullptr)
            return juce::Result::fail ("the WAV writer refused " + juce::String (samples.getNumChannels())
                                       + " channels at " + juce::String (sampleRate) + " Hz");

        owned.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            return juce::Result::fail ("writing the samples of " + file.getFullPathName() + " failed");
    }

    // The inner scope has already destroyed the writer, which finishes the header and closes the
    // stream, so the temporary is complete before it replaces the target.
    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot replace " + file.getFullPathName());

    return juce::Result::ok();
}
} // namespace velmora::render
