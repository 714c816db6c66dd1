#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace velmora::render
{
// The output WAV, written block by block into a hidden file beside the
// target and renamed over it only when the whole render has succeeded, so a
// failed or interrupted render leaves nothing under the target's name.
class WavOutput
{
public:
    // 24-bit PCM, or 32-bit float when `asFloat`.
    static juce::Result create (const juce::File& target, double sampleRate, int numChannels, bool asFloat,
                                std::unique_ptr<WavOutput>& created);

    // Appends samples [start, start + numSamples) of `block`. Fails on a
    // sample that is not a finite number, or when the disk refuses the write.
    juce::Result write (const juce::AudioBuffer<float>& block, int start, int numSamples);

    // Completes the file and moves it to the target's name.
    juce::Result commit();

    float getPeak() const noexcept { return peak; }

    // Samples beyond full scale, which 24-bit PCM cannot hold and clips;
    // always 0 for float output.
    juce::int64 getClippedSamples() const noexcept { return clippedSamples; }

private:
    WavOutput (const juce::File& target, double sampleRate, bool asFloat);

    // Hands samples to the writer as the 32-bit integers its PCM path takes,
    // converted here into storage of our own: the framework's float entry
    // point allocates its conversion buffers anew on every call.
    bool writeAsIntegers (const juce::AudioBuffer<float>& block, int start, int numSamples);

    juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    double sampleRate;
    bool floatSamples;
    juce::int64 samplesWritten = 0;
    juce::int64 clippedSamples = 0;
    float peak = 0.0f;
    std::vector<int> integerSamples;          // one stretch of every channel, back to back
    std::vector<const int*> integerChannels;  // into integerSamples, null-terminated as the writer wants
};
} // namespace velmora::render
