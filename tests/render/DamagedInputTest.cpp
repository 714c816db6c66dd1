// Damaged and hostile WAV files, made here, through the real tool: each is
// refused with exit status 1 and a message that says what is wrong, without
// a crash, without an output file (or a scratch file) left behind, and with
// the source unchanged to the byte.
#include "ToolRun.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

namespace velmora::rendertest
{
namespace
{
    // One hostile file: a label for the trace, the fields wavBytes builds the file from, and text
    // the tool's error output must contain.
    struct DamagedCase
    {
        const char* what;
        WavFields fields;
        const char* message; // a part of what the tool must say
    };

    // Starts from default fields, which give a file the tool accepts (see
    // TheUndamagedFileRenders), and applies one change. So each case differs from a good file in
    // just the named way.
    WavFields with (std::function<void (WavFields&)> change)
    {
        WavFields fields;
        change (fields);
        return fields;
    }

    std::vector<DamagedCase> damagedCases()
    {
        // Messages are matched as substrings, so cases may share one. All size overflows and the
        // cut-short data report truncation. The cutAfter cases of 4 and 11 bytes check that the
        // byte count itself reaches the message.
        return {
            { "data cut short", with ([] (WavFields& s) { s.cutAfter = 2000; }), "is truncated" },
            { "data size claiming 256 MB", with ([] (WavFields& s) { s.dataSize = 0x10000000u; }), "is truncated" },
            { "data size claiming 4 GB", with ([] (WavFields& s) { s.dataSize = 0xffffffffu; }), "is truncated" },
            { "metadata chunk claiming 4 GB", with ([] (WavFields& s) { s.chunksBeforeData = chunk ("bext", 0xfffffff0u, 16); }), "is damaged" },
            { "list chunk running past the end", with ([] (WavFields& s) { s.chunksBeforeData = chunk ("LIST", 100000, 4); s.withDataChunk = false; }), "is damaged" },
            { "zero channels", with ([] (WavFields& s) { s.channels = 0; }), "has 0 channels" },
            { "65535 channels", with ([] (WavFields& s) { s.channels = 65535; s.numFrames = 1; }), "has 65535 channels" },
            { "three channels", with ([] (WavFields& s) { s.channels = 3; }), "has 3 channels" },
            { "rate 0", with ([] (WavFields& s) { s.sampleRate = 0; }), "sample rate of 0 Hz" },
            { "rate 1 Hz", with ([] (WavFields& s) { s.sampleRate = 1; }), "sample rate of 1 Hz" },
            { "rate 10 MHz", with ([] (WavFields& s) { s.sampleRate = 10000000; }), "sample rate of 10000000 Hz" },
            { "rate 2^32 - 1", with ([] (WavFields& s) { s.sampleRate = 0xffffffffu; }), "sample rate of 4294967295 Hz" },
            { "ADPCM", with ([] (WavFields& s) { s.formatTag = 2; s.bitsPerSample = 4; }), "encoding this tool cannot read (WAV format 0x0002)" },
            { "MP3 in an extensible header", with ([] (WavFields& s) { s.formatTag = 0xfffe; s.formatChunkSize = 40; s.extensibleSubFormat = 0x55; }),
              "WAV format 0x0055" },
            { "64-bit float", with ([] (WavFields& s) { s.formatTag = 3; s.bitsPerSample = 64; }), "64-bit float" },
            { "12-bit PCM", with ([] (WavFields& s) { s.bitsPerSample = 12; }), "12-bit PCM" },
            { "format chunk of 8 bytes", with ([] (WavFields& s) { s.formatChunkSize = 8; }), "format chunk holds 8 bytes" },
            { "no format chunk", with ([] (WavFields& s) { s.withFormatChunk = false; }), "has no format chunk" },
            { "no data chunk", with ([] (WavFields& s) { s.withDataChunk = false; }), "has no data chunk" },
            { "empty data chunk", with ([] (WavFields& s) { s.numFrames = 0; }), "holds no audio" },
            { "RF64 without its size chunk", with ([] (WavFields& s) { s.riffId = "RF64"; }), "is a damaged RF64 file" },
            { "only the RIFF tag", with ([] (WavFields& s) { s.cutAfter = 4; }), "holds only 4 bytes" },
            { "header without WAVE", with ([] (WavFields& s) { s.cutAfter = 11; }), "holds only 11 bytes" },
            { "empty file", with ([] (WavFields& s) { s.cutAfter = 0; }), "is empty" },
        };
    }

