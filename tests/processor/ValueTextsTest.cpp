/*
 * Checks the velmora functions that turn a plain value into its display text, one table row per
 * function, value and exact expected string. A separate test covers the degrees text, whose sign's
 * bytes follow the digits directly.
 */
#include "ValueTexts.h"

#include <gtest/gtest.h>

namespace
{
using TextFunction = juce::String (*) (float, int);

// One row: a function, the value it gets, and the exact text it must return.
struct TextCase
{
    TextFunction function;
    float value;
    const char* expected;
};

TEST (ValueTexts, FormatValuesWithTheirUnits)
{
    using namespace velmora;
    // Rows pin the edges. 12.5 ms gives 12 and 13.5 ms gives 14, both halves going to the even
    // neighbour. 999.0 Hz stays in Hz, while 1000.0 Hz becomes 1.0 kHz. Pull texts scale 1.0 to
    // 15.0 ms.
    const TextCase cases[] {
        { percentText, 0.55f, "55 %" },
        { percentText, 1.0f, "100 %" },
        { percentText, 0.0f, "0 %" },
        { percentText, 0.125f, "12 %" }, // the half goes to the even neighbour
        { pullText, 0.5f, "7.5 ms" },
        { pullText, 1.0f, "15.0 ms" },
        { pullText, 0.0f, "0.0 ms" },
        { millisecondsText, 280.0f, "280 ms" },
        { millisecondsText, 40.0f, "40 ms" },
        { millisecondsText, 0.0f, "0 ms" },
        { millisecondsText, 12.5f, "12 ms" },
        { millisecondsText, 13.5f, "14 ms" },
        { horizonFreqText, 1800.0f, "1.8 kHz" },
        { horizonFreqText, 999.0f, "999 Hz" },
        { horizonFreqText, 999.6f, "1000 Hz" }, // the kHz switch looks at the unrounded value
        { horizonFreqText, 1000.0f, "1.0 kHz" },
        { horizonFreqText, 20000.0f, "20.0 kHz" },
        { horizonFreqText, 60.0f, "60 Hz" },
        { triggerFreqText, 55.0f, "55 Hz" },
        { triggerFreqText, 1000.0f, "1.00 kHz" },
        { triggerFreqText, 1234.0f, "1.23 kHz" },
        { triggerFreqText, 20000.0f, "20.00 kHz" },
        { twoDecimalsText, 0.3f, "0.30" },
        { qText, 1.0f, "Q 1.00" },
        { qText, 0.5f, "Q 0.50" },
        { decibelText, -50.0f, "-50 dB" },
        { decibelText, -80.0f, "-80 dB" },
        { decibelText, 40.0f, "40 dB" },
        { decibelText, -49.5f, "-50 dB" },
        { octavesPerSecondText, 16.0f, "16.0 oct/s" },
        { octavesPerSecondText, 0.5f, "0.5 oct/s" },
    };

    // A length of 2 is passed although texts such as "20.00 kHz" are expected in full.
    for (const auto& c : cases)
        EXPECT_EQ (c.function (c.value, 2), c.expected) << "value " << c.value; // the length limit is ignored
}

TEST (ValueTexts, DegreesHaveNoSpaceBeforeTheSign)
{
    // Passes a length of 0; the sign is given as UTF-8 bytes.
    EXPECT_EQ (velmora::degreesText (90.0f, 0), juce::String::fromUTF8 ("90\xc2\xb0"));
    EXPECT_EQ (velmora::degreesText (-180.0f, 0), juce::String::fromUTF8 ("-180\xc2\xb0"));
}
} // namespace
