#include "StateTree.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

namespace velmora
{
namespace stateKey
{
const juce::Identifier velmoraStateVersion { "velmoraStateVersion" };
const juce::Identifier velmoraPreset { "velmoraPreset" };
const juce::Identifier VELMORA_AB { "VELMORA_AB" };
const juce::Identifier A { "A" };
const juce::Identifier B { "B" };
} // namespace stateKey

namespace
{
// Structural check only: every lead byte is followed by exactly the
// continuation bytes it announces.
bool isWellFormedUtf8 (const char* text, size_t length)
{
    size_t i = 0;
    while (i < length)
    {
        const auto lead = static_cast<unsigned char> (text[i++]);
        int continuation = 0;
        if (lead < 0x80)
            continue;
        if (lead >= 0xc2 && lead <= 0xdf)
            continuation = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
            continuation = 2;
        else if (lead >= 0xf0 && lead <= 0xf4)
            continuation = 3;
        else
            return false;

        for (; continuation > 0; --continuation, ++i)
            if (i >= length || (static_cast<unsigned char> (text[i]) & 0xc0) != 0x80)
                return false;
    }
    return true;
}

// The framework's parser never returns from a processing instruction inside
// an element when text follows it ("<a><?x?>b</a>"): it skips the
// instruction, then steps back over it to read the text, again and again.
// A saved state has one only as the declaration in front of the document.
bool hasInstructionBeyondDeclaration (std::string_view text)
{
    const auto start = text.find_first_not_of (" \t\r\n");
    if (start == std::string_view::npos)
        return false;

    auto rest = text.substr (start);
    if (rest.substr (0, 2) == "<?")
    {
        const auto declarationEnd = rest.find ("?>", 2);
        if (declarationEnd == std::string_view::npos)
            return true;
        rest = rest.substr (declarationEnd + 2);
    }
    return rest.find ("<?") != std::string_view::npos;
}

// XML forbids an attribute twice in one element, but the framework's parser
// accepts it, and later steps would disagree on which copy counts (property
// lookup takes the first, writing back keeps the last). No saved state has
// one, so such a document is refused like any other malformed one.
bool hasRepeatedAttribute (const juce::XmlElement& element)
{
    std::set<juce::String> names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (! names.insert (element.getAttributeName (i)).second)
            return true;

    for (const auto* child : element.getChildIterator())
        if (hasRepeatedAttribute (*child))
            return true;

    return false;
}

// A/B slot values as the state stores them: floats as doubles, switches as
// bools, choices as ints.
juce::var storedValue (float value) { return static_cast<double> (value); }
juce::var storedValue (bool value) { return value; }
juce::var storedValue (std::int32_t value) { return static_cast<int> (value); }

float fromStoredValue (const juce::var& stored, float) { return toFloatSaturating (storedNumber (stored)); }
bool fromStoredValue (const juce::var& stored, bool) { return storedSwitch (stored); }
std::int32_t fromStoredValue (const juce::var& stored, std::int32_t) { return storedInteger (stored); }

// The type of the children that hold the parameters' values.
const juce::Identifier parameterEntryType { "PARAM" };
const juce::Identifier idKey { "id" };
const juce::Identifier valueKey { "value" };

bool isParameterEntry (const juce::ValueTree& child)
{
    return child.hasType (parameterEntryType);
}

constexpr std::uint32_t blobMagic = 0x21324356;
constexpr int blobHeaderSize = 8;
} // namespace

double storedNumber (const juce::var& value)
{
    return value.isString() ? readLeadingNumber (value.toString().toStdString()) : static_cast<double> (value);
}

int storedInteger (const juce::var& value)
{
    return value.isString() ? readLeadingInteger (value.toString().toStdString()) : static_cast<int> (value);
}

bool storedSwitch (const juce::var& value)
{
    if (! value.isString())
        return static_cast<bool> (value);
    const auto text = value.toString().trim();
    return readLeadingInteger (text.toStdString()) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}

bool stateHasParameter (const juce::ValueTree& state, const char* parameterID)
{
    const auto wanted = juce::String::fromUTF8 (parameterID);

    for (const auto& child : state)
        if (isParameterEntry (child) && child.hasProperty (idKey) && child[idKey].toString() == wanted)
            return true;

    return false;
}

ParameterSnapshot snapshotFromTree (const juce::ValueTree& node)
{
    ParameterSnapshot start;

    // Slots saved before detection modes existed ran Hit on a manual
    // frequency.
    if (! node.hasProperty (parameterTable[param::detectMode].id))
        for (const auto index : detectionParameters)
            setToLegacyValue (start, index);

    auto s = start;
    for (const auto* p : valueList)
    {
        const juce::Identifier key (p->id);
        visitField (*p, [&node, &key] (auto& field, const auto& fallback)
                    { field = fromStoredValue (node.getProperty (key, storedValue (fallback)), fallback); },
                    s, start);
    }
    return s;
}

juce::ValueTree snapshotToTree (const ParameterSnapshot& s, const juce::Identifier& type)
{
    juce::ValueTree node (type);
    for (const auto* p : valueList)
        node.setProperty (juce::Identifier (p->id), visitField (*p, [] (const auto& field) { return storedValue (field); }, s), nullptr);
    return node;
}

std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= blobHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != blobMagic)
        return {};

    const auto textLength = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (textLength <= 0)
        return {};

    // The parser stops at the first zero byte, so that is where the text ends.
    const auto* text = bytes + blobHeaderSize;
    const auto available = static_cast<size_t> (juce::jmin (textLength, sizeInBytes - blobHeaderSize));
    const auto length = static_cast<size_t> (std::find (text, text + available, '\0') - text);

    // The framework steps over a multi-byte character by its lead byte alone,
    // so a broken sequence lets it step past the end of the text. Saved
    // states are always well-formed, so anything else is not ours.
    if (! isWellFormedUtf8 (text, length) || hasInstructionBeyondDeclaration ({ text, length }))
        return {};

    // The parser also peeks up to three characters ahead of a '<', '/' or
    // ']' without checking for the end of the text. Trailing spaces give it
    // room and mean nothing after a document.
    const auto padded = juce::String::fromUTF8 (text, static_cast<int> (length)) + "    ";
    auto xml = juce::parseXML (padded);

    if (xml != nullptr && hasRepeatedAttribute (*xml))
        return {};
    return xml;
}

void clampStoredParameterValues (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        if (! child.hasProperty (valueKey))
            continue;

        auto* parameter = parameters.getParameter (child[idKey].toString());
        if (parameter == nullptr)
            continue;

        // Written back as a number in every case, so the parameter tree
        // never parses the stored text itself.
        const auto& range = parameter->getNormalisableRange();
        const double stored = storedNumber (child[valueKey]);
        const double clamped = std::isnan (stored) ? range.start
                                                   : juce::jlimit (static_cast<double> (range.start),
                                                                   static_cast<double> (range.end), stored);
        child.setProperty (valueKey, clamped, nullptr);
    }
}

void removeParameterIdsOutsideEntries (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
        if (! isParameterEntry (child) && parameters.getParameter (child[idKey].toString()) != nullptr)
            child.removeProperty (idKey, nullptr);
}

void addEntriesForMissingParameters (juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* parameter : parameters.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || stateHasParameter (state, ranged->getParameterID().toRawUTF8()))
            continue;

        const auto id = ranged->getParameterID();
        juce::ValueTree entry (parameterEntryType);
        entry.setProperty (idKey, id, nullptr);
        entry.setProperty (valueKey, parameters.getRawParameterValue (id)->load(), nullptr);
        state.appendChild (entry, nullptr);
    }
}

} // namespace velmora
