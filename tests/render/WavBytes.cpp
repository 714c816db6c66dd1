/*
 * Builds WAV file bytes field by field from WavFields, so tests can make both valid files and
 * files whose fields disagree. put16 and put32 write little-endian values; formatChunk builds the
 * "fmt " chunk; wavBytes puts the format chunk, any raw extra chunks and a zero-filled data chunk
 * behind a RIFF header, then may truncate the result. The RIFF size field counts everything after
 * it, "WAVE" included.
 */
#include "WavBytes.h"

namespace velmora::rendertest
{
namespace
{
    void put16 (std::vector<std::uint8_t>& bytes, std::uint32_t value)
    {
        bytes.push_back ((std::uint8_t) value);
        bytes.push_back ((std::uint8_t) (value >> 8));
    }

    void put32 (std::vector<std::uint8_t>& bytes, std::uint32_t value)
    {
        put16 (bytes, value & 0xffffu);
        put16 (bytes, value >> 16);
    }

    void putId (std::vector<std::uint8_t>& bytes, const char* id)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((std::uint8_t) id[i]);
    }

    std::vector<std::uint8_t> formatChunk (const WavFields& fields)
    {
        std::vector<std::uint8_t> body;
        // For example 2 channels of 24 bits give a blockAlign of 6 and a byte rate of 48000 × 6 =
        // 288000.
        const auto blockAlign = (std::uint32_t) fields.channels * fields.bitsPerSample / 8;
        put16 (body, fields.formatTag);
        put16 (body, fields.channels);
        put32 (body, fields.sampleRate);
        put32 (body, fields.sampleRate * blockAlign);
        put16 (body, blockAlign);
        put16 (body, fields.bitsPerSample);

        // The extension is written only when the declared size leaves room for it: 16 basic bytes,
        // 2 for its size and 22 more make 40.
        if (fields.formatChunkSize >= 40)
        {
            put16 (body, 22);                 // extension size
            put16 (body, fields.bitsPerSample); // valid bits
            put32 (body, 0);                  // channel mask
            put16 (body, fields.extensibleSubFormat); // then the rest of the standard GUID, ...0000-0010-8000-00aa00389b71
            for (const auto b : { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 })
                body.push_back ((std::uint8_t) b);
        }

        // Padding with zeros or cutting makes the body match the declared size: 18 adds a zero
        // extension size, 12 cuts off the bits per sample.
        body.resize (fields.formatChunkSize, 0);

        std::vector<std::uint8_t> bytes;
        putId (bytes, "fmt ");
        put32 (bytes, fields.formatChunkSize);
        bytes.insert (bytes.end(), body.begin(), body.end());
        return bytes;
    }
} // namespace

std::vector<std::uint8_t> chunk (const char* id, std::uint32_t sizeField, std::size_t bodyBytes)
{
    std::vector<std::uint8_t> bytes;
    putId (bytes, id);
    put32 (bytes, sizeField);
    bytes.resize (bytes.size() + bodyBytes, 0);
    return bytes;
}

std::vector<std::uint8_t> wavBytes (const WavFields& fields)
{
    // Silent samples, e.g. 300 s mono 16-bit: 300 × 48000 × 1 × 2 = 28,800,000 bytes.
    const auto dataBytes = (std::size_t) fields.numFrames * fields.channels * (fields.bitsPerSample / 8);

    std::vector<std::uint8_t> body;
    putId (body, "WAVE");

    if (fields.withFormatChunk)
    {
        const auto format = formatChunk (fields);
        body.insert (body.end(), format.begin(), format.end());
    }

    body.insert (body.end(), fields.chunksBeforeData.begin(), fields.chunksBeforeData.end());

    if (fields.withDataChunk)
    {
        // A set dataSize lets the size field disagree with the bytes actually written.
        const auto data = chunk ("data", fields.dataSize.value_or ((std::uint32_t) dataBytes), dataBytes);
        body.insert (body.end(), data.begin(), data.end());
    }

    std::vector<std::uint8_t> bytes;
    putId (bytes, fields.riffId);
    put32 (bytes, (std::uint32_t) body.size());
    bytes.insert (bytes.end(), body.begin(), body.end());

    // A cut beyond the end leaves the file whole.
    if (fields.cutAfter.has_value())
        bytes.resize (std::min (bytes.size(), *fields.cutAfter));

    return bytes;
}

void writeBytes (const juce::File& file, const std::vector<std::uint8_t>& bytes)
{
    // Not replaceWithData, which deletes the file when there is nothing to write.
    file.deleteFile();
    // Creating the empty file first means zero bytes still leave an empty file rather than none.
    file.create();
    file.appendData (bytes.data(), bytes.size());
}
} // namespace velmora::rendertest
