// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Document.h"

#include "xml/XmlChars.h"

#include "InputLimits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brevane::xml {

namespace {

// Text outside the root element and declarations are kept as nodes only so that they can be checked.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration | pugi::parse_doctype;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::size_t kNone = std::string_view::npos;

// Why a text is not well-formed, and where: a byte offset into its UTF-8 form. None when it is.
struct Fault {
    std::size_t offset = kNone;
    std::string reason;
    explicit operator bool() const { return offset != kNone; }
};

std::string codeName(char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

// 1-based line and column (in characters) of a byte offset into well-formed UTF-8 text. A byte order
// mark is no character the user sees and is not counted.
void lineAndColumn(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    std::size_t i = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    for (offset = std::min(offset, text.size()); i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // count the lead byte of each character only
            ++column;
        }
    }
}

// Why the raw text has a byte or character that an XML document may not hold.
std::string badCharacterReason(std::string_view at) {
    const Utf8Char c = decodeUtf8(at);
    if (c.length == 0) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "invalid UTF-8: byte 0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(at[0])));
        return buffer;
    }
    return "the character " + codeName(c.code) + " is not allowed in XML";
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The source, in an encoding other than UTF-8 that the parser recognised, as UTF-8 without its byte
// order mark. Stops at the first unit that is no character XML allows: the fault's offset is then the
// end of out, which holds everything before it.
Fault toUtf8(const char* data, std::size_t size, pugi::xml_encoding encoding, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    out.clear();
    out.reserve(size);
    const bool utf16 = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be;
    const bool utf32 = encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be;
    const bool little = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf32_le;
    const std::size_t unitBytes = utf16 ? 2 : utf32 ? 4 : 1;
    const auto unit = [p, little, unitBytes](std::size_t i) {
        char32_t value = 0;
        for (std::size_t k = 0; k < unitBytes; ++k)
            value |= static_cast<char32_t>(p[i + k]) << (8 * (little ? k : unitBytes - 1 - k));
        return value;
    };
    for (std::size_t i = 0; i < size;) {
        if (size - i < unitBytes)
            return {out.size(), "the file ends inside a character"};
        char32_t code = unit(i);
        std::size_t bytes = unitBytes;
        if (utf16 && code >= 0xD800 && code <= 0xDFFF) {
            const bool paired =
                code <= 0xDBFF && size - i >= 4 && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF;
            if (!paired)
                return {out.size(), "invalid UTF-16: unpaired surrogate " + codeName(code)};
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            bytes = 4;
        }
        if (!isXmlChar(code))
            return {out.size(), code > 0x10FFFF
                                    ? "invalid UTF-32: " + codeName(code) + " is beyond U+10FFFF"
                                    : "the character " + codeName(code) + " is not allowed in XML"};
        if (!(i == 0 && code == 0xFEFF))
            appendUtf8(out, code);
        i += bytes;
    }
    return {};
}
// The bytes of a file, read straight into one buffer that nothing fills beforehand.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;

    void reserve(std::size_t wanted) {
        if (wanted <= capacity)
            return;
        auto bigger = std::make_unique_for_overwrite<char[]>(wanted);
        if (size > 0)
            std::memcpy(bigger.get(), data.get(), size);
        data = std::move(bigger);
        capacity = wanted;
    }
};

// Reads the whole file into `out`. Refuses anything that is not a regular file before reading from it.
bool readRegularFile(const std::string& path, FileBytes& out, std::string& reason) {
#ifdef _WIN32
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open the file";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    out.reserve(text.size());
    std::memcpy(out.data.get(), text.data(), text.size());
    out.size = text.size();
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
    // What cannot be read whole is refused before any of it is read.
    const auto expected = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    if (expected > maxInputBytes()) {
        reason = tooLargeReason("the file", expected);
        ::close(fd);
        return false;
    }
    // One byte more than the file holds shows at once whether it grew after fstat.
    out.reserve(expected + 1);
    // Up to the end of the file, whatever its size now.
    for (;;) {
        if (out.size == out.capacity)
            out.reserve(2 * out.capacity);
        const ssize_t n =
            ::pread(fd, out.data.get() + out.size, out.capacity - out.size, static_cast<off_t>(out.size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.size += static_cast<std::size_t>(n);
        if (out.size > maxInputBytes()) { // it grew while it was read
            reason = tooLargeReason("the file", maxInputBytes(), true);
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
#endif
}

constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each zero byte of x is set; above the first zero byte others may be set as well, so
// only the lowest set bit counts.
constexpr std::uint64_t zeroBytes(std::uint64_t x) {
    return (x - kEachByte) & ~x & kHighBits;
}

// The position of the first '&', '<' or `third` at or after i; npos when there is none. Values are
// scanned eight bytes at a time.
std::size_t nextStop(std::string_view text, std::size_t i, char third) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t amp = kEachByte * '&';
        const std::uint64_t lt = kEachByte * '<';
        const std::uint64_t other = kEachByte * static_cast<unsigned char>(third);
        for (; text.size() - i >= 8; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, text.data() + i, sizeof x);
            if (const std::uint64_t hits = zeroBytes(x ^ amp) | zeroBytes(x ^ lt) | zeroBytes(x ^ other))
                return i + static_cast<std::size_t>(std::countr_zero(hits) / 8);
        }
    }
    for (; i < text.size(); ++i)
        if (const char c = text[i]; c == '&' || c == '<' || c == third)
            return i;
    return kNone;
}

bool isNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || c >= 0x80;
}

