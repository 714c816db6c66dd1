#include "RecordedRenders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace velmora
{
namespace
{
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
        const auto recorded = test::recordedHashes().find (c.name);
        if (recorded == test::recordedHashes().end())
            ADD_FAILURE() << "nothing recorded for " << c.name;
        else
            EXPECT_EQ (hash, recorded->second) << c.name;
    }
}
} // namespace
} // namespace velmora
