// velmora-editor-load: what the plug-in's open window costs while music
// plays. Loads the bundle as a DAW does, plays the demo bass and kick
// through it in real time on an audio thread, and measures this process's
// CPU time first without the view, then with the view open at a given
// width, on a private virtual display (Xvfb) so nothing else draws there.
// The difference is the window's share of one core at its refresh rate.

#include "demo-signal/DemoSignal.h"
#include "host/BusLayouts.h"
#include "host/ParameterLookup.h"
#include "host/PluginLoader.h"
#include "host/PluginWindow.h"
#include "host/PrivateXServer.h"
#include "host/RealTimePlayer.h"

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int sampleRate = 48000;
constexpr int blockSize = 512;

double processCpuSeconds()
{
    rusage usage {};
    ::getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return static_cast<double> (t.tv_sec) + t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

double threadCpuSeconds()
{
    timespec t {};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + t.tv_nsec * 1.0e-9;
}

struct Share
{
    double process = 0.0, messageThread = 0.0; // fractions of one core
};

// Runs the message loop (the view's refreshes and paints, when open) for a
// while and returns the CPU time spent per second of it.
Share measure (double seconds)
{
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    const auto processStart = processCpuSeconds();
    const auto threadStart = threadCpuSeconds();
    velmora::host::runMessageLoop (static_cast<int> (seconds * 1000.0));
    const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
    return { (processCpuSeconds() - processStart) / wall, (threadCpuSeconds() - threadStart) / wall };
}

struct Options
{
    juce::File bundle;
    double seconds = 10.0;
    int width = 780;
};

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--bundle" && hasValue)
            options.bundle = juce::File (juce::String (argv[++i]));
        else if (arg == "--seconds" && hasValue)
            options.seconds = std::atof (argv[++i]);
        else if (arg == "--width" && hasValue)
            options.width = std::atoi (argv[++i]);
        else
            return false;
    }
    return options.bundle != juce::File() && options.seconds > 0.0 && options.width > 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        std::fprintf (stderr, "usage: velmora-editor-load --bundle Velmora.vst3 [--seconds 10] [--width 780]\n");
        return 2;
    }

    velmora::host::PrivateXServer display (2048, 1600);
    if (! display.isRunning())
    {
        std::fprintf (stderr, "%s\n", display.getError().c_str());
        return 1;
    }

    // The plug-in keeps its window width in the user's folder: not yours.
    const auto home = juce::File::createTempFile ("velmora-editor-load");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        juce::String error;
        auto plugin = velmora::host::loadPlugin (options.bundle, error);
        if (plugin == nullptr)
        {
            std::fprintf (stderr, "%s\n", error.toRawUTF8());
            return 1;
        }

        // The demo as a user hears it: the kick on the sidechain, phase align
        // on, so every readout of the window is live.
        velmora::host::applyLayout (*plugin, velmora::host::makeLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));
        velmora::host::setPlainValue (*plugin, "scEnable", 1.0);
        velmora::host::setPlainValue (*plugin, "alignMode", 1.0);
        velmora::host::prepareRealtime (*plugin, sampleRate, blockSize);

        const int length = 8 * sampleRate;
        juce::AudioBuffer<float> bass (2, length), kick (1, length);
        velmora::demo::renderDemo (sampleRate, length, bass.getWritePointer (0), bass.getWritePointer (1), kick.getWritePointer (0));

        velmora::host::RealTimePlayer player (*plugin, bass, &kick, sampleRate, blockSize);
        player.play();

        velmora::host::runMessageLoop (500);
        const auto closed = measure (options.seconds);

        std::unique_ptr<velmora::host::PluginWindow> window;
        window = std::make_unique<velmora::host::PluginWindow> (*plugin, juce::Point<int> (40, 40));
        window->requestViewSize (options.width, options.width * 656 / 780);
        velmora::host::runMessageLoop (1000);
        const auto open = measure (options.seconds);
        const auto viewWidth = window->getView()->getWidth();
        window.reset();
        player.stop();

        std::printf ("demo playing in real time (%d Hz, %d-sample blocks), %.0f s each\n", sampleRate, blockSize, options.seconds);
        std::printf ("                      process   message thread   (share of one core)\n");
        std::printf ("view closed           %6.2f %%   %6.2f %%\n", closed.process * 100.0, closed.messageThread * 100.0);
        std::printf ("view open, %4d wide  %6.2f %%   %6.2f %%\n", viewWidth, open.process * 100.0, open.messageThread * 100.0);
        std::printf ("the window's share    %6.2f %%   %6.2f %%\n", (open.process - closed.process) * 100.0,
                     (open.messageThread - closed.messageThread) * 100.0);
        result = viewWidth == options.width ? 0 : 1;
    }
    home.deleteRecursively();
    return result;
}
