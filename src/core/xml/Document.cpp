// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Document.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brevane::xml {

namespace {

constexpr unsigned kParseOptions = pugi::parse_default;

// 1-based line and column (in characters) of a byte offset into UTF-8 text.
void lineAndColumn(const char* data, std::size_t size, std::size_t offset, int& line, int& column) {
    if (offset > size)
        offset = size;
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // count the lead byte of each character only
            ++column;
        }
    }
}

// Reads the whole file into `out`. Refuses anything that is not a regular file before reading from it.
bool readRegularFile(const std::string& path, std::vector<char>& out, std::string& reason) {
#ifdef _WIN32
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open the file";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
#else
    // O_NONBLOCK keeps open() itself from waiting on a FIFO that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = "is a folder, not a file";
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return false;
    }
    out.clear();
    if (st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
#endif
}

// pugixml accepts an element that repeats an attribute name; XML does not, and the readers would silently
// take the first value. Returns the first such element.
pugi::xml_node findRepeatedAttribute(pugi::xml_node root, std::string& attributeName) {
    for (pugi::xml_node n = root; n;) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) == 0) {
                    attributeName = a.name();
                    return n;
                }
        // Depth-first walk without recursion, so deep nesting cannot exhaust the stack.
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            continue;
        }
        while (n && n != root && !n.next_sibling())
            n = n.parent();
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
    return {};
}

} // namespace

bool Document::loadFile(const std::string& path) {
    m_loaded = true;
    m_doc.reset();
    m_error = ParseError{};
    std::vector<char> data;
    std::string reason;
    if (!readRegularFile(path, data, reason)) {
        m_error = ParseError{path, 0, 0, reason};
        return false;
    }
    return parseBuffer(data.data(), data.size(), path);
}

bool Document::parse(std::string_view text, const std::string& url) {
    m_loaded = true;
    m_doc.reset();
    m_error = ParseError{};
    return parseBuffer(text.data(), text.size(), url);
}

bool Document::parseBuffer(const char* data, std::size_t size, const std::string& url) {
    const pugi::xml_parse_result result = m_doc.load_buffer(data, size, kParseOptions, pugi::encoding_auto);
    m_error.url = url;
    if (result && m_doc.document_element()) {
        std::string repeated;
        const pugi::xml_node bad = findRepeatedAttribute(m_doc.document_element(), repeated);
        if (!bad)
            return true;
        m_error.reason = "attribute \"" + repeated + "\" appears twice in one element";
        lineAndColumn(data, size, static_cast<std::size_t>(bad.offset_debug() < 0 ? 0 : bad.offset_debug()),
                      m_error.line, m_error.column);
        m_doc.reset();
        return false;
    }
    m_error.reason = result ? "no root element" : result.description();
    if (result.status == pugi::status_no_document_element)
        m_error.reason = "no root element";
    lineAndColumn(data, size, static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset), m_error.line,
                  m_error.column);
    m_doc.reset();
    return false;
}

Element Document::root() const {
    return Element(m_doc.document_element());
}

Element Document::createRoot(std::string_view name) {
    m_doc.reset();
    m_loaded = true;
    return Element(m_doc.append_child(std::string(name).c_str()));
}

std::string Document::xml() const {
    return root().xml();
}

} // namespace brevane::xml
