#pragma once

#include "TemporaryHome.h"
#include "VelmoraAudioProcessor.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velmora::test
{
/** The plug-in's window on a fresh processor, built the way a host builds
    it but without a window around it, in a temporary home: the width file
    and the preset folder are the test's own. */
class EditorFixture : public TemporaryHome
{
protected:
    void TearDown() override;

    VelmoraAudioProcessorEditor& openEditor();
    void closeEditor();

    /** Where the editor keeps the width under this home. */
    juce::File widthFile() const;
    void writeWidthFile (const std::string& bytes) const;

    /** Sets a parameter to a plain value as a host's automation does. */
    void setPlain (const char* parameterID, float plainValue);

    /** A double click on the editor at a point in surface units. */
    void doubleClickAt (juce::Point<float> surfacePoint);

    VelmoraAudioProcessor processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
};
} // namespace velmora::test
