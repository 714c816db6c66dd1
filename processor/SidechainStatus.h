#pragma once

#include <cstdint>

namespace velmora
{

/** What the trigger detector listened to in the last block. Four bytes, so
    the editor can read it atomically while the audio thread writes it. */
enum class SidechainStatus : std::int32_t
{
    noBus = 0,          // no sidechain bus, or it is disabled
    silent = 1,         // bus enabled, block peak at or below 1e-4
    signal = 2,         // bus enabled, block peak above 1e-4
    fallbackToMain = 3  // silent for over half a second with SC Fallback on: main input used
};

} // namespace velmora
