#pragma once

#include "engine/Denormals.h"
#include "engine/EngineConstants.h"
#include "engine/Lanes.h"
#include "engine/Maths.h"
#include "engine/Modes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora
{
// Phase-align analysis: demodulates kick (sidechain) and bass (main) at a
// frequency that a phase-locked refinement keeps near the tracked one, and
// every control tick works out the time shift that brings their phase
// relationship to the target, a level gate, and the predicted change of
// their summed level. The align spring then moves the band toward the shift.
class PhaseAlign
{
public:
    void prepareCoefficients (double sampleRate) noexcept;
    void reset (float trackedFreq) noexcept;
    // Leaving the mode clears the analysis; the oscillator keeps running and
    // the low-pass corner stays, so coming back continues smoothly.
    void leave (float trackedFreq) noexcept;
    VELMORA_INLINE void flush() noexcept
    {
        demod1 = lanes::flushTiny (demod1);
        demod2 = lanes::flushTiny (demod2);
        flushTiny (gate, targetMs, sumChangeDb);
    }

    bool isRunning() const noexcept { return running; }
    // Entering the mode: the demodulation starts from the tracked frequency.
    void enter (float trackedFreq) noexcept
    {
        prevAbove = false;
        freq = trackedFreq;
        running = true;
    }

    // One sample: a is the kick, m the bass.
    VELMORA_INLINE void demodulate (float a, float m) noexcept
    {
        oscPhase = freq * phaseStep + oscPhase;
        if (oscPhase >= 6.283185307179586)
            oscPhase -= 6.283185307179586;
        const auto sc = maths::sinCosOfPhase (oscPhase);
        const float c = static_cast<float> (sc.cos);
        const float s = static_cast<float> (sc.sin);

        // Two cascaded low-passes per component remove the 2f image; the
        // four components run side by side: [c a, -a s, c m, -m s].
        const __m128 cosSin = _mm_unpacklo_ps (_mm_set_ss (c), _mm_set_ss (s));
        const __m128 am = _mm_shuffle_ps (_mm_set_ss (a), _mm_set_ss (m), _MM_SHUFFLE (0, 0, 0, 0));
        const __m128 signal = _mm_xor_ps (am, _mm_castsi128_ps (_mm_setr_epi32 (0, int (0x80000000u), 0, int (0x80000000u))));
        const __m128 k = lanes::broadcast (demodCoef);
        demod1 = lanes::glide (demod1, _mm_mul_ps (_mm_movelh_ps (cosSin, cosSin), signal), k);
        demod2 = lanes::glide (demod2, demod1, k);
    }

    struct Settings
    {
        int32_t mode;
        float phaseDegrees;
        bool guard;
        float thresholdDb;
    };
    // What the predicted change of the summed level needs from an analysis
    // step besides where the left spring then is.
    struct SumChangeParts
    {
        double overlap, omega, relative;
        float gate;
    };

    // One analysis step (every control tick). The sum change is finished
    // with the left spring's position at the step (finishSumChange).
    SumChangeParts update (const Settings& settings, float trackedFreq) noexcept;

    VELMORA_INLINE void finishSumChange (const SumChangeParts& p, float springPositionMs) noexcept
    {
        const double phaseAfterShift = static_cast<double> (springPositionMs) * 0.001 * p.omega + p.relative;
        float sumChange = static_cast<float> (10.0 * maths::log10 (std::max (1e-6, 1.0 + p.overlap * maths::cos (phaseAfterShift)))) * p.gate;
        if (std::isnan (sumChange))
            sumChange = 0.0f;
        sumChangeDb = std::clamp (sumChange, -24.0f, 6.0f);
    }

    float gate = 0.0f;
    float targetMs = 0.0f;
    float sumChangeDb = 0.0f;
    // Samples until the next analysis step; it runs when this reaches zero.
    int32_t countdown = 0;

private:
    friend struct GravityEngineProbe;

    double oscPhase = 0.0;
    double phaseStep = 0.0;
    double freq = 55.0;
    float prevI = 0.0f, prevQ = 0.0f;
    float pllCoef = 0.0f;
    bool prevAbove = false;
    // The in-phase and quadrature parts of kick and bass after the first and
    // the second low-pass: [kick I, kick Q, bass I, bass Q].
    __m128 demod1 = _mm_setzero_ps(), demod2 = _mm_setzero_ps();
    float demodCoef = 0.0f;
    float gateUpCoef = 0.0f, gateDownCoef = 0.0f;
    float guardRatio = 0.25118864f;
    double shiftSeconds = 0.0;
    bool running = false;
    double sampleRate = 44100.0;
};

namespace phasealign
{
inline double clampDouble (double x, double lo, double hi) noexcept
{
    return x < lo ? lo : (x > hi ? hi : x);
}

inline float demodCoefficient (double frequency, double sampleRate) noexcept
{
    // The low-passes sit at half the frequency, within 8..80 Hz.
    const float h = std::clamp (0.5f * static_cast<float> (frequency), 8.0f, 80.0f);
    return static_cast<float> (1.0 - maths::exp (-kTwoPi * h / sampleRate));
}
} // namespace phasealign

VELMORA_INLINE PhaseAlign::SumChangeParts PhaseAlign::update (const Settings& settings, float trackedFreq) noexcept
{
    const double mI = lanes::lane<2> (demod2), mQ = lanes::lane<3> (demod2);
    const double sI = lanes::lane<0> (demod2), sQ = lanes::lane<1> (demod2);

    const double u = 2.0 * std::sqrt (mI * mI + mQ * mQ);
    const bool above = 20.0 * maths::log10 (u + 1e-9) > settings.thresholdDb;

    // Nudge the demodulator toward the bass's real frequency from the main
    // phasor's rotation over the last tick.
    if (above && prevAbove)
    {
        const double pI = prevI, pQ = prevQ;
        const double rotation = maths::atan2 (pI * mQ - pQ * mI, pI * mI + pQ * mQ);
        freq += rotation / (100.53096491487338 / sampleRate) * pllCoef;
    }
    prevI = static_cast<float> (mI);
    prevQ = static_cast<float> (mQ);
    prevAbove = above;

    const double tracked = trackedFreq;
    freq = phasealign::clampDouble (freq, tracked * 0.8499999940395355, tracked * 1.1500000059604645);
    if (! std::isfinite (freq))
        freq = tracked;
    demodCoef = phasealign::demodCoefficient (freq, sampleRate);

    // Phase of the kick relative to the bass.
    const double relative = maths::atan2 (mI * sQ - mQ * sI, mI * sI + mQ * sQ);
    const double omega = kTwoPi * freq;

    double phi;
    if (settings.mode == AlignMode::quadrature)
        phi = kPi / 2.0;
    else if (settings.mode == AlignMode::constructive)
        phi = 0.0;
    else
    {
        phi = settings.phaseDegrees * 0.017453292519943295;
        while (phi <= -kPi)
            phi += kTwoPi;
        while (phi > kPi)
            phi -= kTwoPi;
    }

    const double b = 2.0 * std::sqrt (sI * sI + sQ * sQ);
    const double overlap = 2.0 * b * u / (u * u + b * b + 1e-12);

    double shift, period;
    const double guard = 1.0 - static_cast<double> (guardRatio);
    if (settings.mode == AlignMode::custom && settings.guard && overlap > guard && -maths::cos (phi) * overlap > guard)
    {
        // Stop where the predicted sum is exactly 6 dB down.
        double angle = maths::acos (std::clamp (-guard / overlap, -1.0, 1.0));
        if (phi < 0.0)
            angle = -angle;
        shift = (angle - relative) / omega;
        period = kTwoPi / omega;
    }
    else
    {
        shift = (phi - relative) / omega;
        // Quadrature accepts +90 and -90 degrees alike.
        period = (settings.mode == AlignMode::quadrature ? kPi : kTwoPi) / omega;
    }

    // Of all equivalent shifts take the one nearest the previous one; if
    // that leaves the usable range, the one nearest zero, folded into it.
    const double lowest = kAlignOffset.lowestMs * 0.001, highest = kAlignOffset.highestMs * 0.001;
    double chosen = shift + period * static_cast<double> (std::lround ((shiftSeconds - shift) / period));
    if (chosen < lowest || chosen > highest || std::fabs (chosen) > 0.6000000014901161 * period)
    {
        chosen = shift + period * static_cast<double> (std::lround (-shift / period));
        if (chosen > highest)
            chosen -= period;
        if (chosen < lowest)
            chosen += period;
    }
    shiftSeconds = chosen;

    float shiftMs = static_cast<float> (chosen * 1000.0);
    if (std::isnan (shiftMs))
        shiftMs = 0.0f;
    shiftMs = std::clamp (shiftMs, kAlignOffset.lowestMs, kAlignOffset.highestMs);

    // Both signals must be above the threshold; fully open 12 dB above it.
    const float weaker = static_cast<float> (std::min (u, b));
    const float gateTarget = std::clamp ((20.0f * maths::log10 (weaker + 1e-9f) - settings.thresholdDb) / 12.0f, 0.0f, 1.0f);
    gate += (gateTarget - gate) * (gateTarget > gate ? gateUpCoef : gateDownCoef);
    targetMs = shiftMs;
    return { overlap, omega, relative, gate };
}
} // namespace velmora
