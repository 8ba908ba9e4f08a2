// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <new>

namespace brevane::document {

// Memory for the few large tables of a long army (its index, its list's nodes, the rows read). From 2 MiB on,
// a block is a mapping of its own, given back to the system as soon as it is freed instead of staying in the
// heap between the rows; smaller blocks, and other systems, take the usual heap. (Advised into huge pages,
// the blocks of a million rows came in a few page faults instead of thousands, but an open that the system
// did not hold to one or two processors then took 15% longer, the pages being gathered for it.)
void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes) noexcept;

template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { freeLarge(block, n * sizeof(T)); }
    template <typename U> bool operator==(const LargeAllocator<U>&) const noexcept { return true; }
};

} // namespace brevane::document
