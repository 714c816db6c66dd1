/*
 * Tests the preset text format in both directions. The writer is held byte for byte to stored
 * files in the test data folder. The reader (parsePresetXml, findAttribute, parseNumber) gets
 * hand-made texts covering structure, size limits, migration, numbers, attributes and entities.
 * parsed() fails the test when a text is refused but still returns a Preset, so checks go on, and
 * presetWith wraps chosen attributes in a minimal version-2 root tag so one attribute can vary at
 * a time.
 */
#include "PresetTestSupport.h"
#include "PresetXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
using velmora::Preset;
using velmora::parsePresetXml;

/** The preset behind data/golden.vpreset, a file written by hand from the format description. */
Preset goldenPreset()
{
    // The name and category contain characters that must be escaped, plus white space; orbit and
    // alignMode lie outside their ranges, so the stored file shows them clamped.
    Preset preset;
    preset.name = "Kick>Bass \"Q\" & 'R' <";
    preset.category = " \tBass\nLine ";
    preset.params.mass = 0.55f;
    preset.params.pull = 0.001f;
    preset.params.orbit = 5000.0f; // written clamped to the range end
    preset.params.scEnable = true;
    preset.params.elasticity = 0.12f;
    preset.params.gravityWidth = 0.0001f;
    preset.params.horizonMode = 2;
    preset.params.alignMode = 7; // written clamped to the last choice
    preset.params.alignPhase = -180.0f;
    return preset;
}

