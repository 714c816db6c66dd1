/*
 * Command-line entry point that turns the arguments into render options and then does one of three
 * things: prints help naming the default plugin bundle found and its origin, prints parameter
 * and/or preset listings, or renders to a file. Failures go to stderr with exit status 1.
 */
#include "render/Listings.h"
#include "render/PluginBundle.h"
#include "render/Render.h"
#include "render/RenderOptions.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    velmora::render::RenderOptions options;

    // Parsing stops here on the first failure, before any help, listing or render runs.
    if (auto parsed = velmora::render::parseArguments (arguments, options); parsed.failed())
    {
        std::cerr << "velmora-render: " << parsed.getErrorMessage() << std::endl;
        return 1;
    }

    if (options.showHelp)
    {
        const auto found = velmora::render::findDefaultBundle();
        std::cout << velmora::render::helpText (found.bundle, found.origin);
        return 0;
    }

    if (options.listParameters || options.listPresets)
    {
        if (options.listParameters)
            std::cout << velmora::render::parameterListing();

        if (options.listPresets)
            std::cout << (options.listParameters ? "\n" : "") << velmora::render::presetListing();

        return 0;
    }

    velmora::render::stopRendersOnInterrupt();

    // VST3 hosting runs on JUCE's message thread, which is this one.
    const juce::ScopedJuceInitialiser_GUI juce;

    velmora::render::RenderReport report;
    const auto result = velmora::render::renderToFile (options, report);

    if (result.failed())
    {
        std::cerr << "velmora-render: " << result.getErrorMessage() << std::endl;
        return 1;
    }

    // Warnings print only after a successful render, ahead of the summary.
    for (const auto& warning : report.warnings)
        std::cerr << "velmora-render: warning: " << warning << std::endl;

    std::cout << "velmora-render: wrote " << report.summary << std::endl;
    return 0;
}
