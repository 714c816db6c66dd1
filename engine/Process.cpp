#include "engine/SampleLoop.h"

#include <cstring>

namespace velmora
{
namespace
{
// Bits, not values: -0 and +0 can step to different results.
bool sameBits (const SpringState& a, const SpringState& b) noexcept
{
    return std::memcmp (&a.positionMs, &b.positionMs, sizeof (float)) == 0
        && std::memcmp (&a.velocity, &b.velocity, sizeof (float)) == 0;
}

// Each sample loop is built twice: for any x86-64 processor, and for those
// with AVX-512, whose 32 vector registers hold the loop's state without
// spilling. Both do exactly the same IEEE operations (no fused multiply-add:
// the engine builds without contraction), so they give the same bits.
template <typename Mode>
void runPortable (GravityEngine& engine, const BlockSetup& block) noexcept
{
    SampleLoop<Mode>::run (engine, block);
}

#if VELMORA_WIDE_SAMPLE_LOOPS
template <typename Mode>
__attribute__ ((target ("arch=x86-64-v4"))) void runWide (GravityEngine& engine, const BlockSetup& block) noexcept
{
    SampleLoop<Mode>::run (engine, block);
}
#endif

template <int32_t Detect, bool AutoTrack, bool Aligning>
void runLoop (GravityEngine& engine, const BlockSetup& block, int channels, bool wide) noexcept
{
#if VELMORA_WIDE_SAMPLE_LOOPS
    if (wide)
    {
        if (channels == 2)
            runWide<LoopMode<Detect, AutoTrack, Aligning, 2, true>> (engine, block);
        else
            runWide<LoopMode<Detect, AutoTrack, Aligning, 1, true>> (engine, block);
        return;
    }
#else
    (void) wide;
#endif
    if (channels == 2)
        runPortable<LoopMode<Detect, AutoTrack, Aligning, 2, false>> (engine, block);
    else
        runPortable<LoopMode<Detect, AutoTrack, Aligning, 1, false>> (engine, block);
}
} // namespace

bool GravityEngine::wideLoopsAvailable() noexcept
{
#if VELMORA_WIDE_SAMPLE_LOOPS
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512vl")
        && __builtin_cpu_supports ("avx512bw") && __builtin_cpu_supports ("avx512dq")
        && __builtin_cpu_supports ("avx512cd");
#else
    return false;
#endif
}

void GravityEngine::process (float* const* main, int numMain,
                             const float* const* sidechain, int numSidechain,
                             int numSamples) noexcept
{
    numFrames = 0;
    const int nCh = std::min (static_cast<int> (numChannels), numMain);
    if (nCh < 1 || numSamples < 1 || ! lines.isPrepared())
        return;

    const bool hasSidechain = sidechain != nullptr && numSidechain > 0;
    const bool follow = target.detectMode == DetectMode::follow;
    const bool aligning = target.alignMode != AlignMode::off && follow && hasSidechain;
    const bool autoTrack = target.freqSource == FreqSource::autoTrack;

    BlockSetup b;
    b.main = main;
    b.sidechain = sidechain;
    b.numSidechain = hasSidechain ? numSidechain : 0;
    b.numSamples = numSamples;
    b.target = target;
    b.glideCoefs = _mm_setr_ps (glideCoef, glideCoef, glideCoef, horizonGlideCoef);
    b.horizonModeChanged = crossover.differsFrom (target.horizonMode, target.horizonSlope);
    b.horizonFollowsTrigger = follow && target.horizonSource == HorizonSource::follow;
    b.horizonMultiple = target.horizonSlope == HorizonSlope::slope24dB ? 64.0f : 32.0f;
    b.invHitCount = 1.0f / static_cast<float> (hasSidechain ? numSidechain : nCh);
    b.manualTargetLog2 = manualTargetLog2;
    b.alignSettings = { target.alignMode, target.alignPhase, target.alignGuard != 0, target.followThresh };
    b.motionL = springs.motion (springs.rateL, aligning);
    b.motionR = springs.motion (springs.rateR, aligning);
    b.dt = springs.dt;
    // At Gravity Width 0 both springs get the same rate and target, so once
    // they share a state the right one's steps repeat the left one's to the
    // bit for the whole call: it takes copies. Otherwise it steps on its own
    // where a second channel hears it (the channel count holds until the
    // next prepare(), which puts both springs at rest).
    b.rightCopiesLeft = std::memcmp (&springs.rateL, &springs.rateR, sizeof (float)) == 0 && sameBits (springs.left, springs.right);
    b.rightSteps = ! b.rightCopiesLeft && numChannels == 2;
    b.lines = lines.view();
    b.latencyF = static_cast<float> (lines.latency());
    b.samplesPerMs = static_cast<float> (sampleRate) * 0.001f;

    if (! follow)
        runLoop<DetectMode::hit, false, false> (*this, b, nCh, wideLoops);
    else if (autoTrack)
    {
        bankFlushedWhileIdle = false;
        if (aligning)
            runLoop<DetectMode::follow, true, true> (*this, b, nCh, wideLoops);
        else
            runLoop<DetectMode::follow, true, false> (*this, b, nCh, wideLoops);
    }
    else if (aligning)
        runLoop<DetectMode::follow, false, true> (*this, b, nCh, wideLoops);
    else
        runLoop<DetectMode::follow, false, false> (*this, b, nCh, wideLoops);

    // The envelopes must be up to date when the call returns.
    tracker.bank.run();
}
} // namespace velmora
