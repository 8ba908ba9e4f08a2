// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedRoster.h"

#include "QtCanvas.h"
#include "RosterPdf.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QString>

#include <cstdio>

namespace brevane::cli {

namespace {

// Qt's own notes (a missing runtime folder, font fallbacks) are no business of a roster's reader; only
// what ends the program is said.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "brevane-cli roster: %s\n", message.toLocal8Bit().constData());
}

} // namespace

bool printedRosterPdf(const document::CDoc& doc, const roster::FontSettings& font, int scale, Paper paper,
                      bool portrait, bool footer, std::string& pdf, std::string& reason) {
    // The PDF needs fonts and a paint engine, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(qtMessages);
    static char programName[] = "brevane-cli";
    static char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    bool written = false;
    {
        QGuiApplication application(argumentCount, arguments);
        render::QtCanvas::installFontSubstitutions();
        const render::QtCanvas screen(nullptr);
        const QPageLayout layout = render::RosterPdf::pageLayout(
            QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
            portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        QByteArray bytes;
        written = render::RosterPdf::write(
            doc.elements(), screen, font, scale, layout, QString::fromStdString(doc.title()), bytes,
            footer ? std::optional(roster::PageFooter::of(doc)) : std::nullopt);
        if (written)
            pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        else
            reason = "the PDF could not be painted";
    }
    qInstallMessageHandler(previous);
    return written;
}

} // namespace brevane::cli
