// Writes real saved states, current and legacy, as the state fuzzer's seed
// corpus: StateSeedWriter <directory>.

#include "VelmoraAudioProcessor.h"

#include <iostream>

namespace
{
// Converts a plain value to 0..1 through the parameter's own range and sets it through the
// host-notifying path; for example, alignPhase -120 is stored at its normalised position. The id
// must name a parameter in the tree.
void setPlain (VelmoraAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Returns false when the file cannot be written; main folds that into ok.
bool write (const juce::File& directory, const char* name, const juce::MemoryBlock& block)
{
    return directory.getChildFile (name).replaceWithData (block.getData(), block.getSize());
}

juce::MemoryBlock saved (VelmoraAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Packs hand-written state XML into the binary form copyXmlToBinary produces. Text that does not
// parse leaves the block empty.
juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: velmora_state_seed_writer <directory>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File directory (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! directory.createDirectory())
        return 1;

    bool ok = true;
    {
        VelmoraAudioProcessor fresh;
        // The write comes before && ok, so every seed is still written after an earlier failure;
        // ok && write would skip the rest.
        ok = write (directory, "fresh.state", saved (fresh)) && ok;
    }
    {
        VelmoraAudioProcessor edited;
        setPlain (edited, "mass", 0.8f);
        setPlain (edited, "horizonMode", 2.0f);
        setPlain (edited, "alignMode", 3.0f);
        setPlain (edited, "alignPhase", -120.0f);
        setPlain (edited, "scEnable", 1.0f);
        setPlain (edited, "scFallback", 1.0f);
        // Slot A's orbit is edited directly, then slot B is made active and filled from the
        // current parameters, so the two slots differ in the saved state.
        auto& ab = edited.presetManager.abCompare;
        ab.slots[0].orbit = 900.0f;
        ab.activeSlot = 1;
        ab.storeActive (edited.presetManager.captureParameters());
        // The name holds a two-byte UTF-8 character, so the seed covers non-ASCII names across
        // save and restore.
        edited.presetManager.currentPresetName = juce::String::fromUTF8 ("Sub \xc3\xa9tude");
        edited.uiWidth = 1200;
        ok = write (directory, "edited.state", saved (edited)) && ok;
    }

    // Carries no version attribute but has a preset name and an A/B block in which slot B sets
    // only mass.
    ok = write (directory, "version1.state",
                wrapped ("<VELMORA_STATE velmoraPreset=\"Init\"><PARAM id=\"mass\" value=\"0.3\"/>"
                         "<PARAM id=\"elasticity\" value=\"0.7\"/><PARAM id=\"polarity\" value=\"1\"/>"
                         "<VELMORA_AB active=\"1\"><A mass=\"0.2\" elasticity=\"0.5\"/><B mass=\"0.9\"/></VELMORA_AB>"
                         "</VELMORA_STATE>")) && ok;
    // Only PARAM elements, with no preset name or A/B block.
    ok = write (directory, "version0.state",
                wrapped ("<VELMORA_STATE><PARAM id=\"mass\" value=\"0.6\"/><PARAM id=\"orbit\" value=\"500\"/>"
                         "<PARAM id=\"horizon\" value=\"250\"/></VELMORA_STATE>")) && ok;
    // Version 2 with no align parameters, a width of 2000 and a triggerFreq of 1e300: out-of-range
    // values for the restore to handle.
    ok = write (directory, "no-align.state",
                wrapped ("<VELMORA_STATE velmoraStateVersion=\"2\" uiWidth=\"2000\"><PARAM id=\"detectMode\" value=\"1\"/>"
                         "<PARAM id=\"triggerFreq\" value=\"1e300\"/></VELMORA_STATE>")) && ok;

    // Exits with 1 if any seed failed to write.
    return ok ? 0 : 1;
}
