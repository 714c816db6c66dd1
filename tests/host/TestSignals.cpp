/*
 * Builds the deterministic test signals the host tests feed the plug-in, seeded noise and periodic
 * kick bursts, and measures how far two rendered buffers differ.
 */
#include "TestSignals.h"

#include <algorithm>
#include <cmath>

namespace velmora::hosttest
{
juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

juce::AudioBuffer<float> kicks (int numSamples, double sampleRate, int period)
{
    juce::AudioBuffer<float> buffer (1, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        // Time restarts at each multiple of period. With period 4410 at 44.1 kHz, sample 4410
        // starts a new burst at t = 0, and 0.1 s into a burst the envelope has fallen to 0.9 x
        // e^-2.5, about 0.074.
        const auto t = (double) (i % period) / sampleRate;
        buffer.setSample (0, i, (float) (0.9 * std::exp (-t * 25.0) * std::sin (2.0 * juce::MathConstants<double>::pi * 50.0 * t)));
    }

    return buffer;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int length)
{
    float result = 0.0f;

    // Only the channels both buffers have are compared. The caller must keep start + length within
    // both buffers' sample counts.
    for (int ch = 0; ch < std::min (a.getNumChannels(), b.getNumChannels()); ++ch)
        for (int i = start; i < start + length; ++i)
            result = std::max (result, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

    return result;
}
} // namespace velmora::hosttest
