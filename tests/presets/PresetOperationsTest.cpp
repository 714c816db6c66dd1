/*
 * Tests the preset manager through a live processor. Each test gets a fresh processor inside a
 * temporary home, with a recorder listening the way a host would, so it can check both parameter
 * state and the begin, change and end notifications in order. Selecting, saving, loading and
 * toggling A/B are checked against the factory table, the files in the preset folder, and what the
 * manager keeps: the loaded snapshot, the A/B slots, the current name and the user list. A refused
 * operation is checked by taking an Observed record first and comparing every field afterwards.
 * Factory presets take indices 0 to 20 and user presets follow from 21.
 */
#include "FactoryPresets.h"
#include "PresetManager.h"
#include "PresetTestSupport.h"
#include "TemporaryHome.h"
#include "UserPresetFile.h"
#include "VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

namespace
{
using velmora::ParameterSnapshot;
using velmora::test::presetText;

/** Records what the host would see, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    // Kind says which listener callback fired, and Event keeps the parameter index so each gesture
    // can be paired with its change.
    enum class Kind { begin, change, end };
    struct Event { Kind kind; int index; };

    // Only the per-parameter callbacks are recorded, and audioProcessorChanged is ignored, so
    // processor-wide notices cannot break the begin, change, end pattern.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.push_back ({ Kind::change, index }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ Kind::begin, index }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ Kind::end, index }); }

    /** True when the events are exactly 28 changes, each wrapped in its own gesture. */
    bool sawOneGesturePerParameter() const
    {
        // Each parameter adds one begin, one change and one end, so 28 parameters make 84 events;
        // any other count fails before the pattern is examined.
        if (events.size() != 3 * 28)
            return false;

        // The set catches a repeated parameter: 28 well-formed triples that reuse an index leave
        // fewer than 28 distinct entries.
        std::set<int> indices;
        for (std::size_t i = 0; i < events.size(); i += 3)
        {
            // Each triple must run begin, change, end in that order, all on one index, so
            // interleaved or overlapping gestures fail.
            const auto index = events[i].index;
            if (events[i].kind != Kind::begin || events[i + 1].kind != Kind::change || events[i + 2].kind != Kind::end
                || events[i + 1].index != index || events[i + 2].index != index)
                return false;
            indices.insert (index);
        }
        return indices.size() == 28;
    }

    std::vector<Event> events;
};

/** Equal up to the parameters' own interval rounding (0.001 on 0..1 is the finest grid). */
struct NearlyEqual
{
    // The tolerance is absolute up to 1 and relative above it: for b = 0.5 the allowance is
    // 0.0001, and for b = 5000 it is 0.5.
    bool operator() (float a, float b) const { return std::abs (a - b) <= 1.0e-4f * std::max (1.0f, std::abs (b)); }
    // Choice and switch fields must match exactly.
    template <typename T>
    bool operator() (T a, T b) const { return a == b; }
};

::testing::AssertionResult nearlyEqual (const ParameterSnapshot& a, const ParameterSnapshot& b)
{
    // Walks every entry of valueList and reports the id of the first parameter that differs.
    for (const auto* p : velmora::valueList)
        if (! velmora::visitField (*p, NearlyEqual {}, a, b))
            return ::testing::AssertionFailure() << p->id << " differs";
    return ::testing::AssertionSuccess();
}

/** Field by field (the record has padding), floats compared bit for bit. */
bool identical (const ParameterSnapshot& a, const ParameterSnapshot& b)
{
    // Stops at the first differing field; unlike nearlyEqual, 0 and -0 count as different here.
    for (const auto* p : velmora::valueList)
        if (! velmora::visitField (*p, velmora::test::SameBits {}, a, b))
            return false;
    return true;
}