// The reference that begins with the '&' at i: "&#" digits ";", "&#x" hex digits ";" or "&" name ";". The
// position after its ';', or the fault when it is malformed or refers to what XML does not allow: the
// parser decodes character references to any number and leaves a malformed or unknown reference as it
// stands; XML allows only references to characters it allows, the five predefined entities, and entities
// that a document type declaration may declare.
std::size_t checkReference(std::string_view text, std::size_t i, bool hasDoctype, Fault& fault) {
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '#') {
        const bool hex = j + 1 < text.size() && text[j + 1] == 'x';
        j += hex ? 2 : 1;
        const std::size_t digits = j;
        char32_t code = 0;
        for (; j < text.size(); ++j) {
            const char d = text[j];
            int value = -1;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            if (value < 0)
                break;
            code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + static_cast<char32_t>(value);
        }
        const auto reference = [&] {
            return std::string(text.substr(i, std::min<std::size_t>(j + 1 - i, 24)));
        };
        if (j == digits || j >= text.size() || text[j] != ';')
            fault = {i, "malformed character reference \"" + reference() + "\""};
        else if (code > 0x10FFFF)
            fault = {i, "the character reference " + reference() + " is beyond U+10FFFF"};
        else if (!isXmlChar(code))
            fault = {i, "the character reference " + reference() + " stands for " + codeName(code) +
                            ", which is not allowed in XML"};
    } else {
        while (j < text.size() && isNameByte(static_cast<unsigned char>(text[j])))
            ++j;
        if (j == i + 1 || j >= text.size() || text[j] != ';') {
            fault = {i, "\"&\" that begins no reference (write &amp;)"};
        } else {
            const std::string_view name = text.substr(i + 1, j - i - 1);
            const bool predefined =
                name == "lt" || name == "gt" || name == "amp" || name == "quot" || name == "apos";
            if (!predefined && !hasDoctype)
                fault = {i, "undeclared entity &" + std::string(name) + ";"};
        }
    }
    return j + 1;
}

// The references in the raw text of an attribute value or a run of character data, which starts at
// `begin` and ends before `end` (the closing quote, or the '<' after the text).
Fault checkRawValue(std::string_view text, std::size_t begin, char end, bool attribute, bool hasDoctype) {
    // The stops are '&', '<' and the closing quote, or ']' in text.
    const char third = attribute ? (end == '"' ? '"' : '\'') : ']';
    for (std::size_t i = nextStop(text, begin, third); i < text.size(); i = nextStop(text, i, third)) {
        const char c = text[i];
        if (c == end || (!attribute && c == '<'))
            return {};
        if (c == '<')
            return {i, "\"<\" in an attribute value (write &lt;)"};
        if (c == ']') {
            if (text.compare(i, 3, "]]>") == 0)
                return {i, "\"]]>\" in text (write ]]&gt;)"};
            ++i;
            continue;
        }
        Fault fault;
        i = checkReference(text, i, hasDoctype, fault);
        if (fault)
            return fault;
    }
    return {}; // the parser saw the end of the value; it is not here
}

// True when no value or text of the raw text can hold a fault that only the raw text shows: every '&'
// in it begins a reference that XML allows anywhere, and "]]>" appears nowhere (so no CDATA section
// either). A value or a text cannot begin inside a reference (it begins after a quote or a '>'), so each
// of their references is one of those checked here.
bool referencesPlainlyAllowed(std::string_view text) {
    if (text.find("]]>") != kNone)
        return false;
    for (std::size_t i = text.find('&'); i != kNone; i = text.find('&', i)) {
        Fault fault;
        i = checkReference(text, i, false, fault);
        if (fault)
            return false;
    }
    return true;
}

// Up to this many attributes of an element are compared by a short key; more go through a set of names.
constexpr std::size_t kFewAttributes = 32;

// One bit of 64 for a name's short key: most names find theirs clear and need no comparison at all.
std::uint64_t keyBit(std::uint64_t key) {
    return std::uint64_t{1} << ((key * 0x9E3779B97F4A7C15ULL) >> 58);
}

