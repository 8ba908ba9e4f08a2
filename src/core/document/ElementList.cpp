// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ElementList.h"

#include <cstdint>
#include <cstdlib>

namespace brevane::document {

// ---- the index ------------------------------------------------------------------------------------------

// Elements made one after the other lie at rising addresses, so the address in 16-byte steps is the
// slot: building the index of a list that was just read then walks the table from one end to the other
// instead of jumping about a table larger than the caches. Each 16 MiB of addresses starts at a slot of
// its own (a Fibonacci hash of its number), so that regions that lie a table's span apart do not pile up.
std::size_t ElementList::PositionIndex::home(const model::ArmyElement* element) const {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(element));
    const std::uint64_t region = (address >> 24) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>((address >> 4) + (region >> 20)) & (m_slots.size() - 1);
}

ElementList::Storage::iterator* ElementList::PositionIndex::find(const model::ArmyElement* element) {
    if (m_slots.empty() || !element)
        return nullptr;
    for (std::size_t i = home(element);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& slot = m_slots[i];
        if (slot.element == element)
            return &slot.position;
        if (!slot.element)
            return nullptr;
    }
}

ElementList::Storage::iterator& ElementList::PositionIndex::insert(const model::ArmyElement* element,
                                                                   bool& added) {
    if (2 * (m_size + 1) > m_slots.size())
        rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    for (std::size_t i = home(element);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& slot = m_slots[i];
        if (slot.element == element) {
            added = false;
            return slot.position;
        }
        if (!slot.element) {
            slot.element = element;
            ++m_size;
            added = true;
            return slot.position;
        }
    }
}

// Backward-shift deletion: each later entry of the same run that may move into the freed slot (its home
// is not between the freed slot and itself, cyclically) moves there, freeing its own slot in turn.
void ElementList::PositionIndex::erase(const model::ArmyElement* element) {
    if (m_slots.empty() || !element)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = home(element);
    while (m_slots[i].element != element) {
        if (!m_slots[i].element)
            return;
        i = (i + 1) & mask;
    }
    for (std::size_t j = (i + 1) & mask; m_slots[j].element; j = (j + 1) & mask) {
        const std::size_t h = home(m_slots[j].element);
        // The entry at j stays when its home lies cyclically in (i, j].
        if (((j - h) & mask) < ((j - i) & mask))
            continue;
        m_slots[i] = m_slots[j];
        i = j;
    }
    m_slots[i] = Slot{};
    --m_size;
}

void ElementList::PositionIndex::reserve(std::size_t count) {
    std::size_t slots = 16;
    while (slots < 2 * count)
        slots *= 2;
    if (slots > m_slots.size())
        rehash(slots);
}

void ElementList::PositionIndex::prefetch(const model::ArmyElement* element) const {
#if defined(__GNUC__)
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[home(element)], 1);
#else
    (void)element;
#endif
}

void ElementList::PositionIndex::rehash(std::size_t slotCount) {
    std::vector<Slot, LargeAllocator<Slot>> old(slotCount);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (!slot.element)
            continue;
        std::size_t i = home(slot.element);
        while (m_slots[i].element)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }
}

void ElementList::PositionIndex::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_size = 0;
}

// ---- the list -------------------------------------------------------------------------------------------

bool ElementList::contains(const model::ArmyElement* element) const {
    return m_positions.find(element) != nullptr;
}

model::ArmyElement* ElementList::first() const {
    return m_elements.empty() ? nullptr : m_elements.front().get();
}

model::ArmyElement* ElementList::last() const {
    return m_elements.empty() ? nullptr : m_elements.back().get();
}

model::ArmyElement* ElementList::prev(const model::ArmyElement* element) const {
    const auto* found = m_positions.find(element);
    if (!found || *found == m_elements.begin())
        return nullptr;
    return std::prev(*found)->get();
}

model::ArmyElement* ElementList::next(const model::ArmyElement* element) const {
    const auto* found = m_positions.find(element);
    if (!found)
        return nullptr;
    const auto after = std::next(*found);
    return after == m_elements.end() ? nullptr : after->get();
}

// Walks from the nearest of the first element, the end and the position found last: a paint asks for the
// rows near the ones it asked for before, so scrolling through a long army walks only what it scrolls.
model::ArmyElement* ElementList::at(long long index) const {
    const auto count = static_cast<long long>(m_elements.size());
    if (index < 0 || index >= count)
        return nullptr;
    long long from = 0;
    Storage::const_iterator it = m_elements.begin();
    if (count - index < index) {
        from = count;
        it = m_elements.end();
    }
    if (m_cursorValid && std::llabs(m_cursorIndex - index) < std::llabs(from - index)) {
        from = m_cursorIndex;
        it = m_cursor;
    }
    std::advance(it, index - from);
    m_cursor = it;
    m_cursorIndex = index;
    m_cursorValid = true;
    return it->get();
}

ElementList::iterator ElementList::iteratorOf(const model::ArmyElement* element) const {
    const auto* found = m_positions.find(element);
    if (!found)
        return end();
    return iterator(*found);
}

