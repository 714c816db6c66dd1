/*
 * Checks what GravityEngine::prepare derives from the sample rate and channel count: latency,
 * delay sizes, band count and centres, hit timings and the align guard. Bad rates are replaced by
 * a usable one, and the engine is then run on audio to confirm every output stays finite.
 */
#include "EngineTestSupport.h"
#include "GravityEngineProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velmora
{
namespace
{
using Probe = GravityEngineProbe;
using test::Parameters;

struct RateCase
{
    double rate;
    int latency;     // -1: not given for this rate
    int delayLength; // -1: not given
    int bands;
};

TEST (EnginePrepare, WorkedNumbersPerSampleRate)
{
    // Latency is 18 ms rounded; for example, 44100 × 0.018 = 793.8 gives 794. The delay length, a
    // mask plus one, is a power of two that grows with the rate. Below 44100 Hz fewer than 30
    // bands remain.
    const RateCase cases[] = {
        { 8000.0, -1, -1, 23 },
        { 22050.0, -1, -1, 27 },
        { 32000.0, -1, -1, 29 },
        { 44100.0, 794, 4096, 30 },
        { 48000.0, 864, 4096, 30 },
        { 88200.0, -1, 8192, 30 },
        { 96000.0, 1728, 8192, 30 },
        { 192000.0, -1, 16384, 30 },
    };
    for (const auto& c : cases)
    {
        GravityEngine engine;
        engine.prepare (c.rate, 2);
        if (c.latency >= 0)
        {
            EXPECT_EQ (engine.getLatencySamples(), c.latency) << c.rate;
        }
        if (c.delayLength >= 0)
        {
            EXPECT_EQ (Probe::delayMask (engine) + 1, c.delayLength) << c.rate;
        }
        EXPECT_EQ (Probe::numBands (engine), c.bands) << c.rate;
    }
}

TEST (EnginePrepare, HitCountsAt44100)
{
    GravityEngine engine;
    engine.prepare (44100.0, 2);
    // At 44100 Hz these are 20, 8 and 60 ms; the 8 ms count is rounded up from 352.8.
    EXPECT_EQ (Probe::hitHoldSamples (engine), 882);
    EXPECT_EQ (Probe::hitRearmSamples (engine), 353);
    EXPECT_EQ (Probe::hitRetriggerSamples (engine), 2646);
}

TEST (EnginePrepare, GuardRatioIsMinusSixDecibelsOfPower)
{
    GravityEngine engine;
    engine.prepare (48000.0, 2);
    // 10^(-6/10) ≈ 0.2512.
    EXPECT_FLOAT_EQ (GravityEngineProbe::alignGuardRatio (engine), 0.25118864f);
}

TEST (EnginePrepare, BandCentresAreThirdOctavesFrom20Hz)
{
    GravityEngine engine;
    engine.prepare (44100.0, 2);
    EXPECT_FLOAT_EQ (std::exp2 (Probe::bandLog2 (engine, 0)), 20.0f);
    // Centres are 20·2^(k/3), so band 29 is 20·2^(29/3) ≈ 16255 Hz.
    EXPECT_NEAR (std::exp2 (Probe::bandLog2 (engine, 29)), 16255.0f, 1.0f);
}

TEST (EnginePrepare, ChannelCountIsClampedToOneOrTwo)
{
    for (auto [asked, expected] : { std::pair { 0, 1 }, { 1, 1 }, { 2, 2 }, { 8, 2 }, { -4, 1 } })
    {
        GravityEngine engine;
        engine.prepare (48000.0, asked);
        EXPECT_EQ (Probe::numChannels (engine), expected) << asked;
    }
}

// A bad rate must neither poison the coefficients nor size the delay lines
// absurdly: unusable rates mean 44100 Hz, huge ones are capped.
TEST (EnginePrepare, BadSampleRatesGiveASaneEngine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double rate; double usedRate; };
    // Non-finite, zero and negative rates fall back to 44100 Hz. Rates above 768000 Hz are capped
    // there, and tiny positive rates are raised to 1 Hz.
    const Case cases[] = {
        { nan, 44100.0 }, { inf, 44100.0 }, { -inf, 44100.0 }, { 0.0, 44100.0 }, { -48000.0, 44100.0 },
        { 1e12, 768000.0 }, { 1e300, 768000.0 },
        { 1e-300, 1.0 }, { 1.0, 1.0 }, { 100.0, 100.0 }, { 1000.0, 1000.0 },
    };

    const auto audio = test::makeDemoAudio (48000.0, 6000);
    for (const auto& c : cases)
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            Parameters p;
            p.detectMode = mode == 0 ? 0 : 1;
            p.alignMode = mode == 2 ? 3 : 0;
            p.pull = 1.0f;
            p.mass = 1.0f;
            auto engine = std::make_unique<GravityEngine>();
            engine->setParameters (p);
            engine->prepare (c.rate, 2);

            EXPECT_EQ (Probe::sampleRate (*engine), c.usedRate) << c.rate;
            // The delay line must hold 50 ms plus 8 samples yet stay under twice that. At 44100 Hz
            // that means at least 2213 and below 4426; at 1 Hz, at least 9.
            const double minimumLength = std::ceil (c.usedRate * 0.05) + 8;
            EXPECT_GE (double (Probe::delayLineSize (*engine)), minimumLength) << c.rate;
            EXPECT_LT (double (Probe::delayLineSize (*engine)), 2.0 * minimumLength) << c.rate;
            EXPECT_EQ (engine->getLatencySamples(), std::lround (c.usedRate * 0.018)) << c.rate;

            // The audio is made at 48000 Hz whatever rate the engine uses.
            const auto run = test::runInBlocks (*engine, p, audio, true, [] { return 512; });
            bool finite = true;
            for (size_t i = 0; i < run.left.size(); ++i)
                finite = finite && std::isfinite (run.left[i]) && std::isfinite (run.right[i]);
            for (const auto& f : run.frames)
                finite = finite && std::isfinite (f.detector) && std::isfinite (f.offsetMs) && std::isfinite (f.playbackRate)
                      && std::isfinite (f.level) && std::isfinite (f.frequencyHz) && std::isfinite (f.sumChangeDb);
            EXPECT_TRUE (finite) << "rate " << c.rate << " mode " << mode;
        }
    }
}
} // namespace
} // namespace velmora
