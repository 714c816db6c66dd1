// A render streams: its peak memory does not grow with its length, from the
// generated demo or from a file. Neither run is on a terminal, so neither
// may print a progress line, though the long one runs for seconds.
#include "ToolRun.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

namespace velmora::rendertest
{
namespace
{
    // Far below what holding 300 s of audio would take (about 55 MB for a
    // mono 48 kHz input as floats, twice that for the output), and above
    // what the allocator's own bookkeeping may vary by.
    constexpr long allowedGrowthKb = 4096;

    long peakMemoryOf (const ScratchFolder& scratch, const std::vector<std::string>& arguments)
    {
        const auto run = runTool (scratch, withBundle (arguments));
        EXPECT_EQ (run.exitCode, 0) << run.err;
        EXPECT_EQ (run.err, "") << "nothing but errors and warnings goes to a standard error that is not a terminal";
        return run.maxResidentKb;
    }

    // A mono 16-bit file of silence at 48 kHz.
    WavFields lasting (std::uint32_t seconds)
    {
        WavFields fields;
        fields.numFrames = seconds * fields.sampleRate;
        return fields;
    }
} // namespace

TEST (Streaming, TheDemoNeedsNoMoreMemoryFor300SecondsThanFor10)
{
    ScratchFolder scratch;
    const auto shortRender = peakMemoryOf (scratch, { "--seconds", "10", "--output", "short.wav" });
    const auto longRender = peakMemoryOf (scratch, { "--seconds", "300", "--output", "long.wav" });

    EXPECT_LT (longRender - shortRender, allowedGrowthKb) << shortRender << " kB for 10 s, " << longRender << " kB for 300 s";
    EXPECT_EQ (readWav (scratch.file ("long.wav")).getNumSamples(), 300 * 48000);
}

TEST (Streaming, AFileNeedsNoMoreMemoryFor300SecondsThanFor10)
{
    ScratchFolder scratch;
    writeBytes (scratch.file ("short.wav"), wavBytes (lasting (10)));
    writeBytes (scratch.file ("long.wav"), wavBytes (lasting (300)));

    const auto shortRender = peakMemoryOf (scratch, { "--input", "short.wav", "--output", "short-out.wav" });
    const auto longRender = peakMemoryOf (scratch, { "--input", "long.wav", "--output", "long-out.wav" });

    EXPECT_LT (longRender - shortRender, allowedGrowthKb) << shortRender << " kB for 10 s, " << longRender << " kB for 300 s";
}
} // namespace velmora::rendertest
