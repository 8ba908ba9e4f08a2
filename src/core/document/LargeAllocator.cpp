// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/LargeAllocator.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace brevane::document {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__linux__)
std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}
#endif

} // namespace

void* allocateLarge(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) {
        // Mapped with a huge page to spare, then cut to a start on a huge page's boundary, so that every
        // huge page of the block can be one.
        const std::size_t size = mappedSize(bytes);
        void* mapped =
            ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
        if (aligned > start)
            ::munmap(mapped, aligned - start);
        if (const std::uintptr_t end = start + size + kHugePage; end > aligned + size)
            ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
        void* block = reinterpret_cast<void*>(aligned);
        // Only advice: without huge pages the block is made of small ones.
        ::madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void freeLarge(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) {
        ::munmap(block, mappedSize(bytes));
        return;
    }
#endif
    ::operator delete(block, bytes);
}

} // namespace brevane::document
