// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace brevane::bench {

// Appends the whole file to bytes with plain reads; false when it cannot be opened or read.
inline bool readWholeFile(const char* path, std::string& bytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return ::close(fd) == 0;
}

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
