#pragma once

// Counts heap allocations: include it in exactly one source of a benchmark executable (it
// replaces the global operator new) and read heapAllocations() around the code measured.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_heap {
inline std::atomic<long> allocations{0};
}  // namespace bench_heap

inline long heapAllocations() {
    return bench_heap::allocations.load(std::memory_order_relaxed);
}

// The replaced new allocates with malloc, so free is its match; gcc cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench_heap::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
