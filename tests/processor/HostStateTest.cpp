/*
 * Checks how VelmoraAudioProcessor saves and restores host state. The state is a VELMORA_STATE XML
 * document of PARAM entries, root attributes for version, preset name and editor width, and a
 * VELMORA_AB node with the two compare slots, carried in the framework's binary XML wrapper. The
 * helpers build state text, and the fixture's restoreXml and saveState feed it through
 * setStateInformation and back. Tests cover the round trip, blobs rejected whole, migration of
 * states lacking a version or detection and alignment entries, normalising the active slot, and
 * clamping of out-of-range numbers.
 */
#include "ProcessorFixture.h"
#include "StateTree.h"

#include <cstring>

namespace
{
using velmora::ParameterSnapshot;
using velmora::test::HostNotificationRecorder;
using velmora::test::plainValue;
using velmora::test::restoreXml;
using velmora::test::saveState;
using velmora::test::setPlainValue;
using velmora::test::snapshotsEqual;

// The value is inserted as raw text, so tests can pass strings that are not numbers.
juce::String param (const char* id, const juce::String& value)
{
    return "<PARAM id=\"" + juce::String (id) + "\" value=\"" + value + "\"/>";
}

juce::String state (const juce::String& rootAttributes, const juce::String& children)
{
    return "<VELMORA_STATE " + rootAttributes + ">" + children + "</VELMORA_STATE>";
}

juce::String abNode (const juce::String& active, const juce::String& a, const juce::String& b)
{
    // Both slot nodes take raw attribute text, so an empty string gives a slot with no stored
    // values.
    return "<VELMORA_AB active=\"" + active + "\"><A " + a + "/><B " + b + "/></VELMORA_AB>";
}

std::unique_ptr<juce::XmlElement> savedXml (VelmoraAudioProcessor& processor)
{
    const auto block = saveState (processor);
    // Unwraps the saved blob with the framework's reader, which gives null when the blob cannot be
    // read.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

TEST (HostState, SaveAndRestoreCarryParametersSlotsNameAndWidth)
{
    VelmoraAudioProcessor source;
    setPlainValue (source, "mass", 0.3f);
    setPlainValue (source, "horizonMode", 2.0f);
    setPlainValue (source, "alignPhase", -45.0f);
    setPlainValue (source, "scFallback", 1.0f);

    auto& ab = source.presetManager.abCompare;
    ParameterSnapshot inactive;
    inactive.orbit = 900.0f;
    inactive.alignMode = 3;
    // Slot A differs from the live parameters, so a restored A is distinguishable from a fresh
    // capture.
    ab.slots[0] = inactive;
    ab.activeSlot = 1;
    // storeActive puts the live parameters into slot B. Pull then changes, and the restored slot B
    // must show 0.8, so the active slot follows the live parameters rather than what was stored.
    ab.storeActive (source.presetManager.captureParameters());
    setPlainValue (source, "pull", 0.8f); // changed after the slot was stored
    // A non-ASCII character, written as UTF-8 bytes, shows the name survives the XML round trip.
    source.presetManager.currentPresetName = juce::String::fromUTF8 ("Sub \xc3\xa9tude");
    source.uiWidth = 1000;

    const auto block = saveState (source);

    VelmoraAudioProcessor restored;
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    for (const auto& p : velmora::parameterTable)
        EXPECT_EQ (plainValue (restored, p.id), plainValue (source, p.id)) << p.id;

    const auto& rab = restored.presetManager.abCompare;
    const auto live = restored.presetManager.captureParameters();
    EXPECT_EQ (rab.activeSlot, 1);
    EXPECT_TRUE (snapshotsEqual (rab.slots[0], inactive));
    // The active slot and the loaded snapshot both equal the restored live parameters.
    EXPECT_TRUE (snapshotsEqual (rab.slots[1], live));
    EXPECT_EQ (rab.slots[1].pull, 0.8f);
    EXPECT_TRUE (snapshotsEqual (restored.presetManager.loadedSnapshot, live));
    EXPECT_EQ (restored.presetManager.currentPresetName, source.presetManager.currentPresetName);
    EXPECT_EQ (restored.uiWidth.load(), 1000);
    EXPECT_TRUE (restored.uiWidthSet.load());
    EXPECT_FALSE (restored.presetManager.abRestored);
}

TEST (HostState, BlobIsTheFrameworksXmlWrapper)
{
    VelmoraAudioProcessor processor;
    const auto block = saveState (processor);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());

    // The blob is four marker bytes, a four-byte length, the XML text and one zero byte.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length is little-endian: byte 4 is the lowest.
    const auto length = static_cast<size_t> (bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24));
    // Total size is the 8-byte header, length bytes of text and a trailing zero that length does
    // not count.
    ASSERT_EQ (block.getSize(), 8 + length + 1);
    EXPECT_EQ (bytes[8 + length], 0);

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VELMORA_STATE");
    EXPECT_EQ (xml->getIntAttribute ("velmoraStateVersion"), 2);
    EXPECT_EQ (xml->getStringAttribute ("velmoraPreset"), "Factory Default");
    // 780 is the width saved when none has been set.
    EXPECT_EQ (xml->getIntAttribute ("uiWidth"), 780);

