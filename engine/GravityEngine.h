#pragma once

#include "engine/AnalysisFrame.h"

#include <cstdint>
#include <vector>

namespace velmora
{
// The whole signal path of one plug-in instance: bends the timing of one
// frequency band in response to a kick (or aligns its phase to the kick).
// Results are reproducible to the bit, so expressions keep the order and
// precision they are written in; see the individual files for each stage.
class GravityEngine
{
public:
    // The engine's own parameter block, rebuilt by the processor per block.
    // Defaults are the engine's, not the host's.
    struct Parameters
    {
        float mass = 0.55f;
        float pull = 0.5f;
        float orbit = 280.0f;     // ms
        float horizon = 1800.0f;  // Hz
        float mix = 1.0f;
        float polarity = -1.0f;   // +1 lengthens the delay, -1 shortens it
        float elasticity = 0.3f;
        float gravityWidth = 0.0f;
        int32_t horizonMode = 0;  // 0 Low, 1 High, 2 Band
        int32_t horizonSlope = 0; // 0 = 12 dB/oct, 1 = 24 dB/oct
        int32_t detectMode = 0;   // 0 Hit, 1 Follow
        int32_t freqSource = 1;   // 0 Manual, 1 Auto-Track
        float triggerFreq = 55.0f;
        float triggerWidth = 1.0f;
        float followThresh = -50.0f; // dB
        float followRange = 40.0f;   // dB
        int32_t followRise = 1;
        float followRelease = 40.0f; // ms
        int32_t horizonSource = 0;   // 0 horizon parameter, 1 tracked frequency
        float trackThresh = -60.0f;  // dB
        float trackSpeed = 16.0f;    // octaves per second
        float trackHold = 50.0f;     // ms
        int32_t alignMode = 0;       // 0 Off, 1 Quadrature, 2 Constructive, 3 Custom
        float alignPhase = 90.0f;    // degrees
        int32_t alignGuard = 1;
        int32_t alignAttack = 1;     // 0 Smooth, 1 Balanced, 2 Punchy
    };

    // Fixed voicing constants; the values live in EngineParameters.cpp.
    struct Tuning
    {
        float orbitScale;
        float attackDamping;
        float minAttackHz;
        float hitThreshold;
        float rearmThreshold;
        float onsetFloor;
        float onsetOffset;
        float fastOnsetMs;
        float slowOnsetMs;
        float hitDecayMs;
    };

    struct SvfState { float ic1eq = 0.0f, ic2eq = 0.0f; };
    struct SvfCoefficients { float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.4142135f; };
    struct SpringState { float positionMs = 0.0f, velocity = 0.0f; };

    static constexpr int kMaxFrames = 128;
    static constexpr int kMaxBands = 40;
    static constexpr Tuning kTuning = {
        // Orbit is the spring's undamped period: (pi/2) * orbitScale == 1.
        0.63661977f,
        // Well damped on the way out so a kick gives one swing, not a wobble.
        0.8f,
        // The per-sample tanh limiter drags hard on the velocity, so the
        // outward swing needs a stiff spring to reach its excursion within
        // about 50 ms, i.e. while the kick still sounds.
        40.0f,
        // Latch only clear onsets; re-arm once the onset has really faded.
        0.5f, 0.2f,
        // About -60 dB: below it the onset is not normalised up from noise.
        0.001f,
        // Ignores the slight fast/slow gap of a sustained note.
        0.1f,
        // The fast follower tracks a kick's attack, the slow one its body.
        1.5f, 30.0f,
        // Shorter than any useful Orbit, so the spring, not the detector,
        // shapes the way back.
        25.0f,
    };

    GravityEngine();
    GravityEngine (const GravityEngine&) = delete;
    GravityEngine& operator= (const GravityEngine&) = delete;
    GravityEngine (GravityEngine&&) = delete;
    GravityEngine& operator= (GravityEngine&&) = delete;