// Walks outward from the position found last (or from the first element), so that a row near the one
// asked for before is found at once.
long long ElementList::indexOf(const model::ArmyElement* element) const {
    if (!m_positions.find(element))
        return -1;
    if (!m_cursorValid) {
        m_cursor = m_elements.begin();
        m_cursorIndex = 0;
        m_cursorValid = true;
    }
    Storage::const_iterator down = m_cursor;
    Storage::const_iterator up = m_cursor;
    long long downIndex = m_cursorIndex;
    long long upIndex = m_cursorIndex;
    for (;;) {
        if (down != m_elements.end()) {
            if (down->get() == element) {
                m_cursor = down;
                m_cursorIndex = downIndex;
                return downIndex;
            }
            ++down;
            ++downIndex;
        }
        if (up != m_elements.begin()) {
            --up;
            --upIndex;
            if (up->get() == element) {
                m_cursor = up;
                m_cursorIndex = upIndex;
                return upIndex;
            }
        } else if (down == m_elements.end()) {
            return -1;
        }
    }
}

bool ElementList::insertAt(Storage::iterator position, std::unique_ptr<model::ArmyElement>& element) {
    if (!element)
        return false;
    const model::ArmyElement* key = element.get();
    bool added = false;
    Storage::iterator& slot = m_positions.insert(key, added);
    if (!added)
        return false;
    try {
        slot = m_elements.insert(position, std::move(element));
    } catch (...) {
        m_positions.erase(key); // the element stays with the caller
        throw;
    }
    m_cursorValid = false;
    return true;
}

bool ElementList::pushFront(std::unique_ptr<model::ArmyElement>& element) {
    return insertAt(m_elements.begin(), element);
}

bool ElementList::pushBack(std::unique_ptr<model::ArmyElement>& element) {
    return insertAt(m_elements.end(), element);
}

bool ElementList::append(std::span<std::unique_ptr<model::ArmyElement>> elements) {
    m_positions.reserve(size() + elements.size());
    // Into nodes of their own first, so that a failure leaves both as they were; the nodes made one after
    // the other lie together, which the walk below reads ahead.
    Storage taken(m_elements.get_allocator());
    taken.get_allocator().pool().reserve(elements.size());
    try {
        for (std::unique_ptr<model::ArmyElement>& element : elements)
            taken.push_back(std::move(element));
    } catch (...) {
        auto back = elements.begin();
        for (std::unique_ptr<model::ArmyElement>& element : taken)
            *back++ = std::move(element);
        throw;
    }
    // Each element's slot is asked for a few elements ahead of its insert: the elements of a file just read
    // lie at rising addresses, each one's slot in a cache line of its own, in a table that a long army
    // makes far larger than the caches. The room is made: no insert grows the table from here on.
    constexpr int kAhead = 16;
    Storage::iterator ahead = taken.begin();
    for (int i = 0; i < kAhead && ahead != taken.end(); ++i)
        ++ahead;
    for (Storage::iterator it = taken.begin(); it != taken.end(); ++it) {
        if (ahead != taken.end()) {
            m_positions.prefetch(ahead->get());
            ++ahead;
        }
        bool added = false;
        if (*it) {
            Storage::iterator& slot = m_positions.insert(it->get(), added);
            if (added)
                slot = it;
        }
        if (added)
            continue;
        // An empty element, or one in the list already or given twice: all go back.
        for (Storage::iterator undo = taken.begin(); undo != it; ++undo)
            m_positions.erase(undo->get());
        auto back = elements.begin();
        for (std::unique_ptr<model::ArmyElement>& element : taken)
            *back++ = std::move(element);
        return false;
    }
    // The positions stay valid: splicing moves the nodes themselves.
    m_elements.splice(m_elements.end(), taken);
    m_cursorValid = false;
    return true;
}

bool ElementList::insertAfter(const model::ArmyElement* reference,
                              std::unique_ptr<model::ArmyElement>& element) {
    const auto* found = m_positions.find(reference);
    if (!found)
        return false;
    return insertAt(std::next(*found), element);
}

bool ElementList::insertBefore(const model::ArmyElement* reference,
                               std::unique_ptr<model::ArmyElement>& element) {
    const auto* found = m_positions.find(reference);
    if (!found)
        return false;
    return insertAt(*found, element);
}

std::unique_ptr<model::ArmyElement> ElementList::remove(const model::ArmyElement* element,
                                                        model::ArmyElement** previous) {
    const auto* found = m_positions.find(element);
    if (!found)
        return nullptr;
    if (previous)
        *previous = *found == m_elements.begin() ? nullptr : std::prev(*found)->get();
    std::unique_ptr<model::ArmyElement> taken = std::move(**found);
    m_elements.erase(*found);
    m_positions.erase(element);
    m_cursorValid = false;
    return taken;
}

void ElementList::clear() {
    m_cursorValid = false;
    m_positions.clear();
    m_elements.clear();
}

} // namespace brevane::document
