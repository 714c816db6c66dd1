// The audio-thread side of the processor: preparation, the per-block road
// through the engine and the hand-over of analysis frames to the editor.
// Nothing here may lock, allocate or call the system.

#include "VelmoraAudioProcessor.h"

#include <cmath>

namespace
{
constexpr double fallbackSampleRate = 44100.0;
} // namespace

void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Some hosts report 0 (or garbage) before a device is running; a finite
    // rate is required for every coefficient the engine derives.
    currentSampleRate = (std::isfinite (sampleRate) && sampleRate > 1000.0) ? sampleRate : fallbackSampleRate;
    sidechainMonitor.reset();

    // The engine starts its smoothed values at the parameters it holds when
    // prepared; handing it the current ones first makes processing start at
    // the user's settings, not glide there from the engine's own defaults.
    engine.setParameters (velmora::engineParametersFrom (paramValues));
    engine.prepare (currentSampleRate, getMainBusNumInputChannels());

    // The framework only tells the host when the value actually changes.
    setLatencySamples (engine.getLatencySamples());
}

bool VelmoraAudioProcessor::isSwitchOn (velmora::param::Index index) const noexcept
{
    return velmora::switchIsOn (paramValues[static_cast<size_t> (index)]->load());
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    engine.setParameters (velmora::engineParametersFrom (paramValues));

    auto mainBuffer = getBusBuffer (buffer, true, 0);
    float* const* main = mainBuffer.getArrayOfWritePointers();
    const int numMain = mainBuffer.getNumChannels();
    const int numSamples = mainBuffer.getNumSamples();

    // Declared out here: the engine reads the sidechain through this view's
    // channel pointers. Move-assigning a view allocates nothing.
    juce::AudioBuffer<float> sidechainBuffer;
    const float* const* sidechain = nullptr;
    int numSidechain = 0;
    auto decision = velmora::SidechainMonitor::withoutBus();

    const auto* sidechainBus = getBus (true, 1);
    if (sidechainBus != nullptr && sidechainBus->isEnabled())
    {
        sidechainBuffer = getBusBuffer (buffer, true, 1);
        decision = sidechainMonitor.onBlock (velmora::SidechainMonitor::peakOf (sidechainBuffer, numSamples), numSamples,
                                             isSwitchOn (velmora::param::scEnable), isSwitchOn (velmora::param::scFallback),
                                             currentSampleRate);

        if (decision.engineHearsSidechain)
        {
            sidechain = sidechainBuffer.getArrayOfReadPointers();
            numSidechain = sidechainBuffer.getNumChannels();
        }
    }

    engine.process (main, numMain, sidechain, numSidechain, numSamples);

    sidechainStatus.store (decision.status, std::memory_order_relaxed);
    trackedFrequency.store (engine.getTrackedFreq(), std::memory_order_relaxed);

    if (engine.getNumFrames() > 0)
        analysisQueue.push (engine.getFrames(), engine.getNumFrames());
}