// TemporaryHome supplies home, presetFolder() and writePresetFile, so no test touches the real
// user folders.
class PresetOperations : public velmora::test::TemporaryHome
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the processor is built inside the temporary home.
        TemporaryHome::SetUp();
        processor = std::make_unique<VelmoraAudioProcessor>();
        // The listener is added after construction, so host.events starts empty and holds only
        // what each test triggers.
        processor->addListener (&host);
    }

    void TearDown() override
    {
        // Teardown runs in reverse: the listener is removed while the processor still exists, and
        // the home is removed only after the processor is gone.
        processor->removeListener (&host);
        processor.reset();
        TemporaryHome::TearDown();
    }

    velmora::PresetManager& manager() { return processor->presetManager; }

    /** Everything an operation may change, to show that a refused one changed nothing. */
    struct Observed
    {
        // live is read from the parameters now, loaded is the manager's loadedSnapshot, and slotA
        // and slotB are the two A/B compare slots.
        ParameterSnapshot live, loaded, slotA, slotB;
        int activeSlot;
        juce::String name;
        std::size_t listSize;
    };

    Observed observe()
    {
        auto& m = manager();
        // The initialiser follows Observed's field order.
        return { m.captureParameters(), m.loadedSnapshot, m.abCompare.slots[0], m.abCompare.slots[1],
                 m.abCompare.activeSlot, m.currentPresetName, m.userPresets.size() };
    }

    void expectUnchanged (const Observed& before)
    {
        const auto now = observe();
        EXPECT_TRUE (identical (now.live, before.live));
        EXPECT_TRUE (identical (now.loaded, before.loaded));
        EXPECT_TRUE (identical (now.slotA, before.slotA));
        EXPECT_TRUE (identical (now.slotB, before.slotB));
        EXPECT_EQ (now.activeSlot, before.activeSlot);
        EXPECT_EQ (now.name, before.name);
        EXPECT_EQ (now.listSize, before.listSize);
    }

    // Takes a plain value and converts it through the parameter's range to 0..1. The call emits a
    // change event, so tests clear host.events afterwards.
    void setLive (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    juce::Array<juce::File> filesUnder (const juce::File& folder) const
    {
        // Searches recursively for files and folders alike, so a leftover scratch file or
        // subfolder is counted too.
        return folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*");
    }

    std::unique_ptr<VelmoraAudioProcessor> processor;
    HostRecorder host;
};

TEST_F (PresetOperations, FreshInstanceIsOnFactoryDefault)
{
    // A fresh instance lists only the 21 factory presets and sits on index 20. Index 21 is past
    // the end, so its name and category come back empty, as for negative indices.
    EXPECT_EQ (manager().getNumPresets(), 21);
    EXPECT_EQ (manager().findCurrentPresetIndex(), 20);
    EXPECT_EQ (manager().getPresetName (0), "Init");
    EXPECT_EQ (manager().getPresetCategory (20), "Basic");
    EXPECT_EQ (manager().getPresetName (21), "");
    EXPECT_EQ (manager().getPresetCategory (-1), "");
    EXPECT_EQ (manager().getPresetName (INT_MIN), "");
}

TEST_F (PresetOperations, OutOfRangeSelectionsChangeNothing)
{
    // The file appears after the processor was built and is not listed, so index 21 is still out
    // of range.
    writePresetFile ("Waiting.vpreset", presetText ("Waiting")); // on disk but not yet scanned
    const auto before = observe();

    // Both entry points, loadUserPreset included, must refuse negative indices, the extremes of
    // int and indices just past the end.
    for (const int index : { 21, -1, -22, INT_MIN, INT_MAX, INT_MIN + 20 })
    {
        EXPECT_FALSE (manager().selectPreset (index)) << index;
        EXPECT_FALSE (manager().loadUserPreset (index)) << index;
    }

    expectUnchanged (before);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (PresetOperations, SelectingAFactoryPresetAppliesItWithGestures)
{
    for (int index = 0; index < velmora::kNumFactoryPresets; ++index)
    {
        const auto& row = velmora::factoryPresets[static_cast<std::size_t> (index)];
        // Cleared on each pass so each selection's gestures are checked on their own.
        host.events.clear();

        ASSERT_TRUE (manager().selectPreset (index));

        EXPECT_TRUE (host.sawOneGesturePerParameter()) << row.name;
        // Live values pass through parameter rounding, so they are compared within tolerance;
        // loadedSnapshot must equal the sanitised row bit for bit.
        EXPECT_TRUE (nearlyEqual (manager().captureParameters(), row.params)) << row.name;
        EXPECT_TRUE (identical (manager().loadedSnapshot, velmora::sanitiseSnapshot (row.params))) << row.name;
        EXPECT_EQ (manager().currentPresetName, row.name);
        EXPECT_EQ (manager().findCurrentPresetIndex(), index);
        // On a fresh instance the active slot is 0, and selecting copies the applied values into
        // it.
        EXPECT_TRUE (identical (manager().abCompare.slots[0], manager().captureParameters())) << row.name;
    }
}

TEST_F (PresetOperations, SaveWritesTheLiveValuesAndMakesThemCurrent)
{
    setLive ("mass", 0.8f);
    setLive ("horizonMode", 2.0f);
    // Slot B is made active, so the save must store into slot 1 and leave slot A alone.
    manager().abCompare.activeSlot = 1;
    const auto live = manager().captureParameters();
    const auto slotA = manager().abCompare.slots[0];
    host.events.clear();

    // The tab and surrounding spaces are dropped, so both the file name and the stored name become
    // "MyBass".
    ASSERT_TRUE (manager().saveUserPreset ("  My\tBass  ", "User"));

    const auto file = presetFolder().getChildFile ("MyBass.vpreset");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.loadFileAsString().toStdString(), [&] { velmora::Preset p; p.name = "MyBass"; p.params = live; return velmora::presetToXml (p); }());

    EXPECT_TRUE (host.events.empty()); // saving only reads the parameters
    EXPECT_EQ (manager().currentPresetName, "MyBass");
    EXPECT_TRUE (identical (manager().loadedSnapshot, live));
    EXPECT_TRUE (identical (manager().abCompare.slots[1], live));
    EXPECT_TRUE (identical (manager().abCompare.slots[0], slotA));
    ASSERT_EQ (manager().userPresets.size(), 1u);
    // The first user preset follows the 21 factory presets.
    EXPECT_EQ (manager().findCurrentPresetIndex(), 21);

    // Only the preset itself is left in the folder: no scratch file.
    EXPECT_EQ (filesUnder (presetFolder()).size(), 1);
}

