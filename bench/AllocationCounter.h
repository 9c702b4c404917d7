// Counts heap allocations of the whole program: operator new and Bullet's own allocator.
// Replaces the global operator new, so include it in exactly one source file of a program (each
// bench program is one source file).
#pragma once

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

namespace bench_detail {
inline long long gAllocations = 0;

inline void* CountedBulletAlloc(size_t n) {
    ++gAllocations;
    return std::malloc(n);
}
inline void BulletFree(void* p) {
    std::free(p);
}

struct InstallBulletCounter {
    InstallBulletCounter() { btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree); }
};
inline InstallBulletCounter installBulletCounter;
}  // namespace bench_detail

// Allocations so far.
inline long long Allocations() {
    return bench_detail::gAllocations;
}

// The replacements below pair malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
    ++bench_detail::gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    ++bench_detail::gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
