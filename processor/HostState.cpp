// Saving and restoring the whole plug-in state in the host's project,
// including the migration of states written by older versions.

#include "VelmoraAudioProcessor.h"

#include "StateTree.h"

namespace
{
const juce::Identifier uiWidthKey { "uiWidth" };
const juce::Identifier activeKey { "active" };

// Anything but B counts as A, so a damaged state can never index outside
// the two slots.
std::int32_t normaliseSlot (int slot)
{
    return slot == 1 ? 1 : 0;
}

// Came into the plug-in together with Phase Align, before its attack did.
constexpr velmora::param::Index phaseAlignParameters[] { velmora::param::alignMode, velmora::param::alignPhase,
                                                        velmora::param::alignGuard };

bool stateHas (const juce::ValueTree& state, velmora::param::Index index)
{
    return velmora::stateHasParameter (state, velmora::parameterTable[static_cast<size_t> (index)].id);
}

// The format version a state was written with. States from before the
// version property are told apart by the parameters they carry.
int storedVersion (const juce::ValueTree& state)
{
    if (state.hasProperty (velmora::stateKey::velmoraStateVersion))
        return velmora::storedInteger (state[velmora::stateKey::velmoraStateVersion]);
    return stateHas (state, velmora::param::elasticity) ? 1 : 0;
}

// Parameters a state lacks entirely, judged before the parameter tree adds
// entries for them.
struct MissingParameters
{
    bool detection;
    bool alignment;
    bool alignAttack;
};
} // namespace

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    if (! state.isValid())
        return;

    state.setProperty (velmora::stateKey::velmoraStateVersion, velmora::currentSnapshotVersion, nullptr);
    state.setProperty (velmora::stateKey::velmoraPreset, presetManager.currentPresetName, nullptr);

    // A restored state still carries the A/B node it came with (a damaged
    // one may carry several): the saved state holds only the fresh one, or a
    // later restore would read a stale node first.
    for (auto previousAB = state.getChildWithName (velmora::stateKey::VELMORA_AB); previousAB.isValid();
         previousAB = state.getChildWithName (velmora::stateKey::VELMORA_AB))
        state.removeChild (previousAB, nullptr);

    const auto& ab = presetManager.abCompare;
    juce::ValueTree abNode (velmora::stateKey::VELMORA_AB);
    abNode.setProperty (activeKey, static_cast<int> (ab.activeSlot), nullptr);
    abNode.appendChild (velmora::snapshotToTree (ab.slots[0], velmora::stateKey::A), nullptr);
    abNode.appendChild (velmora::snapshotToTree (ab.slots[1], velmora::stateKey::B), nullptr);
    state.appendChild (abNode, nullptr);

    state.setProperty (uiWidthKey, uiWidth.load(), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = velmora::parseStateBlob (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);
    if (! state.isValid())
        return;

    // From here on only parameter entries name parameters, for every
    // judgement below and for the parameter tree that takes the state.
    velmora::removeParameterIdsOutsideEntries (state, parameters);

    const bool hasWidth = state.hasProperty (uiWidthKey);
    const int width = hasWidth ? velmora::storedInteger (state[uiWidthKey]) : velmora::windowWidth::standard;
    uiWidth.exchange (velmora::windowWidth::limited (width));
    uiWidthSet.exchange (hasWidth);

    const int stored = storedVersion (state);
    const int effective = (stored >= 2 || ! stateHas (state, velmora::param::detectMode)) ? stored : 2;

    // "Init" used to be a different sound; keep old projects from claiming
    // today's preset of that name.
    auto presetName = state.getProperty (velmora::stateKey::velmoraPreset, "Factory Default").toString();
    if (stored < 2 && presetName == "Init")
        presetName = "Init (old)";
    presetManager.currentPresetName = presetName;

    auto& ab = presetManager.abCompare;
    presetManager.abRestored = false;
    const auto abNode = state.getChildWithName (velmora::stateKey::VELMORA_AB);
    const auto slotA = abNode.getChildWithName (velmora::stateKey::A);
    const auto slotB = abNode.getChildWithName (velmora::stateKey::B);
    if (slotA.isValid() && slotB.isValid())
    {
        ab.slots[0] = velmora::snapshotFromTree (slotA);
        ab.slots[1] = velmora::snapshotFromTree (slotB);
        ab.activeSlot = normaliseSlot (velmora::storedInteger (abNode.getProperty (activeKey, 0)));
        presetManager.abRestored = true;
    }

    const MissingParameters missing { ! stateHas (state, velmora::param::detectMode),
                                      ! stateHas (state, velmora::param::alignMode),
                                      ! stateHas (state, velmora::param::alignAttack) };

    velmora::clampStoredParameterValues (state, parameters);
    velmora::addEntriesForMissingParameters (state, parameters);
    parameters.replaceState (state);

    if (effective < 2)
        presetManager.applySnapshot (velmora::migrateSnapshot (presetManager.captureParameters(), effective), false);

    const auto restored = presetManager.captureParameters();

    if (presetManager.abRestored)
    {
        ab.slots[0] = velmora::migrateSnapshot (ab.slots[0], effective);
        ab.slots[1] = velmora::migrateSnapshot (ab.slots[1], effective);
        ab.activeSlot = normaliseSlot (ab.activeSlot);
    }
    else
    {
        ab.setBoth (restored);
    }

    presetManager.abRestored = false;
    ab.storeActive (restored);
    presetManager.loadedSnapshot = restored;

    // Settings the state never mentioned take the values that reproduce the
    // sound of the version that wrote it. They come after the captures
    // above, so the A/B slot and the loaded preset keep the restored values.
    const auto restoreLegacyValue = [this] (velmora::param::Index index)
    {
        const auto& p = velmora::parameterTable[static_cast<size_t> (index)];
        presetManager.setParameter (p.id, p.legacyValue, false);
    };

    if (missing.detection)
        for (const auto index : velmora::detectionParameters)
            restoreLegacyValue (index);
    if (missing.alignment)
        for (const auto index : phaseAlignParameters)
            restoreLegacyValue (index);
    if (missing.alignAttack)
        restoreLegacyValue (velmora::param::alignAttack);
}
