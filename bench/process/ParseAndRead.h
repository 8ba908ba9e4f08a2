// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace brevane::bench {

// What the floor processes keep of one element: its name and every attribute's name and value, as an
// element reader would take them before filling its fields.
struct ElementRecord {
    static constexpr std::size_t kFields = 16;
    std::string_view tag;
    std::array<std::string_view, kFields> names{};
    std::array<std::string_view, kFields> values{};
    std::size_t count = 0;
};

// Reads every attribute of every element of the document, depth first, into one reused record; the sum
// of what was read keeps the compiler from dropping the work.
inline std::size_t readEveryAttribute(const pugi::xml_document& doc) {
    std::size_t sum = 0;
    ElementRecord record;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            record.tag = node.name();
            record.count = 0;
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                const std::size_t i = record.count % ElementRecord::kFields;
                record.names[i] = attribute.name();
                record.values[i] = attribute.value();
                ++record.count;
                sum += record.names[i].size() + record.values[i].size();
            }
            sum += record.tag.size() + record.count;
        }
        // Depth first without a stack: down, else along, else up until a parent has a next sibling.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return sum;
}

} // namespace brevane::bench