    const auto* ab = xml->getChildByName ("VELMORA_AB");
    ASSERT_NE (ab, nullptr);
    // The A/B node must be the last child, after every parameter entry.
    EXPECT_EQ (ab, xml->getChildElement (xml->getNumChildElements() - 1));
    EXPECT_EQ (ab->getIntAttribute ("active", -1), 0);
    const auto* a = ab->getChildByName ("A");
    ASSERT_NE (a, nullptr);
    // Each slot stores 28 values, in the fixed order below.
    ASSERT_EQ (a->getNumAttributes(), 28);
    const char* expectedOrder[] { "mass", "pull", "orbit", "horizon", "mix", "scEnable", "elasticity",
                                  "polarity", "gravityWidth", "horizonMode", "horizonSlope", "detectMode",
                                  "freqSource", "horizonSource", "triggerFreq", "triggerWidth",
                                  "followThresh", "followRange", "followRelease", "followRise",
                                  "trackThresh", "trackSpeed", "trackHold", "scFallback", "alignMode",
                                  "alignPhase", "alignGuard", "alignAttack" };
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ (a->getAttributeName (i), expectedOrder[i]);
    EXPECT_NE (ab->getChildByName ("B"), nullptr);
}

TEST (HostState, RootTagIsMatchedIgnoringCase)
{
    VelmoraAudioProcessor processor;
    // The root tag is spelled in mixed case.
    restoreXml (processor, "<velmora_State velmoraStateVersion=\"2\">" + param ("mass", "0.3") + param ("detectMode", "1") + "</velmora_State>");
    EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.3f);
}

// A blob around raw bytes that need not be valid XML or UTF-8.
juce::MemoryBlock textBlob (const char* text)
{
    // Length is the text's strlen and no zero byte follows, unlike a saved blob.
    const auto length = static_cast<std::uint32_t> (std::strlen (text));
    juce::MemoryBlock block;
    // swapIfBigEndian stores both words little-endian on any host, so the first four bytes match
    // the marker checked above and the length reads as in a saved blob.
    const std::uint32_t header[] { juce::ByteOrder::swapIfBigEndian (0x21324356u), juce::ByteOrder::swapIfBigEndian (length) };
    block.append (header, sizeof (header));
    block.append (text, length);
    return block;
}

