// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/NodePool.h"

#include "document/LargeAllocator.h"

#include <algorithm>
#include <new>

namespace brevane::document {

namespace {

// Hands out list nodes of one size from large blocks and takes them back. The first request fixes
// the size; take then reuses a returned node before it cuts a fresh one from the last block. give
// must see the same size and alignment as take did, since they alone decide between pool and heap.
constexpr std::size_t kFirstBlockNodes = 64;

} // namespace

NodePool::~NodePool() {
    release();
}

bool NodePool::ours(std::size_t size, std::size_t align) {
    if (m_requested == 0) {
        m_requested = size;
        m_align = std::max(align, alignof(void*));
        // Room for a free-list pointer, rounded up to the alignment: 20 bytes aligned to 4 become
        // 24 where pointers take 8.
        m_size = (std::max(size, sizeof(void*)) + m_align - 1) / m_align * m_align;
    }
    return size == m_requested && std::max(align, alignof(void*)) == m_align;
}

void* NodePool::take(std::size_t size, std::size_t align) {
    if (!ours(size, align))
        return ::operator new(size);
    if (m_free) {
        void* node = m_free;
        m_free = *static_cast<void**>(node);
        ++m_live;
        return node;
    }
    if (m_next == m_end) {
        // Each block as large as all before it, or as reserved.
        const std::size_t count = std::max({kFirstBlockNodes, m_capacity, m_reserved});
        const std::size_t bytes = count * m_size;
        // Growing the vector first means push_back cannot throw and lose the new block.
        m_blocks.reserve(m_blocks.size() + 1);
        void* memory = allocateLarge(bytes);
        m_blocks.push_back({memory, bytes});
        m_next = static_cast<char*>(memory);
        m_end = m_next + bytes;
        m_capacity += count;
        m_reserved = 0;
    }
    void* node = m_next;
    m_next += m_size;
    ++m_live;
    return node;
}

void NodePool::give(void* node, std::size_t size, std::size_t align) noexcept {
    if (size != m_requested || std::max(align, alignof(void*)) != m_align) {
        ::operator delete(node);
        return;
    }
    *static_cast<void**>(node) = m_free;
    m_free = node;
    // The free list and m_next point into the blocks, so release resets them too.
    if (--m_live == 0)
        release();
}

void NodePool::release() noexcept {
    for (const Block& block : m_blocks)
        freeLarge(block.memory, block.bytes);
    m_blocks.clear();
    m_free = nullptr;
    m_next = nullptr;
    m_end = nullptr;
    m_capacity = 0;
}

} // namespace brevane::document
