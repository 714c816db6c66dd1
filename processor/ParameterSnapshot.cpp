#include "ParameterSnapshot.h"

#include <cmath>

namespace velmora
{
namespace
{
using S = ParameterSnapshot;
using Kind = SnapshotField::Kind;

constexpr SnapshotField real (const char* id, float S::* field, float minimum, float maximum)
{
    return { id, Kind::real, field, nullptr, nullptr, minimum, maximum, 0 };
}

constexpr SnapshotField choice (const char* id, std::int32_t S::* field, std::int32_t count)
{
    return { id, Kind::choice, nullptr, field, nullptr, 0.0f, 0.0f, count };
}

constexpr SnapshotField toggle (const char* id, bool S::* field)
{
    return { id, Kind::toggle, nullptr, nullptr, field, 0.0f, 0.0f, 0 };
}

constexpr std::array<SnapshotField, 28> valueList {
    real ("mass", &S::mass, 0.0f, 1.0f),
    real ("pull", &S::pull, 0.0f, 1.0f),
    real ("orbit", &S::orbit, 40.0f, 1200.0f),
    real ("horizon", &S::horizon, 60.0f, 20000.0f),
    real ("mix", &S::mix, 0.0f, 1.0f),
    toggle ("scEnable", &S::scEnable),
    real ("elasticity", &S::elasticity, 0.12f, 0.9f),
    toggle ("polarity", &S::polarity),
    real ("gravityWidth", &S::gravityWidth, 0.0f, 1.0f),
    choice ("horizonMode", &S::horizonMode, 3),
    choice ("horizonSlope", &S::horizonSlope, 2),
    choice ("detectMode", &S::detectMode, 2),
    choice ("freqSource", &S::freqSource, 2),
    choice ("horizonSource", &S::horizonSource, 2),
    real ("triggerFreq", &S::triggerFreq, 20.0f, 20000.0f),
    real ("triggerWidth", &S::triggerWidth, 0.5f, 4.0f),
    real ("followThresh", &S::followThresh, -70.0f, -10.0f),
    real ("followRange", &S::followRange, 10.0f, 60.0f),
    real ("followRelease", &S::followRelease, 10.0f, 200.0f),
    toggle ("followRise", &S::followRise),
    real ("trackThresh", &S::trackThresh, -80.0f, -30.0f),
    real ("trackSpeed", &S::trackSpeed, 0.5f, 40.0f),
    real ("trackHold", &S::trackHold, 0.0f, 500.0f),
    toggle ("scFallback", &S::scFallback),
    choice ("alignMode", &S::alignMode, 4),
    real ("alignPhase", &S::alignPhase, -180.0f, 180.0f),
    toggle ("alignGuard", &S::alignGuard),
    choice ("alignAttack", &S::alignAttack, 3),
};

float clampReal (float value, float minimum, float maximum)
{
    if (std::isnan (value) || value <= minimum)
        return minimum;
    return value > maximum ? maximum : value;
}

std::int32_t clampChoice (std::int32_t index, std::int32_t count)
{
    if (index < 0)
        return 0;
    return index > count - 1 ? count - 1 : index;
}
} // namespace

const std::array<SnapshotField, 28>& snapshotValueList()
{
    return valueList;
}

ParameterSnapshot defaultSnapshot()
{
    return {};
}

ParameterSnapshot sanitiseSnapshot (ParameterSnapshot s)
{
    for (const auto& field : valueList)
    {
        if (field.kind == Kind::real)
            s.*field.real = clampReal (s.*field.real, field.minimum, field.maximum);
        else if (field.kind == Kind::choice)
            s.*field.choice = clampChoice (s.*field.choice, field.count);
    }
    return s;
}

ParameterSnapshot migrateSnapshot (ParameterSnapshot s, int version)
{
    const ParameterSnapshot defaults;

    if (version < 1)
    {
        // Version 0 had no spring shaping and only the low 12 dB band.
        s.elasticity = defaults.elasticity;
        s.gravityWidth = 0.0f;
        s.polarity = false;
        s.horizonMode = 0;
        s.horizonSlope = 0;
    }

    if (version < 2)
    {
        // Before version 2 every instance detected hits on a manual
        // frequency, so those settings reproduce the old sound rather than
        // today's defaults.
        s.detectMode = 0;
        s.freqSource = 0;
        s.horizonSource = 0;

        s.triggerFreq = defaults.triggerFreq;
        s.triggerWidth = defaults.triggerWidth;
        s.followThresh = defaults.followThresh;
        s.followRange = defaults.followRange;
        s.followRelease = defaults.followRelease;
        s.trackThresh = defaults.trackThresh;
        s.trackSpeed = defaults.trackSpeed;
        s.trackHold = defaults.trackHold;
        s.followRise = defaults.followRise;
        s.scFallback = defaults.scFallback;
        s.alignMode = defaults.alignMode;
        s.alignPhase = defaults.alignPhase;
        s.alignGuard = defaults.alignGuard;
        s.alignAttack = defaults.alignAttack;
    }

    return sanitiseSnapshot (s);
}

} // namespace velmora
