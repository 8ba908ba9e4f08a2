// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ElementList.h"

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

model::ArmyElement* ElementList::at(long long index) const {
    const auto count = static_cast<long long>(m_elements.size());
    if (index < 0 || index >= count)
        return nullptr;
    if (index < count / 2) {
        auto it = m_elements.begin();
        std::advance(it, index);
        return it->get();
    }
    auto it = m_elements.end();
    std::advance(it, index - count);
    return it->get();
}

ElementList::iterator ElementList::iteratorOf(const model::ArmyElement* element) const {
    const auto found = m_positions.find(element);
    if (found == m_positions.end())
        return end();
    return iterator(found->second);
}

long long ElementList::indexOf(const model::ArmyElement* element) const {
    if (!contains(element))
        return -1;
    long long index = 0;
    for (const auto& e : m_elements) {
        if (e.get() == element)
            return index;
        ++index;
    }
    return -1;
}

bool ElementList::insertAt(Storage::iterator position, std::unique_ptr<model::ArmyElement>& element) {
    if (!element || m_positions.count(element.get()) != 0)
        return false;
    const model::ArmyElement* key = element.get();
    const auto inserted = m_elements.insert(position, std::move(element));
    m_positions.emplace(key, inserted);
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

std::unique_ptr<model::ArmyElement> ElementList::remove(const model::ArmyElement* element) {
    const auto found = m_positions.find(element);
    if (found == m_positions.end())
        return nullptr;
    std::unique_ptr<model::ArmyElement> taken = std::move(*found->second);
    m_elements.erase(found->second);
    m_positions.erase(found);
    return taken;
}

void ElementList::clear() {
    m_positions.clear();
    m_elements.clear();
}

} // namespace brevane::document
