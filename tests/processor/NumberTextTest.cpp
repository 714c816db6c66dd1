// The number reader behind stored states, typed parameter values and the
// renderer's options: the framework's reading rules without its overflow.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();

TEST (NumberText, ReadsTheLeadingNumber)
{
    // consumed counts from the start of text, leading spaces included. For example, "  -3e2ms"
    // gives 6: two spaces and "-3e2", stopping at the 'm'.
    struct Case
    {
        const char* text;
        double expected;
        int consumed; // characters up to where the number stopped
    };
    // Text with no number, including an empty string or a lone sign, reads as 0 and consumes
    // nothing. An exponent beyond the double range saturates to ±inf or 0 instead of failing, and
    // is still consumed in full.
    const Case cases[] {
        { "0.5", 0.5, 3 },
        { "  -3e2ms", -300.0, 6 },
        { "+7 dB", 7.0, 2 },
        { ".25", 0.25, 3 },
        { "12abc", 12.0, 2 },
        { "abc", 0.0, 0 },
        { "", 0.0, 0 },
        { "-", 0.0, 0 },
        { "inf", inf, 3 },
        { "-inf Hz", -inf, 4 },
        { "1e99999999999", inf, 13 },
        { "-7e30011920929", -inf, 14 },
        { "1e-99999999999", 0.0, 14 },
    };

    for (const auto& c : cases)
    {
        const char* end = nullptr;
        const auto length = std::strlen (c.text);
        // The pointer-range overload reads from begin up to end and reports through its third
        // argument where reading stopped.
        EXPECT_EQ (velmora::readLeadingNumber (c.text, c.text + length, &end), c.expected) << c.text;
        EXPECT_EQ (end - c.text, c.consumed) << c.text;
    }
    // NaN never compares equal, even to itself, so it is checked with isnan outside the table.
    EXPECT_TRUE (std::isnan (velmora::readLeadingNumber (std::string_view ("nan"))));
}

TEST (NumberText, TellsTooLargeFromTooSmallByTheWholeNumberNotItsExponentSign)
{
    // Out of the double range either way, with an exponent sign that points
    // the other way or none at all.
    const std::string zeros (400, '0');
    struct Case
    {
        std::string text;
        double expected;
    };
    // 400 zeros put the value far outside the double range: "0." then 400 zeros then "1" is
    // 1e-401, below the smallest subnormal, so it reads as 0. "1" then 400 zeros is 1e400, and
    // even with e-50 it is still 1e350, above the largest double, so it reads as inf.
    const Case cases[] {
        { "0." + zeros + "1", 0.0 },
        { "0." + zeros + "1e+5", 0.0 },
        { "-0." + zeros + "1", -0.0 },
        { "1" + zeros, inf },
        { "1" + zeros + "e-50", inf },
        { "-1" + zeros + "e-50", -inf },
        { "0.0001e-99999999999", 0.0 },
    };

    for (const auto& c : cases)
    {
        const auto value = velmora::readLeadingNumber (c.text);
        EXPECT_EQ (value, c.expected) << c.text.size() << " characters";
        // Since -0.0 == 0.0, only the sign bit shows that "-0.…1" kept its minus sign.
        EXPECT_EQ (std::signbit (value), std::signbit (c.expected)) << c.text.size() << " characters";
    }
}

TEST (NumberText, ReadsWholeNumbersAsTheFrameworkDoesButSaturates)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Reading stops at '.' or 'e', so "1.7" and "1e5" both give 1. A leading '+' is not accepted,
    // and values past the int range saturate to its limits.
    const Case cases[] {
        { "42", 42 },
        { "  -5", -5 },
        { "1.7", 1 },
        { "1e5", 1 },
        { "+5", 0 },
        { "x1", 0 },
        { "2147483647", std::numeric_limits<int>::max() },
        { "99999999999", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (velmora::readLeadingInteger (c.text), c.expected) << c.text;
}
} // namespace
