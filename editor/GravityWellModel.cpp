// The gravity well's state: construction, taking frames, the animation step
// and the depth order of the particles.

#include "editor/GravityWellComponent.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
constexpr float twoPi = 6.2831855f;
// One float step below the float nearest the golden angle, so the phases
// come out exactly as the original drawing had them.
constexpr float goldenAngle = 2.3999629f;

constexpr float peakDecayPerRefresh = 0.9f;
constexpr float firstStepSeconds = 0.016666668f; // no previous step: 1/60 s
constexpr float maxStepSeconds = 0.1f;           // after a stall or a freeze
} // namespace

GravityWellComponent::GravityWellComponent()
{
    std::fill (std::begin (particleDepth), std::end (particleDepth), 0.0f);
    std::fill (std::begin (offsetHistory), std::end (offsetHistory), 0.0f);

    // 28 particles on four orbits (i mod 4), seven to an orbit, spread round
    // by the golden angle so no two line up.
    for (int i = 0; i < numParticles; ++i)
    {
        particles[i].phase = std::fmod (static_cast<float> (i) * goldenAngle, twoPi);
        particles[i].radius = static_cast<float> ((7 * i) % 28) * 0.66f / 27.0f + 0.14f;
        drawOrder[i] = static_cast<std::uint8_t> (i);
    }

    // Clicks and double clicks go to the editor's surface beneath.
    setInterceptsMouseClicks (false, false);

    for (int k = 0; k <= angleSteps; ++k)
    {
        const auto angle = static_cast<float> (k) * twoPi * 0.015625f;
        cosTable[k] = std::cos (angle);
        sinTable[k] = std::sin (angle);
    }

    // A path keeps three floats a point: a half ring takes 33 points, the
    // spokes 12 x 14; the reserves leave room to spare.
    ringBackPath.preallocateSpace (198);
    ringFrontPath.preallocateSpace (198);
    spokePath.preallocateSpace (1008);
    responseFillPath.preallocateSpace (3 * 68);
    responseStrokePath.preallocateSpace (3 * 64);
    tracePath.preallocateSpace (3 * historyLength);
    ghostPath.preallocateSpace (3 * historyLength);
    ellipsePath.preallocateSpace (64);
    lastRepaintedAreas.ensureStorageAllocated (3);
}

GravityWellComponent::~GravityWellComponent() = default;

void GravityWellComponent::pushFrames (const AnalysisFrame* frames, int count)
{
    if (frozen)
        return;

    for (int i = 0; i < count; ++i)
    {
        const auto& frame = frames[i];
        detectorPeak = detectorPeak > frame.detector ? detectorPeak : frame.detector;
        latestOffsetMs = frame.offsetMs;
        latestRate = frame.playbackRate;
        offsetHistory[historyWrite] = frame.offsetMs;
        historyWrite = (historyWrite + 1) % historyLength;
    }
    framesArrived = framesArrived || count > 0;
}

void GravityWellComponent::advanceAnimation (double nowMs)
{
    if (frozen)
        return;

    // Per refresh, not per second: the peak falls faster on a faster display.
    detectorPeak *= peakDecayPerRefresh;

    const auto dt = lastFrameMs > 0.0 ? static_cast<float> ((nowMs - lastFrameMs) * 0.001) : firstStepSeconds;
    lastFrameMs = nowMs;

    // A band bent down (rate below 1) speeds the particles up, one bent up
    // slows them.
    auto speed = latestRate > 0.5f ? latestRate : 0.5f;
    speed = std::min (speed, 2.0f);
    const auto k = std::max ((1.0f / speed - 1.0f) * 1.5f + 1.0f, 0.05f) * 1.1f * std::min (maxStepSeconds, dt);

    // Inner orbits turn faster.
    for (auto& particle : particles)
    {
        particle.phase += std::pow (std::max (0.1f, particle.radius), -0.75f) * k;
        if (particle.phase > twoPi)
            particle.phase -= twoPi;
    }

    repaintWhatMoved();
}

// Each panel only when what it shows has moved: the particles always do;
// the trace when frames arrived or the ghost's controls moved; the
// response when the crossover changed. The panels do not overlap, so
// repainting some of them gives the pixels of a whole repaint.
void GravityWellComponent::repaintWhatMoved()
{
    const auto layout = GravityWellLayout::forSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));
    lastRepaintedAreas.clear();
    lastRepaintedAreas.addWithoutMerging (layout.funnelPanel.getSmallestIntegerContainer());

    if (framesArrived || orbitMs != requested.orbitMs || elasticity != requested.elasticity)
    {
        lastRepaintedAreas.addWithoutMerging (layout.delayPanel.getSmallestIntegerContainer());
        framesArrived = false;
        requested.orbitMs = orbitMs;
        requested.elasticity = elasticity;
    }

    if (horizonMode != requested.horizonMode || horizonSlope != requested.horizonSlope || horizonHz != requested.horizonHz)
    {
        lastRepaintedAreas.addWithoutMerging (layout.responsePanel.getSmallestIntegerContainer());
        requested.horizonMode = horizonMode;
        requested.horizonSlope = horizonSlope;
        requested.horizonHz = horizonHz;
    }

    for (const auto& area : lastRepaintedAreas)
        repaint (area);
}

void GravityWellComponent::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    setOpaque (colour.isOpaque());
    repaint();
}

void GravityWellComponent::sortParticlesByDepth (float mass)
{
    auto m = mass > 0.0f ? mass : 0.0f;
    m = std::min (m, 1.0f);

    // The particle's height in the funnel plane: positive is nearer the
    // viewer, lower on screen.
    for (int i = 0; i < numParticles; ++i)
        particleDepth[i] = std::sin (particles[i].phase) * ((1.0f - 0.35f * m) * particles[i].radius);

    // Insertion sort from the previous order: nearly sorted already, and
    // stable, so equal depths keep their order.
    for (int i = 1; i < numParticles; ++i)
    {
        const auto key = drawOrder[i];
        int j = i - 1;
        while (j >= 0 && particleDepth[drawOrder[j]] > particleDepth[key])
        {
            drawOrder[j + 1] = drawOrder[j];
            --j;
        }
        drawOrder[j + 1] = key;
    }
}
} // namespace velmora
