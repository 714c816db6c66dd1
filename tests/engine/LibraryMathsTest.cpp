#include "RecordedRenders.h"

#include "engine/Maths.h"

#include <gtest/gtest.h>

#include <gnu/libc-version.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// Runs against the engine built with its maths switch (see CMakeLists.txt).

namespace velmora
{
namespace
{
// Hashes of the renders as the engine made them before it had maths of its
// own, with the C library's functions, recorded with Debian 12's GNU C
// library. Other library versions round some results differently (which is
// why the engine now has its own), so elsewhere the check is skipped.
constexpr const char* kRecordedWithLibC = "2.36";
const std::map<std::string, uint64_t> kLibraryMathsHashes = {
    { "hit", 0x70d1240a889a060eull },
    { "hit high 24 dB on main", 0x5df34b3627c1a43eull },
    { "hit band mono 44.1 kHz", 0x7d8904dee6a66d68ull },
    { "follow manual rise only", 0x933533574909135bull },
    { "follow manual band 24 dB follows trigger", 0xbf872fb27e8714edull },
    { "auto-track on main", 0x8b7b9f3192a7bd3full },
    { "auto-track align quadrature", 0xd15a684e166749cbull },
    { "manual align constructive 24 dB", 0x498cf412fee8b677ull },
    { "auto-track align custom guarded", 0x4a0c907611c03651ull },
    { "auto-track align custom unguarded 96 kHz", 0xbf9e3498e7528e74ull },
    { "mode changes", 0x48bacf81286db976ull },
};

test::Run renderWith (bool libraryMaths, const test::RenderCase& c)
{
    maths::useLibrary = libraryMaths;
    auto run = test::render (c);
    maths::useLibrary = false;
    return run;
}

TEST (LibraryMaths, RestoresTheBitsRecordedBeforeTheEngineHadItsOwnMaths)
{
    if (std::string (gnu_get_libc_version()) != kRecordedWithLibC)
        GTEST_SKIP() << "recorded with glibc " << kRecordedWithLibC << ", this is " << gnu_get_libc_version();

    for (const auto& c : test::recordedRenderCases())
    {
        const auto recorded = kLibraryMathsHashes.find (c.name);
        ASSERT_NE (recorded, kLibraryMathsHashes.end()) << c.name;
        EXPECT_EQ (test::hashOf (renderWith (true, c)), recorded->second) << c.name;
    }
}

// In the warped band a different last bit of a maths function moves the
// output by the signal's slope times the change in the read position, so
// the renders differ a little; anything above -80 dBFS is a real change.
TEST (LibraryMaths, OwnMathsStayWithinMinus80DecibelsOfTheLibrarys)
{
    float largest = 0.0f;
    for (const auto& c : test::recordedRenderCases())
    {
        const float difference = test::largestDifference (renderWith (true, c), renderWith (false, c));
        EXPECT_LT (difference, 1e-4f) << c.name;
        largest = std::max (largest, difference);
    }
    std::printf ("largest difference: %g (%.1f dBFS)\n", largest, 20.0 * std::log10 (std::max (largest, 1e-30f)));
}
} // namespace
} // namespace velmora
