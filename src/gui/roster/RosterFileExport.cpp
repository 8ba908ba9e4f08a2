// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterFileExport.h"

#include "roster/PageFooter.h"
#include "roster/RosterPrinter.h"

#include "RosterPdf.h"
#include "document/AtomicFile.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/ExportFiles.h"
#include "roster/RosterExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

#include <optional>

namespace brevane::gui {

namespace {

// Exports a view's roster to a file the user names, in one of the formats of
// roster::exportFileTypes(). run() shows the dialog, formatFor() settles the format and completes
// the path, and write() has render() build the whole content in memory before any file is touched.
// A filter is known only by its text, so filterOf() builds that text both for the dialog and for
// finding the entry again.
QString tr(const char* text) {
    return QCoreApplication::translate("RosterFileExport", text);
}

// Null slots in the extensions are skipped. An entry named "Web page" with html and htm would give
// "Web page (*.html *.htm)".
QString filterOf(const roster::ExportFileEntry& entry) {
    QStringList patterns;
    for (const char* extension : entry.extensions)
        if (extension)
            patterns << QStringLiteral("*.") + QLatin1String(extension);
    return QStringLiteral("%1 (%2)").arg(tr(entry.name), patterns.join(QLatin1Char(' ')));
}

// The whole text is compared, translated name included, so a filter matches only while tr() gives
// the same words as when the dialog was filled.
const roster::ExportFileEntry* entryForFilter(const QString& filter) {
    for (const roster::ExportFileEntry& entry : roster::exportFileTypes())
        if (filter == filterOf(entry))
            return &entry;
    return nullptr;
}

// The army's file name with the format's extension, beside the army file; the title for a new army.
QString suggestedName(const document::CDoc& doc) {
    if (doc.pathName().empty())
        return QString::fromStdString(doc.title()) + QStringLiteral(".pdf");
    const QFileInfo army(QString::fromStdString(doc.pathName()));
    // completeBaseName() drops only what follows the last dot: "corps.v2.army" becomes
    // "corps.v2.pdf".
    return army.dir().filePath(army.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace

QStringList RosterFileExport::filters() {
    QStringList result;
    for (const roster::ExportFileEntry& entry : roster::exportFileTypes())
        result << filterOf(entry);
    return result;
}

bool RosterFileExport::formatFor(QString& path, const QString& filter, Format& format) {
    // The extension typed outranks the chosen filter, and path then stays as it is.
    if (const roster::ExportFileEntry* entry =
            roster::exportFileForExtension(QFileInfo(path).suffix().toStdString())) {
        format = entry->type;
        return true;
    }
    const roster::ExportFileEntry* entry = entryForFilter(filter);
    if (!entry)
        return false;
    format = entry->type;
    // An unknown suffix is kept as part of the name: "army.1805" with a filter whose first
    // extension is csv becomes "army.1805.csv". When false is returned, path and format are
    // unchanged.
    path += QLatin1Char('.') + QLatin1String(entry->extensions[0]);
    return true;
}

bool RosterFileExport::render(const ArmyView& view, Format format, const QPageLayout& paper,
                              std::string& bytes) {
    const document::CDoc& doc = view.document();
    const auto scale = doc.scale();
    // A type with a text format is finished here; one without goes on to the painted PDF.
    if (const std::optional<roster::ExportFormat> text = roster::exportFileOf(format).format) {
        bytes = roster::exportRoster(roster::recordRoster(doc, scale), *text);
        return true;
    }
    QByteArray pdf;
    // The footer setting is read at each export, so the PDF carries the footer line exactly when
    // printed pages do.
    if (!render::RosterPdf::write(doc.elements(), view.screenCanvas(), view.fontSettings(), scale, paper,
                                  QString::fromStdString(doc.title()), pdf,
                                  RosterPrinter::footerLine() ? std::optional(roster::PageFooter::of(doc))
                                                              : std::nullopt))
        return false;
    bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return true;
}

bool RosterFileExport::write(const ArmyView& view, Format format, const QPageLayout& paper,
                             const QString& path, QString& reason) {
    std::string bytes;
    // Only the PDF branch of render() can return false, which is why the reason names the PDF.
    if (!render(view, format, paper, bytes)) {
        reason = tr("the PDF could not be painted");
        return false;
    }
    std::string why;
    if (!document::writeFileAtomically(QFile::encodeName(path).toStdString(), bytes, why)) {
        reason = QString::fromStdString(why);
        return false;
    }
    return true;
}

void RosterFileExport::run(QWidget* parent, const ArmyView& view, const QPrinter& printer) {
    QFileDialog dialog(parent, tr("Export"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters());
    // Covers the first filter until filterSelected reports another one.
    dialog.setDefaultSuffix(QLatin1String(roster::exportFileTypes().front().extensions[0]));
    // A name typed without an extension gets the chosen format's, and the dialog asks before it replaces
    // a file of that name.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        if (const roster::ExportFileEntry* entry = entryForFilter(filter))
            dialog.setDefaultSuffix(QLatin1String(entry->extensions[0]));
    });
    dialog.selectFile(suggestedName(view.document()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().front();
    // Only a starting value: formatFor() sets the format whenever it returns true.
    Format format = Format::Pdf;
    if (!formatFor(path, dialog.selectedNameFilter(), format)) {
        UserPrompts::showMessage(
            parent, tr("%1: choose one of the formats to export to.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Only page size and orientation are taken from the printer; its margins are not passed on.
    const QPageLayout paper =
        render::RosterPdf::pageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation());
    QString reason;
    if (!write(view, format, paper, path, reason))
        UserPrompts::showMessage(
            parent,
            tr("The roster could not be written to %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace brevane::gui
