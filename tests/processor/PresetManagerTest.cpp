/*
 * Tests the PresetManager owned by the processor: its initial state, and the host notifications
 * applySnapshot sends, in order and with or without gesture wrapping, as captured by
 * HostNotificationRecorder. It also checks that apply followed by capture clamps and snaps values,
 * and that unknown ids are ignored. The capture rounding rules use a minimal processor whose tree
 * holds just two continuous parameters. ABCompare's slot storage is tested on its own. Recorded
 * events carry host parameter indices, which idAt maps back to ids.
 */
#include "ProcessorFixture.h"

namespace
{
using velmora::ParameterSnapshot;
using velmora::test::HostNotificationRecorder;
using velmora::test::plainValue;
using velmora::test::setPlainValue;
using velmora::test::snapshotsEqual;
using Kind = HostNotificationRecorder::Kind;

// The fixed order of value lists (preset files, A/B nodes, applySnapshot):
// neither the host order nor the snapshot's field order.
const std::vector<juce::String> expectedValueListOrder {
    "mass", "pull", "orbit", "horizon", "mix", "scEnable", "elasticity",
    "polarity", "gravityWidth", "horizonMode", "horizonSlope", "detectMode",
    "freqSource", "horizonSource", "triggerFreq", "triggerWidth",
    "followThresh", "followRange", "followRelease", "followRise",
    "trackThresh", "trackSpeed", "trackHold", "scFallback", "alignMode",
    "alignPhase", "alignGuard", "alignAttack"
};

// An index with no RangedAudioParameter gives an empty id, which then fails the order comparison.
// juce::Array's operator[] returns null for an index out of range, and dynamic_cast passes that
// null through.
juce::String idAt (VelmoraAudioProcessor& processor, int index)
{
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    return ranged != nullptr ? ranged->getParameterID() : juce::String();
}

TEST (PresetManager, FreshManagerHoldsDefaults)
{
    VelmoraAudioProcessor processor;
    const auto& pm = processor.presetManager;
    // The manager must point at the processor's own tree, since a manager reads and writes
    // parameters through the tree it was built on (see the capture test below).
    EXPECT_EQ (pm.parameters, &processor.parameters);
    EXPECT_TRUE (snapshotsEqual (pm.abCompare.slots[0], velmora::defaultSnapshot()));
    EXPECT_TRUE (snapshotsEqual (pm.abCompare.slots[1], velmora::defaultSnapshot()));
    EXPECT_TRUE (snapshotsEqual (pm.loadedSnapshot, velmora::defaultSnapshot()));
    EXPECT_EQ (pm.abCompare.activeSlot, 0);
    EXPECT_EQ (pm.currentPresetName, "Factory Default");
    EXPECT_TRUE (pm.userPresets.empty());
    EXPECT_FALSE (pm.abRestored);
}

// Exactly 28 change notifications and no gestures must arrive, in the order of
// expectedValueListOrder rather than host order.
TEST (PresetManager, ApplyingWithoutGesturesSetsAll28InValueListOrder)
{
    VelmoraAudioProcessor processor;
    HostNotificationRecorder recorder (processor);

    auto s = ParameterSnapshot {};
    s.mass = 0.1f; // a change, though unchanged values are notified too
    processor.presetManager.applySnapshot (s, false);

    EXPECT_EQ (recorder.count (Kind::gestureBegin), 0);
    EXPECT_EQ (recorder.count (Kind::gestureEnd), 0);
    // ASSERT stops the test here, so the order check below only runs on exactly 28 events.
    ASSERT_EQ (recorder.count (Kind::changed), 28);

    std::vector<juce::String> order;
    // With no gestures recorded, every event here is a change, so the ids line up one to one with
    // the expected list.
    for (const auto& e : recorder.events)
        order.push_back (idAt (processor, e.index));
    EXPECT_EQ (order, expectedValueListOrder);
}

// Each parameter must produce a begin, a change and an end, back to back, with no other
// parameter's events between them.
TEST (PresetManager, ApplyingWithGesturesWrapsEachChange)
{
    VelmoraAudioProcessor processor;
    HostNotificationRecorder recorder (processor);
    processor.presetManager.applySnapshot (ParameterSnapshot {}, true);

    // 28 parameters times three events each gives 84.
    ASSERT_EQ (recorder.events.size(), 28u * 3u);
    for (size_t i = 0; i < recorder.events.size(); i += 3)
    {
        const int index = recorder.events[i].index;
        EXPECT_EQ (recorder.events[i].kind, Kind::gestureBegin);
        EXPECT_EQ (recorder.events[i + 1].kind, Kind::changed);
        EXPECT_EQ (recorder.events[i + 2].kind, Kind::gestureEnd);
        EXPECT_EQ (recorder.events[i + 1].index, index);
        EXPECT_EQ (recorder.events[i + 2].index, index);
    }
}

// Mass 0.5554 lands on the parameter's grid as 0.555, and orbit 5000 is clamped to 1200. Choices
// and switches are held as plain floats (3, 2, 1, 0), and captureParameters turns them back into
// ints and bools.
TEST (PresetManager, ApplyThenCaptureRoundTripsAndSnapsToTheGrid)
{
    VelmoraAudioProcessor processor;
    auto& pm = processor.presetManager;

    ParameterSnapshot s;
    s.mass = 0.5554f;
    s.orbit = 5000.0f; // clamped before it is applied
    s.alignMode = 3;
    s.horizonMode = 2;
    s.polarity = true;
    s.followRise = false;
    s.alignPhase = -45.0f;
    pm.applySnapshot (s, false);

    // EXPECT_FLOAT_EQ is used because the grid-snapped value need not be exactly the float 0.555f;
    // the other values compare exactly.
    EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.555f);
    EXPECT_EQ (plainValue (processor, "orbit"), 1200.0f);
    EXPECT_EQ (plainValue (processor, "alignMode"), 3.0f);
    EXPECT_EQ (plainValue (processor, "horizonMode"), 2.0f);
    EXPECT_EQ (plainValue (processor, "polarity"), 1.0f);
    EXPECT_EQ (plainValue (processor, "followRise"), 0.0f);