// The faults of an element's attributes, in one pass over them: a name that two attributes share, else
// the first value whose raw text holds what XML does not allow. Up to kFewAttributes each name is
// compared with the ones before it by its first three bytes, and in full only when those agree; the
// repeated name is that of the first attribute (in document order) whose name a later one repeats.
// Beyond that a set gives the first attribute that repeats an earlier one. buffer is the parser's copy
// of text, in which the values lie at the offsets of their raw text.
Fault checkAttributes(std::string_view text, const char* buffer, pugi::xml_node n, bool hasDoctype,
                      std::unordered_set<std::string_view>& seen) {
    struct Name {
        const char* text;
        std::uint64_t key; // the first three bytes
    };
    std::array<Name, kFewAttributes> names;
    std::uint64_t keyBits = 0;
    std::size_t repeated = kNone; // the earliest attribute whose name comes again
    std::size_t count = 0;
    Fault valueFault;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++count) {
        if (count < kFewAttributes) {
            const char* name = a.name();
            // The key comes from the raw text, where the value that is checked next lies close by: the
            // name ends there at '=' or a blank, in the parser's copy at its terminating zero.
            const char* raw = name;
            const char* rawEnd = nullptr;
            if (buffer && name >= buffer && name < buffer + text.size()) {
                raw = text.data() + (name - buffer);
                rawEnd = text.data() + text.size();
            }
            std::uint64_t key = 0;
            for (std::size_t i = 0; i < 3 && (!rawEnd || raw + i < rawEnd); ++i) {
                const char c = raw[i];
                if (c == '\0' || c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
                    break;
                key = (key << 8) | static_cast<unsigned char>(c);
            }
            // One bit per key seen so far: most names find theirs clear and need no comparison at all.
            const std::uint64_t bit = keyBit(key);
            if ((keyBits & bit) != 0)
                for (std::size_t earlier = 0; earlier < count && earlier < repeated; ++earlier)
                    if (names[earlier].key == key && std::strcmp(names[earlier].text, name) == 0)
                        repeated = earlier;
            keyBits |= bit;
            names[count] = {name, key};
        }
        if (valueFault)
            continue;
        const char* value = a.value();
        if (!buffer || value <= buffer || value > buffer + text.size())
            continue; // an empty value, not in the text
        const auto begin = static_cast<std::size_t>(value - buffer);
        const char quote = text[begin - 1];
        // Most values hold nothing but plain characters up to their quote.
        if (const std::size_t stop = nextStop(text, begin, quote == '"' ? '"' : '\'');
            stop == kNone || text[stop] != quote)
            valueFault = checkRawValue(text, begin, quote, true, hasDoctype);
    }
    const char* name = repeated == kNone || count > kFewAttributes ? nullptr : names[repeated].text;
    if (count > kFewAttributes) {
        seen.clear();
        for (pugi::xml_attribute a = n.first_attribute(); a && !name; a = a.next_attribute())
            if (!seen.insert(a.name()).second)
                name = a.name();
    }
    if (name)
        return {static_cast<std::size_t>(std::max<std::ptrdiff_t>(n.offset_debug(), 0)),
                "attribute \"" + std::string(name) + "\" appears twice in one element"};
    return valueFault;
}

// Where a node starts in the text: the '<' of its markup, or the first character of a text.
std::size_t nodeStart(std::string_view text, pugi::xml_node n) {
    const std::ptrdiff_t at = n.offset_debug();
    if (at < 0)
        return 0;
    const auto offset = static_cast<std::size_t>(at);
    switch (n.type()) {
    case pugi::node_element:
        return offset > 0 ? offset - 1 : 0;
    case pugi::node_declaration:
    case pugi::node_pi:
        return offset > 1 ? offset - 2 : 0;
    case pugi::node_cdata:
        return offset >= 9 ? offset - 9 : 0;
    case pugi::node_doctype: {
        const std::size_t markup = text.rfind("<!DOCTYPE", offset);
        return markup == kNone ? offset : markup;
    }
    default:
        return offset;
    }
}

// The node after n in document order below top (n being top or one of the nodes below it), or none past
// the last: down, else along, else up until a node below top has a next sibling. Walks without recursion,
// so deep nesting cannot exhaust the stack.
pugi::xml_node nextBelow(pugi::xml_node n, pugi::xml_node top) {
    if (pugi::xml_node c = n.first_child())
        return c;
    while (n && n != top && !n.next_sibling())
        n = n.parent();
    if (!n || n == top)
        return {};
    return n.next_sibling();
}

// ---- markup the parser skips: comments, the internal subset, names, the encoding declaration ----------

