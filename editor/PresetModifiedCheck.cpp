#include "editor/PresetModifiedCheck.h"

#include <cmath>

namespace velmora
{
bool differsFromLoaded (const ParameterSnapshot& live, const ParameterSnapshot& loaded)
{
    for (const auto& field : snapshotValueList())
    {
        switch (field.kind)
        {
            case SnapshotField::Kind::real:
            {
                const float was = loaded.*field.real;
                if (std::abs (live.*field.real - was) > 0.001f * std::max (std::abs (was), 1.0f))
                    return true;
                break;
            }
            case SnapshotField::Kind::choice:
                if (live.*field.choice != loaded.*field.choice)
                    return true;
                break;
            case SnapshotField::Kind::toggle:
                if (live.*field.toggle != loaded.*field.toggle)
                    return true;
                break;
        }
    }
    return false;
}
} // namespace velmora
