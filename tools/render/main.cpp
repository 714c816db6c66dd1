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

    if (auto parsed = velmora::render::parseArguments (arguments, options); parsed.failed())
    {
        std::cerr << "velmora-render: " << parsed.getErrorMessage() << std::endl;
        return 1;
    }

    if (options.showHelp)
    {
        std::cout << velmora::render::helpText();
        return 0;
    }

    // VST3 hosting runs on JUCE's message thread, which is this one.
    const juce::ScopedJuceInitialiser_GUI juce;

    juce::String summary;
    const auto result = velmora::render::renderToFile (options, summary);

    if (result.failed())
    {
        std::cerr << "velmora-render: " << result.getErrorMessage() << std::endl;
        return 1;
    }

    std::cout << "velmora-render: wrote " << summary << std::endl;
    return 0;
}
