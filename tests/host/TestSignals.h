#pragma once

#include "host/BufferChecks.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::hosttest
{
// Deterministic white noise in [-amplitude, amplitude].
juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude, juce::int64 seed);

// A mono kick-like burst (decaying 50 Hz sine) every `period` samples.
juce::AudioBuffer<float> kicks (int numSamples, double sampleRate, int period);

using host::allFinite;
using host::peak;

// Largest absolute sample difference between two equally shaped buffers
// over [start, start + length).
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int length);
} // namespace velmora::hosttest