// XML 1.0 (fifth edition) NameStartChar and NameChar beyond ASCII.
bool isNameStartCode(char32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool isNameCode(char32_t c) {
    return isNameStartCode(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Why a name of an element or attribute is no XML name, or empty when it is one. The parser takes any
// byte from 0x80 up as a name character; only those are checked here.
std::string nameProblem(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const Utf8Char c = decodeUtf8(name.substr(i));
        if (c.length == 0)
            return {}; // bytes that are no UTF-8 are refused as such
        if (!(i == 0 ? isNameStartCode(c.code) : isNameCode(c.code)))
            return "the character " + codeName(c.code) + " is not allowed in a name";
        i += c.length;
    }
    return {};
}

bool hasHighByte(const char* name) {
    for (; *name; ++name)
        if (static_cast<unsigned char>(*name) >= 0x80)
            return true;
    return false;
}

std::size_t skipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return i;
}

// A comment from the "<!--" at i: XML allows no "--" inside it. The position after its "-->", or the fault.
std::size_t checkComment(std::string_view text, std::size_t i, Fault& fault) {
    const std::size_t dashes = text.find("--", i + 4);
    if (dashes == kNone) {
        fault = {i, "a comment that is not closed"};
        return text.size();
    }
    if (text.compare(dashes, 3, "-->") != 0) {
        fault = {dashes, "\"--\" inside a comment"};
        return text.size();
    }
    return dashes + 3;
}

// The quoted literal at i (an entity value or a system or public id); its references when it is an
// entity value. The position after its closing quote.
std::size_t checkLiteral(std::string_view text, std::size_t i, bool entityValue, Fault& fault) {
    const char quote = text[i];
    const std::size_t end = text.find(quote, i + 1);
    if (end == kNone) {
        fault = {i, "a quoted value in the document type declaration that is not closed"};
        return text.size();
    }
    if (entityValue)
        for (std::size_t r = text.find('&', i + 1); r < end; r = text.find('&', r + 1)) {
            checkReference(text, r, true, fault);
            if (fault)
                return text.size();
        }
    return end + 1;
}

// The internal subset of a document type declaration, from the '[' at i to its ']': nothing but markup
// declarations, processing instructions, comments, parameter-entity references and blanks. The position
// after the ']', or the fault.
std::size_t checkInternalSubset(std::string_view text, std::size_t i, Fault& fault) {
    for (++i;;) {
        i = skipBlanks(text, i);
        if (i >= text.size()) {
            fault = {i, "the document type declaration is not closed"};
            return i;
        }
        if (text[i] == ']')
            return i + 1;
        if (text.compare(i, 4, "<!--") == 0) {
            i = checkComment(text, i, fault);
        } else if (text.compare(i, 2, "<?") == 0) {
            const std::size_t end = text.find("?>", i + 2);
            if (end == kNone) {
                fault = {i, "a processing instruction that is not closed"};
                return text.size();
            }
            i = end + 2;
        } else if (text[i] == '%') {
            std::size_t j = i + 1;
            while (j < text.size() && isNameByte(static_cast<unsigned char>(text[j])))
                ++j;
            if (j == i + 1 || j >= text.size() || text[j] != ';') {
                fault = {i, "\"%\" that begins no parameter-entity reference"};
                return text.size();
            }
            i = j + 1;
        } else {
            bool known = false;
            for (const std::string_view keyword : {"<!ELEMENT", "<!ATTLIST", "<!ENTITY", "<!NOTATION"})
                if (text.compare(i, keyword.size(), keyword) == 0 && i + keyword.size() < text.size() &&
                    skipBlanks(text, i + keyword.size()) > i + keyword.size()) {
                    known = true;
                    const bool entity = keyword == "<!ENTITY";
                    // Up to its '>', quoted literals skipped (and an entity's value checked).
                    std::size_t j = i + keyword.size();
                    while (j < text.size() && text[j] != '>') {
                        if (text[j] == '"' || text[j] == '\'')
                            j = checkLiteral(text, j, entity, fault);
                        else if (text[j] == '<') {
                            fault = {j, "\"<\" inside a markup declaration"};
                            return text.size();
                        } else
                            ++j;
                        if (fault)
                            return text.size();
                    }
                    if (j >= text.size()) {
                        fault = {i, "a markup declaration that is not closed"};
                        return text.size();
                    }
                    i = j + 1;
                    break;
                }
            if (!known) {
                fault = {i, "the document type declaration holds what is no markup declaration"};
                return text.size();
            }
        }
        if (fault)
            return text.size();
    }
}

// The markup that the parser skips without a look: every comment (outside CDATA sections and processing
// instructions) and the internal subset of the document type declaration. The first fault.
Fault checkSkippedMarkup(std::string_view text) {
    Fault fault;
    for (std::size_t i = text.find("<!"); i != kNone && !fault; i = text.find("<!", i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = checkComment(text, i, fault);
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            const std::size_t end = text.find("]]>", i + 9);
            i = end == kNone ? text.size() : end + 3;
        } else if (text.compare(i, 9, "<!DOCTYPE") == 0) {
            // Up to the '[' of an internal subset or the '>', quoted ids skipped.
            std::size_t j = i + 9;
            while (j < text.size() && text[j] != '[' && text[j] != '>') {
                if (text[j] == '"' || text[j] == '\'')
                    j = checkLiteral(text, j, false, fault);
                else
                    ++j;
            }
            if (fault || j >= text.size())
                break;
            i = text[j] == '[' ? checkInternalSubset(text, j, fault) : j + 1;
        } else {
            i += 2;
        }
    }
    // Processing instructions may hold "<!" as any text: a fault found inside one is none.
    if (fault)
        for (std::size_t p = text.find("<?"); p != kNone && p < fault.offset; p = text.find("<?", p + 2)) {
            const std::size_t end = text.find("?>", p + 2);
            if (end != kNone && end > fault.offset)
                return {};
        }
    return fault;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The encoding declared by the XML declaration against the one of the bytes: UTF-16 or UTF-32 declared
// for 8-bit bytes, an 8-bit encoding for UTF-16, or an encoding XML readers do not know, would each be
// read as something other than what the file says. The bundled files and the files of older versions
// declare UTF-8 and ISO-8859-1; an 8-bit code page (windows-1252) is taken for bytes that are all ASCII.
Fault checkEncodingDeclaration(std::string_view text, const pugi::xml_document& doc,
                               pugi::xml_encoding bytes) {
    const pugi::xml_node declaration = doc.first_child();
    if (declaration.type() != pugi::node_declaration)
        return {};
    const pugi::xml_attribute attribute = declaration.attribute("encoding");
    if (!attribute)
        return {};
    const std::string_view declared = attribute.value();
    const std::size_t at = nodeStart(text, declaration);
    const bool utf16 = bytes == pugi::encoding_utf16_le || bytes == pugi::encoding_utf16_be;
    const bool utf32 = bytes == pugi::encoding_utf32_le || bytes == pugi::encoding_utf32_be;
    const auto isOneOf = [&](std::initializer_list<std::string_view> names) {
        return std::any_of(names.begin(), names.end(),
                           [&](std::string_view n) { return equalsIgnoringCase(declared, n); });
    };
    const bool wide16 = isOneOf({"UTF-16", "UTF-16LE", "UTF-16BE", "ISO-10646-UCS-2", "UCS-2"});
    const bool wide32 = isOneOf({"UTF-32", "UTF-32LE", "UTF-32BE", "ISO-10646-UCS-4", "UCS-4"});
    bool eightBit = isOneOf({"UTF-8", "US-ASCII", "ASCII", "ISO-8859-1", "latin1", "ISO_8859-1",
                             "ISO-8859-15", "windows-1252", "cp1252"});
    const std::string mismatch =
        "the declared encoding \"" + shortQuote(declared) + "\" is not that of the file";
    if (!wide16 && !wide32 && !eightBit)
        return {at, "unknown encoding \"" + shortQuote(declared) + "\" in the XML declaration"};
    if (utf16 ? !wide16 : utf32 ? !wide32 : (wide16 || wide32))
        return {at, mismatch + (utf16 ? " (UTF-16)" : utf32 ? " (UTF-32)" : " (8-bit)")};
    // 8-bit bytes read as UTF-8: another 8-bit encoding says the same only of ASCII.
    if (bytes == pugi::encoding_utf8 && !isOneOf({"UTF-8", "US-ASCII", "ASCII"}) &&
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {at, mismatch + " (UTF-8)"};
    return {};
}

// The checks of well-formedness that the parser leaves out, on a text that it parsed: one root element,
// nothing but comments, processing instructions and one document type declaration (before the root)
// beside it, the XML declaration only at the start, no attribute twice in an element, and references
// that XML allows. The first fault in document order.
Fault checkParsed(std::string_view text, const pugi::xml_document& doc) {
    bool hasDoctype = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        hasDoctype = hasDoctype || n.type() == pugi::node_doctype;
    const char* buffer = nullptr;
    if (const pugi::xml_node root = doc.document_element(); root && root.offset_debug() >= 0)
        buffer = root.name() - root.offset_debug();

    const std::size_t declarationAt = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    bool seenRoot = false;
    bool seenDoctype = false;
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_node top = doc.first_child(); top; top = top.next_sibling()) {
        const std::size_t start = nodeStart(text, top);
        switch (top.type()) {
        case pugi::node_declaration:
            if (start != declarationAt)
                return {start, "the XML declaration is not at the start of the document"};
            continue;
        case pugi::node_doctype:
            if (seenRoot)
                return {start, "a document type declaration after the root element"};
            if (seenDoctype)
                return {start, "a second document type declaration"};
            seenDoctype = true;
            continue;
        case pugi::node_pcdata:
            return {text.find_first_not_of(" \t\r\n", start), "text outside the root element"};
        case pugi::node_cdata:
            return {start, "a CDATA section outside the root element"};
        case pugi::node_element:
            if (seenRoot)
                return {start, "a second root element"};
            seenRoot = true;
            break;
        default:
            continue;
        }
        // Depth-first walk of the root's tree without recursion, so deep nesting cannot exhaust the stack.
        for (pugi::xml_node n = top; n; n = nextBelow(n, top)) {
            if (n.type() == pugi::node_element) {
                if (hasHighByte(n.name()))
                    if (std::string why = nameProblem(n.name()); !why.empty())
                        return {nodeStart(text, n), why + " (the element name)"};
                for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                    if (hasHighByte(a.name()))
                        if (std::string why = nameProblem(a.name()); !why.empty())
                            return {nodeStart(text, n), why + " (an attribute name)"};
                if (Fault f = checkAttributes(text, buffer, n, hasDoctype, seen))
                    return f;
            } else if (n.type() == pugi::node_pcdata) {
                if (Fault f = checkRawValue(text, nodeStart(text, n), '<', false, hasDoctype))
                    return f;
            } else if (n.type() == pugi::node_doctype || n.type() == pugi::node_declaration) {
                return {nodeStart(text, n), "a declaration inside the root element"};
            }
        }
    }
    if (!seenRoot)
        return {text.size(), "no root element"};
    return {};
}
// True when no two of the element's attributes share a name and no decoded value holds a '<' (which may
// have been written as a reference: only the raw text tells), in one pass over them as checkAttributes()
// makes it. False too for more attributes than that compares by key.
bool plainAttributes(pugi::xml_node n) {
    std::array<const char*, kFewAttributes> names;
    std::array<std::uint32_t, kFewAttributes> keys;
    std::uint64_t keyBits = 0;
    std::size_t count = 0;
    if (hasHighByte(n.name()))
        return false; // its name is checked on the way that knows the raw text
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++count) {
        if (count == kFewAttributes)
            return false;
        const char* name = a.name();
        if (hasHighByte(name))
            return false;
        std::uint32_t key = 0;
        for (std::size_t i = 0; i < 3 && name[i] != '\0'; ++i)
            key = (key << 8) | static_cast<unsigned char>(name[i]);
        const std::uint64_t bit = keyBit(key);
        if ((keyBits & bit) != 0)
            for (std::size_t earlier = 0; earlier < count; ++earlier)
                if (keys[earlier] == key && std::strcmp(names[earlier], name) == 0)
                    return false;
        keyBits |= bit;
        names[count] = name;
        keys[count] = key;
        if (std::strchr(a.value(), '<'))
            return false;
    }
    return true;
}

// True when nothing in the tree below `top` (not top itself) holds what plainAttributes() refuses or a
// declaration.
bool plainSubtree(pugi::xml_node top) {
    for (pugi::xml_node n = top.first_child(); n; n = nextBelow(n, top)) {
        if (n.type() == pugi::node_element) {
            if (!plainAttributes(n))
                return false;
        } else if (n.type() == pugi::node_doctype || n.type() == pugi::node_declaration) {
            return false;
        }
    }
    return true;
}

// plainSubtree(root), child by child: a large army's root has its children by the ten thousand and
// nothing below them.
bool plainChildren(pugi::xml_node root) {
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_doctype || c.type() == pugi::node_declaration ||
            (c.type() == pugi::node_element && !plainAttributes(c)) || !plainSubtree(c))
            return false;
    return true;
}

