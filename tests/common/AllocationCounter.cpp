// Replaces the global allocation functions of the test executable so a test
// can prove that code allocates nothing.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// The flag is per thread, so allocations on other threads are never counted, even while a counter
// is alive on this one.
thread_local bool countingOnThisThread = false;
// Only threads whose flag is set increment this. Relaxed ordering is enough because only the total
// matters, not its order relative to other memory.
std::atomic<long> allocations { 0 };

void* allocate (std::size_t size)
{
    if (countingOnThisThread)
        allocations.fetch_add (1, std::memory_order_relaxed);
    // A zero-byte request still gets a real block, as operator new requires. malloc(0) may return
    // null, and allocateOrThrow would turn that into bad_alloc.
    return std::malloc (size == 0 ? 1 : size);
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (countingOnThisThread)
        allocations.fetch_add (1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc wants a size that is a multiple of the alignment. With 64-byte alignment, 100
    // bytes round to (100+63)/64*64 = 128. A size of 0 rounds to 0 and is then raised to one
    // alignment unit.
    const auto rounded = (size + align - 1) / align * align;
    return std::aligned_alloc (align, rounded == 0 ? align : rounded);
}

void* allocateOrThrow (std::size_t size)
{
    if (auto* p = allocate (size))
        return p;
    // The throwing forms must never return null, so a failed malloc becomes std::bad_alloc.
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (auto* p = allocateAligned (size, alignment))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace velmora::test
{
ScopedAllocationCounter::ScopedAllocationCounter()
{
    // Each new counter resets the shared total to zero before it starts counting this thread.
    allocations.store (0);
    countingOnThisThread = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    // Allocations after this point are no longer counted on this thread, but the total keeps its
    // value.
    countingOnThisThread = false;
}

long ScopedAllocationCounter::count() const
{
    return allocations.load();
}
} // namespace velmora::test

// Every form of new goes through the counting helpers: plain, array, nothrow and aligned variants
// are all seen.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }

// Every delete form uses std::free, which matches both malloc and aligned_alloc above. The size
// and alignment arguments are not needed for that.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
