// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/LargeAllocator.h"
#include "document/NodePool.h"
#include "model/ArmyElement.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <span>
#include <vector>

namespace brevane::document {

// The army in roster order; owns every element in it. An element is found by identity in constant time
// (an index from element to list position), so that inserting, deleting and their undo stay cheap in
// long armies. Only positions by number (at) walk the list.
class ElementList {
    using Storage =
        std::list<std::unique_ptr<model::ArmyElement>, NodeAllocator<std::unique_ptr<model::ArmyElement>>>;

    // The index from element to list position: an open-addressed table with linear probing, at most half
    // full, whose entries hold no allocation of their own. Erasing shifts the entries after the erased
    // one back, so that no deleted marks accumulate. Elements are only compared by address.
    class PositionIndex {
      public:
        // The position of element, or none.
        Storage::iterator* find(const model::ArmyElement* element);
        const Storage::iterator* find(const model::ArmyElement* element) const {
            return const_cast<PositionIndex*>(this)->find(element);
        }
        // The slot for element's position; added is false when it was there already.
        Storage::iterator& insert(const model::ArmyElement* element, bool& added);
        void erase(const model::ArmyElement* element);
        void reserve(std::size_t count);
        // Asks the processor for element's home slot ahead of its insert(): the table of a long list is
        // larger than the caches.
        void prefetch(const model::ArmyElement* element) const;
        void clear();
        void swap(PositionIndex& other) noexcept {
            m_slots.swap(other.m_slots);
            std::swap(m_size, other.m_size);
        }

      private:
        struct Slot {
            const model::ArmyElement* element = nullptr; // none: a free slot
            Storage::iterator position;
        };
        std::size_t home(const model::ArmyElement* element) const;
        void rehash(std::size_t slotCount);

        std::vector<Slot, LargeAllocator<Slot>> m_slots; // a power of two in size, or empty
        std::size_t m_size = 0;
    };

  public:
    // Walks the elements first to last, giving each as a reference.
    class iterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = model::ArmyElement;
        using difference_type = std::ptrdiff_t;
        using pointer = model::ArmyElement*;
        using reference = model::ArmyElement&;

        iterator() = default;
        reference operator*() const { return **m_it; }
        pointer operator->() const { return m_it->get(); }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++m_it;
            return old;
        }
        iterator& operator--() {
            --m_it;
            return *this;
        }
        iterator operator--(int) {
            iterator old = *this;
            --m_it;
            return old;
        }
        bool operator==(const iterator& other) const { return m_it == other.m_it; }

      private:
        friend class ElementList;
        explicit iterator(Storage::const_iterator it)
            : m_it(it) {}
        Storage::const_iterator m_it;
    };

    ElementList()
        : m_elements(NodeAllocator<std::unique_ptr<model::ArmyElement>>(std::make_shared<NodePool>())) {}
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;
    // Swapping keeps the positions held in the index valid, which moving alone does not promise; the nodes'
    // pool goes with them.
    ElementList(ElementList&& other)
        : ElementList() {
        swap(other);
    }
    ElementList& operator=(ElementList&& other) noexcept {
        clear();
        swap(other);
        return *this;
    }
    void swap(ElementList& other) noexcept {
        m_elements.swap(other.m_elements);
        m_positions.swap(other.m_positions);
        m_cursorValid = false;
        other.m_cursorValid = false;
    }

    iterator begin() const { return iterator(m_elements.begin()); }
    iterator end() const { return iterator(m_elements.end()); }
    std::size_t size() const { return m_elements.size(); }
    bool empty() const { return m_elements.empty(); }

    // Makes room in the index for that many elements in all, so that building a list of known length
    // grows it once.
    void reserve(std::size_t count) { m_positions.reserve(count); }

    bool contains(const model::ArmyElement* element) const;
    model::ArmyElement* first() const;
    model::ArmyElement* last() const;
    // None when element is first or not in the list.
    model::ArmyElement* prev(const model::ArmyElement* element) const;
    // None when element is last or not in the list.
    model::ArmyElement* next(const model::ArmyElement* element) const;
    // The element at a 0-based index, walking from the first, the last or the position found last,
    // whichever is nearest; none outside 0 .. size()-1.
    model::ArmyElement* at(long long index) const;
    // The position of element, end() when it is not in the list.
    iterator iteratorOf(const model::ArmyElement* element) const;
    // The 0-based index of element, walking outward from the position found last; -1 when absent.
    long long indexOf(const model::ArmyElement* element) const;

    // Each insertion takes the element out of `element` on success. It fails, leaving `element` with the
    // caller, when element is empty or already in the list, or when reference is not in the list.
    bool pushFront(std::unique_ptr<model::ArmyElement>& element);
    bool pushBack(std::unique_ptr<model::ArmyElement>& element);
    // Takes every element of elements to the end, in their order, the index grown once, leaving each of
    // elements empty. It fails, changing neither, when one of them is empty, already in the list or given
    // twice.
    bool append(std::span<std::unique_ptr<model::ArmyElement>> elements);
    bool insertAfter(const model::ArmyElement* reference, std::unique_ptr<model::ArmyElement>& element);
    bool insertBefore(const model::ArmyElement* reference, std::unique_ptr<model::ArmyElement>& element);

    // Takes element out of the list and hands it over; empty when it was not in the list. With previous,
    // also gives the element that was before it (none for the first), found in the same lookup.
    std::unique_ptr<model::ArmyElement> remove(const model::ArmyElement* element,
                                               model::ArmyElement** previous = nullptr);
    void clear();

  private:
    bool insertAt(Storage::iterator position, std::unique_ptr<model::ArmyElement>& element);

    Storage m_elements;
    PositionIndex m_positions;
    // The position that at() or indexOf() found last; any insertion or removal forgets it.
    mutable Storage::const_iterator m_cursor;
    mutable long long m_cursorIndex = 0;
    mutable bool m_cursorValid = false;
};

} // namespace brevane::document