// The position of the first byte a or b at or after i; npos when there is none. Sixteen bytes at a time
// where the processor has SSE2, else eight.
std::size_t findEither(std::string_view text, std::size_t i, char a, char b) {
#if defined(__SSE2__)
    const __m128i blockA = _mm_set1_epi8(a);
    const __m128i blockB = _mm_set1_epi8(b);
    for (; text.size() - i >= 16; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (const int hits =
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, blockA), _mm_cmpeq_epi8(x, blockB))))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t wantA = kEachByte * static_cast<unsigned char>(a);
        const std::uint64_t wantB = kEachByte * static_cast<unsigned char>(b);
        for (; text.size() - i >= 8; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, text.data() + i, sizeof x);
            if (const std::uint64_t hits = zeroBytes(x ^ wantA) | zeroBytes(x ^ wantB))
                return i + static_cast<std::size_t>(std::countr_zero(hits) / 8);
        }
    }
    for (; i < text.size(); ++i)
        if (text[i] == a || text[i] == b)
            return i;
    return kNone;
}

// In a text that findNonXmlText() took, the only bytes up to 0x20 are the blanks of markup.
bool isMarkupBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// The end of an attribute's name in a tag: the '=' at or after i, or npos when a byte from 0x80 up, a '<' or
// a '>' comes first (or no '=' comes). Eight bytes at a time.
std::size_t attributeEquals(std::string_view text, std::size_t i) {
#if defined(__SSE2__)
    for (; text.size() - i >= 16; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto equals = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('='))));
        const auto bad = static_cast<unsigned>(
            _mm_movemask_epi8(x) | _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('<')),
                                                                  _mm_cmpeq_epi8(x, _mm_set1_epi8('>')))));
        if (equals) {
            const unsigned before = (equals & (0U - equals)) - 1; // the bits below the first '='
            return (bad & before) != 0 ? kNone : i + static_cast<std::size_t>(std::countr_zero(equals));
        }
        if (bad)
            return kNone;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; text.size() - i >= 8; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, text.data() + i, sizeof x);
            const std::uint64_t equals = zeroBytes(x ^ (kEachByte * '='));
            // Exact for the high bits; a false hit of '<' or '>' lies above a true one.
            const std::uint64_t bad =
                (x & kHighBits) | zeroBytes(x ^ (kEachByte * '<')) | zeroBytes(x ^ (kEachByte * '>'));
            if (equals) {
                const std::uint64_t before = (equals & (0 - equals)) - 1; // the bits below the first '='
                return (bad & before) != 0 ? kNone
                                           : i + static_cast<std::size_t>(std::countr_zero(equals) / 8);
            }
            if (bad)
                return kNone;
        }
    }
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '=')
            return i;
        if (c >= 0x80 || c == '<' || c == '>')
            return kNone;
    }
    return kNone;
}