TEST (HostState, UnrecognisedBlobsChangeNothing)
{
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "mass", 0.3f);
    processor.uiWidth = 900;
    processor.presetManager.currentPresetName = "Kept";

    const auto good = saveState (processor);
    // Copies the good blob and overwrites bytes 4 to 7 with length, lowest byte first.
    auto withLength = [&] (std::uint32_t length)
    {
        juce::MemoryBlock b (good);
        auto* bytes = static_cast<unsigned char*> (b.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<unsigned char> (length >> (8 * i));
        return b;
    };
    juce::MemoryBlock wrongMagic (good);
    // Changing one marker byte leaves a blob that is otherwise a valid saved state.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // The blob is valid XML for another plug-in, but not ours.
    juce::MemoryBlock otherRoot;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML ("<OTHER_STATE uiWidth=\"500\"/>"), otherRoot);

    // Each blob must be rejected whole: zero length, a length of 0x80000000, a bare header, a
    // wrong marker, another root, text cut after 20 bytes, unfinished markup, invalid UTF-8, a
    // duplicated attribute, processing instructions and an unterminated declaration.
    const std::vector<juce::MemoryBlock> blobs {
        withLength (0), withLength (0x80000000u), juce::MemoryBlock (good.getData(), 8), wrongMagic, otherRoot,
        juce::MemoryBlock (good.getData(), 20), // cut mid-text: does not parse
        textBlob ("<VELMORA_STATE uiWidth=\"500\"><!"),
        textBlob ("<VELMORA_STATE uiWidth=\"500\" velmoraPreset=\"\xf0\x9f\"/>"), // broken UTF-8
        textBlob ("<VELMORA_STATE uiWidth=\"500\" velmoraPreset=\"\xc0\x80\"/>"),
        textBlob ("<VELMORA_STATE uiWidth=\"500\"><PARAM id=\"mass\" value=\"0.2\" value=\"0.9\"/></VELMORA_STATE>"),
        // The framework's parser would loop forever on these two.
        textBlob ("<VELMORA_STATE uiWidth=\"500\"><?x?>text</VELMORA_STATE>"),
        textBlob ("<?xml version=\"1.0\"?><VELMORA_STATE uiWidth=\"500\"><?\?> #</VELMORA_STATE>"),
        textBlob ("<?xml version=\"1.0\" <VELMORA_STATE uiWidth=\"500\"/>"), // unterminated declaration
    };

    for (const auto& blob : blobs)
    {
        // mass goes back to 0.7 before each blob, so a partly applied state would show, since the
        // good blob holds 0.3.
        setPlainValue (processor, "mass", 0.7f);
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.7f);
        EXPECT_EQ (processor.uiWidth.load(), 900);
        // uiWidth was set directly, not by a restore, so the flag stays false unless a blob is
        // accepted.
        EXPECT_FALSE (processor.uiWidthSet.load());
        EXPECT_EQ (processor.presetManager.currentPresetName, "Kept");
    }
    // A null pointer with size zero is passed too; the test only needs the call to return.
    processor.setStateInformation (nullptr, 0);
}

TEST (HostState, TextsEndingMidTokenAreReadWithinTheirBytes)
{
    // The framework's parser accepts some of these and rejects others; what
    // matters is that none is read beyond its end (checked by the sanitiser
    // builds) and that an accepted one is applied as a whole.
    for (const auto* text : { "<VELMORA_STATE uiWidth=\"500\"/><", "<VELMORA_STATE uiWidth=\"500\"/><!-",
                              "<VELMORA_STATE uiWidth=\"500\"/>]", "<VELMORA_STATE uiWidth=\"500\"><\xf0",
                              "\xc0<VELMORA_STATE uiWidth=\"500\"/>" })
    {
        VelmoraAudioProcessor processor;
        const auto blob = textBlob (text);
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        // An accepted text sets width 500 and its flag together, and a rejected one leaves both
        // untouched, so the two always agree.
        EXPECT_EQ (processor.uiWidthSet.load(), processor.uiWidth.load() == 500) << text;
    }
}

TEST (HostState, LengthBeyondTheBytesPresentReadsWhatIsThere)
{
    VelmoraAudioProcessor source;
    setPlainValue (source, "mass", 0.25f);
    auto blob = saveState (source);
    auto* bytes = static_cast<unsigned char*> (blob.getData());
    // The length becomes 0x0fffffff, far more than the blob holds; the text that is present is
    // still read and mass comes back.
    bytes[4] = bytes[5] = bytes[6] = 0xff;
    bytes[7] = 0x0f;

    VelmoraAudioProcessor restored;
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    EXPECT_FLOAT_EQ (plainValue (restored, "mass"), 0.25f);
}

