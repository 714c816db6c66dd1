// The state a host keeps in its project: round trip, older formats and
// damaged data. The plug-in's own saved XML is the ground truth read here.
#include "PluginUnderTest.h"

#include "host/ComponentState.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora::hosttest
{
namespace
{
    using Values = std::map<juce::String, double>;

    // Only the length of this list is used here: it is the expected number of PARAM children and
    // of attributes in each A/B slot node, 28 in all.
    const char* const parameterIds[] { "mass", "pull", "orbit", "horizon", "mix", "scEnable", "elasticity", "polarity",
                                       "gravityWidth", "horizonMode", "horizonSlope", "detectMode", "freqSource",
                                       "triggerFreq", "triggerWidth", "followThresh", "followRange", "followRise",
                                       "followRelease", "horizonSource", "trackThresh", "trackSpeed", "trackHold",
                                       "scFallback", "alignMode", "alignPhase", "alignGuard", "alignAttack" };

    // Reads whatever the plug-in would hand the host right now and parses it back to XML; callers
    // check the result against null before using it.
    std::unique_ptr<juce::XmlElement> savedXml (juce::AudioPluginInstance& plugin)
    {
        return host::decodeStateXml (host::getComponentState (plugin));
    }

    // The PARAM children of a saved state: parameter ID -> plain value.
    Values parameterValues (const juce::XmlElement& state)
    {
        Values values;

        // With a repeated id the later PARAM child wins in the map, and a child without a value
        // attribute reads as 0.0.
        for (auto* child : state.getChildWithTagNameIterator ("PARAM"))
            values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");

        return values;
    }

    Values savedParameterValues (juce::AudioPluginInstance& plugin)
    {
        auto xml = savedXml (plugin);
        // An undecodable state gives an empty map, so a later expectValues reports each missing id
        // instead of dereferencing null.
        return xml != nullptr ? parameterValues (*xml) : Values {};
    }

    // Attribute values of one A/B slot node.
    Values slotValues (const juce::XmlElement& state, const char* slot)
    {
        Values values;

        // A missing VELMORA_AB node or slot node leaves the map empty. Every attribute of the slot
        // node is counted, so the size checks against parameterIds only hold if the slot stores
        // one attribute per parameter and nothing else.
        if (auto* ab = state.getChildByName ("VELMORA_AB"))
            if (auto* node = ab->getChildByName (slot))
                for (int i = 0; i < node->getNumAttributes(); ++i)
                    values[node->getAttributeName (i)] = node->getAttributeValue (i) == "1"   ? 1.0
                                                        : node->getAttributeValue (i) == "0" ? 0.0
                                                                                             : node->getAttributeValue (i).getDoubleValue();

        return values;
    }

    // A few non-default plain values across kinds.
    const Values customValues { { "mass", 0.8 }, { "pull", 0.25 }, { "orbit", 600.0 }, { "horizon", 250.0 },
                                { "scEnable", 1.0 }, { "polarity", 1.0 }, { "horizonMode", 2.0 }, { "detectMode", 0.0 },
                                { "triggerFreq", 300.0 }, { "alignMode", 3.0 }, { "alignPhase", -45.0 },
                                { "alignGuard", 0.0 }, { "alignAttack", 2.0 } };

    // Values are set in the map's key order, which is alphabetical by ID, not host order.
    void applyValues (juce::AudioPluginInstance& plugin, const Values& values)
    {
        for (const auto& [id, value] : values)
            setPlain (plugin, id.toRawUTF8(), value);
    }

    // Only the IDs in expected are checked; extra IDs in actual are ignored. The ASSERT leaves
    // this helper at the first missing ID, skipping the rest. The tolerance is relative with a
    // floor: 600 ms may be off by 0.06, while 0.25 may be off by only 1e-4.
    void expectValues (const Values& actual, const Values& expected, const char* what)
    {
        for (const auto& [id, value] : expected)
        {
            ASSERT_TRUE (actual.count (id) == 1) << what << ": no " << id;
            EXPECT_NEAR (actual.at (id), value, 1.0e-4 * std::max (1.0, std::abs (value))) << what << ": " << id;
        }
    }

    // A state as older versions wrote it: the root and PARAM children only.
    juce::XmlElement legacyState (const Values& values, const char* presetName = nullptr)
    {
        // No velmoraStateVersion, no uiWidth and no VELMORA_AB node are written, which is what
        // makes the restore treat it as an older state.
        juce::XmlElement root ("VELMORA_STATE");

        if (presetName != nullptr)
            root.setAttribute ("velmoraPreset", presetName);

        for (const auto& [id, value] : values)
        {
            auto* param = root.createNewChildElement ("PARAM");
            param->setAttribute ("id", id);
            param->setAttribute ("value", value);
        }

        return root;
    }

    // If loading fails, null is returned without applying anything; callers assert on it.
    std::unique_ptr<juce::AudioPluginInstance> instanceWith (const Values& values)
    {
        auto plugin = loadFreshInstance();

        if (plugin != nullptr)
            applyValues (*plugin, values);

        return plugin;
    }
} // namespace

// Blob layout checked here: four fixed header bytes, a 32-bit little-endian text length at offset
// 4, the XML text from offset 8, then a zero byte. A length of 100 puts that zero at byte 108, so
// the blob needs at least 109 bytes.
TEST (HostState, SavedBlobIsTheVersionedXmlDocument)
{
    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);
    const auto blob = host::getComponentState (*plugin);
    // More than 9 bytes guarantees the 8 header bytes can be read before the length is trusted.
    ASSERT_GT (blob.getSize(), 9u);

    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    // Asserting first keeps the index 8 + textLength inside the blob on the next line.
    ASSERT_LT (8 + textLength, blob.getSize());
    EXPECT_EQ (bytes[8 + textLength], 0) << "the text ends with a zero byte";

    auto xml = host::decodeStateXml (blob);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VELMORA_STATE");
    // A fresh instance writes version 2, the default preset name and a width of 780.
    EXPECT_EQ (xml->getIntAttribute ("velmoraStateVersion"), 2);
    EXPECT_EQ (xml->getStringAttribute ("velmoraPreset"), "Factory Default");
    EXPECT_EQ (xml->getIntAttribute ("uiWidth"), 780);
    EXPECT_EQ (parameterValues (*xml).size(), std::size (parameterIds));
    ASSERT_NE (xml->getChildByName ("VELMORA_AB"), nullptr);
    // VELMORA_AB must come after every PARAM child, as the last child element.
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getTagName(), "VELMORA_AB");
    EXPECT_EQ (slotValues (*xml, "A").size(), std::size (parameterIds));
    EXPECT_EQ (slotValues (*xml, "B").size(), std::size (parameterIds));
}

