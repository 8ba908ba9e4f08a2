// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the real program on the offscreen platform: a print job into a PDF file breaks its pages
// where Paginate says for the printer's line height and printable height, gives the same pages as
// brevane-cli's PDF, shows no screen marks; the Print dialog, the preview (also from the catalog pane),
// Print Setup without a printer, File > Export, and brevane --print without a printer.
#include "GuiFixture.h"

#include "RosterPages.h"
#include "RosterPdf.h"
#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterExport.h"
#include "roster/RosterFileExport.h"
#include "roster/RosterPrinter.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <climits>
#include <functional>

using namespace brevane;
using namespace brevane::gui;
using namespace brevane::render;

namespace {

// The default roster font, 10 screen pixels at 96 dots per inch, is 8 points (7.5 rounded); at the 1200
// dots per inch of a print job into a PDF file that is a character height of 133 pixels, and a line of
// 133 + 133 / 3 = 177 pixels.
constexpr int kPrintLineHeight = 177;
const QString kHeading =
    QStringLiteral("Unitname Morale Pts LoA Small Arms <=4 5 6 7 8 9 10 11 12 13 14+ >14 Remark");

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

struct PdfInfo {
    int pages = 0;
    QString pageSize; // as pdfinfo names it: "842 x 595 pts (A4)"
};

PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    const Run r = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : r.out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            info.pages = line.mid(6).trimmed().toInt();
        else if (line.startsWith(QStringLiteral("Page size:")))
            info.pageSize = line.mid(10).trimmed();
    }
    return info;
}