TEST (HostState, VersionOneStateIsMigratedWithoutGestures)
{
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "triggerFreq", 300.0f);
    // Recording starts after the setup change to triggerFreq, so only the restore's notifications
    // are counted.
    HostNotificationRecorder recorder (processor);

    // No version attribute and no detectMode entry; unlike the next test, elasticity and polarity
    // are present and are kept.
    restoreXml (processor, state ("", param ("mass", "0.3") + param ("elasticity", "0.8") + param ("polarity", "1")));

    EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.3f);
    EXPECT_FLOAT_EQ (plainValue (processor, "elasticity"), 0.8f);
    EXPECT_EQ (plainValue (processor, "polarity"), 1.0f);
    EXPECT_EQ (plainValue (processor, "detectMode"), 0.0f);
    EXPECT_EQ (plainValue (processor, "freqSource"), 0.0f);
    EXPECT_EQ (plainValue (processor, "horizonSource"), 0.0f);
    // triggerFreq goes from 300 to 55 although the state has no triggerFreq entry.
    EXPECT_EQ (plainValue (processor, "triggerFreq"), 55.0f);
    // Migration reports parameter changes without any begin or end gesture.
    EXPECT_EQ (recorder.count (HostNotificationRecorder::Kind::gestureBegin), 0);
    EXPECT_EQ (recorder.count (HostNotificationRecorder::Kind::gestureEnd), 0);
    EXPECT_GT (recorder.count (HostNotificationRecorder::Kind::changed), 0);

    // Without stored slots both take the restored parameters.
    const auto live = processor.presetManager.captureParameters();
    EXPECT_TRUE (snapshotsEqual (processor.presetManager.abCompare.slots[0], live));
    EXPECT_TRUE (snapshotsEqual (processor.presetManager.abCompare.slots[1], live));
    EXPECT_TRUE (snapshotsEqual (processor.presetManager.loadedSnapshot, live));
}

TEST (HostState, VersionZeroStateAlsoLosesTheSpringShaping)
{
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "elasticity", 0.8f);
    setPlainValue (processor, "polarity", 1.0f);
    setPlainValue (processor, "horizonSlope", 1.0f);

    restoreXml (processor, state ("", param ("mass", "0.3")));

    EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.3f);
    // With only mass stored, elasticity ends at the same 0.3, and polarity and horizonSlope drop
    // to 0 from the values set before.
    EXPECT_FLOAT_EQ (plainValue (processor, "elasticity"), 0.3f);
    EXPECT_EQ (plainValue (processor, "polarity"), 0.0f);
    EXPECT_EQ (plainValue (processor, "horizonSlope"), 0.0f);
    EXPECT_EQ (plainValue (processor, "detectMode"), 0.0f);
}

struct PresetNameCase
{
    const char* rootAttributes;
    bool withDetectMode;
    const char* expectedName;
};

TEST (HostState, PresetNameFollowsTheStoredVersion)
{
    // Without a version attribute the name gets an (old) suffix whether or not detectMode is
    // present; with a version it is kept as stored, case included; with no name it becomes Factory
    // Default.
    const PresetNameCase cases[] {
        { "velmoraPreset=\"Init\"", true, "Init (old)" },  // no version, not migrated, but old
        { "velmoraPreset=\"Init\"", false, "Init (old)" },
        { "velmoraStateVersion=\"2\" velmoraPreset=\"Init\"", true, "Init" },
        { "velmoraStateVersion=\"1\" velmoraPreset=\"init\"", true, "init" },
        { "velmoraStateVersion=\"2\"", true, "Factory Default" },
    };

    for (const auto& c : cases)
    {
        VelmoraAudioProcessor processor;
        setPlainValue (processor, "triggerFreq", 300.0f);
        const auto children = param ("triggerFreq", "300") + (c.withDetectMode ? param ("detectMode", "1") : juce::String());
        restoreXml (processor, state (c.rootAttributes, children));
        EXPECT_EQ (processor.presetManager.currentPresetName, c.expectedName) << c.rootAttributes;

        // Only states without detection parameters are migrated.
        EXPECT_EQ (plainValue (processor, "triggerFreq"), c.withDetectMode ? 300.0f : 55.0f) << c.rootAttributes;
    }
}

