#pragma once
// Counts every heap allocation of the program: malloc, calloc, realloc and the
// aligned forms, which operator new and the libraries (Bullet, Detour) all go
// through. Include it in one source file of a benchmark program only: it
// defines those functions for the whole program.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace alloc_count {
inline std::atomic<long> allocations{0};
inline long Now() {
    return allocations.load(std::memory_order_relaxed);
}
inline void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace alloc_count

extern "C" {
void* malloc(std::size_t size) {
    alloc_count::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    alloc_count::Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    alloc_count::Count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    alloc_count::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    alloc_count::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    alloc_count::Count();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;  // ENOMEM
}
}