// The original has customValues applied; the restored one starts at defaults, so any parameter the
// restore skips would show up as a default.
TEST (HostState, RestoresIntoAFreshInstanceAndResavesIdentically)
{
    auto original = instanceWith (customValues);
    ASSERT_NE (original, nullptr);
    const auto saved = host::getComponentState (*original);

    auto restored = loadFreshInstance();
    ASSERT_NE (restored, nullptr);
    host::setComponentState (*restored, saved);

    const auto resaved = host::getComponentState (*restored);
    auto xml = host::decodeStateXml (resaved);
    ASSERT_NE (xml, nullptr);
    // Comparing against all 28 of the original's saved values also catches parameters outside
    // customValues that fail to come back.
    expectValues (parameterValues (*xml), savedParameterValues (*original), "restored parameters");
    expectValues (parameterValues (*xml), customValues, "restored parameters");

    // The active slot (A) now holds the restored parameters.
    expectValues (slotValues (*xml, "A"), customValues, "slot A");

    // The host sees the restored values too.
    EXPECT_EQ (textOf (*restored, "detectMode"), "Hit");
    EXPECT_EQ (textOf (*restored, "orbit"), "600 ms");

    // A state restored and saved again is stable to the byte.
    auto third = loadFreshInstance();
    ASSERT_NE (third, nullptr);
    host::setComponentState (*third, resaved);
    // The fixed point is checked on the second pass: the first restore may normalise the data, but
    // restoring its output again must give the same bytes.
    EXPECT_EQ (host::getComponentState (*third), resaved);
}

