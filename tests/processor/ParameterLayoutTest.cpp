/*
 * Checks the processor's parameter layout against values written into the tests themselves: host
 * order, version hints, float ranges, skews and defaults, choice and switch items, and the default
 * display texts. Each test builds a fresh VelmoraAudioProcessor and looks parameters up by ID
 * through the local parameter helper. The fixture's plainValue gives the current plain value,
 * which the default checks compare against their expected numbers.
 */
#include "ProcessorFixture.h"

namespace
{
using velmora::test::plainValue;

// Host order is the plug-in's automation identity; written out here rather
// than taken from the code under test.
const std::vector<juce::String> expectedHostOrder {
    "mass", "pull", "orbit", "horizon", "mix", "scEnable", "elasticity",
    "polarity", "gravityWidth", "horizonMode", "horizonSlope", "detectMode",
    "freqSource", "triggerFreq", "triggerWidth", "followThresh", "followRange",
    "followRise", "followRelease", "horizonSource", "trackThresh", "trackSpeed",
    "trackHold", "scFallback", "alignMode", "alignPhase", "alignGuard",
    "alignAttack"
};

// Looks a parameter up by ID in the processor's parameter state and records a failure that names
// the ID when it isn't found.
juce::RangedAudioParameter& parameter (VelmoraAudioProcessor& p, const char* id)
{
    auto* result = p.parameters.getParameter (id);
    EXPECT_NE (result, nullptr) << id;
    return *result;
}

// The count is asserted first so that indexing expectedHostOrder by the host index stays in
// bounds.
TEST (ParameterLayout, ParametersAreInHostOrderWithVersionHintOne)
{
    VelmoraAudioProcessor processor;
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), static_cast<int> (expectedHostOrder.size()));

    for (int i = 0; i < all.size(); ++i)
    {
        // Each host parameter must be a ranged one; ASSERT stops the test here instead of going on
        // with a null pointer.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expectedHostOrder[static_cast<size_t> (i)]) << "index " << i;
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_TRUE (ranged->isAutomatable());
        // This compares pointers: entry i of paramValues must be the same raw value that the state
        // hands out for that ID, so paramValues is laid out in host order.
        EXPECT_EQ (processor.paramValues[static_cast<size_t> (i)], processor.parameters.getRawParameterValue (ranged->getParameterID()));
    }
}

// Expected name, normalisable range start, end and step, and plain default for one float
// parameter.
struct FloatCase
{
    const char* id;
    const char* name;
    float start, end, interval, defaultValue;
};

TEST (ParameterLayout, FloatParametersHaveTheirNamesRangesAndDefaults)
{
    const FloatCase cases[] {
        { "mass", "Mass", 0.0f, 1.0f, 0.001f, 0.55f },
        { "pull", "Pull", 0.0f, 1.0f, 0.001f, 0.5f },
        { "orbit", "Orbit", 40.0f, 1200.0f, 1.0f, 280.0f },
        { "horizon", "Event Horizon", 60.0f, 20000.0f, 1.0f, 1800.0f },
        { "mix", "Mix", 0.0f, 1.0f, 0.001f, 1.0f },
        { "elasticity", "Elasticity", 0.12f, 0.9f, 0.001f, 0.3f },
        { "gravityWidth", "Gravity Width", 0.0f, 1.0f, 0.001f, 0.0f },
        { "triggerFreq", "Trigger Freq", 20.0f, 20000.0f, 1.0f, 55.0f },
        { "triggerWidth", "Trigger Width", 0.5f, 4.0f, 0.01f, 1.0f },
        { "followThresh", "Follow Threshold", -70.0f, -10.0f, 0.5f, -50.0f },
        { "followRange", "Follow Range", 10.0f, 60.0f, 0.5f, 40.0f },
        { "followRelease", "Follow Release", 10.0f, 200.0f, 1.0f, 40.0f },
        { "trackThresh", "Track Threshold", -80.0f, -30.0f, 0.5f, -60.0f },
        { "trackSpeed", "Track Speed", 0.5f, 40.0f, 0.1f, 16.0f },
        { "trackHold", "Track Hold", 0.0f, 500.0f, 1.0f, 50.0f },
        { "alignPhase", "Align Phase", -180.0f, 180.0f, 1.0f, 90.0f },
    };

    VelmoraAudioProcessor processor;
    for (const auto& c : cases)
    {
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (&parameter (processor, c.id));
        ASSERT_NE (p, nullptr) << c.id;
        // The argument is the longest name the host may be given; 100 characters is enough for
        // every name here.
        EXPECT_EQ (p->getName (100), c.name);
        EXPECT_EQ (p->range.start, c.start) << c.id;
        EXPECT_EQ (p->range.end, c.end) << c.id;
        EXPECT_EQ (p->range.interval, c.interval) << c.id;
        // getDefaultValue is normalised to 0..1, so mapping it back through the range gives the
        // plain default. The call goes through the base class interface.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (p)->getDefaultValue()), c.defaultValue) << c.id;
        // A fresh instance must also hold its default as its current value.
        EXPECT_FLOAT_EQ (plainValue (processor, c.id), c.defaultValue) << c.id;
    }
}

