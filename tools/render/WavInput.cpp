/*
 * Opens a WAV file for block-wise reading only after a chain of checks: stat confirms a non-empty
 * regular file, readWavLayout walks the header against the real file size, checkFormat limits
 * encoding, bit depth, channels and rate, and checkData compares the announced audio with the
 * bytes present. Only then does JUCE's reader parse the same stream, and its view must match the
 * layout field by field. Each failure message starts with the role and the quoted path. The opened
 * WavInput keeps a read position that each readNext call advances by a whole block.
 */
#include "render/WavInput.h"

#include "render/WavLayout.h"

#include <sys/stat.h>

namespace velmora::render
{
namespace
{
    // WAV format tags for integer PCM and IEEE float, compared with the tag after any extensible
    // header has been resolved to its sub-format.
    constexpr int pcmFormat = 1;
    constexpr int floatFormat = 3;

    juce::String seconds (juce::int64 samples, juce::int64 rate)
    {
        // E.g. 72000 samples at 48000 Hz gives "1.500 s (72000 samples)".
        return juce::String ((double) samples / (double) rate, 3) + " s (" + juce::String (samples) + " samples)";
    }

    juce::Result checkFile (const juce::File& file)
    {
        struct stat info {};

        // stat follows symbolic links, so a link to a regular WAV file passes the checks below.
        if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
            return juce::Result::fail ("does not exist");

        // Opening a FIFO would wait for a writer; a device or folder holds no WAV header.
        if (! S_ISREG (info.st_mode))
            return juce::Result::fail ("is not a regular file");

        if (info.st_size == 0)
            return juce::Result::fail ("is empty");

        return juce::Result::ok();
    }

    juce::Result checkFormat (const WavLayout& layout)
    {
        if (! layout.hasFormat)
            return juce::Result::fail ("has no format chunk");

        if (layout.formatTag != pcmFormat && layout.formatTag != floatFormat)
            return juce::Result::fail ("holds audio in an encoding this tool cannot read (WAV format 0x"
                                       + juce::String::toHexString (layout.formatTag).paddedLeft ('0', 4)
                                       + "); it reads PCM and 32-bit float");

        const auto bits = layout.bitsPerSample;

        // Float must be 32 bits while PCM may be 8, 16, 24 or 32, so 20-bit PCM or 64-bit float
        // fails here.
        if (layout.formatTag == floatFormat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
            return juce::Result::fail ("has " + juce::String (bits) + "-bit " + (layout.formatTag == floatFormat ? "float" : "PCM")
                                       + " samples; this tool reads PCM of 8, 16, 24 or 32 bits and 32-bit float");

        if (layout.numChannels < 1 || layout.numChannels > 2)
            return juce::Result::fail ("has " + juce::String (layout.numChannels) + " channels; the plug-in takes mono or stereo");

        if (layout.sampleRate < (juce::int64) minSampleRate || layout.sampleRate > (juce::int64) maxSampleRate)
            return juce::Result::fail ("has a sample rate of " + juce::String (layout.sampleRate)
                                       + " Hz; this tool takes 8000 to 768000 Hz");

        return juce::Result::ok();
    }

    juce::Result checkData (const WavLayout& layout)
    {
        if (layout.dataStart < 0)
            return juce::Result::fail ("has no data chunk, so no audio");

        // checkFormat has already run, so channels are at least 1 and bits at least 8 and this
        // divisor is never zero; stereo 24-bit gives 6 bytes.
        const auto frameBytes = layout.bytesPerFrame();
        // Integer division counts whole frames only; a partial frame at the end is dropped.
        const auto claimed = layout.dataBytes / frameBytes;
        const auto present = layout.dataBytesPresent() / frameBytes;

        // E.g. a stereo 16-bit header claiming 600000 bytes (150000 frames) in a file holding
        // 400000 of them (100000 frames) fails, with 50000 samples reported missing.
        if (present < claimed)
            return juce::Result::fail ("is truncated: its header announces " + seconds (claimed, layout.sampleRate)
                                       + " of audio, but the file ends after " + seconds (present, layout.sampleRate)
                                       + "; " + seconds (claimed - present, layout.sampleRate) + " are missing");

        // Tested after truncation, so an empty data chunk is named as empty rather than short.
        if (claimed == 0)
            return juce::Result::fail ("holds no audio (its data chunk is empty)");

        return juce::Result::ok();
    }

    // The reader parsed the same bytes; anything it sees differently means
    // the header is too odd to trust.
    bool readerAgrees (const juce::AudioFormatReader& reader, const WavLayout& layout)
    {
        // Compares every field both parsed, including the sample count derived from the data
        // chunk's claimed size.
        return (int) reader.numChannels == layout.numChannels && (juce::int64) reader.sampleRate == layout.sampleRate
            && (int) reader.bitsPerSample == layout.bitsPerSample
            && reader.usesFloatingPointData == (layout.formatTag == floatFormat)
            && reader.lengthInSamples == layout.dataBytes / layout.bytesPerFrame();
    }
} // namespace

juce::Result WavInput::open (const juce::File& file, const juce::String& role, std::unique_ptr<WavInput>& opened)
{
    const auto name = role + " " + file.getFullPathName().quoted();
    const auto failure = [&name] (const juce::Result& result) { return juce::Result::fail (name + " " + result.getErrorMessage()); };

    if (auto result = checkFile (file); result.failed())
        return failure (result);

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (stream->failedToOpen())
        return juce::Result::fail (name + " cannot be read: " + stream->getStatus().getErrorMessage());

    WavLayout layout;

    if (auto result = readWavLayout (*stream, layout); result.failed())
        return failure (result);

    if (auto result = checkFormat (layout); result.failed())
        return failure (result);

    if (auto result = checkData (layout); result.failed())
        return failure (result);

    // readWavLayout left the stream past the chunks it walked; the reader has to parse from the
    // first byte.
    stream->setPosition (0);
    // The reader takes the stream and, with true, deletes it when it cannot parse the header.
    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr || ! readerAgrees (*reader, layout))
        return juce::Result::fail (name + " has a WAV header the reader does not understand");

    // The constructor is private, so make_unique cannot reach it and the object is built with new.
    opened.reset (new WavInput (std::move (reader)));
    return juce::Result::ok();
}

WavInput::WavInput (std::unique_ptr<juce::AudioFormatReader> openedReader) : reader (std::move (openedReader)) {}

void WavInput::readNext (juce::AudioBuffer<float>& destination, int numSamples)
{
    const auto fileChannels = getNumChannels();
    // Clamped to what remains, e.g. length 1000, position 900 and a block of 512 give 100; at or
    // past the end it is 0.
    const auto available = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, getLength() - position);

    // Reads only the channels both the file and the destination have.
    reader->read (destination.getArrayOfWritePointers(), juce::jmin (fileChannels, destination.getNumChannels()), position, available);

    for (int ch = 0; ch < destination.getNumChannels(); ++ch)
    {
        // A channel the file lacks copies the last file channel, so a mono file fills both sides
        // of a stereo block.
        if (ch >= fileChannels)
            destination.copyFrom (ch, 0, destination, fileChannels - 1, 0, available);

        // Clears the block's tail past the file's end; when available equals numSamples this
        // clears nothing.
        destination.clear (ch, available, numSamples - available);
    }

    // Advances by the full block even past the end, so later calls get available 0 and write only
    // silence.
    position += numSamples;
}
} // namespace velmora::render
