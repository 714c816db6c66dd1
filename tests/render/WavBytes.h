#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::rendertest
{
// The fields of a plain WAV file (RIFF, a format chunk, the data chunk),
// each of which a test can set to anything, including lies.
struct WavFields
{
    const char* riffId = "RIFF";               // "RF64" for the 64-bit form
    std::uint16_t formatTag = 1; // 1 PCM, 3 float, 0xfffe extensible
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 48000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t formatChunkSize = 16;        // 40 for the extensible form
    std::uint16_t extensibleSubFormat = 1;     // the sub-format tag when formatTag is 0xfffe
    std::uint32_t numFrames = 4800;            // silent frames actually written
    std::optional<std::uint32_t> dataSize;     // the data chunk's size field; default: what is written
    std::vector<std::uint8_t> chunksBeforeData; // raw extra chunks between format and data
    bool withFormatChunk = true;
    bool withDataChunk = true;
    std::optional<std::size_t> cutAfter;       // keep only this many bytes of the file
};

std::vector<std::uint8_t> wavBytes (const WavFields& fields);

// A chunk with the given ID and size field, followed by `bodyBytes` bytes.
std::vector<std::uint8_t> chunk (const char* id, std::uint32_t sizeField, std::size_t bodyBytes);

void writeBytes (const juce::File& file, const std::vector<std::uint8_t>& bytes);
} // namespace velmora::rendertest
