// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/PageFooter.h"
#include "roster/RosterCanvas.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>

namespace brevane::document {
class ElementList;
}

namespace brevane::render {

// The printed roster as a PDF file, the same pages as a print job on that paper: the command line's
// --format pdf and the desktop program's File > Export write it through here.
class RosterPdf {
  public:
    // Dots per inch of the PDF's device, as a high-resolution print job into a PDF file has them.
    static constexpr int kResolution = 1200;

    // The paper in the given orientation with the margins of a print job into a PDF file (10 points on
    // each side), so that the PDF and such a print job break their pages alike.
    static QPageLayout pageLayout(const QPageSize& paper, QPageLayout::Orientation orientation);

    // The pages of the army's roster, as RosterPages lays them out for layout, as PDF bytes. screen: the
    // device that the font's pixel height refers to. False when the PDF could not be painted.
    static bool write(const document::ElementList& elements, const roster::RosterCanvas& screen,
                      const roster::FontSettings& font, int scale, const QPageLayout& layout,
                      const QString& title, QByteArray& pdf,
                      const std::optional<roster::PageFooter>& footer = std::nullopt);
};

} // namespace brevane::render
