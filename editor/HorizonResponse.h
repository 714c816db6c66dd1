#pragma once

namespace velmora
{
/** The level in dB, clamped to -36 .. 0, that the Event Horizon crossover
    passes at `hz`: the analogue second-order prototype of its filter (low,
    high or band pass; k = 1 for Band, root 2 otherwise), squared for the
    24 dB slope. `horizonHz` is clamped to 20 Hz .. 20 kHz. A mode outside
    0 .. 2 draws as a band pass with the low and high damping. */
float horizonResponseDb (int mode, int slope, float horizonHz, float hz);
} // namespace velmora
