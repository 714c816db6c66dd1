#include "editor/PresetModifiedCheck.h"

#include "ParameterTable.h"

#include <cmath>

namespace velmora
{
namespace
{
// Floats may drift by 0.1 % of the loaded value (0.001 below 1) before the
// preset counts as modified; choices and switches must match exactly.
struct Differs
{
    bool operator() (float live, float loaded) const
    {
        return std::abs (live - loaded) > 0.001f * std::max (std::abs (loaded), 1.0f);
    }

    template <typename Value>
    bool operator() (Value live, Value loaded) const
    {
        return live != loaded;
    }
};
} // namespace

bool differsFromLoaded (const ParameterSnapshot& live, const ParameterSnapshot& loaded)
{
    for (const auto& p : parameterTable)
        if (visitField (p, Differs {}, live, loaded))
            return true;
    return false;
}
} // namespace velmora