    // Runs the tool with the bundle added and checks a clean refusal. The tool must exit normally
    // with status 1, name the fault in its error output, add or remove no name in the scratch
    // folder, and leave the source's bytes alone.
    void expectRefused (const ScratchFolder& scratch, const juce::File& source, const std::vector<std::string>& arguments,
                        const std::string& message)
    {
        // Taken before the run as the baseline; a scratch or partial output left by the tool shows
        // up as a change in names.
        const auto before = bytesOf (source);
        const auto namesBefore = scratch.names();

        const auto run = runTool (scratch, withBundle (arguments));

        // Checked apart from the exit code, so that a crash is reported as a crash.
        EXPECT_TRUE (run.exited) << "ended by a signal";
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_NE (run.err.find (message), std::string::npos) << run.err;
        EXPECT_EQ (scratch.names(), namesBefore) << "a file was left behind";
        EXPECT_EQ (bytesOf (source), before) << "the source changed";
    }
} // namespace

TEST (DamagedInput, TheUndamagedFileRenders)
{
    ScratchFolder scratch;
    writeBytes (scratch.file ("in.wav"), wavBytes ({}));

    const auto run = runTool (scratch, withBundle ({ "--input", "in.wav", "--output", "out.wav" }));

    EXPECT_EQ (run.exitCode, 0) << run.err;
    // 4800 samples is the length the default fields announce and hold, so nothing was lost or
    // added.
    EXPECT_EQ (readWav (scratch.file ("out.wav")).getNumSamples(), 4800);
}

TEST (DamagedInput, IsRefusedWithAMessageAndLeavesNothingBehind)
{
    // Each case gets its own scratch folder, so a file left by one refusal cannot make the next
    // one pass or fail.
    for (const auto& c : damagedCases())
    {
        SCOPED_TRACE (c.what);
        ScratchFolder scratch;
        writeBytes (scratch.file ("in.wav"), wavBytes (c.fields));
        expectRefused (scratch, scratch.file ("in.wav"), { "--input", "in.wav", "--output", "out.wav" }, c.message);
    }
}

TEST (DamagedInput, ASidechainIsCheckedAndNamedTheSameWay)
{
    ScratchFolder scratch;
    writeBytes (scratch.file ("bass.wav"), wavBytes ({}));
    // Only the sidechain is damaged, with a data size of 2^32 - 1. So the message must name it as
    // the sidechain, with its full path in quotes.
    writeBytes (scratch.file ("kick.wav"), wavBytes (with ([] (WavFields& s) { s.dataSize = 0xffffffffu; })));

    expectRefused (scratch, scratch.file ("kick.wav"), { "--input", "bass.wav", "--sidechain", "kick.wav", "--output", "out.wav" },
                   "the sidechain \"" + scratch.file ("kick.wav").getFullPathName().toStdString() + "\" is truncated");
}

// Traced: 48000 announced samples read as 1.000 s, so the default rate is 48000 Hz. 12000 present
// give 0.250 s, and the 36000 missing give 0.750 s.
TEST (DamagedInput, ATruncatedFileSaysHowMuchIsMissing)
{
    ScratchFolder scratch;
    // 48000 frames announced, 12000 present.
    writeBytes (scratch.file ("in.wav"), wavBytes (with ([] (WavFields& s) { s.numFrames = 12000; s.dataSize = 96000; })));

    const auto run = runTool (scratch, withBundle ({ "--input", "in.wav", "--output", "out.wav" }));

    EXPECT_EQ (run.exitCode, 1);
    // Each length is given in seconds to three decimals and in samples.
    EXPECT_NE (run.err.find ("announces 1.000 s (48000 samples) of audio, but the file ends after 0.250 s (12000 samples); "
                             "0.750 s (36000 samples) are missing"),
               std::string::npos)
        << run.err;
}
} // namespace velmora::rendertest
