/*
 * Builds the factory preset table at compile time from compact Knobs rows. makeSnapshot copies a
 * row onto a value-initialised ParameterSnapshot, and a single detection column sets three
 * snapshot fields at once. The constexpr table is then copied into the exported factoryPresets
 * array, so row order here is the order users see.
 */
#include "FactoryPresets.h"

namespace velmora
{
namespace
{
// Rows fill these fields by position, in the column order named by the table's header comment.
// Reordering the fields therefore reassigns a value in every row without any compile error.
struct Knobs
{
    float mass, pull, orbit, horizon, mix;
    bool scEnable, polarity;
    float elasticity, gravityWidth;
    // Indices: the rows use horizonMode 0 to 2 and horizonSlope 0 or 1.
    int horizonMode, horizonSlope;
    int detection; // Hit (0) or Follow (1); Follow presets also track and follow the frequency
    // The rows use align modes 0 to 3, phases of 90 or 150, and attacks 0 to 2.
    int alignMode;
    float alignPhase;
    int alignAttack;
};

/** The columns that differ between presets; everything else keeps its default. */
constexpr ParameterSnapshot makeSnapshot (const Knobs& k)
{
    // Starts from ParameterSnapshot's own initial values; every field not assigned below keeps
    // them.
    ParameterSnapshot s {};
    s.mass = k.mass;
    s.pull = k.pull;
    s.orbit = k.orbit;
    s.horizon = k.horizon;
    s.mix = k.mix;
    s.scEnable = k.scEnable;
    s.polarity = k.polarity;
    s.elasticity = k.elasticity;
    s.gravityWidth = k.gravityWidth;
    s.horizonMode = k.horizonMode;
    s.horizonSlope = k.horizonSlope;
    // One detection value drives all three source fields, so a row cannot set them apart; for
    // example, 1 sets detectMode, freqSource and horizonSource to 1.
    s.detectMode = k.detection;
    s.freqSource = k.detection;
    s.horizonSource = k.detection;
    s.alignMode = k.alignMode;
    s.alignPhase = k.alignPhase;
    s.alignAttack = k.alignAttack;
    return s;
}

// Named flags that make the sc and polar columns readable in the table.
constexpr bool on = true;
constexpr bool off = false;
} // namespace

// clang-format off
constexpr std::array<FactoryPreset, kNumFactoryPresets> factoryPresetTable { {
    //                                                   mass  pull  orbit  horizon mix  sc   polar elast gWidth hMode hSlope detect align phase attack
    { "Init",                    "Sidechain", makeSnapshot ({ 0.55f, 1.0f,  280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 1,  90, 1 }) },
    { "Kick>Bass Constructive",  "Sidechain", makeSnapshot ({ 0.55f, 1.0f,  280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 2,  90, 1 }) },
    { "Kick>Bass Smooth",        "Sidechain", makeSnapshot ({ 0.55f, 1.0f,  280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 1,  90, 0 }) },
    { "Kick>Bass Punchy",        "Sidechain", makeSnapshot ({ 0.55f, 1.0f,  280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 1,  90, 2 }) },
    { "Kick>Bass Anti-Phase",    "Sidechain", makeSnapshot ({ 0.55f, 1.0f,  280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 3, 150, 1 }) },
    { "Kick>Bass Outfall Pop",   "Sidechain", makeSnapshot ({ 0.55f, 0.5f,  280,  300, 1.0f, on,  on,  0.3f,  0.0f, 0, 0, 0, 0,  90, 1 }) },
    { "Kick>Bass Outfall Hard",  "Sidechain", makeSnapshot ({ 0.7f,  1.0f,  220,  300, 1.0f, on,  on,  0.3f,  0.0f, 0, 0, 0, 0,  90, 1 }) },
    { "Bass>Pad Align",          "Sidechain", makeSnapshot ({ 0.55f, 0.75f, 280, 1800, 1.0f, on,  off, 0.3f,  0.0f, 0, 0, 1, 1,  90, 0 }) },
    { "808 Rubber",              "Bass",      makeSnapshot ({ 0.7f,  0.8f,  650,  220, 1.0f, off, on,  0.14f, 0.0f, 0, 0, 0, 0,  90, 1 }) },
    { "Sub Dive",                "Bass",      makeSnapshot ({ 0.8f,  1.0f,  900,  120, 1.0f, off, off, 0.2f,  0.1f, 0, 1, 0, 0,  90, 1 }) },
    { "Hat Shimmer",             "Fx",        makeSnapshot ({ 0.5f,  0.25f, 120, 6000, 0.6f, off, off, 0.2f,  0.6f, 1, 0, 0, 0,  90, 1 }) },
    { "Vocal Float",             "Fx",        makeSnapshot ({ 0.5f,  0.2f,  500, 2000, 0.5f, off, off, 0.25f, 0.5f, 2, 0, 0, 0,  90, 1 }) },
    { "Wide Swirl",              "Space",     makeSnapshot ({ 0.45f, 0.6f, 1000,  900, 0.7f, off, on,  0.12f, 1.0f, 2, 0, 0, 0,  90, 1 }) },
    { "Sub Implosion",           "Bass",      makeSnapshot ({ 0.7f,  0.8f,  320,  140, 1.0f, off, off, 0.22f, 0.2f, 0, 1, 0, 0,  90, 1 }) },
    { "Elastic Room",            "Space",     makeSnapshot ({ 0.6f,  0.65f, 700,  900, 0.8f, off, off, 0.12f, 0.7f, 0, 0, 0, 0,  90, 1 }) },
    { "Tight Punch",             "Drums",     makeSnapshot ({ 0.65f, 0.35f,  90, 2500, 1.0f, off, off, 0.55f, 0.0f, 0, 1, 0, 0,  90, 1 }) },
    { "Drift Pad",               "Space",     makeSnapshot ({ 0.4f,  0.55f, 1100, 600, 0.6f, off, on,  0.18f, 1.0f, 2, 0, 0, 0,  90, 1 }) },
    { "Hard Infall",             "Bass",      makeSnapshot ({ 0.85f, 1.0f,  200, 5000, 1.0f, off, off, 0.3f,  0.0f, 0, 0, 0, 0,  90, 1 }) },
    { "Outfall Bloom",           "Fx",        makeSnapshot ({ 0.6f,  0.7f,  450, 3000, 0.9f, off, on,  0.25f, 0.4f, 1, 0, 0, 0,  90, 1 }) },
    { "Mid Ripple",              "Fx",        makeSnapshot ({ 0.5f,  0.45f, 160, 1200, 0.7f, off, off, 0.15f, 0.5f, 2, 1, 0, 0,  90, 1 }) },
    { "Factory Default",         "Basic",     makeSnapshot ({ 0.55f, 0.5f,  280, 1800, 1.0f, off, off, 0.3f,  0.0f, 0, 0, 1, 0,  90, 1 }) },
} };
// clang-format on

const std::array<FactoryPreset, kNumFactoryPresets> factoryPresets = factoryPresetTable;

} // namespace velmora
