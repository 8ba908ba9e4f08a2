// SPDX-License-Identifier: GPL-3.0-or-later
// The roster for spreadsheets: RFC 4180 records with CRLF line ends, formula-looking texts guarded.
#include "roster/export/SheetWriter.h"

#include <cctype>

namespace brevane::roster::exports {

namespace {

bool looksNumeric(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digit = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digit = true;
        else if (text[i] != '.')
            return false;
    }
    return digit;
}

// A field takes at most its text with every character doubled, two quotes and the guard.
constexpr std::size_t csvFieldBytes(std::size_t textBytes) {
    return 2 * textBytes + 3;
}

// A spreadsheet takes a cell beginning with these as a formula; an army file's names must never run as
// one. Numbers such as -1 stay numbers.
bool csvGuarded(std::string_view text) {
    if (text.empty())
        return false;
    switch (text[0]) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return !looksNumeric(text);
    default:
        return false;
    }
}

void putCsvField(RowSpan& out, std::string_view text) {
    const bool guarded = csvGuarded(text);
    const bool quoted = holdsAny<',', '"', '\r', '\n'>(text);
    if (quoted)
        out.put('"');
    if (guarded)
        out.put('\'');
    if (quoted)
        out.putEscaped(
            text, [](std::string_view t, std::size_t i) { return t[i] == '"'; },
            [](RowSpan& o, char) { o.put("\"\""); });
    else
        out.put(text);
    if (quoted)
        out.put('"');
}

// Whether a CSV row written without quotes holds a field that needs them: a quote, CR or LF, or a comma
// beyond the `commas` put between its fields.
bool csvRowNeedsQuotes(std::string_view line, std::size_t commas) {
    const ByteScan scan = scanBytes(Chars<','>{}, Chars<'"', '\r', '\n'>{}, line);
    return scan.other || scan.counted != commas;
}

void appendCsvField(std::string& out, std::string_view text) {
    RowSpan span(out, csvFieldBytes(text.size()));
    putCsvField(span, text);
}

class CsvWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;

    void begin(const RecordedRow* heading) override {
        SheetWriter::begin(heading);
        appendCsvField(m_out, "Kind");
        for (std::size_t column = kNameColumn; column <= kRemarkColumn; ++column) {
            m_out += ',';
            appendCsvField(m_out, headingText(column));
        }
        m_out += ',';
        appendCsvField(m_out, "Shaded");
        m_out += "\r\n";
    }

    void row(const RecordedRow& row) override {
        m_shaded.clear();
        for (const int column : row.shaded) {
            if (!m_shaded.empty())
                m_shaded += ' ';
            m_shaded += headingText(static_cast<std::size_t>(column));
        }
        const std::string_view kind = kindName(row.kind);
        // The kind, the name and columns 5 to 21 are at most every cell text; then the shaded headings.
        const std::size_t most = 2 * (kind.size() + cellBytes(row) + m_shaded.size()) + kFields * 4 + 2;
        const std::size_t rowStart = m_out.size();
        RowSpan span(m_out, most);
        // The fields without quotes, then one look at the whole row: when no field needs quotes, it is done.
        writeFields<false>(span, row, kind);
        const std::span<char> written = span.writtenFrom(rowStart);
        if (csvRowNeedsQuotes(std::string_view(written.data(), written.size()), kFields - 1)) {
            span.rewindTo(rowStart);
            writeFields<true>(span, row, kind);
        }
        span.put("\r\n");
    }

  private:
    static constexpr std::size_t kFields = 1 + 1 + (kRemarkColumn - kMoraleColumn + 1) + 1;

    // The kind, the name, columns 5 to 20, the remark and the shaded headings, quoted where they need it
    // or (quoting false) never.
    template <bool quoting>
    void writeFields(RowSpan& span, const RecordedRow& row, std::string_view kind) const {
        const auto putField = [&span](std::string_view text) {
            if constexpr (quoting) {
                putCsvField(span, text);
            } else {
                if (csvGuarded(text))
                    span.put('\'');
                span.put(text);
            }
        };
        putField(kind);
        span.put(',');
        putField(rowName(row));
        for (std::size_t column = kMoraleColumn; column < kRemarkColumn; ++column) {
            span.put(',');
            putField(row.cells[column]);
        }
        span.put(',');
        putField(tidyRemark(row.cells[kRemarkColumn]));
        span.put(',');
        putField(m_shaded);
    }

    std::string m_shaded;
};

} // namespace

std::unique_ptr<SheetWriter> makeCsvWriter(std::string& out, const SheetHead& head) {
    return std::make_unique<CsvWriter>(out, head);
}

} // namespace brevane::roster::exports
