// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterPrinter.h"

#include "InputLimits.h"
#include "QtCanvas.h"
#include "QtSettingsStore.h"
#include "RosterPages.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/ExportFiles.h"
#include "roster/PageFooter.h"
#include "roster/PageSettings.h"
#include "roster/Settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace brevane::gui {

namespace {

// Lays the army roster out for a printer and paints it, either from the dialogs or from a
// command-line run without a window. Each job ends in the printTo overload that takes canvas,
// font, scale and elements; the overload for a view only gathers these from the view and its
// document. print and preview go through the view, while printFile loads a document and the saved
// settings itself. Nothing is kept here between calls: the caller's QPrinter carries paper,
// orientation and page range from one step to the next.
QString tr(const char* text) {
    return QCoreApplication::translate("RosterPrinter", text);
}

// Whether the pages carry the footer line: the program's setting, one for every army window.
bool& footerSetting() {
    static bool on = true;
    return on;
}

// The footer of the army's pages while the footer line is on.
std::optional<roster::PageFooter> footerFor(const document::CDoc* doc) {
    if (!doc || !footerSetting())
        return std::nullopt;
    return roster::PageFooter::of(*doc);
}

// A message may span several lines; its line breaks become blanks so that each report is a single
// line on stderr.
void printError(const QString& message) {
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "brevane: %s\n", line.toLocal8Bit().constData());
}

} // namespace

bool RosterPrinter::printTo(QPrinter& printer, const roster::RosterCanvas& screen,
                            const roster::FontSettings& font, int scale,
                            const document::ElementList& elements, int first, int last,
                            const document::CDoc* footerOf) {
    // The layout is made before the painter opens the job: the device's size is then the printable area.
    render::RosterPages pages(printer, screen, font, scale, elements, footerFor(footerOf));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool painted = pages.paint(printer, painter, first, last);
    return painter.end() && painted;
}

bool RosterPrinter::printTo(QPrinter& printer, const ArmyView& view, int first, int last) {
    const document::CDoc& doc = view.document();
    return printTo(printer, view.screenCanvas(), view.fontSettings(), doc.scale(), doc.elements(), first,
                   last, &doc);
}

int RosterPrinter::pageCount(QPrinter& printer, const ArmyView& view) {
    const document::CDoc& doc = view.document();
    return render::RosterPages(printer, view.screenCanvas(), view.fontSettings(), doc.scale(), doc.elements(),
                               footerFor(&doc))
        .printedPages();
}

bool RosterPrinter::print(QWidget* parent, const ArmyView& view, QPrinter& printer) {
    // The job bears the army's name: a print queue shows it. Printing into a PDF file, the file offered is
    // named after the army (not after the army printed before), in the folder of the last PDF printed or
    // else in the home folder (or the working folder where it lies inside home), as the dialog does.
    const document::CDoc& doc = view.document();
    const QString name = doc.armyTitle().empty()
                             ? QFileInfo(QString::fromStdString(doc.title())).completeBaseName()
                             : QString::fromStdString(doc.armyTitle());
    if (printer.outputFormat() == QPrinter::PdfFormat &&
        (printer.outputFileName().isEmpty() || printer.docName() != name)) {
        QString folder = QFileInfo(printer.outputFileName()).path();
        if (printer.outputFileName().isEmpty()) {
            const QString home = QDir::homePath();
            const QString current = QDir::currentPath();
            folder = current == home || current.startsWith(home + QLatin1Char('/')) ? current : home;
        }
        printer.setOutputFileName(
            QDir(folder).filePath(QString::fromStdString(roster::pdfFileName(name.toStdString()))));
    }
    printer.setDocName(name);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The range offered is that of the printer chosen last; the job is laid out again for the printer and
    // paper chosen in the dialog.
    dialog.setMinMax(1, pageCount(printer, view));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int first = 1;
    int last = INT_MAX;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : INT_MAX;
    }
    if (!printTo(printer, view, first, last)) {
        const QString target =
            printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
        UserPrompts::showMessage(parent, tr("The roster could not be printed on %1.")
                                             .arg(QString::fromStdString(shortQuote(target.toStdString()))));
        return false;
    }
    return true;
}

void RosterPrinter::preview(QWidget* parent, const ArmyView& view, QPrinter& printer) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    // The dialog asks for the pages again whenever it needs them and passes the printer to draw
    // on. Holding view by reference is enough, since exec() returns only after the dialog is
    // closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&view](QPrinter* target) { printTo(*target, view, 1, INT_MAX); });
    dialog.exec();
}

bool RosterPrinter::printerInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString RosterPrinter::noPrinterMessage() {
    return tr(
        "No printer is installed.\n\nFile > Print can still print the roster into a PDF file, and Extra > "
        "Options turns the pages' footer line on and off.");
}

void RosterPrinter::pageSetup(QWidget* parent, QPrinter& printer) {
    if (!printerInstalled()) {
        UserPrompts::showMessage(parent, noPrinterMessage());
        return;
    }
    QPageSetupDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("pageSetupDialog"));
    // The footer line is a choice of the pages, beside their paper and margins.
    auto* footer = new QCheckBox(tr("Print a &footer line on every page"), &dialog);
    footer->setObjectName(QStringLiteral("printFooter"));
    footer->setChecked(footerLine());
    if (dialog.layout())
        dialog.layout()->addWidget(footer);
    if (dialog.exec() == QDialog::Accepted)
        setFooterLine(footer->isChecked());
}

int RosterPrinter::printFile(const QString& path) {
    const roster::Settings settings = roster::Settings::load(platform::QtSettingsStore());
    document::CDoc doc(settings.scale);
    const Reporter toStderr = [](const std::string& message) { printError(QString::fromStdString(message)); };
    if (!doc.OnOpenDocument(path.toStdString(), toStderr)) {
        printError(tr("cannot print %1: the army file cannot be read").arg(path));
        return 1;
    }
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        printError(printerInstalled() ? tr("cannot print %1: no default printer is set").arg(path)
                                      : tr("cannot print %1: no printer is installed").arg(path));
        return 1;
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromStdString(doc.title()));
    const render::QtCanvas screen(nullptr);
    setFooterLine(roster::PageSettings::load(platform::QtSettingsStore()).footer);
    if (!printTo(printer, screen, settings.font, settings.scale, doc.elements(), 1, INT_MAX, &doc)) {
        printError(tr("cannot print %1 on %2").arg(path, target.printerName()));
        return 1;
    }
    return 0;
}

bool RosterPrinter::footerLine() {
    return footerSetting();
}

void RosterPrinter::setFooterLine(bool on) {
    footerSetting() = on;
}

} // namespace brevane::gui
