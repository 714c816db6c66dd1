// The whole window as a user sees it, at its usual and its widest size and
// in the states that change what it shows. The well is in a known state:
// one refresh from rest (the first animation step is a fixed 1/60 s).
#include "EditorFixture.h"
#include "KickScript.h"
#include "Snapshots.h"

namespace
{
using velmora::test::matchesReference;
using velmora::test::renderComponent;

class EditorPicture : public velmora::test::EditorFixture
{
protected:
    juce::Image refreshAndRender()
    {
        editor->onVBlank();
        return renderComponent (*editor);
    }
};

TEST_F (EditorPicture, TheStandardWindowFollowingWithAutoTrack)
{
    openEditor();
    const auto picture = refreshAndRender();
    EXPECT_EQ (picture.getWidth(), 780);
    EXPECT_EQ (picture.getHeight(), 656);
    EXPECT_TRUE (matchesReference (picture, "editor-780"));
}

TEST_F (EditorPicture, TheWidestWindowIsDrawnAtItsFullResolution)
{
    openEditor().setSize (1560, 1312);
    EXPECT_TRUE (matchesReference (refreshAndRender(), "editor-1560"));
}

TEST_F (EditorPicture, HitModeDimsTheFollowControls)
{
    setPlain ("detectMode", 0.0f);
    openEditor();
    EXPECT_TRUE (matchesReference (refreshAndRender(), "editor-hit"));
}

TEST_F (EditorPicture, PhaseAlignActiveWithTheSumReadout)
{
    setPlain ("alignMode", 3.0f);
    setPlain ("scEnable", 1.0f);
    setPlain ("mass", 0.8f); // modified: the preset bar shows its mark
    processor.sidechainStatus.store (velmora::SidechainStatus::signal);
    processor.trackedFrequency.store (62.4f);
    velmora::AnalysisFrame frame;
    frame.sumChangeDb = -2.4f;
    processor.analysisQueue.push (&frame, 1);
    openEditor();
    EXPECT_TRUE (matchesReference (refreshAndRender(), "editor-phase-align"));
}

TEST_F (EditorPicture, AFrozenWellIsMarked)
{
    openEditor();
    doubleClickAt ({ 400.0f, 150.0f });
    EXPECT_TRUE (matchesReference (refreshAndRender(), "editor-frozen"));
}
} // namespace

namespace
{
// Each refresh repaints only what moved: the well's funnel, its trace when
// frames came, its crossover when that changed; the editor and surface skip
// what the opaque well covers. Painting just those areas over the previous
// picture must give exactly the picture of a whole repaint around the well,
// also at a width where the well's edges fall between pixels.
TEST_F (EditorPicture, RepaintingWhatMovedGivesTheWholePicture)
{
    auto& e = openEditor();
    e.setSize (1000, 841);
    juce::Image previous = refreshAndRender();

    const auto repaintMoved = [&e] (juce::Image picture)
    {
        juce::RectangleList<int> moved;
        for (const auto& area : e.gravityWell.lastRepaintedAreas)
            moved.add (e.getLocalArea (&e.gravityWell, area.toFloat()).getSmallestIntegerContainer());
        juce::Graphics g (picture);
        g.reduceClipRegion (moved);
        e.paintEntireComponent (g, true);
        return picture;
    };

    // The well and a margin around it: the labels that follow the tracked
    // frequency repaint themselves, which this does not replay.
    const auto around = e.getLocalArea (&e.surface, e.wellBounds.expanded (3.0f)).getSmallestIntegerContainer();

    struct Step { int frames; float horizonHz; int expectedAreas; };
    const Step steps[] { { 0, 55.0f, 1 }, { 3, 55.0f, 2 }, { 2, 120.0f, 3 } };
    velmora::test::KickScript kick;
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.frames; ++i)
        {
            const auto frame = kick.next();
            processor.analysisQueue.push (&frame, 1);
        }
        processor.trackedFrequency.store (step.horizonHz);
        e.onVBlank();
        EXPECT_EQ (e.gravityWell.lastRepaintedAreas.getNumRectangles(), step.expectedAreas);

        const auto whole = renderComponent (e);
        const auto partial = repaintMoved (previous.createCopy());
        EXPECT_EQ (velmora::test::pixelsThatDiffer (whole, partial, around), 0) << step.frames << " frames, crossover at " << step.horizonHz << " Hz";
        previous = whole;
    }
}
} // namespace
