#pragma once

#include <cstddef>

// The test program's own operator new and delete (on malloc and free, which
// AddressSanitizer still checks), so that a test can count allocations, make
// one of them fail, and see how much memory a call held at most.
namespace failingallocations {

// Counts the allocations from now on; the failAt-th throws std::bad_alloc
// (0: none does).
void start(long failAt);
// Stops counting; the number of allocations made since start(), the failed
// one included.
long stop();
// The most bytes that allocations made since start() held at one time.
std::size_t peakBytes();

} // namespace failingallocations
