#include "RecordedRenders.h"

#include <gtest/gtest.h>

#include <gnu/libc-version.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace velmora
{
namespace
{
// Hashes of the renders as the engine made them with the C library's maths
// functions, recorded with Debian 12's GNU C library. Other library versions
// round some results differently (that is why the engine now has maths of
// its own), so there the check is skipped.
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

bool printRequested()
{
    return std::getenv ("VELMORA_PRINT_RENDER_HASHES") != nullptr;
}

TEST (RecordedRenders, LibraryMathsRenderTheRecordedBits)
{
    if (std::string (gnu_get_libc_version()) != kRecordedWithLibC && ! printRequested())
        GTEST_SKIP() << "recorded with glibc " << kRecordedWithLibC << ", this is " << gnu_get_libc_version();

    for (const auto& c : test::recordedRenderCases())
    {
        const auto hash = test::hashOf (test::render (c));
        if (printRequested())
            std::printf ("    { \"%s\", 0x%016llxull },\n", c.name.c_str(), static_cast<unsigned long long> (hash));
        const auto recorded = kLibraryMathsHashes.find (c.name);
        if (recorded == kLibraryMathsHashes.end())
            ADD_FAILURE() << "nothing recorded for " << c.name;
        else
            EXPECT_EQ (hash, recorded->second) << c.name;
    }
}
} // namespace
} // namespace velmora
