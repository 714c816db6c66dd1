/*
 * Defines empty GravityEngine bodies: prepare does nothing, setParameters stores the target, and
 * process zeroes numFrames.
 */
#include "engine/GravityEngine.h"
namespace velmora
{
void GravityEngine::prepare (double, int) {}
void GravityEngine::setParameters (const Parameters& p) noexcept { target = p; }
void GravityEngine::process (float* const*, int, const float* const*, int, int) noexcept { numFrames = 0; }
}