TEST (HostState, RestoresPresetNameABSlotsAndWidth)
{
    struct Case
    {
        const char* name;
        int active;
        int width;
        int expectedActive;
        int expectedWidth;
    };

    // Width stays within 468 to 1560: 100 is raised to 468, 2000 is lowered to 1560, and 1000 is
    // kept. An active index of 5 is neither 0 nor 1 and is read as A.
    const Case cases[] {
        { "B active, width kept", 1, 1000, 1, 1000 },
        { "unknown slot index means A, width clamped up", 5, 100, 0, 468 },
        { "width clamped down", 0, 2000, 0, 1560 },
    };

    const auto presetName = juce::String::fromUTF8 ("B\xc3\xa4sse & <Kicks>");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto source = instanceWith (customValues);
        ASSERT_NE (source, nullptr);
        auto xml = savedXml (*source);
        ASSERT_NE (xml, nullptr);

        xml->setAttribute ("velmoraPreset", presetName);
        xml->setAttribute ("uiWidth", c.width);
        auto* ab = xml->getChildByName ("VELMORA_AB");
        ASSERT_NE (ab, nullptr);
        ab->setAttribute ("active", c.active);
        // Different masses mark each slot, so the test can tell which slot was overwritten from
        // the PARAMs and which kept its stored attributes.
        ab->getChildByName ("A")->setAttribute ("mass", 0.125);
        ab->getChildByName ("B")->setAttribute ("mass", 0.375);

        auto restored = loadFreshInstance();
        ASSERT_NE (restored, nullptr);
        // The edited XML is wrapped back into the binary blob format before the restore.
        host::setComponentState (*restored, host::encodeStateXml (*xml));

        auto resaved = savedXml (*restored);
        ASSERT_NE (resaved, nullptr);
        EXPECT_EQ (resaved->getStringAttribute ("velmoraPreset"), presetName);
        EXPECT_EQ (resaved->getIntAttribute ("uiWidth"), c.expectedWidth);
        EXPECT_EQ (resaved->getChildByName ("VELMORA_AB")->getIntAttribute ("active"), c.expectedActive);

        // The active slot takes the restored parameters, the other one keeps what was stored.
        const auto activeSlot = c.expectedActive == 1 ? "B" : "A";
        const auto otherSlot = c.expectedActive == 1 ? "A" : "B";
        expectValues (slotValues (*resaved, activeSlot), customValues, "active slot");
        // With B active, A keeps its marker 0.125 while B takes customValues (mass 0.8); with A
        // active, B keeps 0.375.
        expectValues (slotValues (*resaved, otherSlot), { { "mass", c.expectedActive == 1 ? 0.125 : 0.375 } }, "other slot");
    }
}