    // Sizes and clears everything for the rate; allocates the delay lines.
    void prepare (double sampleRate, int mainInputChannels);
    // Once per block before process(); clamps the block into the target.
    void setParameters (const Parameters& newParameters) noexcept;
    // Processes the main channels in place and fills the analysis frames.
    void process (float* const* main, int numMain,
                  const float* const* sidechain, int numSidechain,
                  int numSamples) noexcept;

    int getLatencySamples() const noexcept { return latencySamples; }
    float getTrackedFreq() const noexcept { return trackedFreq; }
    int getNumFrames() const noexcept { return numFrames; }
    const AnalysisFrame* getFrames() const noexcept { return frames; }

private:
    friend struct GravityEngineProbe;

    struct ChannelState
    {
        std::vector<float> dryLine;
        std::vector<float> bandLine;
        SvfState stage1;
        SvfState stage2;
    };

    // The third-octave bank is laid out lane by lane so one loop over the
    // bands runs them side by side in vector registers.
    struct BandCoefficients
    {
        float a1[kMaxBands];
        float a2[kMaxBands];
        float a3[kMaxBands];
        float k[kMaxBands];
    };
    struct BandStates
    {
        float ic1eq[kMaxBands];
        float ic2eq[kMaxBands];
    };

    // The crossover and delay lines of up to one crossover period of
    // samples run in a batch after the springs of those samples: the
    // filtering then no longer waits on the springs' per-sample tanh chain,
    // and the channel states stay in registers over the batch. Nothing the
    // delay lines produce feeds back into the springs or the detectors.
    static constexpr int kWarpBatch = 16;
    struct PendingWarp
    {
        int32_t start = 0; // block index of the first queued sample
        int32_t count = 0;
        float input[2][kWarpBatch];
        float readDelay[2][kWarpBatch];
        float mix[kWarpBatch];
    };

    // Parameters and tuning
    void updateTuningCoefficients() noexcept;
    // Preparation of each stage
    void prepareHitDetector() noexcept;
    void resetHitDetector() noexcept;
    void prepareFollowCoefficients() noexcept;
    void buildBandBank() noexcept;
    void preparePhaseAlignCoefficients() noexcept;
    void resetPhaseAlign() noexcept;
    // Control rate
    void updateCrossover (float frequency) noexcept;
    void updateTriggerCoefficients (float frequency) noexcept;
    void runFollowTick() noexcept;
    void updateTracker() noexcept;
    void updatePhaseAlign() noexcept;
    void leavePhaseAlign() noexcept;
    void flushDenormals() noexcept;
    // Per sample
    void runPendingWarp (float* const* main, int numChannelsToRun, PendingWarp& pending) noexcept;
    void runPendingWarpStereo (float* const* main, PendingWarp& pending) noexcept;
    SpringState stepSpring (SpringState& spring, float target, float rate, float vmax) const noexcept;
    SpringState stepAlignSpring (SpringState& spring, float target, float rate, float vmax, bool gateOn) const noexcept;
    float processHitDetector (float x) noexcept;
    float processFollowDetector (float x) noexcept;
    void processBandBank (float x) noexcept;
    void runBandBank() noexcept;
    void demodulatePhaseAlign (float sidechainSample, float mainSample) noexcept;

    Tuning tuning = kTuning;

    // frame
    double sampleRate = 44100.0;
    int32_t numChannels = 2;
    int32_t delayMask = 0;
    int32_t writePos = 0;
    int32_t latencySamples = 0;
    ChannelState channels[2];

    // parameters
    Parameters target;
    Parameters current;

    // smoothing
    float paramSmoothCoef = 0.0f;
    float horizonSmoothCoef = 0.0f;

    // crossover
    SvfCoefficients crossover;
    int32_t crossoverCountdown = 0;
    int32_t activeHorizonMode = 0;
    int32_t activeHorizonSlope = 0;

