// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace brevane::document {

// The nodes of one list (and of the lists spliced into it), taken from blocks of many (LargeAllocator.h):
// the million nodes of an army just read are one block of 24 MiB, instead of a million allocations of 32
// bytes each taking 32 MiB of the heap. A node given back is kept for the next one; the blocks go when the
// last node does. Nodes of another size than the first one taken come from the heap.
class NodePool {
  public:
    NodePool() = default;
    ~NodePool();
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    void* take(std::size_t size, std::size_t align);
    void give(void* node, std::size_t size, std::size_t align) noexcept;
    // The next block holds at least count nodes, so that a list of known length is one block.
    void reserve(std::size_t count) { m_reserved = count; }

  private:
    void release() noexcept;

    struct Block {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Block> m_blocks;
    void* m_free = nullptr; // the nodes given back, each holding the address of the next
    char* m_next = nullptr; // the rest of the last block
    char* m_end = nullptr;
    bool ours(std::size_t size, std::size_t align);

    std::size_t m_requested = 0; // the size and alignment of the first node taken
    std::size_t m_align = 0;
    std::size_t m_size = 0; // of a node in a block
    std::size_t m_capacity = 0;
    std::size_t m_reserved = 0;
    std::size_t m_live = 0;
};

// An allocator for one std::list whose nodes come from a NodePool, which the allocator shares with its
// copies and goes with the nodes when lists are swapped or moved.
template <typename T> class NodeAllocator {
  public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit NodeAllocator(std::shared_ptr<NodePool> pool) noexcept
        : m_pool(std::move(pool)) {}
    template <typename U>
    NodeAllocator(const NodeAllocator<U>& other) noexcept
        : m_pool(other.m_pool) {}

    T* allocate(std::size_t n) {
        if (n == 1 && alignof(T) <= alignof(std::max_align_t))
            return static_cast<T*>(m_pool->take(sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* node, std::size_t n) noexcept {
        if (n == 1 && alignof(T) <= alignof(std::max_align_t))
            m_pool->give(node, sizeof(T), alignof(T));
        else
            std::allocator<T>().deallocate(node, n);
    }
    NodePool& pool() const { return *m_pool; }

    template <typename U> bool operator==(const NodeAllocator<U>& other) const noexcept {
        return m_pool == other.m_pool;
    }

  private:
    template <typename U> friend class NodeAllocator;
    std::shared_ptr<NodePool> m_pool;
};

} // namespace brevane::document
