// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Document.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string_view>
#include <unordered_set>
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

// One character of a source in an encoding that the parser converts to UTF-8: its size in the source and
// in the parser's UTF-8 copy (0 for a stray UTF-16 surrogate, which the copy leaves out). A unit cut short
// at the end is one character of what is left.
struct SourceChar {
    char32_t code;
    std::size_t sourceBytes;
    std::size_t copyBytes;
};

std::size_t utf8Length(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

SourceChar decodeSourceChar(const unsigned char* p, std::size_t left, pugi::xml_encoding encoding) {
    switch (encoding) {
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be: {
        if (left < 2)
            return {0, left, 0};
        const bool le = encoding == pugi::encoding_utf16_le;
        const auto unit = [p, le](std::size_t i) {
            return static_cast<char32_t>(le ? p[i] | (p[i + 1] << 8) : (p[i] << 8) | p[i + 1]);
        };
        const char32_t lead = unit(0);
        if (lead < 0xD800 || lead > 0xDFFF)
            return {lead, 2, utf8Length(lead)};
        if (lead <= 0xDBFF && left >= 4 && unit(2) >= 0xDC00 && unit(2) <= 0xDFFF)
            return {0x10000 + ((lead - 0xD800) << 10) + (unit(2) - 0xDC00), 4, 4};
        return {lead, 2, 0};
    }
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be: {
        if (left < 4)
            return {0, left, 0};
        const char32_t code = encoding == pugi::encoding_utf32_le
                                  ? p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<char32_t>(p[3]) << 24)
                                  : (static_cast<char32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        return {code, 4, code < 0x10000 ? utf8Length(code) : 4};
    }
    default: // Latin-1
        return {p[0], 1, utf8Length(p[0])};
    }
}

// 1-based line and column (in characters) of an offset into the parser's UTF-8 text, counted in the source
// buffer: for a source in another encoding the offset is one into the parser's converted copy.
void lineAndColumn(const char* data, std::size_t size, std::size_t offset, pugi::xml_encoding encoding,
                   int& line, int& column) {
    line = 1;
    column = 1;
    if (encoding == pugi::encoding_utf8) {
        if (offset > size)
            offset = size;
        for (std::size_t i = 0; i < offset; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) { // count the lead byte of each character only
                ++column;
            }
        }
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < size && copied < offset;) {
        const SourceChar c = decodeSourceChar(bytes + i, size - i, encoding);
        i += c.sourceBytes;
        copied += c.copyBytes;
        if (c.code == '\n') {
            ++line;
            column = 1;
        } else if (c.copyBytes > 0) {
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

// Up to this many attributes of an element are compared pair by pair; more go through a set, as pairs
// take quadratic time: a minute for a 1 MB file of one element with a hundred thousand attributes.
constexpr std::size_t kPairwiseAttributes = 32;

// A name that two attributes of the element share, or none.
const char* repeatedAttribute(pugi::xml_node n, std::unordered_set<std::string_view>& seen) {
    std::size_t count = 0;
    for (pugi::xml_attribute a = n.first_attribute(); a && count <= kPairwiseAttributes;
         a = a.next_attribute())
        ++count;
    if (count <= kPairwiseAttributes) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) == 0)
                    return a.name();
        return nullptr;
    }
    seen.clear();
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (!seen.insert(a.name()).second)
            return a.name();
    return nullptr;
}

// pugixml accepts an element that repeats an attribute name; XML does not, and the readers would silently
// take the first value. Returns the first such element.
pugi::xml_node findRepeatedAttribute(pugi::xml_node root, std::string& attributeName) {
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_node n = root; n;) {
        if (const char* name = repeatedAttribute(n, seen)) {
            attributeName = name;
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
                      result.encoding, m_error.line, m_error.column);
        m_doc.reset();
        return false;
    }
    m_error.reason = result ? "no root element" : result.description();
    if (result.status == pugi::status_no_document_element)
        m_error.reason = "no root element";
    lineAndColumn(data, size, static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset),
                  result.encoding, m_error.line, m_error.column);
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
