// Renders the recorded cases with the engine as this compiler built it and
// compares their hashes with the recorded ones; exits non-zero on a
// difference. Built by CMakeLists.txt beside it with other compilers and
// optimisation levels.

#include "RecordedRenders.h"

#include <cstdio>

int main()
{
    int differences = 0;
    for (const auto& c : velmora::test::recordedRenderCases())
    {
        const auto hash = velmora::test::hashOf (velmora::test::render (c));
        const auto recorded = velmora::test::recordedHashes().at (c.name);
        const bool same = hash == recorded;
        differences += ! same;
        std::printf ("%-44s %016llx %s\n", c.name.c_str(), static_cast<unsigned long long> (hash), same ? "as recorded" : "DIFFERS");
    }
    return differences == 0 ? 0 : 1;
}
