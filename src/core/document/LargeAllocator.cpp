// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/LargeAllocator.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace brevane::document {

namespace {

// On Linux, size alone picks between an anonymous mapping and the heap; nothing records the
// choice, so freeLarge needs the byte count given to allocateLarge.
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

} // namespace

void* allocateLarge(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kLargeBlock) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
#endif
    return ::operator new(bytes);
}

void freeLarge(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
#if defined(__linux__)
    // Must match the test in allocateLarge: 2097152 bytes were mapped, 2097151 came from operator
    // new.
    if (bytes >= kLargeBlock) {
        ::munmap(block, bytes);
        return;
    }
#endif
    ::operator delete(block);
}

} // namespace brevane::document
