// Preset files have always had their numbers read by a C++ input stream in
// the classic locale. The reader now shares the plug-in's one number
// scanner; these tests hold it to the stream's answers, text for text.
#include "PresetXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
/** The stream reading as preset files were read before: one double
    extracted in the classic locale, then narrowed to float, beyond its
    range to an infinity. */
bool streamReading (const std::string& text, float& value)
{
    std::istringstream stream (text);
    stream.imbue (std::locale::classic());

    double number = 0.0;
    stream >> number;
    if (stream.fail() || stream.bad())
        return false;

    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
    value = number > largest ? std::numeric_limits<float>::infinity()
          : number < -largest ? -std::numeric_limits<float>::infinity()
                              : static_cast<float> (number);
    return true;
}

::testing::AssertionResult readsAsTheStreamDoes (const std::string& text)
{
    float expected = 1234.5f, actual = 1234.5f;
    const bool expectedRead = streamReading (text, expected);
    const bool actualRead = velmora::parseNumber (text, actual);

    if (expectedRead != actualRead)
        return ::testing::AssertionFailure() << '"' << text << "\" read: " << actualRead << ", the stream: " << expectedRead;
    if (std::memcmp (&expected, &actual, sizeof (float)) != 0)
        return ::testing::AssertionFailure() << '"' << text << "\" gives " << actual << ", the stream " << expected;
    return ::testing::AssertionSuccess();
}

TEST (PresetNumbers, EdgeTextsReadAsTheStreamReadsThem)
{
    const std::string zeros (400, '0');
    const std::vector<std::string> texts {
        "", " ", "0", "-0", "+0", "1", "-1", "+1", "+-1", "-+1", "++1", "--1", "+ 1", ".", "-.", "+.5", ".5", "5.", "1.5.3",
        "1e", "1E", "1e+", "1e-", "1e5", "1E+05", "1e5e3", "1.e5", ".e5", "e5", "1ex", "2.5e-x", "1e5.5",
        "inf", "-inf", "infinity", "nan", "NaN", "nan(1)", "0x10", "0x1p3", "1,5", "1_000", "\t\n\v\f\r 7", "7 ", "7abc",
        "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "-1e309", "1e99999999999999999999",
        "1e-307", "1e-310", "4.9e-324", "3e-324", "2e-324", "1e-400", "-1e-400", "1e-99999999999999999999", "0e999999999",
        "3.4028234e38", "3.4028236e38", "-3.4028236e38", "1e39", "1e-45", "1e-46",
        "0." + zeros + "1", "0." + zeros + "1e+5", "1" + zeros + "e-50", "1" + zeros, "-1" + zeros + ".5",
        "\xef\xbb\xbf" "1", "1\xc2\xa0", std::string ("1\0" "2", 3),
    };

    for (const auto& text : texts)
        EXPECT_TRUE (readsAsTheStreamDoes (text));
}

TEST (PresetNumbers, RandomTextsReadAsTheStreamReadsThem)
{
    // Texts made of what numbers are made of, and of what breaks them.
    const std::string alphabet = "0123456789012345678901234567890123456789+-+-..eEeE infINFaAnNxX,\t";
    std::mt19937 random (20240611);
    std::uniform_int_distribution<std::size_t> length (0, 14), pick (0, alphabet.size() - 1);

    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i)
    {
        std::string text (length (random), ' ');
        for (auto& c : text)
            c = alphabet[pick (random)];

        const auto result = readsAsTheStreamDoes (text);
        if (! result)
        {
            ADD_FAILURE() << result.message();
            ++mismatches;
        }
    }
}
} // namespace
