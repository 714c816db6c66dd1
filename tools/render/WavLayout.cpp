/*
 * Walks the chunk list of a RIFF or RF64 WAVE file as JUCE's WAV reader does, recording the last
 * format and data chunks in a WavLayout. Every chunk other than data must fit inside the file, and
 * the metadata chunks the reader loads whole must not exceed 16 MB. The stream is read as
 * little-endian 32-bit words, and chunk IDs are compared as those words. For RF64 the ds64 chunk
 * supplies the 64-bit RIFF and data sizes. The data chunk's claimed length is kept unchecked so
 * the caller can report how much audio is missing.
 */
#include "render/WavLayout.h"

namespace velmora::render
{
namespace
{
    constexpr int chunkId (const char (&name)[5]) noexcept
    {
        // Packs the four characters low byte first, so chunkId ("RIFF") equals the int readInt
        // returns for those four bytes in a file.
        return (int) ((juce::uint32) (juce::uint8) name[0] | ((juce::uint32) (juce::uint8) name[1] << 8)
                      | ((juce::uint32) (juce::uint8) name[2] << 16) | ((juce::uint32) (juce::uint8) name[3] << 24));
    }

    constexpr int extensibleFormat = 0xfffe;

    // Metadata chunks the reader loads whole into memory; the cap keeps a
    // header from making it allocate (or read) gigabytes for a text field.
    constexpr juce::int64 maxMetadataBytes = 16 * 1024 * 1024;

    bool readerLoadsWhole (int id) noexcept
    {
        for (const auto name : { chunkId ("bext"), chunkId ("smpl"), chunkId ("inst"), chunkId ("INST"), chunkId ("cue "),
                                 chunkId ("axml"), chunkId ("iXML"), chunkId ("LIST"), chunkId ("acid"), chunkId ("Trkn") })
            if (id == name)
                return true;

        return false;
    }

    // A chunk ID as the file spells it, or in hex when it is not printable.
    juce::String describeChunk (int id)
    {
        juce::String text;

        // Walks the bytes from low to high, the order they appear in the file.
        for (int shift = 0; shift < 32; shift += 8)
        {
            const auto c = (char) ((juce::uint32) id >> shift);

            // Bytes above 0x7e fail one of these two tests whether char is signed or not, and any
            // such byte makes the whole ID print in hex.
            if (c < 0x20 || c > 0x7e)
                return "0x" + juce::String::toHexString ((juce::uint32) id);

            text += juce::String::charToString ((juce::juce_wchar) c);
        }

        return "\"" + text + "\"";
    }

