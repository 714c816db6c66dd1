// A state saved by an earlier build, with every parameter, both A/B slots,
// the preset name and the window width away from their defaults: it must
// read back and save again byte for byte.
#include "ProcessorFixture.h"

namespace
{
juce::MemoryBlock fixture (const char* name)
{
    juce::MemoryBlock block;
    EXPECT_TRUE (juce::File (VELMORA_PROCESSOR_TEST_DATA).getChildFile (name).loadFileAsData (block)) << name;
    return block;
}

TEST (StoredState, AStateFromAnEarlierBuildResavesByteForByte)
{
    const auto stored = fixture ("saved-state.bin");
    ASSERT_GT (stored.getSize(), 8u);

    VelmoraAudioProcessor processor;
    processor.setStateInformation (stored.getData(), static_cast<int> (stored.getSize()));

    EXPECT_EQ (processor.presetManager.currentPresetName, juce::String::fromUTF8 ("Sub \xc3\xa9tude & <Co> \"x\""));
    EXPECT_EQ (processor.uiWidth.load(), 1111);
    EXPECT_EQ (processor.presetManager.abCompare.activeSlot, 1);
    EXPECT_EQ (velmora::test::plainValue (processor, "trackHold"), 321.0f);

    const auto resaved = velmora::test::saveState (processor);
    EXPECT_TRUE (resaved == stored) << resaved.toString().substring (8);
}
} // namespace