// The end of an element's name that starts at i: the first byte at or after i that is a blank, '/', '>',
// '<' or from 0x80 up (the last two make the text one that rawMarkupPlain() does not take); the size when
// none comes. Sixteen bytes at a time where the processor has SSE2.
std::size_t elementNameEnd(std::string_view text, std::size_t i) {
#if defined(__SSE2__)
    for (; text.size() - i >= 16; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        // As signed bytes, those up to 0x20 and those from 0x80 up are the ones below 0x21.
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(x, _mm_set1_epi8(0x21)), _mm_cmpeq_epi8(x, _mm_set1_epi8('/'))),
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('>')), _mm_cmpeq_epi8(x, _mm_set1_epi8('<'))));
        if (const int hits = _mm_movemask_epi8(stop))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
    }
#endif
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c == '/' || c == '>' || c == '<' || c >= 0x80)
            return i;
    }
    return text.size();
}

// What plainAttributes() checks of every element, and that no declaration lies inside the root, made on the
// raw text before it is parsed, in one pass: no attribute name twice in a tag, none with a byte from 0x80
// up, no raw '<' in a value, and no instruction after the root's start. The text is read as the parser
// reads a text that it takes, and the answer counts only when the parse succeeds; anything unexpected
// (an element name with a byte from 0x80 up, a '<' that opens no tag) is false, and the parsed tree is then
// checked instead.
bool rawMarkupPlain(std::string_view text) {
    std::size_t depth = 0;
    std::array<std::string_view, kFewAttributes> names;
    std::array<std::uint32_t, kFewAttributes> keys;
    std::size_t i = 0;
    const std::size_t size = text.size();
    for (;;) {
        const void* const open = std::memchr(text.data() + i, '<', size - i);
        if (!open)
            return true;
        i = static_cast<std::size_t>(static_cast<const char*>(open) - text.data()) + 1;
        if (i == size)
            return false;
        if (text[i] == '/') {
            i = text.find('>', i);
            if (i == kNone || depth == 0)
                return false;
            --depth;
            continue;
        }
        if (text[i] == '?') {
            // An instruction or the declaration: before the root only, where the tree is checked for it.
            if (depth > 0)
                return false;
            i = text.find("?>", i);
            if (i == kNone)
                return false;
            continue;
        }
        // The element's name runs to a blank, '/' or '>'.
        i = elementNameEnd(text, i);
        if (i < size && (static_cast<unsigned char>(text[i]) >= 0x80 || text[i] == '<'))
            return false;
        std::uint64_t keyBits = 0;
        std::size_t count = 0;
        for (;;) {
            while (i < size && isMarkupBlank(text[i]))
                ++i;
            if (i == size)
                return false;
            if (text[i] == '>') {
                ++i;
                ++depth;
                break;
            }
            if (text[i] == '/') {
                ++i;
                break;
            }
            if (count == kFewAttributes)
                return false;
            // The name runs to '=' (blanks may come before it); the value from the quote after it.
            const std::size_t name = i;
            const std::size_t equals = attributeEquals(text, i);
            if (equals == kNone)
                return false;
            std::size_t nameEnd = equals;
            while (nameEnd > name && isMarkupBlank(text[nameEnd - 1]))
                --nameEnd;
            const std::string_view attribute = text.substr(name, nameEnd - name);
            i = equals + 1;
            while (i < size && isMarkupBlank(text[i]))
                ++i;
            if (i == size || (text[i] != '"' && text[i] != '\''))
                return false;
            const char quote = text[i];
            const std::size_t stop = findEither(text, i + 1, quote, '<');
            if (stop == kNone || text[stop] == '<')
                return false;
            i = stop + 1;
            // The name's first three bytes (zeros past its end) as one number; a name of three bytes or
            // more is read four bytes at once, its '=' coming after it.
            std::uint32_t key = 0;
            if (attribute.size() >= 3) {
                std::memcpy(&key, attribute.data(), sizeof key);
                key = std::endian::native == std::endian::little ? key & 0xFFFFFFU : key >> 8;
            } else {
                for (std::size_t k = 0; k < attribute.size(); ++k)
                    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(attribute[k])) << (8 * k);
            }
            const std::uint64_t bit = keyBit(key);
            if ((keyBits & bit) != 0)
                for (std::size_t earlier = 0; earlier < count; ++earlier)
                    if (keys[earlier] == key && names[earlier] == attribute)
                        return false;
            keyBits |= bit;
            names[count] = attribute;
            keys[count] = key;
            ++count;
        }
    }
}

