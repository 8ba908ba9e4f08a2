// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QtCanvas.h"
#include "roster/FontSettings.h"
#include "roster/PageFooter.h"
#include "roster/Paginate.h"
#include "roster/RosterMetrics.h"

#include <optional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace brevane::document {
class ElementList;
}

namespace brevane::render {

// The roster laid out for the pages of one paged device (a printer, a print preview, a PDF writer) in its
// current page layout: a drawing kit whose font keeps the screen's point size at the device's resolution
// and whose columns are measured with the device's own text widths, widened to the printable width, and
// the page breaks for the printable height. Made anew for every job, so that it follows the printer, the
// paper and the army of that moment. It refers to the army's elements: the army must not change while
// the pages are printed.
class RosterPages {
  public:
    // device: its width and height are the printable area in device pixels. screen: the device that the
    // font's pixel height refers to; it must outlive the pages.
    // footer: the line at the foot of every page, none for pages without one; a page's rows leave room
    // for it.
    RosterPages(QPaintDevice& device, const roster::RosterCanvas& screen, const roster::FontSettings& font,
                int scale, const document::ElementList& elements,
                std::optional<roster::PageFooter> footer = std::nullopt);
    RosterPages(const RosterPages&) = delete;
    RosterPages& operator=(const RosterPages&) = delete;

    const roster::RosterMetrics& metrics() const { return m_metrics; }
    const roster::PageStarts& pageStarts() const { return m_pageStarts; }
    // The pages of the army as Paginate counts them: none for an empty army.
    int pageCount() const { return m_pageCount; }
    // The pages that go on paper: an empty army still prints one page with the heading line.
    int printedPages() const { return roster::PrintedPageCount(m_pageCount); }

    // Page (1-based) onto canvas: the heading line, then the page's rows. No screen marks (page-break
    // marker, selection, current-row frame). A page outside 1..printedPages() draws nothing.
    void paintPage(roster::RosterCanvas& canvas, int page);
    // Pages first..last onto the device that painter is active on, a new sheet before each but the first;
    // on a PDF engine with the canvas's paged drawing (QtCanvas::enablePagedDrawing). The range is
    // clamped to 1..printedPages(). False when the device refused a new sheet.
    bool paint(QPagedPaintDevice& device, QPainter& painter, int first, int last);
    bool paint(QPagedPaintDevice& device, QPainter& painter) {
        return paint(device, painter, 1, printedPages());
    }

  private:
    const document::ElementList& m_elements;
    QtCanvas m_measure;
    roster::RosterMetrics m_metrics;
    roster::PageStarts m_pageStarts;
    int m_pageCount = 0;
    std::optional<roster::PageFooter> m_footer;
    int m_pageHeight = 0;
};

} // namespace brevane::render