TEST (HostState, MissingAlignmentParametersTakeTheirLegacySettings)
{
    VelmoraAudioProcessor processor;
    setPlainValue (processor, "alignMode", 2.0f);
    setPlainValue (processor, "alignPhase", -30.0f);
    setPlainValue (processor, "alignGuard", 0.0f);
    setPlainValue (processor, "alignAttack", 2.0f);

    // A version-2 state with detectMode but no alignment entries.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("detectMode", "1") + param ("mass", "0.3")));

    EXPECT_FLOAT_EQ (plainValue (processor, "mass"), 0.3f);
    EXPECT_EQ (plainValue (processor, "detectMode"), 1.0f);
    EXPECT_EQ (plainValue (processor, "alignMode"), 0.0f);
    // Missing alignment entries take fixed values (mode 0, phase 90, guard 1, attack 1) whatever
    // was set before.
    EXPECT_EQ (plainValue (processor, "alignPhase"), 90.0f);
    EXPECT_EQ (plainValue (processor, "alignGuard"), 1.0f);
    EXPECT_EQ (plainValue (processor, "alignAttack"), 1.0f);

    // The legacy settings come after the captures.
    EXPECT_EQ (processor.presetManager.loadedSnapshot.alignMode, 2);
    // Slot A still holds -30, the phase from before the restore, not the 90 applied afterwards.
    EXPECT_EQ (processor.presetManager.abCompare.slots[0].alignPhase, -30.0f);
}

TEST (HostState, MissingDetectionParametersSelectHitOnManualFrequencies)
{
    VelmoraAudioProcessor processor;
    // No detectMode entry, so detectMode, freqSource and horizonSource all become 0, while the
    // alignment entries present are applied.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("alignMode", "1") + param ("alignAttack", "2")));
    EXPECT_EQ (plainValue (processor, "detectMode"), 0.0f);
    EXPECT_EQ (plainValue (processor, "freqSource"), 0.0f);
    EXPECT_EQ (plainValue (processor, "horizonSource"), 0.0f);
    EXPECT_EQ (plainValue (processor, "alignMode"), 1.0f);
    EXPECT_EQ (plainValue (processor, "alignAttack"), 2.0f);
}

TEST (HostState, ActiveSlotIsBOnlyForOne)
{
    // Only the text 1 selects B; 0, out-of-range numbers and non-numbers all give A.
    const std::pair<const char*, int> cases[] { { "1", 1 }, { "0", 0 }, { "5", 0 }, { "-1", 0 }, { "x", 0 } };
    for (const auto& [active, expected] : cases)
    {
        VelmoraAudioProcessor processor;
        restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("detectMode", "1") + abNode (active, "mass=\"0.1\"", "mass=\"0.2\"")));
        const auto& ab = processor.presetManager.abCompare;
        EXPECT_EQ (ab.activeSlot, expected) << active;
        // The inactive slot takes its node's stored mass; the active slot's node is ignored in
        // favour of the live mass, 0.55 here since the state has no mass entry.
        EXPECT_EQ (ab.slots[1 - expected].mass, expected == 1 ? 0.1f : 0.2f) << active;
        EXPECT_EQ (ab.slots[expected].mass, 0.55f) << active; // the live value
    }
}

