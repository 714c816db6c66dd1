#pragma once

#include "ParameterSnapshot.h"

#include <cstdint>
#include <string>

namespace velmora
{

/** A preset as the preset file code reads and writes it. Names are UTF-8 bytes. */
struct Preset
{
    std::string name = "Untitled";
    std::string category = "User";
    ParameterSnapshot params = defaultSnapshot();

    /** The format version the values were read from; 2 for a record made in memory. */
    std::int32_t version = currentSnapshotVersion;
};

} // namespace velmora
