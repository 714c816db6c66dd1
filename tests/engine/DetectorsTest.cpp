/*
 * Tests the engine's detectors, tracker and phase alignment through the probe. The Follow
 * detector's level and rise mappings are checked from envelopes forced into it. The manual trigger
 * is checked against its limit below Nyquist, and the frequency tracker on steady tones and for
 * the length of its hold. Phase alignment is checked for its cancel guard, its ranges and when its
 * analysis runs. Each test builds an engine from Parameters, then either forces internal state
 * through the probe and runs a single step, or feeds signal through process and reads the results
 * back.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

// A cosine of the given amplitude that starts at its peak on sample 0, computed in double and
// stored as float.
std::vector<float> tone (double rate, double frequency, float amplitude, int n)
{
    std::vector<float> x (static_cast<size_t> (n));
    for (int i = 0; i < n; ++i)
        x[size_t (i)] = amplitude * static_cast<float> (std::cos (2.0 * M_PI * frequency * i / rate));
    return x;
}

TEST (FollowDetector, LevelMapsBetweenThresholdAndRange)
{
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 0;
    p.followRise = 0;
    p.mass = 0.5f;
    auto engine = test::makePreparedEngine (p, 48000.0, 1);

    // Envelope e reads 20 log10 (1.5625 e) dB; mapping (P + 50) / 40 * (0.5 + 0.5).
    struct Case { float levelDb; float expected; };
    // Traced through the mapping: -20 dB gives (-20 + 50) / 40 = 0.75, -40 dB gives 0.25 and -10
    // dB gives 1.0. The 0 dB and -70 dB cases expect 1 and 0, so the result is expected to stay
    // within 0..1.
    for (const auto& c : { Case { -20.0f, 0.75f }, Case { -10.0f, 1.0f }, Case { 0.0f, 1.0f },
                           Case { -50.0f, 0.0f }, Case { -70.0f, 0.0f }, Case { -40.0f, 0.25f } })
    {
        // Inverts the reading in the comment above, so the detector reads exactly levelDb.
        const float envelope = std::pow (10.0f, c.levelDb / 20.0f) / 1.5625f;
        Probe::setFollowEnvelopes (*engine, envelope, 0.0f);
        Probe::runFollowTick (*engine);
        EXPECT_NEAR (Probe::followRaw (*engine), c.expected, 1e-5f) << c.levelDb;
    }
}

TEST (FollowDetector, RiseOnlyPassesOnlyRisingLevels)
{
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 0;
    p.followRise = 1;
    p.mass = 0.5f;
    auto engine = test::makePreparedEngine (p, 48000.0, 1);

    const auto envelopeAt = [] (float db) { return std::pow (10.0f, db / 20.0f) / 1.5625f; };
    struct Case { float riseDb; float expected; };
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 2.0f, 0.0f }, Case { 4.0f, 0.375f }, Case { 6.0f, 0.75f }, Case { 12.0f, 0.75f } })
    {
        // The fast envelope sits at -20 dB, which maps to 0.75 as in the test above, and the slow
        // one sits riseDb lower. The expected values pass nothing up to a 2 dB rise, half the
        // level at 4 dB, and the whole level from 6 dB on.
        Probe::setFollowEnvelopes (*engine, envelopeAt (-20.0f), envelopeAt (-20.0f - c.riseDb));
        Probe::runFollowTick (*engine);
        EXPECT_NEAR (Probe::followRaw (*engine), c.expected, 1e-4f) << c.riseDb;
    }
}

TEST (FollowDetector, ManualTriggerIsLimitedBelowNyquist)
{
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 0;
    p.triggerFreq = 20000.0f;
    auto engine = test::makePreparedEngine (p, 44100.0, 1);
    float sample = 0.0f;
    float* main[] = { &sample };
    // One sample is enough to set the tracked frequency. There is no sidechain, passed as nullptr
    // with zero channels.
    engine->process (main, 1, nullptr, 0, 1);
    // 0.45 * 44100 = 19845 Hz, below the 22050 Hz Nyquist frequency. The exact comparison needs
    // the same float product on both sides.
    EXPECT_EQ (engine->getTrackedFreq(), 0.45f * 44100.0f);
}

TEST (FrequencyTracker, SettlesOnASteadyTone)
{
    const double rate = 48000.0;
    // 100 * cbrt (2) is about 126 Hz, a third of an octave above 100 Hz.
    for (double frequency : { 50.0, 160.0, 640.0, 100.0 * std::cbrt (2.0) })
    {
        Parameters p;
        p.detectMode = 1;
        p.freqSource = 1;
        auto engine = test::makePreparedEngine (p, rate, 1);
        auto signal = tone (rate, frequency, 0.5f, 48000);
        float* main[] = { signal.data() };
        // A full second of tone goes in one call, and the tracked frequency must be within 3% of
        // the tone.
        engine->process (main, 1, nullptr, 0, 48000);
        EXPECT_NEAR (engine->getTrackedFreq() / frequency, 1.0, 0.03) << frequency;
    }
}

// The hold counts in 16-sample ticks: at 44.1 kHz the default 50 ms (2205
// samples) is reached after 138 ticks (2208 samples) of the same loudest band.
TEST (FrequencyTracker, HoldIsRoundedUpToWholeTicks)
{
    const double rate = 44100.0;
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 1;
    p.trackHold = 50.0f;
    auto engine = test::makePreparedEngine (p, rate, 1);
    // 50 ms at 44.1 kHz is exactly 2205 samples.
    ASSERT_EQ (Probe::trackHoldSamples (*engine), 2205);

    // One sample for the first call, then 400 ticks of 16 samples.
    auto signal = tone (rate, 160.0, 0.5f, 1 + 16 * 400);
    const float threshold = Probe::trackThreshold (*engine);
    int runOfSameLoudest = 0, previousLoudest = -1;
    // The first call ends on the first tick, every later 16-sample call on
    // the next one.
    for (int start = 0, tick = 0; start < int (signal.size()); ++tick)
    {
        const int n = tick == 0 ? 1 : 16;
        float* main[] = { signal.data() + start };
        engine->process (main, 1, nullptr, 0, n);
        start += n;

        // This mirrors, from the outside, the run the tracker counts. The strict comparison gives
        // a tie to the lower band.
        int loudest = 0;
        for (int b = 1; b < Probe::numBands (*engine); ++b)
            if (Probe::bandEnv (*engine, b) > Probe::bandEnv (*engine, loudest))
                loudest = b;
        const bool counts = Probe::bandEnv (*engine, loudest) >= threshold;
        // Same band and at or above the threshold adds one tick. A new loudest band restarts at 1.
        // Below the threshold resets to 0 and forgets the band through previousLoudest = -1.
        runOfSameLoudest = counts && loudest == previousLoudest ? runOfSameLoudest + 1 : (counts ? 1 : 0);
        previousLoudest = counts ? loudest : -1;

        // The tracker must commit to the band on exactly the 138th tick of the run, not earlier.
        if (Probe::trackBand (*engine) >= 0)
        {
            EXPECT_EQ (runOfSameLoudest, 138);
            EXPECT_EQ (Probe::trackBand (*engine), loudest);
            return;
        }
    }
    // Reached only if 400 ticks pass without the tracker picking a band.
    FAIL() << "the tracker never chose a band";
}

TEST (PhaseAlign, CancelGuardStopsSixDecibelsDown)
{
    Parameters p;
    p.detectMode = 1;
    p.freqSource = 0;
    p.alignMode = 3;
    p.alignPhase = 180.0f;
    p.alignGuard = 1;
    auto engine = test::makePreparedEngine (p, 48000.0, 1);

    // Kick and bass equally loud and in phase: the overlap O is 1.
    Probe::setAlignPhasors (*engine, 0.3f, 0.0f, 0.3f, 0.0f);
    Probe::updatePhaseAlign (*engine);
    // The align frequency in radians per second. The shift in seconds times omega gives the phase
    // angle applied.
    const double omega = 2.0 * M_PI * Probe::alignFreq (*engine);
    const double angle = Probe::alignShiftSeconds (*engine) * omega;
    // 2.4171 rad is about 138.5 degrees. There cos is about -0.749, 1 + cos is about 0.251, and 10
    // log10 of that is -6 dB. The guard stops the turn here instead of at 180 degrees.
    EXPECT_NEAR (angle, 2.4171, 1e-4);
    EXPECT_NEAR (10.0 * std::log10 (1.0 + std::cos (angle)), -6.0, 0.01);
    // The target in milliseconds is the same shift: angle / omega seconds times 1000.
    EXPECT_NEAR (Probe::alignTargetMs (*engine), angle / omega * 1000.0, 1e-4);

    p.alignGuard = 0;
    // A fresh engine with the guard off, fed the same phasors. The omega from the guarded run is
    // reused for its angle.
    engine = test::makePreparedEngine (p, 48000.0, 1);
    Probe::setAlignPhasors (*engine, 0.3f, 0.0f, 0.3f, 0.0f);
    Probe::updatePhaseAlign (*engine);
    const double unguarded = Probe::alignShiftSeconds (*engine) * omega;
    EXPECT_NEAR (std::fabs (unguarded), M_PI, 1e-6); // -180 and +180 are the same angle
}

TEST (PhaseAlign, TargetAndSumChangeStayInRange)
{
    // Two seconds of demo audio at 48 kHz.
    const auto audio = test::makeDemoAudio (48000.0, 96000);
    for (int mode = 1; mode <= 3; ++mode)
    {
        for (float phase : { -180.0f, -45.0f, 170.0f })
        {
            Parameters p;
            p.detectMode = 1;
            p.alignMode = mode;
            p.alignPhase = phase;
            // The guard is off only for Quadrature with a positive phase. Every other combination
            // runs guarded.
            p.alignGuard = mode == 3 && phase > 0.0f ? 0 : 1;
            p.pull = 1.0f;
            auto engine = test::makePreparedEngine (p);
            float lowest = 0.0f, highest = 0.0f, gate = 0.0f;
            bool inRange = true;
            // The parameters are set once at construction. The signal goes through in 16-sample
            // blocks, and the results are read after each block.
            for (int start = 0; start < 96000; start += 16)
            {
                // Each block is a copy, since process overwrites its main buffers in place.
                std::vector<float> block (audio.left.begin() + start, audio.left.begin() + start + 16);
                float* main[] = { block.data() };
                const float* side[] = { audio.kick.data() + start };
                engine->process (main, 1, side, 1, 16);
                const float t = Probe::alignTargetMs (*engine);
                const float s = Probe::alignSumChangeDb (*engine);
                // Every block must keep the target within -16..28 ms, the sum change within -24..6
                // dB, and the left spring no later than 28 ms.
                inRange = inRange && t >= -16.0f && t <= 28.0f && s >= -24.0f && s <= 6.0f
                       && Probe::springL (*engine).positionMs <= 28.0f;
                lowest = std::min (lowest, t);
                highest = std::max (highest, t);
                gate = std::max (gate, Probe::alignGate (*engine));
            }
            EXPECT_TRUE (inRange) << mode << " " << phase;
            EXPECT_GT (gate, 0.5f) << mode << " " << phase; // the analysis did engage
            // The target has to move at least once over the two seconds.
            EXPECT_GT (highest - lowest, 0.0f) << mode << " " << phase;
        }
    }
}

TEST (PhaseAlign, AnalysisRunsOnlyWithFollowAndASidechain)
{
    const auto audio = test::makeDemoAudio (48000.0, 24000);
    Parameters p;
    // Hit mode with a sidechain: the analysis must stay off.
    p.detectMode = 0;
    p.alignMode = 1;
    auto engine = test::makePreparedEngine (p);
    test::runInBlocks (*engine, p, audio, true, [] { return 512; });
    EXPECT_EQ (Probe::alignGate (*engine), 0.0f);

    // Follow mode on a fresh engine, but with no sidechain: still off.
    p.detectMode = 1;
    engine = test::makePreparedEngine (p);
    test::runInBlocks (*engine, p, audio, false, [] { return 512; });
    EXPECT_EQ (Probe::alignGate (*engine), 0.0f);

    // The same engine, now given the sidechain, engages the analysis.
    test::runInBlocks (*engine, p, audio, true, [] { return 512; });
    EXPECT_GT (Probe::alignGate (*engine), 0.0f);

    // Losing the sidechain leaves the mode and clears the analysis.
    test::runInBlocks (*engine, p, audio, false, [] { return 512; });
    EXPECT_EQ (Probe::alignGate (*engine), 0.0f);
    // The target is cleared to zero along with the gate.
    EXPECT_EQ (Probe::alignTargetMs (*engine), 0.0f);
}
} // namespace
} // namespace velmora
