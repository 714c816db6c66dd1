/*
 * Gives the editor tests a windowless editor on the fixture's processor inside the temporary home.
 * It also has helpers that write the width file, set parameters in plain units and deliver double
 * clicks given in surface units.
 */
#include "EditorFixture.h"

namespace velmora::test
{
void EditorFixture::TearDown()
{
    // The editor goes first, while the temporary home still exists, because closing an editor
    // writes the width file under that home.
    editor.reset();
    TemporaryHome::TearDown();
}

VelmoraAudioProcessorEditor& EditorFixture::openEditor()
{
    // The new editor is built before the assignment destroys any earlier one, so the old editor's
    // width write on close comes after the new one has opened.
    editor = std::make_unique<VelmoraAudioProcessorEditor> (processor);
    return *editor;
}

void EditorFixture::closeEditor()
{
    editor.reset();
}

juce::File EditorFixture::widthFile() const
{
    return config.getChildFile ("Marrowfen").getChildFile ("VELMORA").getChildFile ("ui_width.txt");
}

void EditorFixture::writeWidthFile (const std::string& bytes) const
{
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE (widthFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (widthFile().replaceWithData (bytes.data(), bytes.size()));
}

void EditorFixture::setPlain (const char* parameterID, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (parameterID);
    ASSERT_NE (parameter, nullptr) << parameterID;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void EditorFixture::doubleClickAt (juce::Point<float> surfacePoint)
{
    // Maps the point through the surface's scale transform into editor coordinates, so callers
    // pass the same surface units at any window width.
    const auto position = editor->getLocalPoint (&editor->surface, surfacePoint);
    const auto now = juce::Time::getCurrentTime();
    // The event is handed straight to the editor's handler with a click count of 2. It does not go
    // through the desktop's mouse dispatch.
    editor->mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f,
                                                0.0f, 0.0f, 0.0f, 0.0f, editor.get(), editor.get(), now, position, now,
                                                2, false));
}
} // namespace velmora::test
