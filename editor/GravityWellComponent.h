#pragma once

#include "editor/GravityWellBackdrop.h"
#include "engine/AnalysisFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace velmora
{
/** The animated picture of what the spring does to the band: a funnel with
    28 orbiting particles whose depth and colour follow the detector, the
    Event Horizon crossover response, and the recent delay offsets with the
    free swing of the spring ("orbit ghost").

    Message thread only. The editor, once per display refresh, hands it the
    drained analysis frames (pushFrames), writes the control fields below,
    then calls advanceAnimation with the clock; a double click on the editor
    inverts `frozen`. The well never touches the engine or the processor.
    Taking frames and stepping the animation allocate nothing; painting
    refills member paths, with their storage kept, instead of building new
    ones, so it allocates only for its readout texts and inside the
    framework's renderer (edge tables, stroke outlines, the dashed ghost,
    glyphs). It takes no mouse clicks, so a double click reaches the editor's surface
    beneath it.

    The fields are public because the editor writes several of them each
    refresh and tests read them; they are plain state, not an API to grow. */
class GravityWellComponent : public juce::Component
{
public:
    struct Particle
    {
        float phase = 0.0f;  // radians on its orbit, kept in 0 .. 2 pi
        float radius = 0.0f; // orbit radius as a fraction of the funnel radius
    };

    static constexpr int numParticles = 28;
    static constexpr int historyLength = 160; // frames: about 0.85 s at 48 kHz
    static constexpr int angleSteps = 64;     // table entries per turn

    GravityWellComponent();
    ~GravityWellComponent() override;

    /** Takes one drained batch of analysis frames, oldest first. Dropped
        whole while frozen. */
    void pushFrames (const AnalysisFrame* frames, int count);

    /** One display refresh: decays the detector peak, turns the particles by
        the time since the previous step (1/60 s on the first step, never
        more than 0.1 s) and repaints what that moved: the funnel always,
        the delay panel when frames arrived or the orbit ghost's controls
        moved, the response panel when the crossover changed (the pixels
        are those of a whole repaint). `nowMs` is a millisecond clock, in
        the editor juce::Time::getMillisecondCounterHiRes(); tests pass
        their own. Does nothing while frozen. */
    void advanceAnimation (double nowMs);

    /** Paints this colour under everything and makes the well opaque, so
        its refreshes repaint nothing that lies behind it. The editor passes
        the header band's colour, which is what lies behind the well anyway.
        Transparent, the default, paints nothing. */
    void setBackgroundColour (juce::Colour colour);

    /** Recomputes each particle's depth for the given mass and re-sorts
        drawOrder (stable, starting from the previous order). */
    void sortParticlesByDepth (float mass);

    void paint (juce::Graphics&) override;

    /** The funnel, its particles and readouts, drawn into `area`. */
    void drawWell (juce::Graphics&, const juce::Rectangle<float>& area);

    // Drawing storage, refilled on every paint.
    juce::Path ringBackPath;    // back (upper) half of the ring being drawn
    juce::Path ringFrontPath;   // front (lower) half of the ring being drawn
    juce::Path spokePath;       // the 12 spokes
    juce::Path ghostPath;       // the orbit ghost's curve
    juce::Path ghostDashedPath; // its dashed outline

    Particle particles[numParticles];
    std::uint8_t drawOrder[numParticles]; // particle indices, ascending depth
    float particleDepth[numParticles];    // positive: nearer the viewer

    // Written by the editor every refresh, frozen or not.
    float orbitMs = 280.0f;   // raw "orbit" (ms), for the orbit ghost
    float elasticity = 0.3f;  // raw "elasticity", for the orbit ghost

    double lastFrameMs = 0.0; // clock of the previous animation step; 0: none yet

    float cosTable[angleSteps + 1]; // cos and sin of k turns / 64; entry 64
    float sinTable[angleSteps + 1]; // closes the circle

    bool frozen = false;

    // The areas the last animation step repainted, in the well's coordinates.
    juce::RectangleList<int> lastRepaintedAreas;

    int horizonMode = 0;      // 0 Low, 1 High, 2 Band
    int horizonSlope = 0;     // 0: 12 dB, 1: 24 dB
    float horizonHz = 1800.0f;

    float detectorPeak = 0.0f;   // running peak of the detector: the mass
    float latestOffsetMs = 0.0f; // newest frame's delay offset
    float latestRate = 1.0f;     // newest frame's playback rate
    float offsetHistory[historyLength];
    int historyWrite = 0;        // next write position, also the oldest entry

private:
    void paintResponse (juce::Graphics&, const GravityWellLayout&);
    void paintDelayTrace (juce::Graphics&, const GravityWellLayout&);
    void buildOrbitGhost (const GravityWellLayout&);

    struct FunnelView;
    void drawSpokes (juce::Graphics&, const FunnelView&);
    void drawRings (juce::Graphics&, const FunnelView&);
    void drawSingularity (juce::Graphics&, const FunnelView&);
    void drawParticlePass (juce::Graphics&, const FunnelView&, bool front);
    void drawReadouts (juce::Graphics&, const juce::Rectangle<float>& area);
    void fillEllipse (juce::Graphics&, float cx, float cy, float halfWidth, float halfHeight);

    // Paths of the right-hand panels and the ellipses, kept like the
    // funnel's so that their storage is reused from paint to paint.
    juce::Path responseFillPath;
    juce::Path responseStrokePath;
    juce::Path tracePath;
    juce::Path ellipsePath;

    // The panels and everything in them that never moves.
    GravityWellBackdrop backdrop;
    juce::Colour background;

    // What the right-hand panels were last asked to repaint for: a refresh
    // repaints each only when what it shows has moved since.
    void repaintWhatMoved();
    struct PanelInputs
    {
        int horizonMode = -1, horizonSlope = -1;
        float horizonHz = -1.0f, orbitMs = -1.0f, elasticity = -1.0f;
    };
    PanelInputs requested;
    bool framesArrived = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GravityWellComponent)
};
} // namespace velmora