    const auto captured = pm.captureParameters();
    EXPECT_EQ (captured.alignMode, 3);
    EXPECT_EQ (captured.horizonMode, 2);
    EXPECT_TRUE (captured.polarity);
    EXPECT_FALSE (captured.followRise);
    EXPECT_EQ (captured.alignPhase, -45.0f);
    EXPECT_EQ (captured.orbit, 1200.0f);
}

// An id missing from the tree must produce no notification of any kind.
TEST (PresetManager, SettingAnUnknownParameterDoesNothing)
{
    VelmoraAudioProcessor processor;
    HostNotificationRecorder recorder (processor);
    processor.presetManager.setParameter ("noSuchParameter", 1.0f, true);
    EXPECT_TRUE (recorder.events.empty());
}

// A parameter tree whose switch and choice are continuous, so the capture
// rules can be fed values a real layout never produces, and which lacks
// every other parameter.
class ContinuousParametersProcessor : public juce::AudioProcessor
{
public:
    // Both parameters are plain AudioParameterFloat with no interval: polarity spans 0 to 1 and
    // alignMode spans 0 to 3, both defaulting to 0.
    ContinuousParametersProcessor()
        : tree (*this, nullptr, "T", { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "polarity", 1 }, "p", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f),
                                       std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "alignMode", 1 }, "a", juce::NormalisableRange<float> (0.0f, 3.0f), 0.0f) })
    {
    }

    // Stub overrides for AudioProcessor's pure virtual members; the tests call none of them.
    const juce::String getName() const override { return {}; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Converts the plain value to normalised through the parameter's range. There is no null
    // check, so the id must be one of the tree's two.
    void setRaw (const char* id, float plain)
    {
        auto* p = tree.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Constructed with *this, so the two parameters belong to this processor.
    juce::AudioProcessorValueTreeState tree;
};

// A choice rounds half to even: 2.5 and 1.5 both give 2. A switch is on only when strictly above
// 0.5, so 0.5 is off and 0.51 is on.
TEST (PresetManager, CaptureRoundsChoicesToEvenAndNeedsSwitchesAboveHalf)
{
    ContinuousParametersProcessor processor;
    // The manager is built directly on the small tree, with no VelmoraAudioProcessor involved.
    velmora::PresetManager pm (processor.tree);

    processor.setRaw ("polarity", 0.5f);
    processor.setRaw ("alignMode", 2.5f);
    auto s = pm.captureParameters();
    EXPECT_FALSE (s.polarity);
    EXPECT_EQ (s.alignMode, 2);

    processor.setRaw ("polarity", 0.51f);
    processor.setRaw ("alignMode", 1.5f);
    s = pm.captureParameters();
    EXPECT_TRUE (s.polarity);
    EXPECT_EQ (s.alignMode, 2);

    // Every parameter the tree lacks keeps its default.
    auto expected = velmora::defaultSnapshot();
    // Starting from the defaults and setting only the two captured fields proves that the 26
    // absent parameters were left untouched.
    expected.polarity = true;
    expected.alignMode = 2;
    EXPECT_TRUE (snapshotsEqual (s, expected));
}

// storeActive writes only slots[activeSlot], sanitised. setBoth writes both slots and makes slot 0
// active again.
TEST (ABCompare, StoreActiveWritesOnlyTheActiveSlotAndSetBothResetsToA)
{
    velmora::ABCompare ab;
    ParameterSnapshot a;
    a.mass = 0.2f;
    // setBoth fills slot 0 first; activeSlot is then switched by direct assignment.
    ab.setBoth (a);
    ab.activeSlot = 1;

    ParameterSnapshot b;
    b.mass = 0.9f;
    b.orbit = 1.0e6f;
    ab.storeActive (b);
    EXPECT_EQ (ab.slots[0].mass, 0.2f);
    EXPECT_EQ (ab.slots[1].mass, 0.9f);
    EXPECT_EQ (ab.slots[1].orbit, 1200.0f); // stored sanitised
    EXPECT_EQ (ab.activeSlot, 1);

    // b still holds orbit 1e6, so the 1200 in slot 1 shows that setBoth also sanitises what it
    // stores.
    ab.setBoth (b);
    EXPECT_EQ (ab.activeSlot, 0);
    EXPECT_EQ (ab.slots[0].mass, 0.9f);
    EXPECT_EQ (ab.slots[1].orbit, 1200.0f);
}
} // namespace
