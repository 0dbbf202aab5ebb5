#pragma once

// Counts heap allocations, ours and the libraries' (SDL allocates with malloc, not new): include
// it in exactly one source of a benchmark executable (it replaces malloc, calloc and realloc,
// which the global operator new calls) and read heapAllocations() around the code measured.
#include <atomic>
#include <cstddef>

namespace bench_heap {
inline std::atomic<long> allocations{0};
}  // namespace bench_heap

inline long heapAllocations() {
    return bench_heap::allocations.load(std::memory_order_relaxed);
}

// glibc's own allocator under its internal names: what the replacements hand the work to.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);
extern "C" void __libc_free(void* p);

extern "C" void* malloc(std::size_t size) {
    bench_heap::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    bench_heap::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    bench_heap::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
extern "C" void free(void* p) {
    __libc_free(p);
}
