#pragma once

namespace velmora::test
{

/** Counts heap allocations made through operator new on the constructing
    thread while it lives. Other threads (timers, the message thread) are
    not counted. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    long count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};

} // namespace velmora::test
