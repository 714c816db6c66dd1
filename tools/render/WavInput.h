#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace velmora::render
{
// A WAV file read block by block through JUCE's reader, opened only after
// its header has been checked against the file's real size and the limits
// of what the plug-in can take: PCM of 8, 16, 24 or 32 bits or 32-bit
// float, one or two channels, 8000 to 768000 Hz.
class WavInput
{
public:
    // Opens `file`. `role` names it in messages ("the input", "the sidechain").
    // On failure the message says what is wrong with the file.
    static juce::Result open (const juce::File& file, const juce::String& role, std::unique_ptr<WavInput>& opened);

    int getNumChannels() const noexcept { return (int) reader->numChannels; }
    double getSampleRate() const noexcept { return reader->sampleRate; }
    juce::int64 getLength() const noexcept { return reader->lengthInSamples; }

    // Reads the next `numSamples` samples into [0, numSamples) of the
    // destination's channels (a channel the file lacks repeats its last
    // one); past the end of the file it writes silence.
    void readNext (juce::AudioBuffer<float>& destination, int numSamples);

private:
    explicit WavInput (std::unique_ptr<juce::AudioFormatReader> openedReader);

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 position = 0;
};

// The lowest and highest sample rate the tool takes, for files and --rate.
constexpr double minSampleRate = 8000.0;
constexpr double maxSampleRate = 768000.0;
} // namespace velmora::render