    void readFormat (juce::InputStream& in, juce::int64 size, WavLayout& layout)
    {
        layout.hasFormat = true;
        // The first 16 bytes of a format chunk: tag, channels, sample rate, two derived fields,
        // bits per sample.
        layout.formatTag = (juce::uint16) in.readShort();
        layout.numChannels = (juce::uint16) in.readShort();
        layout.sampleRate = (juce::uint32) in.readInt();
        in.skipNextBytes (6); // bytes per second and block alignment: derived values the reader ignores
        layout.bitsPerSample = (juce::uint16) in.readShort();

        // The extensible header names the real format in the first two bytes
        // of its sub-format GUID.
        if (layout.formatTag == extensibleFormat && size >= 40)
        {
            // Skips the extension size, valid bits and channel mask (2 + 2 + 4 bytes), landing on
            // the sub-format GUID at byte 24 of the chunk body.
            in.skipNextBytes (8);
            layout.formatTag = (juce::uint16) in.readShort();
        }
    }
} // namespace

juce::int64 WavLayout::dataBytesPresent() const noexcept
{
    if (dataStart < 0)
        return 0;

    // E.g. data at byte 44 claiming 1000 bytes in a 500-byte file gives 456.
    return juce::jlimit ((juce::int64) 0, dataBytes, fileSize - dataStart);
}

juce::Result readWavLayout (juce::InputStream& in, WavLayout& layout)
{
    // Resets every field so a reused layout carries nothing from an earlier file.
    layout = {};
    layout.fileSize = in.getTotalLength();

    // Twelve bytes are the least that holds the RIFF ID, its size and the WAVE type.
    if (layout.fileSize < 12)
        return juce::Result::fail ("is not a WAV file: it holds only " + juce::String (layout.fileSize) + " bytes");

    const auto riffId = in.readInt();
    const bool isRF64 = riffId == chunkId ("RF64");

    if (! isRF64 && riffId != chunkId ("RIFF"))
        return juce::Result::fail ("is not a WAV file: it does not start with \"RIFF\"");

    // Where the reader stops looking for chunks: the RIFF size, however large.
    auto end = (juce::int64) (juce::uint32) in.readInt() + 8;

    if (in.readInt() != chunkId ("WAVE"))
        return juce::Result::fail ("is not a WAV file: its RIFF type is not \"WAVE\"");

    juce::int64 rf64DataBytes = 0;

    if (isRF64)
    {
        const auto id = in.readInt();
        const auto size = (juce::int64) (juce::uint32) in.readInt();

        // The ds64 body starts at byte 20 and needs 28 bytes: the 64-bit RIFF size, data size and
        // sample count plus a 4-byte table length.
        if (id != chunkId ("ds64") || size < 28 || 20 + size > layout.fileSize)
            return juce::Result::fail ("is a damaged RF64 file: its \"ds64\" size chunk is missing or cut off");

        const auto riffSize = in.readInt64();
        // A negative size, or one where adding 8 would overflow, lets the walk run to the end of
        // the file.
        end = riffSize >= 0 && riffSize < std::numeric_limits<juce::int64>::max() - 8 ? riffSize + 8
                                                                                      : std::numeric_limits<juce::int64>::max();
        rf64DataBytes = in.readInt64();
        // Skips the rest of ds64, plus its pad byte when the size is odd.
        in.setPosition (20 + size + (size & 1));
    }

    // A trailing byte or two after the last chunk (a missing pad, say) ends the walk.
    for (auto position = in.getPosition(); position < end && position + 8 <= layout.fileSize; position = in.getPosition())
    {
        const auto id = in.readInt();
        auto size = (juce::int64) (juce::uint32) in.readInt();
        const auto body = position + 8;

        if (id == chunkId ("data"))
        {
            // In RF64 the 32-bit size of the data chunk is replaced by the 64-bit ds64 value when
            // that value is nonzero.
            if (isRF64 && rf64DataBytes > 0)
                size = rf64DataBytes;

            // A later data chunk overwrites an earlier one, matching the reader.
            layout.dataStart = body;
            layout.dataBytes = size;
        }
        else
        {
            // Compares against what remains after the 8-byte chunk header, so a chunk that exactly
            // reaches the end of the file passes.
            if (size > layout.fileSize - body)
                return juce::Result::fail ("is damaged: its " + describeChunk (id) + " chunk at byte " + juce::String (position)
                                           + " claims " + juce::String (size) + " bytes, but the file ends "
                                           + juce::String (layout.fileSize - body) + " bytes later");

            if (readerLoadsWhole (id) && size > maxMetadataBytes)
                return juce::Result::fail ("has a " + describeChunk (id) + " metadata chunk of " + juce::String (size)
                                           + " bytes; metadata chunks over 16 MB are refused");

            if (id == chunkId ("fmt "))
            {
                if (size < 16)
                    return juce::Result::fail ("is damaged: its format chunk holds " + juce::String (size)
                                               + " bytes, fewer than the 16 every WAV format needs");

                // A later format chunk overwrites an earlier one, and readFormat reads at most 26
                // bytes of a body already known to fit.
                readFormat (in, size, layout);
            }
        }

        // Stops before body + size + 1 could overflow, which only a huge data size can cause.
        if (size > std::numeric_limits<juce::int64>::max() - body - 1)
            break;

        // Odd-sized chunks carry a pad byte, e.g. a 7-byte chunk is followed by the next one 8
        // bytes after its body starts.
        in.setPosition (body + size + (size & 1));
    }

    return juce::Result::ok();
}
} // namespace velmora::render
