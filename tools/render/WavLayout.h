#pragma once

#include <juce_core/juce_core.h>

namespace velmora::render
{
// What the header of a WAV file says, read the way JUCE's WAV reader reads
// it, but checked against the file's real size first: that reader trusts
// chunk sizes (and allocates what a metadata chunk claims), so no file goes
// to it before every chunk it will visit is known to lie inside the file.
struct WavLayout
{
    juce::int64 fileSize = 0;

    // The format chunk (the last one, as the reader takes it).
    bool hasFormat = false;
    int formatTag = 0;      // 1 PCM, 3 float; WAVE_FORMAT_EXTENSIBLE gives its sub-format's tag
    int numChannels = 0;
    juce::int64 sampleRate = 0;
    int bitsPerSample = 0;

    // The data chunk (the last one, as the reader takes it).
    juce::int64 dataStart = -1; // -1: none
    juce::int64 dataBytes = 0;  // what its header claims, which may run past the end of the file

    int bytesPerFrame() const noexcept { return numChannels * (bitsPerSample / 8); }
    juce::int64 dataBytesPresent() const noexcept;
};

// Walks the RIFF (or RF64) chunk list. Fails, with a sentence that says what
// is wrong, when the file is not a WAV file or a chunk other than the data
// chunk claims more bytes than the file holds; a short data chunk is left to
// the caller, who can say how much audio is missing.
juce::Result readWavLayout (juce::InputStream& in, WavLayout& layout);
} // namespace velmora::render
