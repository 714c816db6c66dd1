#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** Reads the number at the start of a text the way the framework reads one:
    leading white space and a sign are allowed, anything after the number is
    ignored, "inf" and "nan" are understood, and a text without a number
    gives 0. Unlike the framework's own parser it never overflows: texts
    from states, hosts and users can hold exponents of any length, which
    read as infinity (or 0 for tiny numbers).

    `end`, when given, receives where the number stopped (the start of the
    text when there was none). */
double readLeadingNumber (const char* first, const char* last, const char** end = nullptr) noexcept;

/** readLeadingNumber for a whole juce::String. */
double readLeadingNumber (const juce::String& text);

/** A whole number from a text as the framework reads one (white space, an
    optional "-", then digits; "1.7" gives 1), limited to the int range
    instead of overflowing. */
int readLeadingInteger (const juce::String& text);
} // namespace velmora