// The three states below have no velmoraStateVersion. Whether detectMode and elasticity are
// present decides how each state is treated.
TEST (HostState, MigratesStatesWithoutAVersion)
{
    const Values olderValues { { "mass", 0.7 }, { "pull", 0.9 }, { "orbit", 500.0 }, { "horizon", 3000.0 }, { "mix", 0.6 },
                               { "scEnable", 1.0 } };
    // Version 1 adds five parameters to the version 0 set.
    Values versionOneValues = olderValues;
    versionOneValues.insert ({ { "elasticity", 0.5 }, { "polarity", 1.0 }, { "gravityWidth", 0.4 },
                               { "horizonMode", 1.0 }, { "horizonSlope", 1.0 } });

    // What the instance held before the restore; none of it may survive.
    const Values before { { "elasticity", 0.8 }, { "gravityWidth", 0.9 }, { "polarity", 1.0 }, { "horizonMode", 2.0 },
                          { "horizonSlope", 1.0 }, { "detectMode", 1.0 }, { "freqSource", 1.0 }, { "horizonSource", 1.0 },
                          { "triggerFreq", 300.0 }, { "followRise", 0.0 }, { "scFallback", 1.0 }, { "alignMode", 2.0 },
                          { "alignPhase", 10.0 }, { "alignGuard", 0.0 }, { "alignAttack", 0.0 } };

    // Versions before 2 reset everything newer to its default, except that
    // the detector and both frequency sources become Hit, Manual and Manual.
    const Values newerAsMigrated { { "detectMode", 0.0 }, { "freqSource", 0.0 }, { "horizonSource", 0.0 },
                                   { "triggerFreq", 55.0 }, { "triggerWidth", 1.0 }, { "followThresh", -50.0 },
                                   { "followRange", 40.0 }, { "followRelease", 40.0 }, { "trackThresh", -60.0 },
                                   { "trackSpeed", 16.0 }, { "trackHold", 50.0 }, { "followRise", 1.0 },
                                   { "scFallback", 0.0 }, { "alignMode", 0.0 }, { "alignPhase", 90.0 },
                                   { "alignGuard", 1.0 }, { "alignAttack", 1.0 } };

    // Version 0 states get these values for the five version 1 parameters, even though the
    // instance held other values (elasticity 0.8, for example) before the restore.
    const Values versionOneDefaults { { "elasticity", 0.3 }, { "gravityWidth", 0.0 }, { "polarity", 0.0 },
                                      { "horizonMode", 0.0 }, { "horizonSlope", 0.0 } };

    {
        SCOPED_TRACE ("version 1: has elasticity, no detectMode");
        auto plugin = instanceWith (before);
        ASSERT_NE (plugin, nullptr);
        // The state is restored into an instance set to before, so each value that survives from
        // there counts as a failure.
        host::setComponentState (*plugin, host::encodeStateXml (legacyState (versionOneValues, "Init")));
        auto xml = savedXml (*plugin);
        ASSERT_NE (xml, nullptr);
        expectValues (parameterValues (*xml), versionOneValues, "kept");
        expectValues (parameterValues (*xml), newerAsMigrated, "migrated");
        // Slot A must hold the restored values. Slot B must hold the migrated newer parameters,
        // and its version 1 values are not checked.
        expectValues (slotValues (*xml, "A"), versionOneValues, "slot A");
        expectValues (slotValues (*xml, "B"), newerAsMigrated, "slot B");
        // A legacy Init is renamed with an " (old)" suffix, the version is raised to 2, and the
        // width falls back to 780 because the legacy root has none.
        EXPECT_EQ (xml->getStringAttribute ("velmoraPreset"), "Init (old)");
        EXPECT_EQ (xml->getIntAttribute ("velmoraStateVersion"), 2);
        EXPECT_EQ (xml->getIntAttribute ("uiWidth"), 780);
    }

    {
        SCOPED_TRACE ("version 0: neither elasticity nor detectMode");
        auto plugin = instanceWith (before);
        ASSERT_NE (plugin, nullptr);
        host::setComponentState (*plugin, host::encodeStateXml (legacyState (olderValues)));
        auto xml = savedXml (*plugin);
        ASSERT_NE (xml, nullptr);
        expectValues (parameterValues (*xml), olderValues, "kept");
        expectValues (parameterValues (*xml), versionOneDefaults, "version 1 defaults");
        expectValues (parameterValues (*xml), newerAsMigrated, "migrated");
        // Without a velmoraPreset attribute the restored name is Factory Default.
        EXPECT_EQ (xml->getStringAttribute ("velmoraPreset"), "Factory Default");
    }

    {
        SCOPED_TRACE ("no version but detectMode present: not migrated, yet Init is renamed");
        Values current = versionOneValues;
        current.insert ({ { "detectMode", 1.0 }, { "freqSource", 1.0 }, { "triggerFreq", 120.0 } });
        auto plugin = instanceWith (before);
        ASSERT_NE (plugin, nullptr);
        host::setComponentState (*plugin, host::encodeStateXml (legacyState (current, "Init")));
        auto xml = savedXml (*plugin);
        ASSERT_NE (xml, nullptr);
        expectValues (parameterValues (*xml), current, "kept");
        // Because detectMode is present, horizonSource and scFallback keep the 1.0 set in before
        // instead of being reset.
        expectValues (parameterValues (*xml), { { "horizonSource", 1.0 }, { "scFallback", 1.0 } }, "untouched");
        // No alignMode or alignAttack entry: their legacy settings apply.
        expectValues (parameterValues (*xml), { { "alignMode", 0.0 }, { "alignPhase", 90.0 }, { "alignGuard", 1.0 },
                                                { "alignAttack", 1.0 } }, "align settings");
        // Here alignPhase and alignGuard are forced to 90 and On as well, even though the instance
        // held 10 and Off.
        EXPECT_EQ (xml->getStringAttribute ("velmoraPreset"), "Init (old)");
    }
}

