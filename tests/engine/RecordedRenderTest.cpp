#include "RecordedRenders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace velmora
{
namespace
{
// Hashes of the renders with the engine's own maths: additions,
// multiplications, divisions and square roots only, in a fixed order, so
// they are the same with every compiler and optimisation level, C library
// and x86-64 machine. (VELMORA_PRINT_RENDER_HASHES=1 prints them.)
const std::map<std::string, uint64_t> kOwnMathsHashes = {
    { "hit", 0x0a38fac8c036abe9ull },
    { "hit high 24 dB on main", 0x3f025a8c4a0baa7dull },
    { "hit band mono 44.1 kHz", 0x954f1529b253e9faull },
    { "follow manual rise only", 0x9b0fcd2d59a53727ull },
    { "follow manual band 24 dB follows trigger", 0x9b0ef36de022b380ull },
    { "auto-track on main", 0xfcd2690bd9c88e7aull },
    { "auto-track align quadrature", 0x33ee23977f3d7a63ull },
    { "manual align constructive 24 dB", 0xee26aacb3c2e2ed5ull },
    { "auto-track align custom guarded", 0xf71a7a1ada6c9da2ull },
    { "auto-track align custom unguarded 96 kHz", 0xaf5ba3db62e8abd1ull },
    { "mode changes", 0x017917fdc1473c47ull },
};

// Both builds of the sample loops (AVX-512, and any x86-64), where this
// processor runs both.
TEST (RecordedRenders, RenderTheRecordedBits)
{
    const bool print = std::getenv ("VELMORA_PRINT_RENDER_HASHES") != nullptr;
    for (const auto& c : test::recordedRenderCases())
    {
        const auto hash = test::hashOf (test::render (c));
        EXPECT_EQ (test::hashOf (test::render (c, true)), hash) << c.name << " with the portable sample loops";
        if (print)
            std::printf ("    { \"%s\", 0x%016llxull },\n", c.name.c_str(), static_cast<unsigned long long> (hash));
        const auto recorded = kOwnMathsHashes.find (c.name);
        if (recorded == kOwnMathsHashes.end())
            ADD_FAILURE() << "nothing recorded for " << c.name;
        else
            EXPECT_EQ (hash, recorded->second) << c.name;
    }
}
} // namespace
} // namespace velmora
