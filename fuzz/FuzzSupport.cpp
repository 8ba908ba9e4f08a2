// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include "model/ElementFactory.h"
#include "roster/RosterExport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace brevane::fuzz {

namespace {

// Turns a broken property of the army program into an abort, and builds larger checks from that
// one step. An army is saved, read back, opened in a second document, compared row by row,
// exported from both, then saved again for a byte comparison. The exports are parsed by small
// readers of their own, so a layout error shows without trusting the exporter's code. Temporary
// paths gather in one list shared by the whole process, which an exit handler empties from disk. A
// failed check ends in abort, which skips exit handlers, so the files of a failing run stay
// behind.
std::vector<std::string>& pathsToRemove() {
    static std::vector<std::string> paths;
    return paths;
}

// Runs at exit. The result of each removal is ignored, so a path that was never written, or is
// listed twice, does no harm.
void removeTempFiles() {
    for (const std::string& path : pathsToRemove())
        std::remove(path.c_str());
}

// The lines are views into text, so the caller must keep that string alive while it uses them.
// With "a\nb\n" the cuts give "a" and "b" and begin stops at 4, the size; without the last line
// end begin would stay at 2 and the check aborts. Empty text gives no lines and passes.
std::vector<std::string_view> splitLines(std::string_view text, std::string_view end) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t at = text.find(end); at != std::string_view::npos; at = text.find(end, begin)) {
        lines.push_back(text.substr(begin, at - begin));
        begin = at + end.size();
    }
    check(begin == text.size(), "an export does not end with a line end");
    return lines;
}

// The field count of each RFC 4180 record; false when a quote is left open or stray.
bool csvRecordSizes(std::string_view text, std::vector<std::size_t>& sizes) {
    // A record has one field more than it has commas, so the count starts at 1 here and again
    // after each record.
    std::size_t fields = 1;
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside a quoted field is one literal quote: skipping the second
                // keeps the field open. Commas and line ends in a quoted field never reach the
                // branches below, so they count as text.
                if (i + 1 < text.size() && text[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == '"') {
            // A quote may open a field only as its first character, so a"b is refused.
            if (!fieldStart)
                return false;
            quoted = true;
            fieldStart = false;
        } else if (c == ',') {
            ++fields;
            // Only CR LF ends a record; a CR or LF alone outside quotes is refused further down.
            fieldStart = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            sizes.push_back(fields);
            fields = 1;
            fieldStart = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            return false;
        } else {
            fieldStart = false;
        }
    }
    // The text must end just after a record. "a," without a line end leaves fieldStart true but
    // fields at 2, so both are tested. Empty text passes with no sizes.
    return !quoted && fieldStart && fields == 1;
}

// Table cells of a Markdown table line: the '|' not escaped by a backslash, less one.
std::size_t markdownCells(std::string_view line) {
    // A backslash takes the next character with it, so an escaped pipe is not counted. "| a | b |"
    // has three pipes and so two cells; a line without pipes gives 0 instead of wrapping below
    // zero.
    std::size_t pipes = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '|')
            ++pipes;
    }
    return pipes == 0 ? 0 : pipes - 1;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

} // namespace

// Callers build detail before the call, even when ok is true, so an expression passed there must
// be valid in the passing case too.
void check(bool ok, std::string_view what, std::string_view detail) {
    if (ok)
        return;
    // A string_view need not end in a NUL, so the length is passed as the precision.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string tempPath(std::string_view name) {
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. With process id 1234 and the name "army" the
    // path becomes /tmp/brevane-fuzz-1234-army.
    std::string path = folder && *folder ? folder : "/tmp";
    path += "/brevane-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name);
    // The handler is registered once, before the first path is added. Asking for the list first
    // also constructs it before the registration, so at exit the handler runs before the list is
    // destroyed.
    if (pathsToRemove().empty())
        std::atexit(removeTempFiles);
    pathsToRemove().push_back(path);
    return path;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // seen by the check.
    out.close();
    check(static_cast<bool>(out), "cannot write the temporary file", path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An empty text is found in every message, so it only asks whether there is one.
bool MessageLog::contains(std::string_view text) const {
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [text](const std::string& m) { return m.find(text) != std::string::npos; });
}

std::size_t MessageLog::countStartingWith(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        m_messages.begin(), m_messages.end(), [text](const std::string& m) { return m.starts_with(text); }));
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed; as unsigned, bytes from 0x80 up compare correctly with the
        // ranges below.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms of codes below 0x80, and F5 and above only
        // codes past U+10FFFF, so neither counts as a lead byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate 0xD800 and F4 90 80 80 to 0x110000. Two-byte forms need no test, as C2 already
        // starts at 0x80.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void checkXmlValues(const xml::Document& doc, std::string_view what) {
    std::string attribute;
    const xml::Element bad = doc.findNonXmlValue(attribute);
    // An element that tests true is the offender. An empty attribute name is reported as the
    // element's text, and xml() is called only when there is an element to show.
    check(!bad, std::string(what) + " was read with a value that no XML file can hold",
          bad ? bad.xml() + " (" + (attribute.empty() ? "text" : attribute) + ")" : std::string());
}

