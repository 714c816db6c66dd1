/*
 * Defines the fixed render cases whose output hashes the recorded-render tests compare, and the
 * tools those tests use. render runs a prepared engine over 1.5 s of fixed audio in blocks,
 * switching parameter sets as it goes. hashOf folds every output sample and per-frame value into
 * one 64-bit number, and largestDifference compares two runs sample by sample. Each case name keys
 * both recordedHashes and kLibraryMathsHashes, so both need an entry when a case is added or
 * renamed.
 */
#include "RecordedRenders.h"

#include "FixedSignals.h"
#include "GravityEngineProbe.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora::test
{
namespace
{
RenderCase single (std::string name, const Parameters& p)
{
    RenderCase c;
    c.name = std::move (name);
    c.stretches = { p };
    return c;
}

// Every detector-mode case shares a pull of 0.8 and a 60 Hz trigger.
Parameters inMode (DetectorMode mode)
{
    Parameters p;
    p.pull = 0.8f;
    p.triggerFreq = 60.0f;
    return withMode (p, mode);
}

Parameters followManual()
{
    return inMode (DetectorMode::followManual);
}

Parameters autoTrack()
{
    return inMode (DetectorMode::autoTrack);
}
} // namespace

std::vector<RenderCase> recordedRenderCases()
{
    std::vector<RenderCase> cases;

    Parameters hit;
    hit.pull = 0.8f;
    hit.horizon = 300.0f;
    cases.push_back (single ("hit", hit));

    Parameters hitHigh = hit;
    hitHigh.horizonMode = 1;
    hitHigh.horizonSlope = 1;
    hitHigh.gravityWidth = 0.6f;
    hitHigh.polarity = 1.0f;
    cases.push_back (single ("hit high 24 dB on main", hitHigh));
    cases.back().sidechain = false;
    // A block size of 37 moves the block boundaries across the signal.
    cases.back().blockSize = 37;

    Parameters hitBand = hit;
    hitBand.horizonMode = 2;
    hitBand.mix = 0.7f;
    hitBand.mass = 1.0f;
    cases.push_back (single ("hit band mono 44.1 kHz", hitBand));
    cases.back().sampleRate = 44100.0;
    cases.back().channels = 1;

    cases.push_back (single ("follow manual rise only", followManual()));

    Parameters manualBand = followManual();
    manualBand.followRise = 0;
    manualBand.horizonSource = 1;
    manualBand.horizonMode = 2;
    manualBand.horizonSlope = 1;
    manualBand.triggerWidth = 2.0f;
    cases.push_back (single ("follow manual band 24 dB follows trigger", manualBand));

    Parameters trackOnMain = autoTrack();
    trackOnMain.gravityWidth = 0.3f;
    cases.push_back (single ("auto-track on main", trackOnMain));
    cases.back().sidechain = false;

    Parameters quadrature = autoTrack();
    quadrature.alignMode = 1;
    cases.push_back (single ("auto-track align quadrature", quadrature));

    Parameters constructive = followManual();
    constructive.triggerFreq = 55.0f;
    constructive.alignMode = 2;
    constructive.horizonSlope = 1;
    constructive.horizonSource = 1;
    cases.push_back (single ("manual align constructive 24 dB", constructive));

    Parameters guarded = autoTrack();
    guarded.alignMode = 3;
    guarded.alignPhase = 180.0f;
    guarded.pull = 1.0f;
    cases.push_back (single ("auto-track align custom guarded", guarded));

    Parameters unguarded = guarded;
    unguarded.alignPhase = -120.0f;
    unguarded.alignGuard = 0;
    unguarded.alignAttack = 2;
    unguarded.gravityWidth = 1.0f;
    cases.push_back (single ("auto-track align custom unguarded 96 kHz", unguarded));
    cases.back().sampleRate = 96000.0;

    // Ten parameter sets in turn, each lasting eleven 480-sample blocks (5280 samples), to
    // exercise mode switches mid-stream.
    RenderCase changes;
    changes.name = "mode changes";
    changes.blockSize = 480;
    changes.blocksPerStretch = 11;
    Parameters hitBand24 = hit;
    hitBand24.horizonMode = 2;
    hitBand24.horizonSlope = 1;
    changes.stretches = { hit, followManual(), autoTrack(), quadrature, autoTrack(), hitBand24, guarded, hit, trackOnMain, constructive };
    cases.push_back (changes);

    return cases;
}

// Hashes of the renders with the engine's own maths: additions,
// multiplications, divisions and square roots only, in a fixed order, so
// they are the same with every compiler and optimisation level, C library
// and x86-64 machine. (VELMORA_PRINT_RENDER_HASHES=1 prints them.)
const std::map<std::string, uint64_t>& recordedHashes()
{
    static const std::map<std::string, uint64_t> hashes = {
        { "hit", 0x0a38fac8c036abe9ull },
        { "hit high 24 dB on main", 0x3f025a8c4a0baa7dull },
        { "hit band mono 44.1 kHz", 0x954f1529b253e9faull },
        { "follow manual rise only", 0x9b0fcd2d59a53727ull },
        { "follow manual band 24 dB follows trigger", 0x9b0ef36de022b380ull },
        { "auto-track on main", 0xfcd2690bd9c88e7aull },
        { "auto-track align quadrature", 0x33ee23977f3d7a63ull },
        { "manual align constructive 24 dB", 0xee26aacb3c2e2ed5ull },
        { "auto-track align custom guarded", 0xf71a7a1ada6c9da2ull },
        { "auto-track align custom unguarded 96 kHz", 0xaf5ba3db62e8abd1ull },
        { "mode changes", 0x017917fdc1473c47ull },
    };
    return hashes;
}

Run render (const RenderCase& c, bool portableLoops)
{
    // 1.5 seconds of audio, for example 66150 samples at 44100 Hz.
    const int n = static_cast<int> (c.sampleRate * 1.5);
    const auto audio = makeFixedAudio (c.sampleRate, n);
    auto engine = makePreparedEngine (c.stretches.front(), c.sampleRate, c.channels);
    // Turning the wide loops off gives the portable build, so both builds can be compared on one
    // processor.
    if (portableLoops)
        GravityEngineProbe::useWideLoops (*engine, false);
    int block = 0;
    return runInBlocks (
        *engine, audio, c.sidechain, [&] { return c.blockSize; },
        [&] () -> const Parameters& {
            // block counts the calls. With eleven blocks per stretch, calls 0–10 get stretch 0 and
            // calls 11–21 get stretch 1; after the last stretch, the modulo starts the list again.
            const auto stretch = static_cast<size_t> (block++ / c.blocksPerStretch) % c.stretches.size();
            return c.stretches[stretch];
        });
}

uint64_t hashOf (const Run& run)
{
    // 64-bit FNV-1a: each byte, lowest first, is xored in and the hash is then multiplied by the
    // prime.
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash] (float x)
    {
        uint32_t bits;
        // memcpy reads the bits without breaking aliasing rules, so -0 and 0 hash differently.
        std::memcpy (&bits, &x, sizeof bits);
        for (int byte = 0; byte < 4; ++byte)
        {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    // Left and right are interleaved per sample, then the frame values and tracked frequencies
    // follow, so the order of values is part of the hash.
    for (size_t i = 0; i < run.left.size(); ++i)
    {
        add (run.left[i]);
        add (run.right[i]);
    }
    for (const auto& f : run.frames)
        for (float x : { f.detector, f.offsetMs, f.playbackRate, f.level, f.frequencyHz, f.sumChangeDb })
            add (x);
    for (float x : run.trackedFreqAfterBlock)
        add (x);
    return hash;
}

float largestDifference (const Run& a, const Run& b)
{
    float largest = 0.0f;
    // Only the shorter run's length is compared, and frames are ignored. Empty runs give 0.
    for (size_t i = 0; i < a.left.size() && i < b.left.size(); ++i)
        largest = std::max ({ largest, std::fabs (a.left[i] - b.left[i]), std::fabs (a.right[i] - b.right[i]) });
    return largest;
}
} // namespace velmora::test
