// SPDX-License-Identifier: GPL-3.0-or-later
// The roster as data: one line per row, TAB-separated fields, escapes for backslash, TAB, CR and LF.
#include "roster/export/SheetWriter.h"

namespace brevane::roster::exports {

namespace {

// Whether a TSV row written without escapes holds a character to escape: a backslash, CR or LF, or a TAB
// beyond the `tabs` put between its fields.
bool tsvRowNeedsEscapes(std::string_view line, std::size_t tabs) {
    const ByteScan scan = scanBytes(Chars<'\t'>{}, Chars<'\\', '\r', '\n'>{}, line);
    return scan.other || scan.counted != tabs;
}

bool isTsvSpecial(char c) {
    return c == '\\' || c == '\t' || c == '\r' || c == '\n';
}

void putTsvField(RowSpan& out, std::string_view text) {
    if (!holdsAny<'\\', '\t', '\r', '\n'>(text)) {
        out.put(text);
        return;
    }
    out.putEscaped(
        text, [](std::string_view t, std::size_t i) { return isTsvSpecial(t[i]); },
        [](RowSpan& o, char c) {
            o.put('\\');
            o.put(c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : c);
        });
}

void appendTsvRow(std::string& out, const RecordedRow& row) {
    // Every character may be escaped to two; a number takes at most kMaxNumberBytes and a separator.
    const std::size_t most = 2 * cellBytes(row) + (row.shaded.size() + 1) * (RowSpan::kMaxNumberBytes + 1) +
                             row.cells.size() + 4 + RowSpan::kCellSlack;
    const std::size_t rowStart = out.size();
    RowSpan span(out, most);
    span.putNumber(row.kind);
    span.put('\t');
    span.put(row.FormFeed ? '1' : '0');
    // The texts as they are, then one look at the whole row: when it holds no character to escape but the
    // TABs put between the fields, it is done.
    for (const std::string& text : row.cells) {
        span.put('\t');
        span.putCell(text);
    }
    const std::span<char> written = span.writtenFrom(rowStart);
    const std::string_view line(written.data(), written.size());
    if (tsvRowNeedsEscapes(line, row.cells.size() + 1)) {
        span.rewindTo(rowStart);
        span.putNumber(row.kind);
        span.put('\t');
        span.put(row.FormFeed ? '1' : '0');
        for (const std::string& text : row.cells) {
            span.put('\t');
            putTsvField(span, text);
        }
    }
    span.put('\t');
    for (std::size_t i = 0; i < row.shaded.size(); ++i) {
        if (i)
            span.put(',');
        span.putNumber(row.shaded[i]);
    }
    span.put('\n');
}

class TsvWriter final : public SheetWriter {
  public:
    using SheetWriter::SheetWriter;
    void begin(const RecordedRow* heading) override {
        if (heading)
            appendTsvRow(m_out, *heading);
    }
    void row(const RecordedRow& row) override { appendTsvRow(m_out, row); }
};

} // namespace

std::unique_ptr<SheetWriter> makeTsvWriter(std::string& out, const SheetHead& head) {
    return std::make_unique<TsvWriter>(out, head);
}

} // namespace brevane::roster::exports
