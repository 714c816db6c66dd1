// The whole plug-in window with the software renderer: a full paint at the
// usual and the widest size, one refresh that drains a full analysis queue,
// and what one display refresh costs while music plays: the update plus
// painting what it marked to repaint.

#include "VelmoraAudioProcessor.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace
{
// A processor and its window at a given width; the kick rings the spring
// every 0.4 s, so the funnel is deep and glowing and the trace swings.
struct OpenWindow
{
    explicit OpenWindow (int width)
    {
        editor = std::make_unique<VelmoraAudioProcessorEditor> (processor);
        editor->setSize (width, juce::roundToInt (static_cast<float> (width) * 656.0f / 780.0f));
        picture = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        queueFrames (64);
        editor->onVBlank();
    }

    void queueFrames (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            constexpr double frameSeconds = 256.0 / 48000.0;
            const auto t = std::fmod (frame++ * frameSeconds, 0.4);
            velmora::AnalysisFrame f;
            f.detector = static_cast<float> (std::exp (-t / 0.09));
            f.offsetMs = static_cast<float> (12.0 * std::exp (-t / 0.15) * std::sin (40.0 * t));
            f.playbackRate = static_cast<float> (1.0 - 0.3 * std::exp (-t / 0.15) * std::cos (40.0 * t));
            f.sumChangeDb = -1.0f;
            processor.analysisQueue.push (&f, 1);
        }
    }

    void paint (const juce::RectangleList<int>& clip)
    {
        juce::Graphics g (picture);
        g.reduceClipRegion (clip);
        editor->paintEntireComponent (g, true);
    }

    VelmoraAudioProcessor processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
    juce::Image picture;
    int frame = 0;
};

void paintWindow (benchmark::State& state)
{
    OpenWindow window (static_cast<int> (state.range (0)));
    for (auto _ : state)
        window.paint (juce::RectangleList<int> (window.editor->getLocalBounds()));
}

void refreshFullQueue (benchmark::State& state)
{
    OpenWindow window (780);
    for (auto _ : state)
    {
        state.PauseTiming();
        window.queueFrames (velmora::AnalysisQueue::capacity - 1);
        state.ResumeTiming();
        window.editor->onVBlank();
    }
}

// One refresh at 100 Hz while the demo plays (48 kHz: about two frames a
// refresh), then the paint of what it repainted, as the window's next
// paint does: the well's funnel and delay trace (the crossover stands).
void refreshAndRepaint (benchmark::State& state)
{
    OpenWindow window (static_cast<int> (state.range (0)));
    auto& e = *window.editor;
    juce::RectangleList<int> repainted;
    for (auto _ : state)
    {
        window.queueFrames (2);
        e.onVBlank();
        repainted.clear();
        for (const auto& area : e.gravityWell.lastRepaintedAreas)
            repainted.add (e.getLocalArea (&e.gravityWell, area.toFloat()).getSmallestIntegerContainer());
        window.paint (repainted);
    }
}
} // namespace

BENCHMARK (paintWindow)->Name ("WindowPaint")->Arg (780)->Arg (1560)->Unit (benchmark::kMicrosecond);
BENCHMARK (refreshFullQueue)->Name ("WindowRefresh/2047frames")->Unit (benchmark::kMicrosecond);
BENCHMARK (refreshAndRepaint)->Name ("WindowRefreshAndRepaint")->Arg (780)->Arg (1560)->Unit (benchmark::kMicrosecond);
