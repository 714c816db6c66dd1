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
} // namespace

double readLeadingNumber (const char* first, const char* last, const char** end) noexcept
{
    const char* const start = first;
    while (first != last && isWhiteSpace (*first))
        ++first;
    if (first != last && *first == '+')
        ++first;

    double value = 0.0;
    const auto [stop, error] = std::from_chars (first, last, value);
    if (end != nullptr)
        *end = error == std::errc::invalid_argument ? start : stop;

    if (error == std::errc::result_out_of_range)
    {
        const bool negative = *first == '-';
        const auto exponent = std::find_if (first, stop, [] (char c) { return c == 'e' || c == 'E'; });
        const bool tiny = exponent != stop && exponent + 1 != stop && exponent[1] == '-';
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -magnitude : magnitude;
    }
    return error == std::errc() ? value : 0.0;
}

double readLeadingNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    return readLeadingNumber (utf8.data(), utf8.data() + utf8.size());
}

int readLeadingInteger (const juce::String& text)
{
    // The framework's digits-only reading (so "1.7" and "1e5" give 1), but
    // saturating where the framework's would overflow.
    const auto utf8 = text.toStdString();
    const char* p = utf8.data();
    const char* const last = p + utf8.size();
    while (p != last && isWhiteSpace (*p))
        ++p;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;

    constexpr long long limit = static_cast<long long> (std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; p != last && *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (limit, magnitude * 10 + (*p - '0'));

    const long long value = negative ? -magnitude : std::min (magnitude, limit - 1);
    return static_cast<int> (value);
}
} // namespace velmora