    // Hit detector: state
    float hitLp120State1 = 0.0f;
    float hitLp120State2 = 0.0f;
    float hitLp1200State1 = 0.0f;
    float hitLp1200State2 = 0.0f;
    float hitFast = 0.0f;
    float hitSlow = 0.0f;
    float hitLowEnv = 0.0f;
    float hitMidEnv = 0.0f;
    float hitHighEnv = 0.0f;
    float hitLowShare = 0.0f;
    float hitPeak = 0.0f;
    bool hitArmed = true;
    int32_t hitHoldLeft = 0;
    int32_t hitRearmLeft = 0;
    int32_t hitRetriggerLeft = 0;
    float hitValue = 0.0f;
    // Hit detector: coefficients
    float hitLowCoef = 0.0f;
    float hitMidCoef = 0.0f;
    float hitFastCoef = 0.0f;
    float hitSlowCoef = 0.0f;
    float hitEnvRiseCoef = 0.0f;
    float hitEnvFallCoef = 0.0f;
    float hitShareCoef = 0.0f;
    float hitPeakRiseCoef = 0.0f;
    float hitPeakFallCoef = 0.0f;
    float hitDecayCoef = 0.0f;
    int32_t hitHoldSamples = 0;
    int32_t hitRearmSamples = 0;
    int32_t hitRetriggerSamples = 0;

    // detector output
    float detectorValue = 0.0f;

    // springs
    SpringState springL;
    SpringState springR;
    float invSampleRate = static_cast<float> (1.0 / 44100.0);
    float springRateL = 0.0f;
    float springRateR = 0.0f;
    float minAttackRate = 0.0f;
    float returnDamping = 0.3f;
    float alignAttackRate = 0.0f;

    // band bank
    BandCoefficients bandCoefs;
    BandStates bandStates;
    float bandEnv[kMaxBands];
    float bandLog2[kMaxBands];
    int32_t numBands = 0;
    static constexpr int kBankBatch = 16;
    float bankInput[kBankBatch];
    int32_t bankPending = 0;
    bool bankUsesAvx = false;

    // tracker and trigger frequency
    int32_t trackBand = -1;
    int32_t trackCandidate = -1;
    int32_t trackCandidateSamples = 0;
    int32_t trackHoldSamples = 0;
    int32_t followTickCountdown = 0;
    bool trackStarted = false;
    float trackLog2 = 5.7813597f;
    float freqLog2Smoothed = 5.7813597f;
    float trackedFreq = 55.0f;

    // Follow detector
    SvfState triggerStage1;
    SvfState triggerStage2;
    SvfCoefficients triggerCoefs { 0.0f, 0.0f, 0.0f, 1.0f };
    float followFastEnv = 0.0f;
    float followSlowEnv = 0.0f;
    float followOut = 0.0f;
    float followRaw = 0.0f;
    float followFastRiseCoef = 0.0f;
    float followReleaseCoef = 0.0f;
    float followSlowRiseCoef = 0.0f;
    float followSlowFallCoef = 0.0f;
    float bandRiseCoef = 0.0f;
    float bandFallCoef = 0.0f;
    float followOutCoef = 0.0f;
    float freqSmoothCoef = 0.0f;
    float trackThreshold = 0.0f;

    // phase align
    double alignOscPhase = 0.0;
    double alignPhaseStep = 0.0;
    double alignFreq = 55.0;
    float alignPrevI = 0.0f;
    float alignPrevQ = 0.0f;
    float alignPllCoef = 0.0f;
    bool alignPrevAbove = false;
    float alignScI1 = 0.0f;
    float alignScQ1 = 0.0f;
    float alignScI2 = 0.0f;
    float alignScQ2 = 0.0f;
    float alignMainI1 = 0.0f;
    float alignMainQ1 = 0.0f;
    float alignMainI2 = 0.0f;
    float alignMainQ2 = 0.0f;
    float alignDemodCoef = 0.0f;
    float alignGateUpCoef = 0.0f;
    float alignGateDownCoef = 0.0f;
    float alignGuardRatio = 0.25118864f;
    float alignGate = 0.0f;
    float alignTargetMs = 0.0f;
    float alignSumChangeDb = 0.0f;
    int32_t alignCountdown = 0;
    double alignShiftSeconds = 0.0;
    bool alignRunning = false;

    // analysis
    AnalysisFrame frames[kMaxFrames];
    int32_t numFrames = 0;
    int32_t frameCounter = 0;
};
} // namespace velmora
