/*
 * Clamps and migrates parameter snapshots by walking parameterTable, with visitField handing each
 * row's field to the overload for its kind. Migration first resets fields newer than the stored
 * version to their legacy values, then sanitises the whole set.
 */
#include "ParameterSnapshot.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
namespace
{
struct Clamp
{
    const ParameterInfo& p;

    void operator() (float& value) const
    {
        // NaN fails every comparison, so it is caught first: a NaN Orbit becomes 40.
        if (std::isnan (value) || value <= p.range.start)
            value = p.range.start;
        else if (value > p.range.end)
            value = p.range.end;
    }

    void operator() (std::int32_t& index) const
    {
        if (index < 0)
            index = 0;
        else if (index > p.numChoices - 1)
            index = p.numChoices - 1;
    }

    void operator() (bool&) const {}
};
} // namespace

ParameterSnapshot defaultSnapshot()
{
    return {};
}

ParameterSnapshot sanitiseSnapshot (ParameterSnapshot s)
{
    for (const auto& p : parameterTable)
        visitField (p, Clamp { p }, s);
    return s;
}

void setToLegacyValue (ParameterSnapshot& s, param::Index index)
{
    const auto& p = parameterTable[static_cast<std::size_t> (index)];
    visitField (p, [&p] (auto& field) { setFromPlainValue (field, p.legacyValue); }, s);
}

ParameterSnapshot migrateSnapshot (ParameterSnapshot s, int version)
{
    // Every parameter survives from the format that first carried it on;
    // older formats get the setting that reproduces their sound.
    const int from = std::max (version, 0);
    for (const auto& p : parameterTable)
        if (p.sinceVersion > from)
            setToLegacyValue (s, p.index);

    return sanitiseSnapshot (s);
}

} // namespace velmora