TEST (HostState, ActiveSlotIsNormalisedBeforeTheParametersChange)
{
    VelmoraAudioProcessor processor;

    // Checks, during every parameter change the restore reports, that the active slot is already 0
    // or 1.
    struct SlotWatcher : juce::AudioProcessorListener
    {
        explicit SlotWatcher (VelmoraAudioProcessor& p) : processor (p) {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            const auto slot = processor.presetManager.abCompare.activeSlot;
            allInRange = allInRange && (slot == 0 || slot == 1);
            ++calls;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        VelmoraAudioProcessor& processor;
        bool allInRange = true;
        int calls = 0;
    } watcher (processor);

    processor.addListener (&watcher);
    // An active value of 7 must be normalised before any parameter notification goes out.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("mass", "0.3") + abNode ("7", "", "")));
    processor.removeListener (&watcher);

    EXPECT_GT (watcher.calls, 0);
    EXPECT_TRUE (watcher.allInRange);
}

TEST (HostState, OnlyOneSlotNodeMeansBothSlotsTakeTheRestoredParameters)
{
    VelmoraAudioProcessor processor;
    restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("detectMode", "1") + param ("mass", "0.3")
                                  + "<VELMORA_AB active=\"1\"><B mass=\"0.9\"/></VELMORA_AB>"));
    const auto& ab = processor.presetManager.abCompare;
    // With only a B node stored, its active value of 1 is not honoured: A is active and both slots
    // hold the live mass 0.3, not B's 0.9.
    EXPECT_EQ (ab.activeSlot, 0);
    EXPECT_FLOAT_EQ (ab.slots[0].mass, 0.3f);
    EXPECT_FLOAT_EQ (ab.slots[1].mass, 0.3f);
}

TEST (HostState, StoredSlotsAreMigratedWithTheState)
{
    VelmoraAudioProcessor processor;
    // A version-1 state: the B slot was written before detection modes.
    restoreXml (processor, state ("", param ("elasticity", "0.5")
                                  + abNode ("0", "", "mass=\"0.9\" elasticity=\"0.7\" triggerFreq=\"400\" orbit=\"99999\"")));
    // The stored B slot is migrated with the state: triggerFreq 400 becomes 55, detectMode 0, and
    // orbit 99999 is clamped to 1200, while mass and elasticity are kept.
    const auto& b = processor.presetManager.abCompare.slots[1];
    EXPECT_FLOAT_EQ (b.mass, 0.9f);
    EXPECT_FLOAT_EQ (b.elasticity, 0.7f);
    EXPECT_EQ (b.triggerFreq, 55.0f);
    EXPECT_EQ (b.orbit, 1200.0f);
    EXPECT_EQ (b.detectMode, 0);
}

TEST (HostState, SlotNodeWithoutDetectModeStartsFromHit)
{
    juce::ValueTree node ("A");
    node.setProperty ("mass", 0.25, nullptr);
    // A node without detectMode gives 0 for detectMode, freqSource and horizonSource, and 1 for
    // alignAttack.
    const auto s = velmora::snapshotFromTree (node);
    EXPECT_EQ (s.mass, 0.25f);
    EXPECT_EQ (s.detectMode, 0);
    EXPECT_EQ (s.freqSource, 0);
    EXPECT_EQ (s.horizonSource, 0);
    EXPECT_EQ (s.alignAttack, 1);

    node.setProperty ("detectMode", 1, nullptr);
    // With detectMode 1 on the node, the missing freqSource reads as 1.
    EXPECT_EQ (velmora::snapshotFromTree (node).freqSource, 1);
}

TEST (HostState, WidthIsClampedAndItsFlagFollowsTheState)
{
    VelmoraAudioProcessor processor;
    // Width is clamped to 468 to 1560, which are 0.6 and 2 times 780.
    restoreXml (processor, state ("uiWidth=\"2000\"", ""));
    EXPECT_EQ (processor.uiWidth.load(), 1560);
    EXPECT_TRUE (processor.uiWidthSet.load());

    restoreXml (processor, state ("uiWidth=\"100\"", ""));
    EXPECT_EQ (processor.uiWidth.load(), 468);

    // A state without uiWidth resets the width to 780 and clears the flag, even after earlier
    // restores set it.
    restoreXml (processor, state ("", ""));
    EXPECT_EQ (processor.uiWidth.load(), 780);
    EXPECT_FALSE (processor.uiWidthSet.load());
}

