#pragma once

#include "ParameterSnapshot.h"

#include <array>

namespace velmora
{

/** One preset that ships with the plug-in. */
struct FactoryPreset
{
    const char* name;
    const char* category;
    ParameterSnapshot params;
};

constexpr int kNumFactoryPresets = 21;

/** The factory presets in menu and preset-index order. The last row,
    "Factory Default", holds the parameter defaults. */
extern const std::array<FactoryPreset, kNumFactoryPresets> factoryPresets;

} // namespace velmora
