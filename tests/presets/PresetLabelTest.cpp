/*
 * Pins down the rules of cleanPresetLabel and safePresetFileName with parameterised cases plus
 * property checks. The label cases drop control bytes, trim the outer spaces and cap the result at
 * 48 bytes without splitting a UTF-8 character. When nothing is left, the caller's fallback is
 * returned. The file-name cases replace reserved characters, strip leading dots and trailing dots
 * and spaces, prefix reserved device names, and fall back to Untitled. PrintTo overloads make
 * failures readable, while the generated test names are just "case" plus the index.
 */
#include "PresetLabel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using velmora::cleanPresetLabel;
using velmora::safePresetFileName;

std::string repeated (char c, std::size_t count) { return std::string (count, c); }

struct LabelCase
{
    const char* what;
    std::string text;
    std::string expected;
};

// Written as byte escapes so the expected strings do not depend on the source file's encoding. The
// sequences are two and three bytes long.
const std::string twoByteChar = "\xc3\xa9";      // é
const std::string threeByteChar = "\xe2\x82\xac"; // €

// gtest calls this when printing a parameter, so a failing case shows its description instead of
// raw bytes.
void PrintTo (const LabelCase& c, std::ostream* os) { *os << c.what; }

class CleanPresetLabel : public testing::TestWithParam<LabelCase> {};

TEST_P (CleanPresetLabel, GivesTheExpectedLabel)
{
    // "Fallback" is what the cases expect whenever cleaning leaves nothing.
    EXPECT_EQ (cleanPresetLabel (GetParam().text, "Fallback"), GetParam().expected);
}

// 47 x's plus a two-byte character makes 49 bytes, so the whole character is dropped rather than
// leaving a lone lead byte; 46 plus 2 is exactly 48 and fits. The cut-ending-in-spaces case keeps
// the first 48 bytes (40 a's and 8 spaces) and then trims the spaces.
INSTANTIATE_TEST_SUITE_P (Cases, CleanPresetLabel, testing::Values (
    LabelCase { "empty", "", "Fallback" },
    LabelCase { "spaces only", "     ", "Fallback" },
    LabelCase { "control bytes only", "\t\r\n\x01\x7f", "Fallback" },
    LabelCase { "control bytes join the words", "Deep\tSub\r\nBass", "DeepSubBass" },
    LabelCase { "surrounding spaces", "   Warm Pad  ", "Warm Pad" },
    LabelCase { "inner spaces kept", "a   b", "a   b" },
    LabelCase { "48 bytes kept", repeated ('x', 48), repeated ('x', 48) },
    LabelCase { "49 bytes cut", repeated ('x', 49), repeated ('x', 48) },
    LabelCase { "two-byte character across the limit", repeated ('x', 47) + twoByteChar, repeated ('x', 47) },
    LabelCase { "three-byte character across the limit", repeated ('x', 46) + threeByteChar, repeated ('x', 46) },
    LabelCase { "multi-byte character that fits", repeated ('x', 46) + twoByteChar, repeated ('x', 46) + twoByteChar },
    LabelCase { "cut ending in spaces", repeated ('a', 40) + repeated (' ', 10) + "b", repeated ('a', 40) },
    LabelCase { "only continuation bytes after the first", "x" + repeated ('\x80', 48), "Fallback" },
    LabelCase { "bytes from 0x80 pass unchecked", "\xff\xfe", "\xff\xfe" },
    LabelCase { "dropped bytes do not count towards the limit", "\t" + repeated ('x', 48), repeated ('x', 48) }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (CleanPresetLabelRules, FallbackIsReturnedUncleaned)
{
    // An empty input returns the fallback exactly as given, leading spaces and tab included.
    EXPECT_EQ (cleanPresetLabel ("", "  raw\t"), "  raw\t");
}

TEST (CleanPresetLabelRules, CleaningTwiceChangesNothing)
{
    // Each input reaches a different rule: inner control bytes, a cut that leaves trailing spaces,
    // a cut inside a character, a text that cleans to nothing (returning Untitled, which must
    // itself be stable), and a three-byte character that just fits.
    for (const auto& text : { std::string ("  Kick>Bass \t Smooth "), repeated ('a', 40) + repeated (' ', 10) + "b",
                              repeated ('x', 47) + twoByteChar + "tail", std::string ("\x7f"), repeated ('x', 46) + threeByteChar })
    {
        const auto once = cleanPresetLabel (text, "Untitled");
        EXPECT_EQ (cleanPresetLabel (once, "Untitled"), once) << text;
        // The bound is in bytes, since std::string::size counts bytes.
        EXPECT_LE (once.size(), 48u);
    }
}

struct FileNameCase
{
    std::string name;
    std::string expectedStem;
};

// Quotes the name so leading and trailing spaces show in failure output.
void PrintTo (const FileNameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SafePresetFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P (SafePresetFileName, GivesTheExpectedStem)
{
    EXPECT_EQ (safePresetFileName (GetParam().name), GetParam().expectedStem);
}

// Device names are matched regardless of case and also with an extension: COM1, com9.txt and lpt3
// get the prefix, while COM0, COM10, LPT5x and NULL pass unchanged. "...prn" first loses its
// leading dots and then gets the prefix.
INSTANTIATE_TEST_SUITE_P (Cases, SafePresetFileName, testing::Values (
    FileNameCase { "Warm Pad", "Warm Pad" },
    FileNameCase { "", "Untitled" },
    FileNameCase { "...", "Untitled" },
    FileNameCase { "a/b:c", "a_b_c" },
    FileNameCase { "Why?", "Why_" },
    FileNameCase { "<>:\"/\\|?*", "_________" },
    FileNameCase { "Kick>Bass Smooth", "Kick_Bass Smooth" },
    FileNameCase { "..hidden", "hidden" },
    FileNameCase { "trailing. . .", "trailing" },
    FileNameCase { ". x", " x" },
    FileNameCase { "~user", "~user" },
    FileNameCase { "con", "_con" },
    FileNameCase { "Aux.bak", "_Aux.bak" },
    FileNameCase { "com9.txt", "_com9.txt" },
    FileNameCase { "COM1", "_COM1" },
    FileNameCase { "lpt3", "_lpt3" },
    FileNameCase { "COM0", "COM0" },
    FileNameCase { "COM10", "COM10" },
    FileNameCase { "LPT5x", "LPT5x" },
    FileNameCase { "NULL", "NULL" },
    FileNameCase { "  \tcon  ", "_con" },
    FileNameCase { repeated ('.', 3) + "prn", "_prn" }),
    [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (SafePresetFileNameRules, StemNeverHoldsASeparatorOrStartsWithADot)
{
    // Covers relative and absolute paths, backslash separators, a leading control byte and a run
    // of 60 dots.
    for (const auto& name : std::vector<std::string> { "../../etc/passwd", "/abs/path", "..\\..\\x", ". ./x", "\x01..", repeated ('.', 60) + "x" })
    {
        const auto stem = safePresetFileName (name);
        EXPECT_EQ (stem.find ('/'), std::string::npos) << name;
        EXPECT_EQ (stem.find ('\\'), std::string::npos) << name;
        // Fatal, because front() on an empty stem would be undefined.
        ASSERT_FALSE (stem.empty());
        EXPECT_NE (stem.front(), '.') << name;
        // Allows 49 bytes, one more than the label limit.
        EXPECT_LE (stem.size(), 49u);
    }
}

} // namespace
