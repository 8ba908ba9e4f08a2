// SPDX-License-Identifier: GPL-3.0-or-later
// The one pipeline of every export: the rows drawn as the roster draws them, each handed to the writer of
// the format (roster/export/, a file a format) as soon as it is drawn.
#include "roster/RosterExport.h"

#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "roster/HeaderElement.h"
#include "roster/PageFooter.h"
#include "roster/RecordingCanvas.h"
#include "roster/export/SheetWriter.h"
#include "roster/export/VisibleControls.h"

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace brevane::roster {

namespace {

using exports::SheetHead;
using exports::SheetWriter;

std::unique_ptr<SheetWriter> makeWriter(ExportFormat format, std::string& out, const SheetHead& head) {
    switch (format) {
    case ExportFormat::Csv:
        return exports::makeCsvWriter(out, head);
    case ExportFormat::Text:
        return exports::makeTextWriter(out, head);
    case ExportFormat::Markdown:
        return exports::makeMarkdownWriter(out, head);
    case ExportFormat::Html:
        return exports::makeHtmlWriter(out, head);
    case ExportFormat::Tsv:
        break;
    }
    return exports::makeTsvWriter(out, head);
}

constexpr std::size_t kReservedBytes = 8192; // a page's head and style

std::size_t reservedRowBytes(ExportFormat format) {
    return format == ExportFormat::Html ? 1024 : 192;
}

SheetHead headOf(const RosterSheet& sheet) {
    SheetHead head;
    head.title = sheet.title;
    head.nation = sheet.nation;
    head.year = sheet.year;
    head.totalPoints = sheet.totalPoints;
    head.columnX = sheet.columnX;
    head.noElements = sheet.rows.size() <= 1;
    return head;
}

std::string writeSheet(const RosterSheet& sheet, ExportFormat format) {
    const SheetHead head = headOf(sheet);
    std::string out;
    const std::unique_ptr<SheetWriter> writer = makeWriter(format, out, head);
    writer->begin(sheet.rows.empty() ? nullptr : &sheet.rows.front());
    RecordedRow visible;
    for (std::size_t i = 1; i < sheet.rows.size(); ++i)
        writer->row(exports::visibleControls(sheet.rows[i], format, visible));
    writer->end();
    return out;
}

// The layout every export is drawn with: only the texts are kept, so any device will do.
struct ExportMetrics {
    explicit ExportMetrics(int scale) {
        m.SetupFonts(nullptr, FontSettings{});
        m.scale = scale;
    }

    // Declared before m, since members are constructed in this order and m is given this canvas;
    // swapped, it would receive one that does not exist yet.
    RecordingCanvas screen;
    RosterMetrics m{screen};
};

// Draws every row and hands it to the format's writer on this thread alone: a second thread shortened an
// export of 100,000 rows by a few per cent on two processors, cost more processor time than it saved and
// held every part's text at once. With `write`, the output written so far goes to it whenever it holds
// pieceBytes and the writer will not change it any more (text and Markdown: once a row needs the legend
// above the rows).
void exportRows(const document::CDoc& doc, int scale, ExportFormat format, std::string& out,
                const std::function<void(std::string_view)>* write, std::size_t pieceBytes) {
    ExportMetrics metrics(scale);
    const std::string title = PageFooter::titleOf(doc);
    SheetHead head;
    head.title = title;
    head.nation = doc.nation();
    head.year = doc.year();
    head.columnX = metrics.m.columnX;
    head.noElements = doc.elementCount() == 0;
    // The total heads the text formats, so it is summed before the first row is written; in list order,
    // as recordRoster sums it.
    for (const model::ArmyElement& element : doc.elements())
        head.totalPoints += element.GetPoints();

    const bool inPieces = write != nullptr;
    // Room for a typical row of the format, so that the output is seldom moved as it grows; pages never
    // written take no memory.
    const std::size_t rows = inPieces ? pieceBytes / reservedRowBytes(format) + 1 : doc.elementCount() + 1;
    out.reserve(out.size() + kReservedBytes + rows * reservedRowBytes(format));
    // Only the web page shows the rules.
    RowRecorder recorder(metrics.m, format == ExportFormat::Html);
    const RecordedRow heading = recorder.record(HeaderElement{});
    const std::unique_ptr<SheetWriter> writer = makeWriter(format, out, head);
    writer->begin(&heading);
    RecordedRow visible;
    for (const model::ArmyElement& element : doc.elements()) {
        writer->row(exports::visibleControls(recorder.record(element), format, visible));
        if (inPieces && out.size() >= pieceBytes && writer->settled()) {
            (*write)(out);
            out.clear();
        }
    }
    writer->end();
}

} // namespace

// The name must match exactly, including case: "csv" is known, "CSV" is not. On false, format
// keeps the value it had.
bool parseExportFormat(std::string_view name, ExportFormat& format) {
    constexpr std::array<std::pair<std::string_view, ExportFormat>, 5> kFormats{{
        {"tsv", ExportFormat::Tsv},
        {"csv", ExportFormat::Csv},
        {"text", ExportFormat::Text},
        {"markdown", ExportFormat::Markdown},
        {"html", ExportFormat::Html},
    }};
    for (const auto& [formatName, value] : kFormats)
        if (formatName == name) {
            format = value;
            return true;
        }
    return false;
}

RosterSheet recordRoster(std::span<const model::ArmyElement* const> elements, int scale, std::string nation,
                         int year) {
    ExportMetrics metrics(scale);
    RosterMetrics& m = metrics.m;
    RowRecorder recorder(m);

    RosterSheet sheet;
    sheet.nation = std::move(nation);
    sheet.year = year;
    sheet.columnX = m.columnX;
    sheet.lineHeight = m.lineHeight;
    sheet.rows.reserve(elements.size() + 1);
    sheet.rows.push_back(recorder.record(HeaderElement{}));
    for (const model::ArmyElement* element : elements) {
        if (!element)
            continue;
        sheet.totalPoints += element->GetPoints();
        sheet.rows.push_back(recorder.record(*element));
    }
    return sheet;
}

RosterSheet recordRoster(const document::CDoc& doc, int scale) {
    std::vector<const model::ArmyElement*> elements;
    elements.reserve(doc.elementCount());
    for (const model::ArmyElement& element : doc.elements())
        elements.push_back(&element);
    RosterSheet sheet = recordRoster(elements, scale, doc.nation(), doc.year());
    sheet.title = PageFooter::titleOf(doc);
    return sheet;
}

std::string toTsv(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Tsv);
}

std::string toCsv(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Csv);
}

std::string toText(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Text);
}

std::string toMarkdown(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Markdown);
}

std::string toHtml(const RosterSheet& sheet) {
    return writeSheet(sheet, ExportFormat::Html);
}

std::string exportRoster(const RosterSheet& sheet, ExportFormat format) {
    return writeSheet(sheet, format);
}

void exportRoster(const document::CDoc& doc, int scale, ExportFormat format, std::string& out) {
    exportRows(doc, scale, format, out, nullptr, 0);
}

void exportRoster(const document::CDoc& doc, int scale, ExportFormat format,
                  const std::function<void(std::string_view)>& write, std::size_t pieceBytes) {
    std::string out;
    exportRows(doc, scale, format, out, &write, pieceBytes);
    write(out);
}

} // namespace brevane::roster
