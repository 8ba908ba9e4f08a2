// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/ExportFiles.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <string>

class QPrinter;
class QWidget;

namespace brevane::gui {

class ArmyView;

// File > Export...: the roster as a PDF, a web page, CSV, plain text or Markdown, written by the same code
// as brevane-cli roster --format pdf|html|csv|text|markdown and replaced in one step.
class RosterFileExport {
  public:
    // The kinds and their extensions are core's (roster/ExportFiles.h).
    using Format = roster::ExportFileType;

    // The save dialog's filters, one per format in the order of Format.
    static QStringList filters();
    // The format of a file name: by its extension when it has one of the formats' extensions, else by the
    // chosen filter, whose extension is then added to path. False when neither names a format.
    static bool formatFor(QString& path, const QString& filter, Format& format);

    // The file's bytes: the core's export of the roster in the view's scale, or the printed roster on
    // paper (the layout of a print job into a PDF file) for Pdf.
    static bool render(const ArmyView& view, Format format, const QPageLayout& paper, std::string& bytes);
    // render() written to path atomically: the file holds its old content or the whole export. False with
    // the reason.
    static bool write(const ArmyView& view, Format format, const QPageLayout& paper, const QString& path,
                      QString& reason);

    // The dialog and the export; the PDF takes the paper and the orientation of printer. Failures are
    // reported in a message box.
    static void run(QWidget* parent, const ArmyView& view, const QPrinter& printer);
};

} // namespace brevane::gui
