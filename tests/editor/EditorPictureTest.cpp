// The whole window as a user sees it, at its usual and its widest size and
// in the states that change what it shows. The well is in a known state:
// one refresh from rest (the first animation step is a fixed 1/60 s).
#include "EditorFixture.h"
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
