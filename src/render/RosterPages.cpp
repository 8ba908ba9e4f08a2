// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterPages.h"

#include "document/ElementList.h"
#include "roster/HeaderElement.h"
#include "roster/RosterController.h"
#include "roster/RowPainters.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace brevane::render {

// Lays a roster out once for a paged device, then draws pages from that layout. The constructor
// measures fonts and columns on the device and finds the page breaks; paint() puts a canvas over
// the painter and runs paintPage() for each page in range, which draws from the stored metrics and
// breaks.
RosterPages::RosterPages(QPaintDevice& device, const roster::RosterCanvas& screen,
                         const roster::FontSettings& font, int scale, const document::ElementList& elements,
                         std::optional<roster::PageFooter> footer)
    : m_elements(elements)
    , m_measure(&device)
    , m_metrics(screen) {
    m_metrics.scale = scale;
    m_metrics.SetupFonts(&m_measure, font);
    m_metrics.ExtendToPageWidth(device.width());
    m_footer = std::move(footer);
    m_pageHeight = device.height();
    // Needs the widened metrics, the page height and m_footer set above; a footer takes one line
    // from each page.
    m_pageCount = roster::Paginate(m_metrics, m_pageHeight, m_elements, m_pageStarts, m_footer ? 1 : 0);
}

void RosterPages::paintPage(roster::RosterCanvas& canvas, int page) {
    if (page < 1 || page > printedPages())
        return;
    if (m_footer) {
        // The last line of the page, from the rows' left edge, in the roster's normal font.
        const int L = m_metrics.lineHeight;
        canvas.drawText(
            {roster::RosterMetrics::kLeftMargin, m_pageHeight - L, m_metrics.columnX.back(), m_pageHeight},
            roster::HAlign::Left, m_footer->text(page, printedPages()), m_metrics.normalFont);
    }
    if (m_pageCount > 0) {
        roster::RosterController::drawPage(canvas, m_metrics, m_elements, m_pageStarts, page);
        return;
    }
    static const roster::HeaderElement heading;
    // The shared metrics point at the caller's canvas only while this row is drawn.
    m_metrics.dc = &canvas;
    m_metrics.rowBottom = m_metrics.lineHeight + roster::RosterMetrics::kLeftMargin;
    roster::DrawRow(m_metrics, heading);
    m_metrics.dc = nullptr;
}

bool RosterPages::paint(QPagedPaintDevice& device, QPainter& painter, int first, int last) {
    // Pages 5 to 9 of 3 become first 5 and last 3, so nothing is drawn and the result is true.
    first = std::max(first, 1);
    last = std::min(last, printedPages());
    QtCanvas canvas(&device, &painter);
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
        canvas.enablePagedDrawing();
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            return false;
        paintPage(canvas, page);
        // Held rules must go out before the next newPage(), or they would land on the following
        // sheet.
        canvas.flush();
    }
    return true;
}

} // namespace brevane::render
