/*
 * Fills the engine's parameter block by walking the parameter table once, loading each row's
 * atomic raw value and writing it through that row's member pointer in the form its rule names.
 */
#include "EngineParameterBlock.h"

#include <juce_core/juce_core.h>

namespace velmora
{

GravityEngine::Parameters engineParametersFrom (const RawParameterValues& raw) noexcept
{
    GravityEngine::Parameters block;

    for (const auto& p : parameterTable)
    {
        const auto& field = p.engine;
        if (field.rule == EngineRule::none)
            continue;

        const float value = raw[static_cast<std::size_t> (p.index)]->load();

        switch (field.rule)
        {
            case EngineRule::copied: block.*field.real = value; break;
            case EngineRule::sign:   block.*field.real = switchIsOn (value) ? 1.0f : -1.0f; break;
            case EngineRule::flag:   block.*field.whole = switchIsOn (value) ? 1 : 0; break;
            // Choices arrive as floats, so they are rounded and then held to the row's range; with
            // 3 choices a raw 3.6 rounds to 4 and is held to 2.
            case EngineRule::index:  block.*field.whole = juce::jlimit (0, p.numChoices - 1, juce::roundToInt (value)); break;
            case EngineRule::none:   break;
        }
    }

    return block;
}

} // namespace velmora