// On a text whose references referencesPlainlyAllowed() took, parsed in place so that its raw text is
// gone: true when checkParsed() would find no fault in it. False means there may be one; the raw text must
// then be parsed again to find it and where it is.
// markupPlain: rawMarkupPlain() held for the raw text, so that only the top of the tree is looked at.
bool plainlyWellFormed(const pugi::xml_document& doc, std::size_t declarationAt, bool markupPlain) {
    bool seenRoot = false;
    bool seenDoctype = false;
    for (pugi::xml_node top = doc.first_child(); top; top = top.next_sibling()) {
        switch (top.type()) {
        case pugi::node_declaration:
            if (nodeStart({}, top) != declarationAt)
                return false;
            continue;
        case pugi::node_doctype:
            if (seenRoot || seenDoctype)
                return false;
            seenDoctype = true;
            continue;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return false;
        case pugi::node_element:
            if (seenRoot)
                return false;
            seenRoot = true;
            break;
        default:
            continue;
        }
        if (!markupPlain && (!plainAttributes(top) || !plainChildren(top)))
            return false;
    }
    return seenRoot;
}

// What the parse in place takes: UTF-8 with plain references, no markup declaration or comment, no
// encoding declaration.
bool plainText(std::string_view text) {
    return findNonXmlText(text) == kNone && referencesPlainlyAllowed(text) && text.find("<!") == kNone &&
           text.substr(0, 256).find("encoding") == kNone;
}
} // namespace

