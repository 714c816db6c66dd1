// The window's size: where it comes from when the window opens, what a
// resize hands to the processor, and the width file it leaves behind.
#include "EditorFixture.h"
#include "Snapshots.h"
#include "editor/Palette.h"
#include "editor/UiWidthFile.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
using velmora::test::EditorFixture;

using WindowSize = EditorFixture;

TEST_F (WindowSize, AFreshInstanceWithoutAFileOpensAtTheStandardSize)
{
    auto& e = openEditor();
    EXPECT_EQ (e.getWidth(), 780);
    EXPECT_EQ (e.getHeight(), 656);
    EXPECT_EQ (processor.uiWidth.load(), 780);
    EXPECT_TRUE (processor.uiWidthSet.load());
    EXPECT_TRUE (e.isResizable());
}

TEST_F (WindowSize, TheWidthFileDecidesTheFirstWindowOfAnInstance)
{
    struct Case { std::string content; int width, height; };
    const std::vector<Case> cases {
        { " \t1200 \r\n", 1200, 1009 },
        { "300", 468, 394 },
        { "5000", 1560, 1312 },
        { "0", 780, 656 },
        { "-900", 780, 656 },
        { "letters", 780, 656 },
        { "900abc", 900, 757 },
        { "+936", 936, 787 },
        { "4294967297", 1560, 1312 },              // saturates, never wraps round to 1
        { "99999999999999999999999999", 1560, 1312 },
        { "1000" + std::string (59, ' '), 1000, 841 }, // 63 bytes: still read
        { "1000" + std::string (60, ' '), 780, 656 },  // 64 bytes: not a width file
        { "", 780, 656 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("file holding \"" + c.content + "\"");
        VelmoraAudioProcessor fresh;
        writeWidthFile (c.content);
        VelmoraAudioProcessorEditor e (fresh);
        EXPECT_EQ (e.getWidth(), c.width);
        EXPECT_EQ (e.getHeight(), c.height);
        EXPECT_EQ (fresh.uiWidth.load(), c.width);
        EXPECT_TRUE (fresh.uiWidthSet.load());
    }
}

TEST_F (WindowSize, AWidthFromTheHostStateWinsOverTheFile)
{
    VelmoraAudioProcessor earlier;
    earlier.uiWidth = 1000;
    juce::MemoryBlock state;
    earlier.getStateInformation (state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    writeWidthFile ("1200");
    auto& e = openEditor();
    EXPECT_EQ (e.getWidth(), 1000);
    EXPECT_EQ (e.getHeight(), 841);
}

TEST_F (WindowSize, LaterWindowsOfAnInstanceReopenAtItsOwnWidth)
{
    writeWidthFile ("1200");
    openEditor().setSize (900, 757);
    closeEditor();
    writeWidthFile ("1400"); // another instance closed since
    EXPECT_EQ (openEditor().getWidth(), 900);
}

TEST_F (WindowSize, AResizeScalesTheSurfaceAndClosingWritesTheWidth)
{
    auto& e = openEditor();
    e.setSize (1000, 841);
    EXPECT_EQ (processor.uiWidth.load(), 1000);
    const auto scale = e.surface.getTransform();
    EXPECT_FLOAT_EQ (scale.mat00, 1000.0f / 780.0f);
    EXPECT_FLOAT_EQ (scale.mat11, 1000.0f / 780.0f);
    EXPECT_EQ (e.surface.getBounds(), juce::Rectangle<int> (0, 0, 780, 656));
    EXPECT_EQ (e.physicsKnobs[0].slider.getBounds(), juce::Rectangle<int> (29, 353, 88, 84)); // no layout again

    closeEditor();
    EXPECT_EQ (widthFile().loadFileAsString(), "1000");
    EXPECT_EQ (widthFile().getSize(), 4);
}

TEST_F (WindowSize, AWindowOfAnotherShapeIsScaledByItsWidth)
{
    auto& e = openEditor();
    e.setBounds (0, 0, 900, 900); // as a host may force it, past the constrainer
    EXPECT_EQ (processor.uiWidth.load(), 900);
    EXPECT_FLOAT_EQ (e.surface.getTransform().mat11, 900.0f / 780.0f);

    const auto picture = velmora::test::renderComponent (e);
    EXPECT_EQ (velmora::test::pixelAt (picture, 450, 850), velmora::theme::backgroundTop); // below the surface
    EXPECT_NE (velmora::test::pixelAt (picture, 450, 740), velmora::theme::backgroundTop);
}

TEST_F (WindowSize, NoWidthReachesTheProcessorBelowTheMinimumOrFromNoWidth)
{
    auto& e = openEditor();
    e.setSize (1000, 841);
    const auto scale = e.surface.getTransform();

    e.setBounds (0, 0, 0, 0); // no singular transform: the surface keeps its scale
    EXPECT_EQ (e.surface.getTransform().mat00, scale.mat00);
    EXPECT_FALSE (e.surface.getTransform().isSingularity());
    e.setBounds (0, 0, 300, 250);
    EXPECT_EQ (processor.uiWidth.load(), 1000);
}

TEST_F (WindowSize, ThePathIsBesideThePresetFolder)
{
    EXPECT_EQ (velmora::getUiWidthFile(), widthFile());
    EXPECT_EQ (velmora::getUiWidthFile().getSiblingFile ("Presets"), presetFolder());
}

// Without a user folder the path is empty: nothing is read and, above all,
// nothing is written relative to the file-system root or the current folder.
TEST_F (WindowSize, AnEmptyPathReadsNothingAndWritesNothing)
{
    const auto root = juce::File ("/");
    const auto before = root.findChildFiles (juce::File::findFilesAndDirectories, false).size();
    EXPECT_EQ (velmora::readUiWidthFile (juce::File()), 0);
    velmora::writeUiWidthFile (juce::File(), 900);
    EXPECT_FALSE (juce::File ("/ui_width.txt").exists());
    EXPECT_FALSE (juce::File ("/Marrowfen").exists());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("ui_width.txt").exists());
    EXPECT_EQ (root.findChildFiles (juce::File::findFilesAndDirectories, false).size(), before);
}

// A FIFO (or a device) under the file's name must neither block the window
// nor be taken for a width; closing replaces it with a plain file.
TEST_F (WindowSize, AFifoOrADeviceInPlaceOfTheFileIsPassedOver)
{
    ASSERT_TRUE (widthFile().getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (widthFile().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (openEditor().getWidth(), 780);
    editor->setSize (900, 757);
    closeEditor();
    EXPECT_TRUE (widthFile().existsAsFile());
    EXPECT_EQ (widthFile().loadFileAsString(), "900");

    ASSERT_TRUE (widthFile().deleteFile());
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (widthFile(), true));
    EXPECT_EQ (velmora::readUiWidthFile (widthFile()), 0);

    ASSERT_TRUE (widthFile().deleteFile());
    ASSERT_TRUE (widthFile().createDirectory());
    EXPECT_EQ (velmora::readUiWidthFile (widthFile()), 0);
}
} // namespace
