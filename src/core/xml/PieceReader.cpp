// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/PieceReader.h"

#include "InputLimits.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace brevane::xml {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The first '>', '"' or '\'' at or after j; kNone when there is none. Sixteen bytes at a time where the
// processor has SSE2: a tag is mostly names and values.
std::size_t tagStop(std::string_view text, std::size_t j) {
#if defined(__SSE2__)
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i dq = _mm_set1_epi8('"');
    const __m128i sq = _mm_set1_epi8('\'');
    for (; text.size() - j >= 16; j += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + j));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(x, gt), _mm_or_si128(_mm_cmpeq_epi8(x, dq), _mm_cmpeq_epi8(x, sq)));
        if (const int mask = _mm_movemask_epi8(hits))
            return j + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; j < text.size(); ++j)
        if (text[j] == '>' || text[j] == '"' || text[j] == '\'')
            return j;
    return kNone;
}

// The end of the tag that starts at text[lt] ('<'): the offset of its '>' outside quoted values, kNone when
// the text ends first.
std::size_t tagEnd(std::string_view text, std::size_t lt) {
    for (std::size_t j = lt + 1;;) {
        j = tagStop(text, j);
        if (j == kNone || text[j] == '>')
            return j;
        // A quoted value: on after its closing quote.
        j = text.find(text[j], j + 1);
        if (j == kNone)
            return kNone;
        ++j;
    }
}

struct Cut {
    std::size_t at = 0;     // the end of the last row that looks whole, 0 for none
    bool rootEnded = false; // the last tag is the document element's end tag
};

// Where text, which starts between two children of the document element, may be cut: after its last tag
// that ends an element (an end tag, or a start tag closed by "/>"), found from the end of the text. That is
// the end of a child of the document element in a file of rows; when it is not (a row with children, a
// '>' inside a value), the piece it ends is no well-formed document, the reader refuses the file and it is
// read whole. The piece's parse is what proves a cut: a piece parses only when the children it holds are
// whole and balanced.
Cut lastCut(std::string_view text, std::string_view closing) {
    Cut cut;
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t gt = text.rfind('>', end - 1);
        if (gt == kNone || gt == 0)
            return cut;
        const std::size_t lt = text.rfind('<', gt - 1);
        if (lt == kNone)
            return cut;
        if (text[lt + 1] == '/') {
            cut.rootEnded = text.substr(lt, gt + 1 - lt) == closing;
            cut.at = gt + 1;
            return cut;
        }
        if (text[gt - 1] == '/') {
            cut.at = gt + 1;
            return cut;
        }
        end = lt; // a start tag whose element goes on: look before it
    }
    return cut;
}

} // namespace

PieceReader::PieceReader(const std::string& path, std::size_t pieceBytes)
    : m_path(path)
    , m_pieceBytes(std::max<std::size_t>(pieceBytes, 1)) {
#ifndef _WIN32
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)) > maxInputBytes())
        fail();
#else
    fail();
#endif
}

PieceReader::~PieceReader() {
#ifndef _WIN32
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool PieceReader::fail() {
    m_failed = true;
    m_waiting.clear();
    m_waiting.shrink_to_fit();
    return false;
}

bool PieceReader::readUpTo(std::size_t wanted) {
    while (!m_atEnd && m_waiting.size() < wanted) {
        const std::size_t had = m_waiting.size();
        m_waiting.resize(wanted);
        std::size_t got = 0;
        const bool read = readInto(m_waiting.data() + had, wanted - had, got);
        m_waiting.resize(had + got);
        if (!read)
            return false;
    }
    return true;
}

bool PieceReader::next(Document& doc) {
    if (m_done || m_failed)
        return false;
    if (m_head.empty()) {
        // The byte order mark, the XML declaration, blanks, then the document element's start tag, which
        // must have content.
        for (std::size_t wanted = m_pieceBytes;; wanted *= 2) {
            if (!readUpTo(wanted))
                return fail();
            const std::string_view text = m_waiting;
            std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
            if (text.substr(i).starts_with("<?xml")) {
                const std::size_t end = text.find("?>", i);
                i = end == kNone ? text.size() : end + 2;
            }
            i = text.find_first_not_of(" \t\r\n", i);
            const std::size_t gt = i == kNone ? kNone : tagEnd(text, i);
            if (gt == kNone) {
                if (m_atEnd)
                    return fail();
                continue;
            }
            if (text[i] != '<' || text[i + 1] == '!' || text[i + 1] == '?' || text[i + 1] == '/' ||
                text[gt - 1] == '/')
                return fail();
            const std::size_t nameEnd = text.find_first_of(" \t\r\n/>", i + 1);
            m_closing = "</" + std::string(text.substr(i + 1, nameEnd - i - 1)) + ">";
            m_head.assign(text.substr(0, gt + 1));
            m_waiting.erase(0, gt + 1);
            break;
        }
    }
    // The piece: the head, the rows carried over from the last piece and those read on, the end tag. The
    // buffer of the last piece is filled again when it comes back (recycle()).
    const std::size_t h = m_head.size();
    std::size_t capacity = h + std::max(m_pieceBytes, m_waiting.size()) + m_closing.size() + 1;
    std::unique_ptr<char[]> bytes;
    if (m_spare && m_spareCapacity >= capacity) {
        bytes = std::move(m_spare);
        capacity = m_spareCapacity;
    } else {
        bytes = std::make_unique_for_overwrite<char[]>(capacity);
    }
    std::copy(m_head.begin(), m_head.end(), bytes.get());
    std::copy(m_waiting.begin(), m_waiting.end(), bytes.get() + h);
    std::size_t filled = h + m_waiting.size();
    m_waiting.clear();
    std::size_t cut = 0;
    for (;;) {
        std::size_t got = 0;
        if (!readInto(bytes.get() + filled, capacity - m_closing.size() - 1 - filled, got))
            return fail();
        filled += got;
        if (m_atEnd)
            break;
        const Cut found = lastCut({bytes.get() + h, filled - h}, m_closing);
        if (found.at > 0 && !found.rootEnded) {
            cut = h + found.at;
            break;
        }
        // No whole row yet, or the document element ends in what was read: read on, into more room.
        auto bigger = std::make_unique_for_overwrite<char[]>(2 * capacity);
        std::copy(bytes.get(), bytes.get() + filled, bigger.get());
        bytes = std::move(bigger);
        capacity *= 2;
    }
    // The last piece takes the rest of the file, the element's own end and whatever follows it.
    std::size_t size = filled;
    if (m_atEnd) {
        m_done = true;
        m_waiting.shrink_to_fit();
    } else {
        m_waiting.assign(bytes.get() + cut, filled - cut);
        std::copy(m_closing.begin(), m_closing.end(), bytes.get() + cut);
        size = cut + m_closing.size();
    }
    m_lastCapacity = capacity;
    if (!doc.parsePlainInPlace(std::move(bytes), size, m_path))
        return fail();
    return true;
}

void PieceReader::recycle(std::unique_ptr<char[]> bytes) {
    m_spare = std::move(bytes);
    m_spareCapacity = m_lastCapacity;
}

bool PieceReader::readInto(char* to, std::size_t room, std::size_t& got) {
    got = 0;
#ifndef _WIN32
    while (!m_atEnd && got < room) {
        const ssize_t n = ::read(m_fd, to + got, room - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            m_atEnd = true;
            break;
        }
        got += static_cast<std::size_t>(n);
        m_read += static_cast<std::size_t>(n);
        if (m_read > maxInputBytes())
            return false;
    }
    return true;
#else
    (void)to;
    (void)room;
    return false;
#endif
}

} // namespace brevane::xml
