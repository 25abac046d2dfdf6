#include "FailingAllocations.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace failingallocations {

namespace {

bool g_counting = false;
long g_failAt = 0;
long g_allocations = 0;
long long g_held = 0; // since start(); what was freed of older allocations counts against it
long long g_peak = 0;

} // namespace

void start(long failAt)
{
    g_failAt = failAt;
    g_allocations = 0;
    g_held = 0;
    g_peak = 0;
    g_counting = true;
}

long stop()
{
    g_counting = false;
    return g_allocations;
}

std::size_t peakBytes()
{
    return static_cast<std::size_t>(g_peak);
}

namespace {

void *allocate(std::size_t size)
{
    if (g_counting && ++g_allocations == g_failAt)
        throw std::bad_alloc();
    void *p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    if (g_counting) {
        g_held += static_cast<long long>(::malloc_usable_size(p));
        if (g_held > g_peak)
            g_peak = g_held;
    }
    return p;
}

void release(void *p)
{
    if (p == nullptr)
        return;
    if (g_counting)
        g_held -= static_cast<long long>(::malloc_usable_size(p));
    std::free(p);
}

} // namespace

} // namespace failingallocations

// Every form but the aligned ones, which stay the library's own (new and
// delete of an allocation always come from the same pair).
void *operator new(std::size_t size)
{
    return failingallocations::allocate(size);
}
void *operator new[](std::size_t size)
{
    return failingallocations::allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return failingallocations::allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void *p) noexcept
{
    failingallocations::release(p);
}
void operator delete[](void *p) noexcept
{
    failingallocations::release(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    failingallocations::release(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    failingallocations::release(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    failingallocations::release(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    failingallocations::release(p);
}
