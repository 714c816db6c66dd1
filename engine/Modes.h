#pragma once

#include <cstdint>

namespace velmora
{
// The choices of the mode parameters, by their stored index. The engine
// block, the parameter snapshot, preset files and host states all keep these
// as plain 32-bit indices, so each enumeration is an unscoped one inside a
// struct of its own: `p.detectMode == DetectMode::follow` reads as a name and
// still compares with the stored index. The indices are part of saved
// projects and preset files: never renumber them.

struct HorizonMode
{
    enum Value : std::int32_t { low = 0, high = 1, band = 2 };
    static constexpr std::int32_t count = 3;
};

struct HorizonSlope
{
    enum Value : std::int32_t { slope12dB = 0, slope24dB = 1 };
    static constexpr std::int32_t count = 2;
};

struct DetectMode
{
    enum Value : std::int32_t { hit = 0, follow = 1 };
    static constexpr std::int32_t count = 2;
};

struct FreqSource
{
    enum Value : std::int32_t { manual = 0, autoTrack = 1 };
    static constexpr std::int32_t count = 2;
};

// Where the crossover frequency comes from: the Event Horizon knob, or the
// trigger / tracked frequency (Follow only).
struct HorizonSource
{
    enum Value : std::int32_t { manual = 0, follow = 1 };
    static constexpr std::int32_t count = 2;
};

struct AlignMode
{
    enum Value : std::int32_t { off = 0, quadrature = 1, constructive = 2, custom = 3 };
    static constexpr std::int32_t count = 4;
};

struct AlignAttack
{
    enum Value : std::int32_t { smooth = 0, balanced = 1, punchy = 2 };
    static constexpr std::int32_t count = 3;
};
} // namespace velmora
