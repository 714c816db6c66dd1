// What --param takes: every value that --list-params shows inside a range,
// both ends included, and the plug-in then holds exactly that end; nothing
// beyond either end is taken, however little beyond.
#include "ToolRun.h"

#include "ParameterTable.h"
#include "host/ComponentState.h"
#include "host/ParameterLookup.h"
#include "host/PluginLoader.h"
#include "render/RenderOptions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

namespace velmora::rendertest
{
namespace
{
    // One end of a continuous parameter's range: the text the listing shows
    // for it, the value the plug-in holds there, and the nearest value the
    // plug-in could hold beyond it.
    struct RangeEnd
    {
        std::string id;
        bool atStart;
        std::string listed;
        float value;
        std::string beyond;
    };

    std::string shortestText (float value)
    {
        char text[32];
        const auto written = std::to_chars (text, text + sizeof (text), value);
        return { text, written.ptr };
    }

    // Both ends of every continuous parameter, read off the --list-params
    // output ("  elasticity  Elasticity  0.12 .. 0.9, step 0.001 ...").
    std::vector<RangeEnd> listedRangeEnds (const std::string& listing)
    {
        std::vector<RangeEnd> ends;

        for (const auto& p : parameterTable)
        {
            if (p.kind != ParameterKind::real)
                continue;

            std::smatch cells;
            const std::regex row ("\n +" + std::string (p.id) + " .*? (\\S+) \\.\\. (\\S+), step ");
            EXPECT_TRUE (std::regex_search (listing, cells, row)) << p.id << " is not listed with a range";

            if (cells.empty())
                continue;

            constexpr auto infinity = std::numeric_limits<float>::infinity();
            ends.push_back ({ p.id, true, cells[1].str(), p.range.start, shortestText (std::nextafter (p.range.start, -infinity)) });
            ends.push_back ({ p.id, false, cells[2].str(), p.range.end, shortestText (std::nextafter (p.range.end, infinity)) });
        }

        return ends;
    }

    std::vector<std::string> renderArguments (const std::string& output)
    {
        return withBundle ({ "--seconds", "0.1", "--output", output });
    }

    // The plain value the plug-in's saved state holds for a parameter.
    float heldValue (juce::AudioPluginInstance& plugin, const std::string& id)
    {
        const auto state = host::decodeStateXml (host::getComponentState (plugin));
        EXPECT_NE (state, nullptr);

        if (state != nullptr)
            for (auto* entry : state->getChildWithTagNameIterator ("PARAM"))
                if (entry->getStringAttribute ("id") == juce::String (id))
                    return (float) entry->getDoubleAttribute ("value");

        ADD_FAILURE() << id << " is not in the saved state";
        return std::numeric_limits<float>::quiet_NaN();
    }
} // namespace

TEST (ParameterRange, EveryListedEndIsTakenAsItIsHeldAndNothingBeyond)
{
    ScratchFolder scratch;
    const auto listing = runTool (scratch, { "--list-params" });
    ASSERT_EQ (listing.exitCode, 0) << listing.err;

    const auto ends = listedRangeEnds (listing.out);
    ASSERT_FALSE (ends.empty());

    // Every start in one render, every end in another, as a user would type them.
    auto starts = renderArguments ("starts.wav"), finishes = renderArguments ("ends.wav");

    for (const auto& end : ends)
    {
        auto& arguments = end.atStart ? starts : finishes;
        arguments.insert (arguments.end(), { "--param", end.id + "=" + end.listed });
    }

    for (const auto& arguments : { starts, finishes })
    {
        const auto run = runTool (scratch, arguments);
        EXPECT_EQ (run.exitCode, 0) << run.err;
    }

    for (const auto& end : ends)
    {
        SCOPED_TRACE (end.id + " beyond " + end.listed + ": " + end.beyond);
        const auto run = runTool (scratch, [&] {
            auto arguments = renderArguments ("beyond.wav");
            arguments.insert (arguments.end(), { "--param", end.id + "=" + end.beyond });
            return arguments;
        }());
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_NE (run.err.find ("--param " + end.id + " takes a value from "), std::string::npos) << run.err;
        EXPECT_NE (run.err.find (", got " + end.beyond + " (see --list-params)"), std::string::npos) << run.err;
        EXPECT_FALSE (scratch.file ("beyond.wav").exists());
    }

    // What the renderer hands the plug-in for a listed end is that end
    // exactly, and so is what the plug-in then holds.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::String error;
    auto plugin = host::loadPlugin (juce::File (bundlePath()), error);
    ASSERT_NE (plugin, nullptr) << error;

    for (const auto& end : ends)
    {
        SCOPED_TRACE (end.id + "=" + end.listed);
        render::RenderOptions options;
        ASSERT_TRUE (render::parseArguments ({ "--param", juce::String (end.id + "=" + end.listed) }, options).wasOk());
        ASSERT_EQ (options.parameters.size(), 1u);
        EXPECT_EQ (options.parameters[0].second, (double) end.value);

        ASSERT_TRUE (host::setPlainValue (*plugin, end.id, options.parameters[0].second).wasOk());
        EXPECT_EQ (heldValue (*plugin, end.id), end.value);
    }
}
} // namespace velmora::rendertest