TEST_F (PresetOperations, EmptyNameSavesAsUntitled)
{
    // A name of only spaces becomes "Untitled", and an empty category reads back as "User".
    ASSERT_TRUE (manager().saveUserPreset ("   ", ""));
    EXPECT_TRUE (presetFolder().getChildFile ("Untitled.vpreset").existsAsFile());
    EXPECT_EQ (manager().currentPresetName, "Untitled");
    EXPECT_EQ (manager().getPresetCategory (21), "User");
}

TEST_F (PresetOperations, NamesNeverLeaveThePresetFolder)
{
    for (const char* name : { "~", "~root", "~/escape", "..", "../../escape", "/tmp/escape", "./x", "~user/../.." })
    {
        ASSERT_TRUE (manager().saveUserPreset (name, "User")) << name;
        // The displayed name is kept as typed; only the file name is rewritten.
        EXPECT_EQ (manager().currentPresetName, name);
    }

    // Nothing may appear under the temporary home itself.
    EXPECT_TRUE (filesUnder (home).isEmpty());

    juce::StringArray written;
    for (const auto& file : filesUnder (presetFolder()))
        written.add (file.getFileName());
    written.sort (false);

    // Leading and trailing dots are removed, each '/' becomes '_', the tilde is kept, and an empty
    // result becomes Untitled. For example, "../../escape" loses its leading ".." and gives
    // "_.._escape", while ".." gives "Untitled".
    juce::StringArray expected { "Untitled.vpreset", "_.._escape.vpreset", "_tmp_escape.vpreset", "_x.vpreset",
                                 "~.vpreset", "~_escape.vpreset", "~root.vpreset", "~user_.._.vpreset" };
    expected.sort (false);
    EXPECT_EQ (written, expected);
}

TEST_F (PresetOperations, SavedFileOverwritesTheSameFileName)
{
    // ':' and '/' both become '_', so "A:B" overwrites the file of "A/B", and the list keeps one
    // entry under the later name.
    ASSERT_TRUE (manager().saveUserPreset ("A/B", "User"));
    setLive ("pull", 0.25f);
    ASSERT_TRUE (manager().saveUserPreset ("A:B", "User"));

    ASSERT_EQ (manager().userPresets.size(), 1u);
    EXPECT_EQ (manager().userPresets[0].name, "A:B");
    EXPECT_EQ (manager().userPresets[0].file.getFileName(), "A_B.vpreset");

    velmora::Preset read;
    ASSERT_TRUE (velmora::loadPresetFile (manager().userPresets[0].file, read));
    EXPECT_EQ (read.params.pull, 0.25f);
}

TEST_F (PresetOperations, FailedSaveChangesNothing)
{
    // A file where the preset folder should be.
    ASSERT_TRUE (presetFolder().getParentDirectory().createDirectory());
    // A plain file sits where the preset folder should be, so the save cannot write there.
    ASSERT_TRUE (presetFolder().replaceWithText ("in the way"));
    setLive ("mass", 0.1f);
    const auto before = observe();

    // A refused save leaves everything as it was, including the live value set just before.
    EXPECT_FALSE (manager().saveUserPreset ("Lost", "User"));
    expectUnchanged (before);
}

