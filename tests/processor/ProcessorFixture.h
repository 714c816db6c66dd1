#pragma once

#include "VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::test
{

/** Sets a parameter to a plain value the way a host does (normalised). */
void setPlainValue (VelmoraAudioProcessor& processor, const char* id, float plainValue);

/** The parameter's current plain (raw) value. */
float plainValue (VelmoraAudioProcessor& processor, const char* id);

void enableSidechain (VelmoraAudioProcessor& processor, bool shouldBeEnabled);

juce::MemoryBlock saveState (VelmoraAudioProcessor& processor);

/** Wraps XML text in the host-state blob and restores it. */
void restoreXml (VelmoraAudioProcessor& processor, const juce::String& xmlText);

/** Field-by-field comparison that names the first differing field. */
::testing::AssertionResult snapshotsEqual (const ParameterSnapshot& a, const ParameterSnapshot& b);

/** Records what the processor tells its host. */
class HostNotificationRecorder : public juce::AudioProcessorListener
{
public:
    enum class Kind { changed, gestureBegin, gestureEnd };
    struct Event
    {
        Kind kind;
        int index;
        float value;
    };

    explicit HostNotificationRecorder (juce::AudioProcessor& processorToWatch);
    ~HostNotificationRecorder() override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    int count (Kind kind) const;

    std::vector<Event> events;
    int latencyNotifications = 0;

private:
    juce::AudioProcessor& processor;
};

} // namespace velmora::test
