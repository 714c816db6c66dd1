#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace velmora
{
namespace
{
bool isWhiteSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isExponentMark (char c) noexcept
{
    return c == 'e' || c == 'E';
}

/** The decimal order of magnitude of a digit text that from_chars found out
    of range: above zero it was too large, below zero too small. Its
    mantissa alone cannot tell ("0.000...1e5" is tiny, "1000...e-5" huge),
    so the order of its first significant digit is added to the exponent. */
long long orderOfMagnitude (const char* first, const char* last) noexcept
{
    if (first != last && *first == '-')
        ++first;

    const char* const exponent = std::find_if (first, last, isExponentMark);
    const char* const point = std::find (first, exponent, '.');

    long long order = 0;
    for (const char* p = first; p != exponent; ++p)
    {
        if (*p == '.' || *p == '0')
            continue;
        order = p < point ? static_cast<long long> (point - p) - 1 : -static_cast<long long> (p - point);
        break;
    }

    constexpr long long limit = 1000000000;
    long long power = 0;
    const char* p = exponent == last ? last : exponent + 1;
    const bool negative = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+'))
        ++p;
    for (; p != last && isDigit (*p); ++p)
        power = std::min (limit, power * 10 + (*p - '0'));

    return order + (negative ? -power : power);
}
} // namespace

ScannedNumber scanNumber (const char* first, const char* last) noexcept
{
    ScannedNumber scanned;
    scanned.end = first;

    while (first != last && isWhiteSpace (*first))
        ++first;
    if (first != last && *first == '+')
    {
        ++first;
        scanned.doubleSign = first != last && *first == '-';
    }

    double value = 0.0;
    const auto [stop, error] = std::from_chars (first, last, value);
    if (error == std::errc::invalid_argument)
        return scanned;

    scanned.found = true;
    scanned.end = stop;

    const char* const digits = first != last && *first == '-' ? first + 1 : first;
    scanned.spelledOut = digits != stop && ! isDigit (*digits) && *digits != '.';
    scanned.openExponent = stop != last && isExponentMark (*stop) && std::none_of (first, stop, isExponentMark);

    if (error == std::errc::result_out_of_range)
    {
        const bool negative = *first == '-';
        scanned.tooLarge = orderOfMagnitude (first, stop) > 0;
        const double magnitude = scanned.tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
        scanned.value = negative ? -magnitude : magnitude;
    }
    else
    {
        scanned.value = value;
    }
    return scanned;
}

double readLeadingNumber (const char* first, const char* last, const char** end) noexcept
{
    const auto scanned = scanNumber (first, last);
    if (end != nullptr)
        *end = scanned.end;
    return scanned.found ? scanned.value : 0.0;
}

double readLeadingNumber (std::string_view text) noexcept
{
    return readLeadingNumber (text.data(), text.data() + text.size());
}

bool readDecimalNumber (std::string_view text, double& number) noexcept
{
    // The stream takes the longest run that looks like a number and fails
    // when that run is not one, so what the scanner would stop short of (a
    // bare exponent mark, a second sign) fails the whole reading.
    const auto scanned = scanNumber (text.data(), text.data() + text.size());
    if (! scanned.found || scanned.spelledOut || scanned.tooLarge || scanned.openExponent || scanned.doubleSign)
        return false;

    number = scanned.value;
    return true;
}

int readLeadingInteger (std::string_view text) noexcept
{
    // The framework's digits-only reading (so "1.7" and "1e5" give 1), but
    // saturating where the framework's would overflow.
    const char* p = text.data();
    const char* const last = p + text.size();
    while (p != last && isWhiteSpace (*p))
        ++p;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;

    constexpr long long limit = static_cast<long long> (std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; p != last && isDigit (*p); ++p)
        magnitude = std::min (limit, magnitude * 10 + (*p - '0'));

    const long long value = negative ? -magnitude : std::min (magnitude, limit - 1);
    return static_cast<int> (value);
}

float toFloatSaturating (double value) noexcept
{
    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    if (value > largest)
        return infinity;
    if (value < -largest)
        return -infinity;
    return static_cast<float> (value);
}

} // namespace velmora