bool isArmyTag(std::string_view tag) {
    constexpr std::array<std::string_view, 6> kTags{"BV_INFANTRY",   "BV_CAVALRY",    "BV_ARTILLERY",
                                                    "BV_ARMYLEADER", "BV_CORPLEADER", "BV_DIVISIONLEADER"};
    return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

std::vector<std::string> armyRows(const document::CDoc& doc) {
    std::vector<std::string> rows;
    for (const model::ArmyElement& element : doc.elements()) {
        std::string text;
        check(model::ToXmlText(element, text), "an element of the army has no army form", element.name);
        rows.push_back(text);
    }
    return rows;
}

std::string checkExports(const document::CDoc& doc, int scale) {
    const roster::RosterSheet sheet = roster::recordRoster(doc, scale);
    const std::size_t elements = doc.elementCount();
    // The extra row is the header, so three elements need four rows.
    check(sheet.rows.size() == elements + 1, "the roster does not have one row per element");

    const std::string tsv = roster::toTsv(sheet);
    const std::vector<std::string_view> tsvLines = splitLines(tsv, "\n");
    check(tsvLines.size() == elements + 1, "TSV: not one line per row", tsv);
    // 24 tabs separate 25 fields. A tab or line feed let through from a name would break this
    // count or the line count above.
    for (std::string_view line : tsvLines)
        check(std::count(line.begin(), line.end(), '\t') == 24, "TSV: a line without 25 fields", line);

    // Quoted fields may hold line ends, so CSV is counted by record instead of being split into
    // lines.
    const std::string csv = roster::toCsv(sheet);
    std::vector<std::size_t> sizes;
    check(csvRecordSizes(csv, sizes), "CSV: not RFC 4180", csv);
    check(sizes.size() == elements + 1, "CSV: not one record per element after the header", csv);
    for (std::size_t fields : sizes)
        check(fields == sizes.front(), "CSV: records of different lengths", csv);

    const std::string text = roster::toText(sheet);
    const std::vector<std::string_view> textLines = splitLines(text, "\n");
    const auto blank = std::find(textLines.begin(), textLines.end(), std::string_view());
    check(blank != textLines.end(), "text: no blank line after the title", text);
    check(blank - textLines.begin() <= 3, "text: the title takes more than its lines", text);
    // With one title line, a blank line and three elements there are five lines, and 5 - 1 - 1
    // leaves three. An empty army still has one line after the blank.
    check(static_cast<std::size_t>(textLines.end() - blank - 1) == std::max<std::size_t>(elements, 1),
          "text: not one line per element", text);

    const std::string markdown = roster::toMarkdown(sheet);
    const std::vector<std::string_view> markdownLines = splitLines(markdown, "\n");
    check(!markdownLines.empty() && markdownLines.front().starts_with("## ") && markdownLines.size() > 1 &&
              markdownLines[1].empty(),
          "Markdown: the title is not one heading line", markdown);
    std::size_t tableLines = 0;
    for (std::string_view line : markdownLines) {
        if (!line.starts_with("|"))
            continue;
        ++tableLines;
        check(markdownCells(line) == 16, "Markdown: a table line without 16 cells", line);
    }
    // A Markdown table needs a heading row and a delimiter row above its body, hence the two extra
    // lines; an empty army has no table at all.
    check(tableLines == (elements ? elements + 2 : 0), "Markdown: not one table line per element", markdown);
    return tsv;
}

void checkSaveAndReopen(document::CDoc& doc, const std::string& path, bool utf8In) {
    MessageLog saveLog;
    // front() on an empty log would be undefined, and this argument is evaluated even when saving
    // succeeds, so the log is tested first.
    check(doc.OnSaveDocument(path, saveLog.reporter()), "an army that was read cannot be saved",
          saveLog.empty() ? std::string() : saveLog.messages().front());
    check(!doc.IsModified() && doc.pathName() == path, "a saved army is not marked saved");
    // The first save's bytes are kept here because the second save below overwrites the same path.
    const std::string saved = readFile(path);
    check(!utf8In || isUtf8(saved), "an army read as UTF-8 is not saved as UTF-8", saved);

    document::CDoc reopened;
    MessageLog openLog;
    check(reopened.OnOpenDocument(path, openLog.reporter()), "a saved army does not reopen",
          openLog.empty() ? saved : openLog.messages().front() + "\n" + saved);
    check(openLog.countStartingWith("unbekannter Knoten") == 0, "a saved army holds an unknown element",
          saved);
    check(reopened.nation() == doc.nation(), "the nation changed on save and reopen",
          doc.nation() + " -> " + reopened.nation());
    check(reopened.year() == doc.year(), "the year changed on save and reopen");
    const std::vector<std::string> before = armyRows(doc);
    const std::vector<std::string> after = armyRows(reopened);
    check(before == after, "the rows changed on save and reopen", joined(before) + "->\n" + joined(after));
    check(checkExports(doc, 0) == checkExports(reopened, 0), "the roster changed on save and reopen");

    // The second save starts from what was read, not from the original army, so equal bytes show
    // that the saved form is stable.
    check(reopened.OnSaveDocument(path, openLog.reporter()), "a reopened army cannot be saved");
    check(readFile(path) == saved, "saving a reopened army writes other bytes",
          saved + "\n->\n" + readFile(path));
}

} // namespace brevane::fuzz