TEST (HostState, VersionTwoStateWithoutAlignEntriesGetsTheirLegacySettings)
{
    auto source = instanceWith (customValues);
    ASSERT_NE (source, nullptr);
    auto xml = savedXml (*source);
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("velmoraPreset", "Init");

    // Only the first child with a matching id is removed; deleting it leaves the version 2 root
    // and all other PARAMs in place.
    for (auto* id : { "alignMode", "alignAttack" })
        if (auto* param = xml->getChildByAttribute ("id", id))
            xml->removeChildElement (param, true);

    auto plugin = instanceWith ({ { "alignMode", 2.0 }, { "alignPhase", -120.0 }, { "alignGuard", 0.0 }, { "alignAttack", 0.0 } });
    ASSERT_NE (plugin, nullptr);
    host::setComponentState (*plugin, host::encodeStateXml (*xml));

    auto resaved = savedXml (*plugin);
    ASSERT_NE (resaved, nullptr);
    // The state still carries alignPhase -45 and alignGuard Off from customValues, yet all four
    // align settings come back as the legacy ones because alignMode and alignAttack are missing.
    expectValues (parameterValues (*resaved), { { "alignMode", 0.0 }, { "alignPhase", 90.0 }, { "alignGuard", 1.0 },
                                                { "alignAttack", 1.0 } }, "align settings");
    expectValues (parameterValues (*resaved), { { "mass", 0.8 }, { "orbit", 600.0 }, { "detectMode", 0.0 } }, "from the state");
    EXPECT_EQ (resaved->getStringAttribute ("velmoraPreset"), "Init") << "a version 2 Init keeps its name";
}

TEST (HostState, AcceptsTheRootTagInAnyLetterCase)
{
    auto source = instanceWith (customValues);
    ASSERT_NE (source, nullptr);
    auto xml = savedXml (*source);
    ASSERT_NE (xml, nullptr);
    // Only the root tag is lowered to lower case; the attributes, the PARAMs and the A/B node stay
    // as saved.
    xml->setTagName ("velmora_state");

    auto plugin = loadFreshInstance();
    ASSERT_NE (plugin, nullptr);
    host::setComponentState (*plugin, host::encodeStateXml (*xml));
    expectValues (savedParameterValues (*plugin), customValues, "restored");
}

TEST (HostState, DamagedBlobsChangeNothing)
{
    auto plugin = instanceWith (customValues);
    ASSERT_NE (plugin, nullptr);
    const auto before = host::getComponentState (*plugin);
    // More than 64 bytes ensures that the 20-byte and half-length truncations cut into the XML
    // text, and that the length field at offset 4 exists.
    ASSERT_GT (before.getSize(), 64u);

    // Builds a blob from the listed values, one byte per value.
    auto bytes = [] (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;
        for (auto v : values)
            block.append (&v, 1);
        return block;
    };

    juce::MemoryBlock garbage (4096);
    // A fixed seed makes the 4096 garbage bytes the same on every run.
    juce::Random random (99);
    random.fillBitsRandomly (garbage.getData(), garbage.getSize());

    const auto* raw = static_cast<const char*> (before.getData());
    // Copies the good blob and overwrites only its length field at offset 4 in little-endian
    // order; -5 becomes 0xFFFFFFFB as an unsigned 32-bit value.
    auto withLength = [&] (int length)
    {
        juce::MemoryBlock block (before);
        const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
        std::memcpy (block.begin() + 4, &le, 4);
        return block;
    };

    // Well-formed XML, but with a root tag other than VELMORA_STATE in any letter case.
    juce::XmlElement otherRoot ("OTHER_STATE");
    otherRoot.setAttribute ("velmoraPreset", "intruder");

    const std::pair<const char*, juce::MemoryBlock> damaged[] {
        { "random bytes", garbage },
        { "header only", bytes ({ 0x56, 0x43, 0x32, 0x21, 0x10, 0, 0, 0 }) },
        { "wrong magic", [&] { juce::MemoryBlock b (before); b[0] = 0x57; return b; }() },
        { "length 0", withLength (0) },
        { "negative length", withLength (-5) },
        { "truncated in the middle", juce::MemoryBlock (raw, before.getSize() / 2) },
        { "truncated after the header", juce::MemoryBlock (raw, 20) },
        { "another plug-in's root", host::encodeStateXml (otherRoot) },
    };

    // The same instance takes every damaged blob in turn, so one that was partly applied would
    // also make later comparisons fail.
    for (const auto& [name, blob] : damaged)
    {
        host::setComponentState (*plugin, blob);
        EXPECT_EQ (host::getComponentState (*plugin), before) << name;
    }

    // The shown text is checked too, so the host-visible value is confirmed unchanged and not only
    // the saved bytes.
    EXPECT_EQ (textOf (*plugin, "orbit"), "600 ms");
}
} // namespace velmora::hosttest
