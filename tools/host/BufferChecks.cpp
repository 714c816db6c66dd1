/*
 * Checks a buffer across all its channels and samples: peak finds the largest magnitude, and
 * allFinite looks for NaN or infinity.
 */
#include "host/BufferChecks.h"

#include <cmath>

namespace velmora::host
{
float peak (const juce::AudioBuffer<float>& buffer)
{
    // Starting from 0 means a buffer with no channels or samples has a peak of 0.
    float result = 0.0f;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        result = juce::jmax (result, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));

    return result;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;

    // An empty buffer passes.
    return true;
}
} // namespace velmora::host
