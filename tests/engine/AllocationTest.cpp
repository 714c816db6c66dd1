// Runs in its own executable: it replaces the global allocation functions to
// count every heap allocation made while the engine processes.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations { 0 };
}

// The replacements pair malloc with free themselves; GCC cannot see that
// and would flag every inlined delete.
#if defined(__GNUC__) && ! defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size) { return operator new (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace velmora
{
namespace
{
using test::Parameters;

TEST (EngineAllocation, ProcessAndSetParametersNeverAllocate)
{
    const int n = 48000;
    const auto audio = test::makeDemoAudio (48000.0, n);
    std::vector<float> left = audio.left, right = audio.right;

    Parameters hit;
    Parameters manual;
    manual.detectMode = 1;
    manual.freqSource = 0;
    Parameters autoTrack = manual;
    autoTrack.freqSource = 1;
    autoTrack.horizonSource = 1;
    Parameters align = autoTrack;
    align.alignMode = 1;

    // Prepared up front: preparing allocates, and is allowed to.
    auto engine = test::makePreparedEngine (hit);

    struct Mode { const Parameters* params; bool sidechain; };
    const Mode modes[] = { { &hit, true }, { &hit, false }, { &manual, true }, { &autoTrack, false },
                           { &align, true }, { &align, false }, { &hit, true } };

    const long before = allocations.load();
    for (const auto& mode : modes)
    {
        for (int block : { 1, 32, 512, 4096 })
        {
            for (int start = 0; start + block <= n && start < 16384; start += block)
            {
                float* main[] = { left.data() + start, right.data() + start };
                const float* side[] = { audio.kick.data() + start };
                engine->setParameters (*mode.params);
                engine->process (main, 2, mode.sidechain ? side : nullptr, mode.sidechain ? 1 : 0, block);
            }
        }
    }
    EXPECT_EQ (allocations.load() - before, 0);
}

TEST (EngineAllocation, CounterSeesAllocations)
{
    const long before = allocations.load();
    auto engine = test::makePreparedEngine (Parameters {});
    EXPECT_GT (allocations.load() - before, 0);
}
} // namespace
} // namespace velmora
