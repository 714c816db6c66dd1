#include "engine/Maths.h"

#if VELMORA_ENGINE_MATHS_SWITCH
namespace velmora::maths
{
// Test builds only: the engine's maths functions call the C library's when set.
bool useLibrary = false;
} // namespace velmora::maths
#endif
