// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterPdf.h"

#include "RosterPages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace brevane::render {

namespace {

// Turns a roster into PDF bytes in memory: a writer fills a buffer over the caller's array,
// RosterPages lays the pages out for that writer, and a painter draws them. A failed step makes
// write() return false.
constexpr qreal kMarginPoints = 10;

} // namespace

QPageLayout RosterPdf::pageLayout(const QPageSize& paper, QPageLayout::Orientation orientation) {
    return QPageLayout(paper, orientation,
                       QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                       QPageLayout::Point);
}

bool RosterPdf::write(const document::ElementList& elements, const roster::RosterCanvas& screen,
                      const roster::FontSettings& font, int scale, const QPageLayout& layout,
                      const QString& title, QByteArray& pdf,
                      const std::optional<roster::PageFooter>& footer) {
    pdf.clear();
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        // Resolution and layout are set before RosterPages is built, because its constructor reads
        // the writer's width and height; at 1200 dots per inch, 10 points are about 167 pixels.
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("Brevane"));
        writer.setTitle(title);
        if (!writer.setPageLayout(layout))
            return false;
        RosterPages pages(writer, screen, font, scale, elements, footer);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        painted = pages.paint(writer, painter);
        // end() stands first so that it runs even after a failed paint.
        painted = painter.end() && painted;
    }
    buffer.close();
    return painted && !pdf.isEmpty();
}

} // namespace brevane::render