TEST_F (PresetOperations, ACrashedSaveLeavesNoPresetBehind)
{
    // A valid preset left only in the scratch file beside its target must not be listed by a
    // rescan.
    const auto target = velmora::userPresetFileIn (presetFolder(), "Half Written");
    ASSERT_TRUE (presetFolder().createDirectory());
    ASSERT_TRUE (velmora::presetScratchFileFor (target).replaceWithText (juce::String (presetText ("Half Written"))));

    manager().rescanUserPresets();
    EXPECT_TRUE (manager().userPresets.empty());
}

TEST_F (PresetOperations, UserPresetWinsOverTheFactoryPresetOfItsName)
{
    // The user list is searched in preference to the factory list, so a user "Init" makes index 21
    // current, not 0.
    ASSERT_TRUE (manager().saveUserPreset ("Init", "User"));
    EXPECT_EQ (manager().findCurrentPresetIndex(), 21);
    EXPECT_EQ (manager().getPresetName (21), "Init");
}

TEST_F (PresetOperations, LaterOfTwoEqualNamesIsCurrent)
{
    writePresetFile ("one.vpreset", presetText ("Twin", "One"));
    writePresetFile ("two.vpreset", presetText ("Twin", "Two"));
    manager().rescanUserPresets();
    manager().currentPresetName = "Twin";
    // The name matches both user entries, at 21 and 22, and the higher index is returned.
    EXPECT_EQ (manager().findCurrentPresetIndex(), 22);
}

TEST_F (PresetOperations, LoadingReadsTheFileAgainWithGestures)
{
    writePresetFile ("x.vpreset", presetText ("Listed Name"));
    manager().rescanUserPresets();

    // The file is rewritten with a new name and values without a rescan, so the list still shows
    // "Listed Name".
    velmora::Preset changed;
    changed.name = "Renamed Since";
    changed.params.orbit = 900.0f;
    changed.params.alignMode = 2;
    writePresetFile ("x.vpreset", velmora::presetToXml (changed));
    host.events.clear();

    // Selecting reads the file again, so the name and values come from its current contents.
    ASSERT_TRUE (manager().selectPreset (21));
    EXPECT_TRUE (host.sawOneGesturePerParameter());
    EXPECT_EQ (manager().currentPresetName, "Renamed Since");
    EXPECT_TRUE (nearlyEqual (manager().captureParameters(), changed.params));
    EXPECT_TRUE (identical (manager().loadedSnapshot, changed.params));
    EXPECT_TRUE (identical (manager().abCompare.slots[0], manager().captureParameters()));
}

TEST_F (PresetOperations, LoadingAVanishedFileRescansAndChangesNothingElse)
{
    writePresetFile ("keep.vpreset", presetText ("Keep"));
    const auto gone = writePresetFile ("gone.vpreset", presetText ("Gone"));
    manager().rescanUserPresets();
    ASSERT_EQ (manager().userPresets.size(), 2u);
    ASSERT_TRUE (gone.deleteFile());
    auto before = observe();
    host.events.clear();

    // User presets are listed by name. The failed load triggers a rescan that shrinks the list,
    // but nothing else changes and no host events are sent.
    EXPECT_FALSE (manager().loadUserPreset (0)); // "Gone" sorts first

    // The rescan is the only expected change, so the record's list size is adjusted to match.
    before.listSize = 1;
    expectUnchanged (before);
    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (manager().getPresetName (21), "Keep");
}

TEST_F (PresetOperations, ToggleABSwapsSlotsWithGestures)
{
    setLive ("mass", 0.2f);
    const auto a = manager().captureParameters();
    host.events.clear();

    // The live values are stored in slot A, slot B becomes active and is applied with one gesture
    // per parameter.
    manager().toggleAB();
    EXPECT_TRUE (host.sawOneGesturePerParameter());
    EXPECT_EQ (manager().abCompare.activeSlot, 1);
    EXPECT_TRUE (identical (manager().abCompare.slots[0], a));

    setLive ("mass", 0.9f);
    const auto b = manager().captureParameters();
    // Toggling back stores the edits in slot 1 and brings back slot A's values.
    manager().toggleAB();
    EXPECT_EQ (manager().abCompare.activeSlot, 0);
    EXPECT_TRUE (identical (manager().abCompare.slots[1], b));
    EXPECT_TRUE (identical (manager().captureParameters(), a));

    // A third toggle brings back B. Toggling never changes the preset name.
    manager().toggleAB();
    EXPECT_TRUE (identical (manager().captureParameters(), b));
    EXPECT_EQ (manager().currentPresetName, "Factory Default");
}

} // namespace