TEST (HostState, SavingAfterRestoreWritesExactlyOneSlotNodeLast)
{
    VelmoraAudioProcessor processor;
    // The AB node comes first in the restored text; the save must still write one AB node, and put
    // it last.
    restoreXml (processor, state ("velmoraStateVersion=\"2\" uiWidth=\"900\"",
                                  abNode ("1", "", "") + param ("mass", "0.3") + param ("detectMode", "1")));
    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);

    int abNodes = 0;
    for (auto* child : xml->getChildIterator())
        abNodes += child->hasTagName ("VELMORA_AB") ? 1 : 0;
    EXPECT_EQ (abNodes, 1);
    EXPECT_TRUE (xml->getChildElement (xml->getNumChildElements() - 1)->hasTagName ("VELMORA_AB"));
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getIntAttribute ("active"), 1);
    EXPECT_EQ (xml->getIntAttribute ("uiWidth"), 900);
}

TEST (HostState, NumbersBeyondFloatRangeOrNotFiniteAreClamped)
{
    VelmoraAudioProcessor processor;
    // Overflowing and infinite numbers clamp to the end of the range they exceed; NaN gives 0 for
    // the live pull and 60 for slot B's horizon, while an infinite horizon gives 20000.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"",
                                  param ("detectMode", "1") + param ("mass", "1e300") + param ("orbit", "-1e300")
                                      + param ("horizon", "inf") + param ("pull", "nan") + param ("alignMode", "1e40")
                                      + abNode ("0", "", "mass=\"1e300\" orbit=\"-1e300\" horizon=\"nan\" mix=\"-inf\"")));

    EXPECT_EQ (plainValue (processor, "mass"), 1.0f);
    EXPECT_EQ (plainValue (processor, "orbit"), 40.0f);
    EXPECT_EQ (plainValue (processor, "horizon"), 20000.0f);
    EXPECT_EQ (plainValue (processor, "pull"), 0.0f);
    EXPECT_EQ (plainValue (processor, "alignMode"), 3.0f);

    const auto& b = processor.presetManager.abCompare.slots[1];
    EXPECT_EQ (b.mass, 1.0f);
    EXPECT_EQ (b.orbit, 40.0f);
    EXPECT_EQ (b.horizon, 60.0f);
    EXPECT_EQ (b.mix, 0.0f);
}
TEST (HostState, ExponentsOfManyDigitsReadAsTheirLimits)
{
    VelmoraAudioProcessor processor;
    // These exponents have far more digits than a 32-bit int holds, yet they still read as
    // overflow and underflow.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"",
                                  param ("detectMode", "1") + param ("mass", "0.551e30011920929")
                                      + param ("pull", "0.5e-30011920929") + param ("orbit", " +3e2ms")
                                      + abNode ("0", "", "mass=\"-7e99999999999\" mix=\"1e-99999999999\"")));

    EXPECT_EQ (plainValue (processor, "mass"), 1.0f);  // overflows to the range end
    EXPECT_EQ (plainValue (processor, "pull"), 0.0f);  // underflows to zero
    EXPECT_EQ (plainValue (processor, "orbit"), 300.0f); // white space, sign and a trailing unit as before

    // The inactive slot keeps what the state said, read the same way.
    const auto& b = processor.presetManager.abCompare.slots[1];
    // Slot B's -7e99999999999 overflows negative and clamps to 0, and the tiny mix underflows to
    // 0.
    EXPECT_EQ (b.mass, 0.0f);
    EXPECT_EQ (b.mix, 0.0f);
}

