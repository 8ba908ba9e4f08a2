// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ElementList.h"

#include <cstdlib>

namespace brevane::document {

bool ElementList::contains(const model::ArmyElement* element) const {
    return element && m_positions.count(element) != 0;
}

model::ArmyElement* ElementList::first() const {
    return m_elements.empty() ? nullptr : m_elements.front().get();
}

model::ArmyElement* ElementList::last() const {
    return m_elements.empty() ? nullptr : m_elements.back().get();
}

model::ArmyElement* ElementList::prev(const model::ArmyElement* element) const {
    const auto found = m_positions.find(element);
    if (found == m_positions.end() || found->second == m_elements.begin())
        return nullptr;
    return std::prev(found->second)->get();
}

model::ArmyElement* ElementList::next(const model::ArmyElement* element) const {
    const auto found = m_positions.find(element);
    if (found == m_positions.end())
        return nullptr;
    const auto after = std::next(found->second);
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
    const auto found = m_positions.find(element);
    if (found == m_positions.end())
        return end();
    return iterator(found->second);
}

// Walks outward from the position found last (or from the first element), so that a row near the one
// asked for before is found at once.
long long ElementList::indexOf(const model::ArmyElement* element) const {
    const auto found = m_positions.find(element);
    if (!element || found == m_positions.end())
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
    const auto [slot, added] = m_positions.try_emplace(element.get());
    if (!added)
        return false;
    try {
        slot->second = m_elements.insert(position, std::move(element));
    } catch (...) {
        m_positions.erase(slot); // the element stays with the caller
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

bool ElementList::insertAfter(const model::ArmyElement* reference,
                              std::unique_ptr<model::ArmyElement>& element) {
    const auto found = m_positions.find(reference);
    if (found == m_positions.end())
        return false;
    return insertAt(std::next(found->second), element);
}

bool ElementList::insertBefore(const model::ArmyElement* reference,
                               std::unique_ptr<model::ArmyElement>& element) {
    const auto found = m_positions.find(reference);
    if (found == m_positions.end())
        return false;
    return insertAt(found->second, element);
}

std::unique_ptr<model::ArmyElement> ElementList::remove(const model::ArmyElement* element,
                                                        model::ArmyElement** previous) {
    const auto found = m_positions.find(element);
    if (found == m_positions.end())
        return nullptr;
    if (previous)
        *previous = found->second == m_elements.begin() ? nullptr : std::prev(found->second)->get();
    std::unique_ptr<model::ArmyElement> taken = std::move(*found->second);
    m_elements.erase(found->second);
    m_positions.erase(found);
    m_cursorValid = false;
    return taken;
}

void ElementList::clear() {
    m_cursorValid = false;
    m_positions.clear();
    m_elements.clear();
}

} // namespace brevane::document
