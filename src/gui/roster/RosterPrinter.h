// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"
#include "roster/RosterCanvas.h"

#include <QString>

class QPrinter;
class QWidget;

namespace brevane::document {
class CDoc;
class ElementList;
} // namespace brevane::document

namespace brevane::gui {

class ArmyView;

// Printing the roster: File > Print, Print Preview and Print Setup, and brevane --print. Every job lays
// the roster out anew (RosterPages) for the printer, paper and army of that moment; the screen's marks
// never reach paper or the preview.
class RosterPrinter {
  public:
    // Prints pages first..last (clamped to the job's pages) of the army onto printer as it is set up:
    // the font keeps its point size at the printer's resolution, the columns are measured with its text
    // widths and widened to its printable width, and the pages break for its printable height. screen:
    // the device the font's pixel height refers to. False when the printer could not be opened or refused
    // a page.
    static bool printTo(QPrinter& printer, const roster::RosterCanvas& screen,
                        const roster::FontSettings& font, int scale, const document::ElementList& elements,
                        int first, int last, const document::CDoc* footerOf = nullptr);
    // The same for the army of a roster view, in the view's font and the army's scale.
    static bool printTo(QPrinter& printer, const ArmyView& view, int first, int last);
    // The number of pages that a job on printer gives for the view's army now.
    static int pageCount(QPrinter& printer, const ArmyView& view);

    // File > Print: the Print dialog (which offers printing into a PDF file where no printer is
    // installed), then the pages it asks for. Cancel prints nothing. True when a job was printed.
    static bool print(QWidget* parent, const ArmyView& view, QPrinter& printer);
    // File > Print Preview: the pages as printer would print them, laid out again whenever the preview
    // changes the paper or the orientation.
    static void preview(QWidget* parent, const ArmyView& view, QPrinter& printer);
    // File > Print Setup: paper, orientation and margins of printer; where no printer is installed, a
    // message that says so.
    static void pageSetup(QWidget* parent, QPrinter& printer);
    // Whether the system offers any printer.
    static bool printerInstalled();
    static QString noPrinterMessage();

    // The footer line (the army's title, nation and year, points, "Page N of M") on every page that
    // File > Print, Print Preview, Export as PDF and brevane --print give; on unless File > Print Setup or
    // Extra > Options turned it off.
    static bool footerLine();
    static void setFooterLine(bool on);

    // brevane --print FILE: the army on the default printer in landscape, in the saved roster font and
    // scale, without any window. The exit status: 0 printed, 1 not, with the reason on stderr.
    static int printFile(const QString& path);
};

} // namespace brevane::gui