TEST (HostState, SeveralSlotNodesAreSavedAsOneSoTheActiveSlotSurvives)
{
    VelmoraAudioProcessor processor;
    // With two AB nodes, the first node's active value of 0 is the one used.
    restoreXml (processor, state ("velmoraStateVersion=\"2\"",
                                  param ("detectMode", "1") + abNode ("0", "mass=\"0.2\"", "mass=\"0.3\"")
                                      + abNode ("1", "mass=\"0.4\"", "mass=\"0.5\"")));
    ASSERT_EQ (processor.presetManager.abCompare.activeSlot, 0);

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    int abNodes = 0;
    for (auto* child : xml->getChildIterator())
        abNodes += child->hasTagName ("VELMORA_AB") ? 1 : 0;
    EXPECT_EQ (abNodes, 1);

    VelmoraAudioProcessor reloaded;
    // Reloading that save must give the same active slot and the same slot B.
    const auto block = saveState (processor);
    reloaded.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    EXPECT_EQ (reloaded.presetManager.abCompare.activeSlot, 0);
    EXPECT_TRUE (snapshotsEqual (reloaded.presetManager.abCompare.slots[1], processor.presetManager.abCompare.slots[1]));
}
TEST (HostState, WholeNumbersBeyondIntRangeSaturate)
{
    VelmoraAudioProcessor processor;
    // Version saturates high, so the state is not migrated and orbit 600 is kept. Width
    // -2147483648 clamps to 468, and the same active value is not 1, so A is active. The slot's
    // alignMode clamps to 0, and a huge polarity reads as true.
    restoreXml (processor, state ("velmoraStateVersion=\"99999999999\" uiWidth=\"-2147483648\"",
                                  param ("detectMode", "1") + param ("orbit", "600")
                                      + abNode ("-2147483648", "", "alignMode=\"-2147483648\" polarity=\"99999999999\"")));

    EXPECT_EQ (plainValue (processor, "orbit"), 600.0f); // a version beyond 2 only clamps
    EXPECT_EQ (processor.uiWidth.load(), 468);
    EXPECT_EQ (processor.presetManager.abCompare.activeSlot, 0);
    const auto& b = processor.presetManager.abCompare.slots[1];
    EXPECT_EQ (b.alignMode, 0);
    EXPECT_TRUE (b.polarity);
}
} // namespace

// Only PARAM children are parameter entries. The parameter tree itself would
// take a parameter's value from any child whose "id" names it, and a save
// drops or rewrites such a child, so a damaged state would sound different
// on its second reload.
TEST (HostState, OnlyParameterEntriesSetParametersAndTheResultSurvivesItsOwnSave)
{
    // One case: the children added after detectMode, the parameter watched, its value before the
    // restore and the value expected after.
    struct Case
    {
        const char* what;
        juce::String children;
        const char* id;
        float before, expected;
    };
    // A PARAM entry wins over foreign nodes before or after it, and of several PARAM entries the
    // last (0.3) is applied.
    const Case cases[] {
        { "the A/B node claims a parameter that has no entry",
          "<VELMORA_AB active=\"0\" id=\"mass\" value=\"0.8\"><A/><B/></VELMORA_AB>", "mass", 0.4f, 0.4f },
        { "a foreign node after the entry", param ("mass", "0.3") + "<EXTRA id=\"mass\" value=\"0.8\"/>", "mass", 0.4f, 0.3f },
        { "a foreign node before the entry", "<EXTRA id=\"mass\" value=\"0.8\"/>" + param ("mass", "0.3"), "mass", 0.4f, 0.3f },
        { "several foreign nodes and entries",
          "<X id=\"mass\" value=\"0.1\"/>" + param ("mass", "0.2") + "<Y id=\"mass\" value=\"0.9\"/>" + param ("mass", "0.3")
              + "<Z id=\"mass\" value=\"0.8\"/>",
          "mass", 0.4f, 0.3f },
        { "a foreign node is no entry for a parameter the state lacks", "<EXTRA id=\"alignMode\" value=\"2\"/>", "alignMode",
          3.0f, 0.0f }, // Off, as for any state written before Phase Align
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelmoraAudioProcessor processor;
        // Setting the parameter first tells a value kept from before the restore apart from one
        // the state sets.
        setPlainValue (processor, c.id, c.before);
        restoreXml (processor, state ("velmoraStateVersion=\"2\"", param ("detectMode", "1") + c.children));
        EXPECT_FLOAT_EQ (plainValue (processor, c.id), c.expected);

        // Round trip into a fresh processor; every parameter in the table must match the first
        // restore.
        const auto block = saveState (processor);
        VelmoraAudioProcessor reloaded;
        reloaded.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        for (const auto& p : velmora::parameterTable)
            EXPECT_EQ (plainValue (reloaded, p.id), plainValue (processor, p.id)) << p.id;
    }
}