bool Document::parsePlainInPlace(std::unique_ptr<char[]> data, std::size_t size, const std::string& url) {
    clear();
    const std::string_view text(data.get(), size);
    if (!plainText(text))
        return false;
    const std::size_t declarationAt = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    const bool markupPlain = rawMarkupPlain(text);
    // With the terminating zero that a copy of the text would get, the parser sees the same text: it puts a
    // zero in place of the last byte it is given.
    data[size] = '\0';
    const pugi::xml_parse_result result =
        m_doc.load_buffer_inplace(data.get(), size + 1, kParseOptions, pugi::encoding_auto);
    if (result && result.encoding == pugi::encoding_utf8 &&
        plainlyWellFormed(m_doc, declarationAt, markupPlain)) {
        m_buffer = std::move(data);
        m_error.url = url;
        return true;
    }
    m_doc.reset();
    return false;
}

std::unique_ptr<char[]> Document::takeBytes() {
    m_doc.reset();
    m_error = ParseError{};
    return std::move(m_buffer);
}

bool Document::loadFile(const std::string& path) {
    // Outside input may need more memory than there is: that is a file that cannot be read, not the end
    // of the program.
    try {
        return loadFileWhole(path);
    } catch (const std::bad_alloc&) {
        std::uint64_t size = 0;
#ifndef _WIN32
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
#endif
        m_doc.reset();
        m_buffer.reset();
        m_error = ParseError{path, 0, 0, outOfMemoryReason(size)};
        return false;
    }
}

bool Document::loadFileWhole(const std::string& path) {
    clear();
    FileBytes data;
    std::string reason;
    if (!readRegularFile(path, data, reason)) {
        m_error = ParseError{path, 0, 0, reason};
        return false;
    }
    // Most files hold nothing but UTF-8 text with plain references: they are parsed in place, the tree
    // pointing into the bytes read, without a second copy of the file.
    if (plainText({data.data.get(), data.size})) {
        data.reserve(data.size + 1);
        if (parsePlainInPlace(std::move(data.data), data.size, path))
            return true;
        // There may be a fault: the file is read again and parsed as below, which finds it and its place.
        data = FileBytes{};
        if (!readRegularFile(path, data, reason)) {
            m_error = ParseError{path, 0, 0, reason};
            return false;
        }
    }
    return parseBuffer(data.data.get(), data.size, path);
}

void Document::clear() {
    m_doc.reset();
    m_buffer.reset();
    m_error = ParseError{};
}

bool Document::parse(std::string_view text, const std::string& url) {
    clear();
    try {
        return parseBuffer(text.data(), text.size(), url);
    } catch (const std::bad_alloc&) {
        m_doc.reset();
        m_error = ParseError{url, 0, 0, outOfMemoryReason(text.size())};
        return false;
    }
}

bool Document::parseBuffer(const char* data, std::size_t size, const std::string& url) {
    m_error.url = url;
    pugi::xml_parse_result result = m_doc.load_buffer(data, size, kParseOptions, pugi::encoding_auto);
    const pugi::xml_encoding bytesEncoding = result.encoding;
    std::string_view text(data, size);
    std::string converted;
    Fault fault;
    if (text == "\xFF\xFE" || text == "\xFE\xFF") {
        // Too short for the parser to see the byte order mark of UTF-16: an empty file in UTF-16.
        text = {};
        fault = {0, "no root element"};
    } else if (result.encoding == pugi::encoding_utf8) {
        if (const std::size_t bad = findNonXmlText(text); bad != kNone)
            fault = {bad, badCharacterReason(text.substr(bad))};
    } else {
        // Checked and converted here, so that every offset below is one into UTF-8 text with the same
        // characters as the file.
        fault = toUtf8(data, size, result.encoding, converted);
        text = converted;
        if (!fault)
            result =
                m_doc.load_buffer(converted.data(), converted.size(), kParseOptions, pugi::encoding_utf8);
    }
    if (!fault && !result)
        fault = {static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset), result.description()};
    if (!fault)
        fault = checkSkippedMarkup(text);
    if (!fault)
        fault = checkEncodingDeclaration(text, m_doc, bytesEncoding);
    if (!fault)
        fault = checkParsed(text, m_doc);
    if (!fault)
        return true;
    m_error.reason = fault.reason;
    lineAndColumn(text, fault.offset, m_error.line, m_error.column);
    m_doc.reset();
    return false;
}

Element Document::root() const {
    return Element(m_doc.document_element());
}

Element Document::createRoot(std::string_view name) {
    clear();
    return Element(m_doc.append_child(std::string(name).c_str()));
}

std::string Document::xml() const {
    return root().xml();
}

Element Document::findNonXmlValue(std::string& attributeName) const {
    const pugi::xml_node root = m_doc.document_element();
    for (pugi::xml_node n = root; n; n = nextBelow(n, root)) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (findNonXmlText(a.value()) != kNone) {
                attributeName = a.name();
                return Element(n);
            }
        if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) &&
            findNonXmlText(n.value()) != kNone) {
            attributeName.clear();
            return Element(n.parent());
        }
    }
    return {};
}

} // namespace brevane::xml
