#pragma once

#include "EngineTestSupport.h"

namespace velmora::test
{
// Test inputs made with nothing but additions, multiplications and
// divisions, so they are the same bits on every machine, compiler and C
// library (the demo signal calls the maths library, whose last bits differ
// between library versions). Sines come from rotating a unit phasor.

// A stereo bass riff with three harmonics per side and a little noise on
// the main input, and a kick on every beat (120 BPM) on the sidechain.
DemoAudio makeFixedAudio (double sampleRate, int numSamples);

// An "808": every `spacingSeconds` a short kick whose pitch falls into a
// 45 Hz sub that rings on for `tailSeconds`, fading slowly.
std::vector<float> makeKicksWithSubTails (double sampleRate, int numKicks, double spacingSeconds,
                                          double tailSeconds);
} // namespace velmora::test