// The text of each page, as pdftotext lays it out.
QStringList pdfPages(const QString& path) {
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .out.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString firstLine(const QString& page) {
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.simplified();
    return {};
}

bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// An army of count infantry units named "Inf: Line 001" and on, without page breaks.
QString writeLongArmy(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BV_ARMY NATION=\"France\" YEAR=\"1809\">\n");
    for (int i = 1; i <= count; ++i)
        file.write(QStringLiteral("  <BV_INFANTRY NAME=\"Inf: Line %1\" FormFeed=\"no\" MORALE=\"Veteran\" "
                                  "SHOCK=\"no\" SKIRMISH=\"no\" FANATIC=\"no\" ENGINEER=\"no\" "
                                  "HOLYSTANDARD=\"no\"/>\n")
                       .arg(i, 3, 10, QLatin1Char('0'))
                       .toUtf8());
    file.write("</BV_ARMY>\n");
    return path;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(test::startProgram(m_app));
        m_messages.clear();
        UserPrompts::setHooks(test::recordingHooks(m_messages));
        QVERIFY(m_dir.isValid());
    }
    void cleanup() { test::endProgram(m_app); }

    // The application's printer starts in landscape; with no printer it prints into a PDF file, with the
    // page layout the command line's PDF has.
    void printerSettingsStartInLandscape() {
        QPrinter& printer = m_app->printer();
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        if (RosterPrinter::printerInstalled())
            return;
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.resolution(), RosterPdf::kResolution);
        QVERIFY(printer.pageLayout().isEquivalentTo(
            RosterPdf::pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape)));
    }

    // A print job of the real view into a PDF file: the pages Paginate gives for the printer's line
    // height and printable height, each beginning with the heading line, the rows in order, none lost
    // or repeated; full pages for a long army, page breaks at the marked rows for the other.
    void printJobPagesArePaginates_data() {
        QTest::addColumn<QString>("army");
        QTest::addColumn<int>("pages");
        QTest::newRow("120 rows, full pages") << QStringLiteral("long") << 3;
        QTest::newRow("page breaks") << test::fixture("roster/every-kind.bva") << 4;
    }
    void printJobPagesArePaginates() {
        QFETCH(QString, army);
        QFETCH(int, pages);
        if (!havePoppler())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
        if (army == QStringLiteral("long"))
            army = writeLongArmy(m_dir.filePath(QStringLiteral("long.bva")), 120);
        ArmyView& view = open(army);
        QCOMPARE(view.screenCanvas().dpiY(), 96);
        QPrinter& printer = pdfPrinter(QStringLiteral("job.pdf"));
        const document::CDoc& doc = view.document();

        roster::RecordingCanvas any;
        roster::RosterMetrics expected(any);
        expected.lineHeight = kPrintLineHeight;
        roster::PageStarts starts;
        // The job's pages carry the footer line, and their rows leave it room.
        QVERIFY(RosterPrinter::footerLine());
        QCOMPARE(roster::Paginate(expected, printer.height(), doc.elements(), starts, 1), pages);
        const RosterPages layout(printer, view.screenCanvas(), view.fontSettings(),
                                 static_cast<unsigned short>(doc.scale()), doc.elements(),
                                 roster::PageFooter::of(doc));
        QCOMPARE(layout.metrics().lineHeight, kPrintLineHeight);
        QVERIFY(layout.pageStarts() == starts);
        QCOMPARE(layout.metrics().columnX[22], printer.width() - 5);

        QVERIFY(RosterPrinter::printTo(printer, view, 1, INT_MAX));
        const QString job = printer.outputFileName();
        QCOMPARE(pdfInfo(job).pages, pages);
        QCOMPARE(pdfInfo(job).pageSize, QStringLiteral("842 x 595 pts (A4)"));
        const QStringList text = pdfPages(job);
        QCOMPARE(text.size(), pages);

        // Each element's name, in list order, on the page that Paginate gave it, after that page's heading.
        int page = 0;
        qsizetype at = 0;
        for (const model::ArmyElement& element : doc.elements()) {
            if (page < pages && &element == starts[static_cast<std::size_t>(page)]) {
                QCOMPARE(firstLine(text[page]), kHeading);
                at = text[page].indexOf(QStringLiteral("Remark"));
                ++page;
            }
            const QString name = QString::fromStdString(element.name).simplified();
            const QString& current = text[page - 1];
            const qsizetype found = current.indexOf(name, at);
            QVERIFY2(found > at, qPrintable(QStringLiteral("%1 on page %2").arg(name).arg(page)));
            at = found + name.size();
        }
        const QRegularExpression line(QStringLiteral("Inf: Line (\\d{3})"));
        QStringList numbers;
        for (const QString& pageText : text)
            for (auto match = line.globalMatch(pageText); match.hasNext();)
                numbers << match.next().captured(1);
        if (army.endsWith(QStringLiteral("long.bva"))) {
            QCOMPARE(numbers.size(), 120);
            for (int i = 0; i < 120; ++i)
                QCOMPARE(numbers[i].toInt(), i + 1);
        }

        // brevane-cli makes the same pages from the same settings.
        const QString cliPdf = m_dir.filePath(QStringLiteral("cli.pdf"));
        const Run cli = run(QStringLiteral(BREVANE_CLI_PROGRAM),
                            {QStringLiteral("roster"), army, QStringLiteral("--format"),
                             QStringLiteral("pdf"), QStringLiteral("-o"), cliPdf});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.err, QString());
        QCOMPARE(pdfInfo(cliPdf).pages, pages);
        QCOMPARE(pdfInfo(cliPdf).pageSize, pdfInfo(job).pageSize);
        QCOMPARE(pdfPages(cliPdf), text);
    }

    // The layout is made for each job: the same army on upright paper has longer pages.
    void everyJobIsLaidOutAnew() {
        ArmyView& view = open(writeLongArmy(m_dir.filePath(QStringLiteral("long.bva")), 120));
        QPrinter& printer = pdfPrinter(QStringLiteral("job.pdf"));
        QCOMPARE(RosterPrinter::pageCount(printer, view), 3);
        printer.setPageOrientation(QPageLayout::Portrait);
        QCOMPARE(RosterPrinter::pageCount(printer, view), 2);
        QCOMPARE(RosterPrinter::pageCount(printer, open(test::fixture("roster/empty-army.bva"))), 1);
    }

    // Paper never shows the page-break marker, the selection or the current row's frame.
    void noScreenMarksOnPaper() {
        ArmyView& view = open(test::fixture("roster/every-kind.bva"));
        document::CDoc& doc = view.document();
        view.controller().SelectRange(doc.GetElementAt(0), doc.GetElementAt(7));
        view.setCurrentRow(doc.GetElementAt(3));
        QVERIFY(view.CountSelected() > 0);
        QPrinter& printer = pdfPrinter(QStringLiteral("marks.pdf"));
        RosterPages pages(printer, view.screenCanvas(), view.fontSettings(), 0, doc.elements());
        QCOMPARE(pages.printedPages(), 4);
        for (int page = 1; page <= pages.printedPages(); ++page) {
            roster::RecordingCanvas paper;
            pages.paintPage(paper, page);
            QVERIFY(!paper.texts().empty());
            QCOMPARE(QString::fromStdString(paper.texts().front().text), QStringLiteral("Unitname"));
            for (const auto& operation : paper.operations()) {
                QVERIFY(!std::holds_alternative<roster::RecordingCanvas::Invert>(operation));
                QVERIFY(!std::holds_alternative<roster::RecordingCanvas::IconDraw>(operation));
            }
            for (const auto& line : paper.lines())
                QVERIFY(!line.pen.dotted);
        }
    }

    // An empty army prints one page with the heading line.
    void anEmptyArmyPrintsTheHeading() {
        if (!havePoppler())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
        ArmyView& view = open(test::fixture("roster/empty-army.bva"));
        QPrinter& printer = pdfPrinter(QStringLiteral("empty.pdf"));
        QVERIFY(RosterPrinter::printTo(printer, view, 1, INT_MAX));
        const QStringList text = pdfPages(printer.outputFileName());
        QCOMPARE(text.size(), 1);
        QCOMPARE(firstLine(text.front()), kHeading);
    }

    // File > Print: Cancel prints nothing; OK prints the army's pages into the chosen PDF file.
    void printDialog() {
        open(test::fixture("roster/every-kind.bva"));
        QPrinter& printer = pdfPrinter(QStringLiteral("dialog.pdf"));
        QAction* print = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionFilePrint"));
        QVERIFY(print && print->isEnabled());
        QVERIFY(test::whileModal<QPrintDialog>([print] { print->trigger(); },
                                               [](QPrintDialog* d) { d->reject(); }));
        QVERIFY(!QFile::exists(printer.outputFileName()));
        QVERIFY(m_messages.isEmpty());

        int maxPage = 0;
        QVERIFY(test::whileModal<QPrintDialog>([print] { print->trigger(); },
                                               [&maxPage](QPrintDialog* d) {
                                                   maxPage = d->maxPage();
                                                   d->accept();
                                               }));
        QCOMPARE(maxPage, 4);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(printer.outputFileName()));
        if (havePoppler())
            QCOMPARE(pdfInfo(printer.outputFileName()).pages, 4);
    }

    // Print Preview shows the army's pages, also when the catalog pane has the focus.
    void previewFromTheCatalogPane() {
        ArmyView& view = open(test::fixture("roster/every-kind.bva"));
        pdfPrinter(QStringLiteral("preview.pdf"));
        CChildFrame* frame = m_app->mainFrame()->activeFrame();
        frame->catalogView()->tree()->setFocus(Qt::OtherFocusReason);
        QAction* preview = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionFilePrintPreview"));
        QVERIFY(preview && preview->isEnabled());
        int shown = -1;
        QVERIFY(test::whileModal<QPrintPreviewDialog>([preview] { preview->trigger(); },
                                                      [&shown](QPrintPreviewDialog* d) {
                                                          auto* widget = d->findChild<QPrintPreviewWidget*>();
                                                          if (widget)
                                                              QTRY_VERIFY(widget->pageCount() > 0);
                                                          shown = widget ? widget->pageCount() : 0;
                                                          d->reject();
                                                      }));
        QCOMPARE(shown, RosterPrinter::pageCount(m_app->printer(), view));
        QCOMPARE(shown, 4);
        QVERIFY(!QFile::exists(m_app->printer().outputFileName()));
    }

    // Print Setup without any printer says so.
    void printSetupWithoutAPrinter() {
        if (RosterPrinter::printerInstalled())
            QSKIP("this machine has a printer");
        QAction* setup = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionFilePrintSetup"));
        QVERIFY(setup && setup->isEnabled());
        setup->trigger();
        QCOMPARE(m_messages, QStringList{RosterPrinter::noPrinterMessage()});
    }

    // File > Export: the format by extension or by the chosen filter.
    void exportFormatOfAName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("written");
        using F = RosterFileExport::Format;
        QTest::newRow("pdf by extension") << "a.pdf" << 2 << static_cast<int>(F::Pdf) << "a.pdf";
        QTest::newRow("extension in any case") << "a.HTM" << 0 << static_cast<int>(F::Html) << "a.HTM";
        QTest::newRow("markdown") << "a.markdown" << 0 << static_cast<int>(F::Markdown) << "a.markdown";
        QTest::newRow("by filter") << "a" << 2 << static_cast<int>(F::Csv) << "a.csv";
        QTest::newRow("other extension") << "a.v2" << 3 << static_cast<int>(F::Text) << "a.v2.txt";
        QTest::newRow("neither") << "a" << -1 << -1 << "a";
    }
    void exportFormatOfAName() {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(int, format);
        QFETCH(QString, written);
        const QStringList filters = RosterFileExport::filters();
        QCOMPARE(filters.size(), 5);
        RosterFileExport::Format found{};
        const bool known =
            RosterFileExport::formatFor(name, filter >= 0 ? filters[filter] : QString(), found);
        QCOMPARE(known, format >= 0);
        if (known)
            QCOMPARE(static_cast<int>(found), format);
        QCOMPARE(name, written);
    }

    // The text formats are the core's exports byte for byte; the PDF is the printed roster.
    void exportWritesEveryFormat() {
        ArmyView& view = open(test::fixture("roster/every-kind.bva"));
        const roster::RosterSheet sheet = roster::recordRoster(view.document(), 0);
        const QPageLayout paper = RosterPdf::pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        using F = RosterFileExport::Format;
        const std::pair<F, roster::ExportFormat> textFormats[] = {
            {F::Html, roster::ExportFormat::Html},
            {F::Csv, roster::ExportFormat::Csv},
            {F::Text, roster::ExportFormat::Text},
            {F::Markdown, roster::ExportFormat::Markdown}};
        for (const auto& [format, core] : textFormats) {
            const QString path = m_dir.filePath(QStringLiteral("roster.out"));
            QString reason;
            QVERIFY2(RosterFileExport::write(view, format, paper, path, reason), qPrintable(reason));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().toStdString(), roster::exportRoster(sheet, core));
        }
        const QString pdf = m_dir.filePath(QStringLiteral("roster.pdf"));
        QString reason;
        QVERIFY2(RosterFileExport::write(view, F::Pdf, paper, pdf, reason), qPrintable(reason));
        if (havePoppler())
            QCOMPARE(pdfInfo(pdf).pages, 4);
        // A folder that is not there: the reason, and nothing written.
        QVERIFY(!RosterFileExport::write(view, F::Csv, paper, m_dir.filePath(QStringLiteral("no/r.csv")),
                                         reason));
        QVERIFY(!reason.isEmpty());
    }

    // The menu command: a save dialog, the format of the name typed.
    void exportCommand() {
        open(test::fixture("roster/every-kind.bva"));
        QAction* exportAction = m_app->mainFrame()->findChild<QAction*>(QStringLiteral("actionFileExport"));
        QVERIFY(exportAction && exportAction->isEnabled());
        const QString path = m_dir.filePath(QStringLiteral("typed.md"));
        QVERIFY(test::whileModal<QFileDialog>([exportAction] { exportAction->trigger(); },
                                              [&path](QFileDialog* d) {
                                                  QCOMPARE(d->objectName(), QStringLiteral("exportDialog"));
                                                  QCOMPARE(d->nameFilters(), RosterFileExport::filters());
                                                  // Typed, as a person would.
                                                  auto* name = d->findChild<QLineEdit*>(
                                                      QStringLiteral("fileNameEdit"));
                                                  QVERIFY(name);
                                                  name->setText(path);
                                                  QMetaObject::invokeMethod(d, "accept");
                                              }));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("## France, 1809"));
    }

    // brevane --print on a machine without a printer (CUPS unreachable), with and without a display
    // platform set: a message and status 1, no window; an unreadable file is named.
    void printCommandWithoutAPrinter_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString army = test::fixture("roster/every-kind.bva");
        QTest::newRow("offscreen")
            << "offscreen" << army
            << QStringLiteral("brevane: cannot print %1: no printer is installed").arg(army);
        QTest::newRow("no display")
            << "" << army << QStringLiteral("brevane: cannot print %1: no printer is installed").arg(army);
        const QString broken = test::fixture("roster/not-well-formed.bva");
        QTest::newRow("broken file")
            << "offscreen" << broken
            << QStringLiteral("brevane: cannot print %1: the army file cannot be read").arg(broken);
    }
    void printCommandWithoutAPrinter() {
        QFETCH(QString, platform);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // No print server answers here, as on a machine without CUPS.
        environment.insert(QStringLiteral("CUPS_SERVER"), m_dir.filePath(QStringLiteral("no-cups.sock")));
        const Run r = run(QStringLiteral(BREVANE_PROGRAM), {QStringLiteral("--print"), file}, environment);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.split(QLatin1Char('\n')).contains(message), qPrintable(r.err));
    }

  private:
    ArmyView& open(const QString& path) {
        CChildFrame* frame = m_app->mainFrame()->openFile(path);
        if (!frame)
            qFatal("cannot open %s", qPrintable(path));
        return *frame->armyView();
    }
    // The application's printer, set to print into a new PDF file in the test's folder.
    QPrinter& pdfPrinter(const QString& name) {
        QPrinter& printer = m_app->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Where a printer is installed its paper may be another; the command line's default is A4.
        if (RosterPrinter::printerInstalled())
            printer.setPageLayout(RosterPdf::pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape));
        printer.setOutputFileName(m_dir.filePath(name));
        QFile::remove(printer.outputFileName());
        return printer;
    }

    std::unique_ptr<ArmyApp> m_app;
    QStringList m_messages;
    QTemporaryDir m_dir;
};

BREVANE_GUI_TEST_MAIN(PrintTest)
#include "PrintTest.moc"
