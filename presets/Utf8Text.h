#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace velmora
{

/** The preset file code works on UTF-8 bytes, the preset state on juce::String. */
inline juce::String fromUtf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

inline std::string toUtf8 (const juce::String& text)
{
    return text.toStdString();
}

} // namespace velmora
