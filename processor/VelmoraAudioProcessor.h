#pragma once

#include "AnalysisQueue.h"
#include "EngineParameterBlock.h"
#include "PresetManager.h"
#include "SidechainMonitor.h"
#include "WindowWidth.h"

#include "engine/GravityEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The object the host drives: buses, parameters, preset state, the engine
    and the queue of analysis frames the editor drains. */
class VelmoraAudioProcessor : public juce::AudioProcessor
{
public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Read and written by the editor and the host state (message thread).
    std::atomic<int> uiWidth { velmora::windowWidth::standard };
    std::atomic<bool> uiWidthSet { false };

    juce::AudioProcessorValueTreeState parameters;
    velmora::PresetManager presetManager;
    velmora::GravityEngine engine;

    // Written by processBlock, drained by the editor.
    velmora::AnalysisQueue analysisQueue;

    // Raw parameter values in host order.
    velmora::RawParameterValues paramValues {};

    // Written by the audio thread only; relaxed loads suffice for display.
    std::atomic<velmora::SidechainStatus> sidechainStatus { velmora::SidechainStatus::noBus };
    std::atomic<float> trackedFrequency { 55.0f };

    static_assert (std::atomic<velmora::SidechainStatus>::is_always_lock_free
                       && std::atomic<float>::is_always_lock_free,
                   "the editor reads these while the audio thread writes them");

    // Owned by prepareToPlay and processBlock, which never overlap.
    velmora::SidechainMonitor sidechainMonitor;
    double currentSampleRate = 44100.0;

private:
    static BusesProperties createBuses();
    bool isSwitchOn (velmora::param::Index index) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