std::string readFile (const char* path)
{
    // Binary mode keeps CR and LF bytes as stored. A missing file gives an empty string, which
    // callers assert against.
    std::ifstream in (path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

/** A preset text with the given attributes in the root tag. */
std::string presetWith (const std::string& attributes)
{
    // version="2" marks the text as the current format, so values are not migrated.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VelmoraPreset version=\"2\" " + attributes + " />\n";
}

Preset parsed (const std::string& text)
{
    Preset preset;
    // EXPECT rather than ASSERT, so a refused text still yields a default Preset and the test can
    // continue.
    EXPECT_TRUE (parsePresetXml (text, preset)) << text;
    return preset;
}

TEST (PresetWriter, WritesTheFileLayoutByteForByte)
{
    const auto golden = readFile (VELMORA_PRESET_TEST_DATA "/golden.vpreset");
    ASSERT_FALSE (golden.empty());
    EXPECT_EQ (velmora::presetToXml (goldenPreset()), golden);
}

TEST (PresetWriter, AFileFromAnEarlierBuildReadsBackAndRewritesByteForByte)
{
    // Every value away from its default and off its parameter's grid, the
    // name and category with escaped and multi-byte characters.
    const auto stored = readFile (VELMORA_PRESET_TEST_DATA "/every-field.vpreset");
    ASSERT_FALSE (stored.empty());

    const auto preset = parsed (stored);
    EXPECT_EQ (preset.name, "R\xc3\xa9sum\xc3\xa9 <Kick> & \"Bass\" 'x'");
    EXPECT_EQ (preset.category, "Bass & Sub");
    EXPECT_EQ (preset.version, 2);
    // Reading and writing again must reproduce the stored bytes, so off-grid values and escaped
    // characters survive both directions.
    EXPECT_EQ (velmora::presetToXml (preset), stored);
}

/** A user locale with a decimal comma and digit grouping. */
struct CommaDecimals : std::numpunct<char>
{
    // Comma as decimal point and dot as thousands separator, in groups of three.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST (PresetWriter, UsesThePointWhateverTheUserLocale)
{
    // The global locale is swapped only for the two calls. It is restored before any ASSERT could
    // return early, so it cannot leak into later tests.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimals));

    const auto written = velmora::presetToXml (goldenPreset());
    Preset back;
    // Under the comma locale "1,100" would mean 1100; the classic reading stops at the comma.
    const bool read = parsePresetXml (presetWith ("mass=\"0.25\" trackHold=\"1.5e2\" orbit=\"1,100\""), back);

    std::locale::global (previous);

    EXPECT_EQ (written, readFile (VELMORA_PRESET_TEST_DATA "/golden.vpreset"));
    ASSERT_TRUE (read);
    EXPECT_EQ (back.params.mass, 0.25f);
    EXPECT_EQ (back.params.trackHold, 150.0f);
    // The 1 is then raised to orbit's lower limit of 40.
    EXPECT_EQ (back.params.orbit, 40.0f); // "1,100" is 1 in the classic locale, then clamped
}

TEST (PresetWriter, RoundTripsEveryValueBitForBit)
{
    Preset original;
    original.name = "Round & Trip";
    original.category = "Bass";
    // Values sit one step off round numbers, so the writer must print enough digits for each float
    // to read back exactly.
    original.params.mass = std::nextafter (0.3f, 1.0f);
    original.params.horizon = 1234.5677f;
    original.params.triggerWidth = 0.50000006f;
    original.params.followThresh = -69.99999f;
    original.params.trackSpeed = std::nextafter (40.0f, 0.0f);
    original.params.alignPhase = -0.0001f;
    original.params.polarity = true;
    original.params.followRise = false;
    original.params.alignAttack = 2;

    const auto back = parsed (velmora::presetToXml (original));
    // The writer clamps, so the read-back values are compared with the sanitised original rather
    // than the raw one.
    const auto expected = velmora::sanitiseSnapshot (original.params);

    EXPECT_EQ (back.name, "Round & Trip");
    EXPECT_EQ (back.category, "Bass");
    EXPECT_EQ (back.version, 2);
    for (const auto* p : velmora::valueList)
        EXPECT_TRUE (velmora::visitField (*p, velmora::test::SameBits {}, back.params, expected)) << p->id;
}

TEST (PresetWriter, NeverWritesNanOrOutOfRangeValues)
{
    Preset preset;
    // NaN is written as 0. Infinities are written as their parameter's range ends, 20000 and -70.
    // A negative choice is written as 0.
    preset.params.mass = std::numeric_limits<float>::quiet_NaN();
    preset.params.horizon = std::numeric_limits<float>::infinity();
    preset.params.followThresh = -std::numeric_limits<float>::infinity();
    preset.params.horizonSlope = -4;

    const auto text = velmora::presetToXml (preset);
    EXPECT_NE (text.find ("mass=\"0\""), std::string::npos);
    EXPECT_NE (text.find ("horizon=\"20000\""), std::string::npos);
    EXPECT_NE (text.find ("followThresh=\"-70\""), std::string::npos);
    EXPECT_NE (text.find ("horizonSlope=\"0\""), std::string::npos);
}

struct StructureCase
{
    const char* what;
    std::string text;
    bool accepted;
};

void PrintTo (const StructureCase& c, std::ostream* os) { *os << c.what; }

class PresetReaderStructure : public testing::TestWithParam<StructureCase> {};

TEST_P (PresetReaderStructure, AcceptsOrRejectsTheText)
{
    Preset preset;
    // Marker values show whether a refused parse wrote anything into the preset.
    preset.name = "untouched";
    preset.version = 77;

    EXPECT_EQ (parsePresetXml (GetParam().text, preset), GetParam().accepted) << GetParam().what;

    if (! GetParam().accepted)
    {
        EXPECT_EQ (preset.name, "untouched");
        EXPECT_EQ (preset.version, 77);
    }
}

const std::string rootName = "<VelmoraPreset";

// The limits are "<VelmoraPreset>" at 15 bytes accepted, 13 bytes refused, 16384 bytes accepted
// and 16385 refused. A root name followed by a letter is refused even when a valid tag follows,
// and letter case must match. Test names use the index, because the descriptions are not valid
// identifiers.
INSTANTIATE_TEST_SUITE_P (Cases, PresetReaderStructure, testing::Values (
    StructureCase { "root name and '>' only (15 bytes)", rootName + ">", true },
    StructureCase { "13 bytes", rootName.substr (0, 13), false },
    StructureCase { "ends right after the root name", rootName, false },
    StructureCase { "root name followed by a letter", rootName + "s version=\"2\"/>" + presetWith (""), false },
    StructureCase { "wrong letter case", "<velmorapreset version=\"2\" />", false },
    StructureCase { "other root element", "<?xml version=\"1.0\"?>\n<SomethingElse version=\"2\" />", false },
    StructureCase { "no closing '>'", rootName + " version=\"2\" name=\"x\"", false },
    StructureCase { "16385 bytes", presetWith ("") + std::string (16385 - presetWith ("").size(), ' '), false },
    StructureCase { "16384 bytes", presetWith ("") + std::string (16384 - presetWith ("").size(), ' '), true },
    StructureCase { "byte-order mark and comment before the root", "\xef\xbb\xbf<!-- hi -->\n\n" + rootName + "\tversion=\"2\"/>", true },
    StructureCase { "CR LF line ends", "<?xml version=\"1.0\"?>\r\n" + rootName + "\r\n    version=\"2\"\r\n    mass=\"0.1\" />\r\n", true },
    StructureCase { "root name then slash", rootName + "/>", true }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (PresetReader, EmptyTagGivesMigratedDefaults)
{
    // A bare tag has no version, so it reads as version 0 with name "Untitled" and category
    // "User".
    const auto preset = parsed (rootName + ">");
    EXPECT_EQ (preset.name, "Untitled");
    EXPECT_EQ (preset.category, "User");
    EXPECT_EQ (preset.version, 0);
    // Version 0 files had no detector modes: they meant Hit with manual frequencies.
    EXPECT_EQ (preset.params.detectMode, 0);
    EXPECT_EQ (preset.params.freqSource, 0);
    EXPECT_EQ (preset.params.horizonSource, 0);
    EXPECT_EQ (preset.params.mass, 0.55f);
}

TEST (PresetReader, VersionIsLimitedAndTruncated)
{
    // Versions are cut toward zero and limited to 0 to 1000: "2.9" gives 2, "-3" gives 0, "1e40"
    // gives 1000, and unreadable text gives 0.
    const std::pair<const char*, int> cases[] = { { "2.9", 2 }, { "-3", 0 }, { "5000", 1000 }, { "abc", 0 }, { "1", 1 }, { "1e40", 1000 } };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (parsed ("<VelmoraPreset version=\"" + std::string (text) + "\" />").version, expected) << text;
}

TEST (PresetReader, MissingVersionMigratesAsOldestFormat)
{
    // With no version, migration replaces detectMode, polarity, triggerFreq and elasticity
    // whatever the file says, while mass is kept.
    const auto preset = parsed ("<VelmoraPreset mass=\"0.7\" detectMode=\"1\" polarity=\"1\" triggerFreq=\"300\" elasticity=\"0.8\" />");
    EXPECT_EQ (preset.version, 0);
    EXPECT_EQ (preset.params.mass, 0.7f);
    EXPECT_EQ (preset.params.detectMode, 0);
    EXPECT_FALSE (preset.params.polarity);
    EXPECT_EQ (preset.params.triggerFreq, 55.0f);
    EXPECT_EQ (preset.params.elasticity, 0.3f);
}

TEST (PresetReader, TheDeclarationsVersionIsNotTheFormatVersion)
{
    // The version in the XML declaration is not read as the format version.
    EXPECT_EQ (parsed ("<?xml version=\"2\"?>\n<VelmoraPreset name=\"x\" />").version, 0);
}

TEST (PresetReader, ChoiceValuesRoundHalfAwayAndSwitchesNeedMoreThanAHalf)
{
    // Choices: limited to -1..1000, halves away from zero, then clamped to the choices.
    EXPECT_EQ (parsed (presetWith ("alignMode=\"1.5\"")).params.alignMode, 2);
    EXPECT_EQ (parsed (presetWith ("alignMode=\"2.5\"")).params.alignMode, 3);
    EXPECT_EQ (parsed (presetWith ("alignMode=\"0.4\"")).params.alignMode, 0);
    EXPECT_EQ (parsed (presetWith ("alignMode=\"-7\"")).params.alignMode, 0);
    // -7 is raised to the first choice and 99999 lowered to the last; 1e300 is first limited to
    // 1000 and then clamped to horizonMode's last choice, 2.
    EXPECT_EQ (parsed (presetWith ("alignMode=\"99999\"")).params.alignMode, 3);
    EXPECT_EQ (parsed (presetWith ("horizonMode=\"1e300\"")).params.horizonMode, 2);

    // A switch is on only when the value is above 0.5, so 0.5 reads as off and 0.51 as on.
    EXPECT_FALSE (parsed (presetWith ("polarity=\"0.5\"")).params.polarity);
    EXPECT_TRUE (parsed (presetWith ("polarity=\"0.51\"")).params.polarity);
    EXPECT_TRUE (parsed (presetWith ("polarity=\"7\"")).params.polarity);
    EXPECT_TRUE (parsed (presetWith ("followRise=\"zzz\"")).params.followRise); // unreadable: default stays
}

TEST (PresetReader, FloatValuesAreReadThenClamped)
{
    // Orbit falls back to its default of 280 for unreadable text, empty text and "1e999", which is
    // beyond double range. "1e300" reads as infinity, so it is clamped to the top, 1200. Leading
    // spaces are skipped and trailing text is ignored.
    const std::pair<const char*, float> cases[] = {
        { "700.75xyz", 700.75f }, { "abc", 280.0f }, { "", 280.0f }, { "1,5", 40.0f }, { "  500", 500.0f },
        { "1e30", 1200.0f }, { "1e300", 1200.0f }, { "-1e300", 40.0f }, { "1e999", 280.0f }, { "700.4", 700.4f },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (parsed (presetWith ("orbit=\"" + std::string (text) + "\"")).params.orbit, expected) << text;
}

TEST (PresetReader, ParseNumberSaturatesBeyondFloatRange)
{
    float value = 3.0f;
    // Values beyond float range but within double range become infinities. Unreadable text returns
    // false and leaves the value as it was.
    ASSERT_TRUE (velmora::parseNumber ("1e300", value));
    EXPECT_EQ (value, std::numeric_limits<float>::infinity());
    ASSERT_TRUE (velmora::parseNumber ("-4e38", value));
    EXPECT_EQ (value, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE (velmora::parseNumber ("3.4e38", value));
    EXPECT_EQ (value, 3.4e38f);

    value = 3.0f;
    EXPECT_FALSE (velmora::parseNumber ("x1", value));
    EXPECT_EQ (value, 3.0f);
}

TEST (PresetReader, FindsAttributesOnlyAsWholeKeys)
{
    struct Case { const char* tag; const char* expectedMass; };
    // A key counts only after white space and directly before =" with a closing quote. The first
    // match wins. Single quotes, spaces around '=' and other letter case do not match. Text inside
    // a quoted value is skipped, so the last case has no match.
    const Case cases[] = {
        { "<VelmoraPreset mass=\"0.1\"", "0.1" },
        { "<VelmoraPreset xmass=\"0.9\" mass=\"0.2\"", "0.2" },
        { "<VelmoraPreset\tmass=\"0.3\" mass=\"0.9\"", "0.3" },
        { "<VelmoraPreset\r\nmass=\"0.4\"", "0.4" },
        { "<VelmoraPreset pull=\"1\"mass=\"0.9\"", nullptr },
        { "<VelmoraPreset mass='0.9'", nullptr },
        { "<VelmoraPreset mass = \"0.9\"", nullptr },
        { "<VelmoraPreset Mass=\"0.9\"", nullptr },
        { "<VelmoraPreset mass=\"0.9", nullptr },
        { "<VelmoraPreset mass=\"", nullptr },
        { "<VelmoraPreset name=\"Big mass=\" mass=\"0.5\"", "0.5" },
        { "<VelmoraPreset name=\" mass=\"0.9\"", nullptr },
    };

    for (const auto& c : cases)
    {
        std::string value = "unchanged";
        EXPECT_EQ (velmora::findAttribute (c.tag, "mass", value), c.expectedMass != nullptr) << c.tag;
        EXPECT_EQ (value, c.expectedMass != nullptr ? c.expectedMass : "unchanged") << c.tag;
    }
}

TEST (PresetReader, NamesThatEndLikeAnAttributeKeepTheValuesAfterThem)
{
    // Written names that end like an attribute must not hide the real attributes after them.
    for (const char* name : { "Big mass=", "x category=", "Deep pull= orbit=", "a version=" })
    {
        Preset original;
        original.name = name;
        original.category = "Bass";
        original.params.mass = 0.8f;
        original.params.pull = 0.25f;
        original.params.orbit = 600.0f;

        const auto back = parsed (velmora::presetToXml (original));
        EXPECT_EQ (back.name, std::string (name));
        EXPECT_EQ (back.category, "Bass") << name;
        EXPECT_EQ (back.version, 2) << name;
        EXPECT_EQ (back.params.mass, 0.8f) << name;
        EXPECT_EQ (back.params.pull, 0.25f) << name;
        EXPECT_EQ (back.params.orbit, 600.0f) << name;
    }
}

TEST (PresetReader, DecodesOnlyThePredefinedEntities)
{
    // Only amp, lt, gt, quot and apos are decoded, in one pass: "&amp;amp;" gives "&amp;". Numeric
    // references, unknown names and references without ';' stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        { "&amp;amp;", "&amp;" }, { "&amp", "&amp" }, { "&#38;", "&#38;" }, { "a&lt;b&gt;c", "a<b>c" },
        { "&quot;&apos;", "\"'" }, { "&&amp;", "&&" }, { "&unknown;", "&unknown;" },
    };

    for (const auto& [escaped, expected] : cases)
        EXPECT_EQ (parsed (presetWith ("name=\"" + std::string (escaped) + "\"")).name, expected) << escaped;
}

TEST (PresetReader, NameAndCategoryAreCleaned)
{
    // A name of only spaces becomes "Untitled". The category loses its outer spaces and tabs, but
    // "&#9;" stays literal.
    const auto preset = parsed (presetWith ("name=\"   \" category=\" Bass&#9;\t  \""));
    EXPECT_EQ (preset.name, "Untitled");
    EXPECT_EQ (preset.category, "Bass&#9;");
}

TEST (PresetReader, RawGreaterThanEndsTheTag)
{
    // A raw '>' inside a value ends the tag. mass, before it, is read; the cut-off name falls back
    // to "Untitled" and pull keeps its default of 0.5.
    const auto preset = parsed (presetWith ("mass=\"0.1\" name=\"a>b\" pull=\"0.9\""));
    EXPECT_EQ (preset.params.mass, 0.1f);
    EXPECT_EQ (preset.name, "Untitled");
    EXPECT_EQ (preset.params.pull, 0.5f);
}

TEST (PresetReader, WhiteSpaceVariantsReadLikeTheWriterLayout)
{
    Preset original;
    original.name = "Layout";
    original.params.mass = 0.125f;
    original.params.horizonMode = 1;
    const auto written = velmora::presetToXml (original);

    std::string tabs;
    // Each newline becomes CR LF plus two tabs, so the tag spans lines indented in a different
    // style.
    for (const char c : written)
        tabs += (c == '\n') ? std::string ("\r\n\t\t") : std::string (1, c);

    const auto a = parsed (written);
    const auto b = parsed (tabs);
    EXPECT_EQ (b.name, a.name);
    EXPECT_EQ (b.params.mass, a.params.mass);
    EXPECT_EQ (b.params.horizonMode, a.params.horizonMode);
    EXPECT_EQ (b.version, 2);
}

} // namespace
