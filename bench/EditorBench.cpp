// The gravity well's cost per display refresh: the model taking a full
// batch of 256 analysis frames, and one paint with the software renderer at
// the well's base size (509 x 198) and at twice that (the widest window).

#include "editor/GravityWellComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// A busy picture: a kick rings the spring every 0.4 s, so the funnel is
// deep and glowing, the rates vary and the orbit ghost is drawn.
std::vector<velmora::AnalysisFrame> kickFrames (int count)
{
    std::vector<velmora::AnalysisFrame> frames ((size_t) count);
    constexpr double frameSeconds = 256.0 / 48000.0;
    for (int i = 0; i < count; ++i)
    {
        const auto t = std::fmod (i * frameSeconds, 0.4);
        const auto swing = std::exp (-t / 0.15) * std::sin (40.0 * t);
        auto& f = frames[(size_t) i];
        f.detector = static_cast<float> (std::exp (-t / 0.09));
        f.offsetMs = static_cast<float> (12.0 * swing);
        f.playbackRate = static_cast<float> (1.0 - 0.3 * std::exp (-t / 0.15) * std::cos (40.0 * t));
    }
    return frames;
}

struct BusyWell
{
    BusyWell()
    {
        well.setSize (509, 198);
        well.horizonMode = 0;
        well.horizonSlope = 1;
        well.horizonHz = 120.0f;
        refresh();
    }

    void refresh()
    {
        const auto offset = (batch++ % 8) * 32;
        well.pushFrames (frames.data() + offset, 256);
        well.advanceAnimation (clockMs += 1000.0 / 60.0);
    }

    std::vector<velmora::AnalysisFrame> frames = kickFrames (256 + 8 * 32);
    velmora::GravityWellComponent well;
    int batch = 0;
    double clockMs = 1000.0;
};

void refreshModel (benchmark::State& state)
{
    BusyWell busy;
    for (auto _ : state)
    {
        busy.refresh();
        benchmark::DoNotOptimize (busy.well.detectorPeak);
    }
}

void paintWell (benchmark::State& state, bool refreshToo)
{
    const auto scale = static_cast<float> (state.range (0));
    BusyWell busy;
    juce::Image picture (juce::Image::ARGB, juce::roundToInt (509 * scale), juce::roundToInt (198 * scale), true,
                         juce::SoftwareImageType());
    for (auto _ : state)
    {
        if (refreshToo)
            busy.refresh();
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        busy.well.paintEntireComponent (g, true);
    }
}

void paintOnly (benchmark::State& state) { paintWell (state, false); }
void refreshAndPaint (benchmark::State& state) { paintWell (state, true); }
} // namespace

BENCHMARK (refreshModel)->Name ("WellRefresh/256frames")->Unit (benchmark::kMicrosecond);
BENCHMARK (paintOnly)->Name ("WellPaint")->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (refreshAndPaint)->Name ("WellRefreshAndPaint")->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

// Components and fonts want the framework's message manager. The window
// reads and writes its width in the user's folder: a temporary one here.
int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("velmora-editor-bench");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
