/*
 * Helpers shared by the processor tests. They set and read parameters by id, switch the sidechain
 * bus, save and restore state, compare snapshots field by field, and record what the processor
 * tells its host. HostNotificationRecorder attaches itself as a listener on construction and
 * detaches on destruction. It must therefore be destroyed before the processor it watches, which
 * declaring it after the processor in each test ensures. Events are kept in arrival order.
 */
#include "ProcessorFixture.h"

#include <algorithm>

namespace velmora::test
{

// The plain value goes through the parameter's own normalisation, so it is snapped and clamped as
// host automation would be. A failed ASSERT here only returns from this helper; the calling test
// carries on.
void setPlainValue (VelmoraAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float plainValue (VelmoraAudioProcessor& processor, const char* id)
{
    // An unknown id yields NaN, which compares unequal to everything, so any expectation on it
    // fails.
    auto* raw = processor.parameters.getRawParameterValue (id);
    return raw == nullptr ? std::numeric_limits<float>::quiet_NaN() : raw->load();
}

void enableSidechain (VelmoraAudioProcessor& processor, bool shouldBeEnabled)
{
    // Input bus 1 is the sidechain. enable returns false when the layout is refused, and the
    // ASSERT reports that.
    auto* bus = processor.getBus (true, 1);
    ASSERT_NE (bus, nullptr);
    ASSERT_TRUE (bus->enable (shouldBeEnabled));
}

juce::MemoryBlock saveState (VelmoraAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restoreXml (VelmoraAudioProcessor& processor, const juce::String& xmlText)
{
    // parseXML returns null on malformed text. The XML is then wrapped with copyXmlToBinary and
    // passed to setStateInformation, the same entry point a host uses.
    auto xml = juce::parseXML (xmlText);
    ASSERT_NE (xml, nullptr) << xmlText;
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// Compares with ==, so a NaN field never matches. On the first difference it returns a failure
// naming the field with both values.
#define VELMORA_COMPARE_FIELD(name) \
    if (! (a.name == b.name)) \
        return ::testing::AssertionFailure() << #name << ": " << a.name << " vs " << b.name;

::testing::AssertionResult snapshotsEqual (const ParameterSnapshot& a, const ParameterSnapshot& b)
{
    // Lists all 28 fields; any field left out of this list is never compared by snapshotsEqual.
    VELMORA_COMPARE_FIELD (mass)
    VELMORA_COMPARE_FIELD (pull)
    VELMORA_COMPARE_FIELD (orbit)
    VELMORA_COMPARE_FIELD (horizon)
    VELMORA_COMPARE_FIELD (mix)
    VELMORA_COMPARE_FIELD (scEnable)
    VELMORA_COMPARE_FIELD (polarity)
    VELMORA_COMPARE_FIELD (elasticity)
    VELMORA_COMPARE_FIELD (gravityWidth)
    VELMORA_COMPARE_FIELD (horizonMode)
    VELMORA_COMPARE_FIELD (horizonSlope)
    VELMORA_COMPARE_FIELD (detectMode)
    VELMORA_COMPARE_FIELD (freqSource)
    VELMORA_COMPARE_FIELD (horizonSource)
    VELMORA_COMPARE_FIELD (triggerFreq)
    VELMORA_COMPARE_FIELD (triggerWidth)
    VELMORA_COMPARE_FIELD (followThresh)
    VELMORA_COMPARE_FIELD (followRange)
    VELMORA_COMPARE_FIELD (followRelease)
    VELMORA_COMPARE_FIELD (trackThresh)
    VELMORA_COMPARE_FIELD (trackSpeed)
    VELMORA_COMPARE_FIELD (trackHold)
    VELMORA_COMPARE_FIELD (followRise)
    VELMORA_COMPARE_FIELD (scFallback)
    VELMORA_COMPARE_FIELD (alignMode)
    VELMORA_COMPARE_FIELD (alignPhase)
    VELMORA_COMPARE_FIELD (alignGuard)
    VELMORA_COMPARE_FIELD (alignAttack)
    return ::testing::AssertionSuccess();
}

#undef VELMORA_COMPARE_FIELD

HostNotificationRecorder::HostNotificationRecorder (juce::AudioProcessor& p) : processor (p)
{
    processor.addListener (this);
}

// Removing the listener leaves the processor with no pointer to the destroyed recorder.
HostNotificationRecorder::~HostNotificationRecorder()
{
    processor.removeListener (this);
}

// JUCE passes the normalised value here, not the plain one.
void HostNotificationRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    events.push_back ({ Kind::changed, index, value });
}

// Only latency changes are counted, and they go into a separate counter rather than into events.
void HostNotificationRecorder::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.latencyChanged)
        ++latencyNotifications;
}

// Gesture events carry no value, so 0 fills the field.
void HostNotificationRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    events.push_back ({ Kind::gestureBegin, index, 0.0f });
}

void HostNotificationRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.push_back ({ Kind::gestureEnd, index, 0.0f });
}

int HostNotificationRecorder::count (Kind kind) const
{
    return static_cast<int> (std::count_if (events.begin(), events.end(),
                                            [kind] (const Event& e) { return e.kind == kind; }));
}

} // namespace velmora::test
