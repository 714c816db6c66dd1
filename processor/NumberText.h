#pragma once

#include <string_view>

namespace velmora
{

/** The number at the start of a text, as one scanner reads it for every
    number the plug-in takes from outside: stored states, preset files,
    typed parameter values and the renderer's options. Leading white space
    and a sign are allowed and anything after the number is ignored. Numbers
    never overflow: beyond the double range they read as infinity, below it
    as zero, whatever the length of their exponent. */
struct ScannedNumber
{
    double value = 0.0;
    const char* end = nullptr; // where the number stopped; the start of the text when there was none
    bool found = false;
    bool spelledOut = false;   // "inf", "infinity" or "nan" rather than digits
    bool tooLarge = false;     // beyond the double range: value is an infinity
    bool openExponent = false; // digits followed by an exponent mark that has no digits ("1e", "2E+")
    bool doubleSign = false;   // "+-" before the digits
};

ScannedNumber scanNumber (const char* first, const char* last) noexcept;

/** The framework's reading of a leading number: "inf" and "nan" are
    understood and a text without a number gives 0. `end`, when given,
    receives where the number stopped. */
double readLeadingNumber (const char* first, const char* last, const char** end = nullptr) noexcept;
double readLeadingNumber (std::string_view text) noexcept;

/** A decimal number as a C++ input stream reads one in the classic locale:
    false for a text without one, for a number too large for a double, for
    "inf" or "nan" and for an exponent mark without digits. `number` is
    only written on success. */
bool readDecimalNumber (std::string_view text, double& number) noexcept;

/** A whole number from a text as the framework reads one (white space, an
    optional "-", then digits; "1.7" gives 1), limited to the int range
    instead of overflowing. */
int readLeadingInteger (std::string_view text) noexcept;

/** A double narrowed to float without undefined behaviour: beyond the
    float range it becomes the infinity of its sign, which clamping to a
    parameter's range then maps to the range's end. */
float toFloatSaturating (double value) noexcept;

} // namespace velmora
