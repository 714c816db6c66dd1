// The audio-thread side of the processor: preparation, the per-block road
// through the engine and the hand-over of analysis frames to the editor.
// Nothing here may lock, allocate or call the system.

#include "VelmoraAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float sidechainSilenceThreshold = 1.0e-4f;

// Caps the silent-sample count so it can never overflow, however long the
// sidechain stays quiet.
constexpr int maxSilentSamples = 1 << 28;

constexpr double fallbackSampleRate = 44100.0;

} // namespace

void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Some hosts report 0 (or garbage) before a device is running; a finite
    // rate is required for every coefficient the engine derives.
    currentSampleRate = (std::isfinite (sampleRate) && sampleRate > 1000.0) ? sampleRate : fallbackSampleRate;
    sidechainSilentSamples = 0;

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
    auto status = velmora::SidechainStatus::noBus;

    const auto* sidechainBus = getBus (true, 1);
    if (sidechainBus != nullptr && sidechainBus->isEnabled())
    {
        sidechainBuffer = getBusBuffer (buffer, true, 1);

        float peak = 0.0f;
        for (int ch = 0; ch < sidechainBuffer.getNumChannels(); ++ch)
            peak = std::max (peak, sidechainBuffer.getMagnitude (ch, 0, numSamples));

        if (peak > sidechainSilenceThreshold)
        {
            sidechainSilentSamples = 0;
            status = velmora::SidechainStatus::signal;
        }
        else
        {
            sidechainSilentSamples = static_cast<int> (std::min<std::int64_t> (
                static_cast<std::int64_t> (sidechainSilentSamples) + numSamples, maxSilentSamples));
            status = velmora::SidechainStatus::silent;
        }

        if (isSwitchOn (velmora::param::scEnable))
        {
            // Whole samples in half a second, compared in double so no rate
            // can overflow an int.
            const double halfSecond = std::floor (currentSampleRate * 0.5);

            if (isSwitchOn (velmora::param::scFallback) && static_cast<double> (sidechainSilentSamples) > halfSecond)
            {
                status = velmora::SidechainStatus::fallbackToMain;
            }
            else
            {
                sidechain = sidechainBuffer.getArrayOfReadPointers();
                numSidechain = sidechainBuffer.getNumChannels();
            }
        }
    }

    engine.process (main, numMain, sidechain, numSidechain, numSamples);

    sidechainStatus.store (status, std::memory_order_relaxed);
    trackedFrequency.store (engine.getTrackedFreq(), std::memory_order_relaxed);

    if (engine.getNumFrames() > 0)
        pushAnalysisFrames();
}

void VelmoraAudioProcessor::pushAnalysisFrames() noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    analysisFifo.prepareToWrite (engine.getNumFrames(), start1, size1, start2, size2);

    // The fifo keeps one slot free and hands out only what fits; the rest of
    // this block's frames are dropped rather than overwriting unread ones.
    const auto* frames = engine.getFrames();
    std::copy (frames, frames + size1, analysisFrames.begin() + start1);
    std::copy (frames + size1, frames + size1 + size2, analysisFrames.begin() + start2);

    analysisFifo.finishedWrite (size1 + size2);
}