TEST (ParameterLayout, SkewsPutTheDocumentedValuesAtMidTravel)
{
    VelmoraAudioProcessor processor;
    // A normalised 0.5 is the centre of travel, so these are the values each skewed range puts in
    // the middle.
    EXPECT_NEAR (parameter (processor, "horizon").getNormalisableRange().convertFrom0to1 (0.5f), 1500.0f, 0.01f);
    EXPECT_NEAR (parameter (processor, "triggerFreq").getNormalisableRange().convertFrom0to1 (0.5f), 800.0f, 0.01f);

    // Skew for a centre c: ln 0.5 / ln ((c - start) / (end - start)).
    EXPECT_NEAR (parameter (processor, "horizon").getNormalisableRange().skew, std::log (0.5) / std::log (1440.0 / 19940.0), 1e-5);
    // These skews are compared exactly, so each must be stored as that float. A skew of 1.0 for
    // mass means the range is linear.
    EXPECT_EQ (parameter (processor, "orbit").getNormalisableRange().skew, 0.45f);
    EXPECT_EQ (parameter (processor, "followRelease").getNormalisableRange().skew, 0.6f);
    EXPECT_EQ (parameter (processor, "trackSpeed").getNormalisableRange().skew, 0.5f);
    EXPECT_EQ (parameter (processor, "mass").getNormalisableRange().skew, 1.0f);
}

// Expected name, items and default for a choice, or for an on/off switch when choices is empty.
struct DiscreteCase
{
    const char* id;
    const char* name;
    juce::StringArray choices; // empty for a switch
    int defaultIndex;
};

TEST (ParameterLayout, ChoicesAndSwitchesHaveTheirNamesItemsAndDefaults)
{
    const DiscreteCase cases[] {
        { "scEnable", "External Sidechain", {}, 0 },
        { "polarity", "Polarity Outfall", {}, 0 },
        { "followRise", "Rise Only", {}, 1 },
        { "scFallback", "SC Fallback", {}, 0 },
        { "alignGuard", "Cancel Guard", {}, 1 },
        { "horizonMode", "Horizon Mode", { "Low", "High", "Band" }, 0 },
        { "horizonSlope", "Horizon Slope", { "12 dB", "24 dB" }, 0 },
        { "detectMode", "Detect Mode", { "Hit", "Follow" }, 1 },
        { "freqSource", "Freq Source", { "Manual", "Auto-Track" }, 1 },
        { "horizonSource", "Horizon Source", { "Manual", "Follow Freq" }, 1 },
        { "alignMode", "Phase Align", { "Off", "Quadrature", "Constructive", "Custom (advanced)" }, 0 },
        { "alignAttack", "Align Attack", { "Smooth", "Balanced", "Punchy" }, 1 },
    };

    VelmoraAudioProcessor processor;
    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        EXPECT_EQ (p.getName (100), c.name);
        // The plain value of a switch or choice is its index as a float: 0 or 1 for a switch.
        EXPECT_EQ (plainValue (processor, c.id), static_cast<float> (c.defaultIndex)) << c.id;

        if (c.choices.isEmpty())
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&p), nullptr) << c.id;
            // A switch shows "On" or "Off" instead of its number.
            EXPECT_EQ (p.getCurrentValueAsText(), c.defaultIndex == 1 ? "On" : "Off") << c.id;
        }
        else
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&p);
            ASSERT_NE (choice, nullptr) << c.id;
            EXPECT_EQ (choice->choices, c.choices) << c.id;
            // A choice shows the item at its default index.
            EXPECT_EQ (p.getCurrentValueAsText(), c.choices[c.defaultIndex]) << c.id;
        }
    }
}

// The display text isn't the plain value: pull's default of 0.5 shows as "7.5 ms", mass's 0.55 as
// "55 %", and horizon's 1800 as "1.8 kHz".
TEST (ParameterLayout, FreshInstanceShowsDefaultValueTexts)
{
    const std::pair<const char*, const char*> cases[] {
        { "mass", "55 %" }, { "pull", "7.5 ms" }, { "orbit", "280 ms" }, { "horizon", "1.8 kHz" },
        { "mix", "100 %" }, { "elasticity", "0.30" }, { "gravityWidth", "0 %" }, { "triggerFreq", "55 Hz" },
        { "triggerWidth", "Q 1.00" }, { "followThresh", "-50 dB" }, { "followRange", "40 dB" },
        { "followRelease", "40 ms" }, { "trackThresh", "-60 dB" }, { "trackSpeed", "16.0 oct/s" },
        { "trackHold", "50 ms" },
    };

    VelmoraAudioProcessor processor;
    for (const auto& [id, text] : cases)
        EXPECT_EQ (parameter (processor, id).getCurrentValueAsText(), text) << id;

    // alignPhase is checked separately because its texts are built from UTF-8 bytes. Its label is
    // the same suffix that ends its value text.
    EXPECT_EQ (parameter (processor, "alignPhase").getCurrentValueAsText(), juce::String::fromUTF8 ("90\xc2\xb0"));
    EXPECT_EQ (parameter (processor, "alignPhase").getLabel(), juce::String::fromUTF8 ("\xc2\xb0"));
    // Horizon's unit appears only inside its value text, so its label stays empty.
    EXPECT_EQ (parameter (processor, "horizon").getLabel(), "");
}
} // namespace
