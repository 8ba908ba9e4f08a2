// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmyApp.h"

#include "QtCanvas.h"
#include "QtSettingsStore.h"
#include "app/AboutDialog.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/EndSignals.h"
#include "app/OptionsDialog.h"
#include "app/RecoveryDialog.h"
#include "app/RecoveryKeeper.h"
#include "app/SplashWindow.h"
#include "app/Theme.h"
#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "model/GroundScale.h"
#include "prompts/UserPrompts.h"
#include "roster/RosterPrinter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScreen>
#include <QSessionManager>
#include <QSplitter>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Carries the program from its command line to its exit. run() answers help, version and print
// requests without a main window; otherwise it builds an ArmyApp, whose InitInstance() loads the
// settings, starts the recovery copies and opens the main frame before the event loop runs. The
// settings live in members that the dialogs change and that saveSettings() writes back together,
// while open armies and RosterPrinter are told of changes at once. The function here stands
// outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initResources() {
    Q_INIT_RESOURCE(brevane);
}

namespace brevane::gui {

ArmyApp::ArmyApp(std::string nationsFolder)
    : m_nationsFolder(std::move(nationsFolder)) {
    initResources();
    render::QtCanvas::installFontSubstitutions();
    if (m_nationsFolder.empty()) {
        // applicationFilePath() needs the application object, so an ArmyApp without a given folder
        // must be made after QApplication.
        const std::string programDir =
            catalog::programDirectory(QCoreApplication::applicationFilePath().toStdString());
        // An installed program finds <prefix>/bin/../share/...: the folder is named without the detour, as
        // messages show it.
        if (catalog::findNationsFolder(programDir, m_nationsFolder)) {
            const QString canonical = QFileInfo(QString::fromStdString(m_nationsFolder)).canonicalFilePath();
            // canonicalFilePath() is empty for a path that does not exist; the folder then keeps
            // the name it was found under.
            if (!canonical.isEmpty())
                m_nationsFolder = canonical.toStdString();
        }
    }
    // Copied after the search, so that both members name the same folder. The command line's
    // folders join later, in InitInstance().
    m_nationFolders.bundled = m_nationsFolder;
    m_nationFolders.own = catalog::userNationsFolder();
}

namespace {

std::function<bool(const QUrl&)>& folderOpener() {
    // Made at the first call and shared by the whole program; it starts empty, which means the
    // desktop's own way of opening.
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

} // namespace

void ArmyApp::setFolderOpener(std::function<bool(const QUrl&)> opener) {
    folderOpener() = std::move(opener);
}

void ArmyApp::OnOpenNationsFolder() {
    QWidget* parent = m_mainFrame.get();
    const QString folder = QString::fromStdString(m_nationFolders.own);
    if (folder.isEmpty()) {
        UserPrompts::showMessage(parent, tr("There is no folder for your own nations: neither XDG_DATA_HOME "
                                            "nor HOME names a folder."));
        return;
    }
    // mkpath() also makes missing parents and succeeds when the folder is already there, so only a
    // real failure ends here.
    if (!QDir().mkpath(folder)) {
        UserPrompts::showMessage(parent, tr("Cannot create the folder %1.").arg(folder));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(folder);
    const bool opened = folderOpener() ? folderOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        UserPrompts::showMessage(parent, tr("Cannot open the folder %1 in the file manager.").arg(folder));
}

// Defined here, where the classes that the header only declares are complete, as the unique_ptr
// members need to delete them.
ArmyApp::~ArmyApp() = default;

int ArmyApp::run(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& started) {
    // Read before QApplication is made, because its constructor takes the options it knows out of
    // argc and argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(arguments, QDir::currentPath());
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "brevane: %s\n\n%s", commandLine.text.toLocal8Bit().constData(),
                     CommandLine::usage().toLocal8Bit().constData());
        // Status 2 marks a wrong command line; 1, further down, a start that failed.
        return 2;
    case CommandLine::Action::Print:
    case CommandLine::Action::Run:
        break;
    }
    const bool printOnly = commandLine.action == CommandLine::Action::Print;
    // Printing shows no window, so it needs no display either.
    if (printOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable above has to be set
    // before it. A platform the user named is left alone.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevane"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(BREVANE_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/brevane-64.png")));
    if (printOnly) {
        // Printing makes no ArmyApp, whose constructor does this otherwise.
        render::QtCanvas::installFontSubstitutions();
        return RosterPrinter::printFile(commandLine.file);
    }
    // Declared after application and so destroyed before it: the windows it owns must not outlive
    // QApplication.
    ArmyApp app;
    if (!app.InitInstance(commandLine, true))
        return 1;
    if (started && app.mainFrame())
        started(*app.mainFrame());
    // Offered once the event loop runs, so that the main window is on the screen behind the dialog.
    QTimer::singleShot(0, &app, &ArmyApp::offerRecovery);
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}

bool ArmyApp::InitInstance(const CommandLine& commandLine, bool splash) {
    for (const QString& dir : commandLine.nationsDirs)
        m_nationFolders.added.push_back(dir.toStdString());
    // The store stays open for the whole run, since saveSettings() writes to the same one.
    m_store = std::make_unique<platform::QtSettingsStore>();
    m_settings = roster::Settings::load(*m_store);
    m_program = roster::ProgramSettings::load(*m_store);
    m_pages = roster::PageSettings::load(*m_store);
    m_window = roster::WindowSettings::load(*m_store);
    // RosterPrinter holds a footer of its own; whoever changes one of the two has to bring the
    // other into step, as OnOptions() and OnFilePrintSetup() do.
    RosterPrinter::setFooterLine(m_pages.footer);
    if (m_program.theme != roster::Theme::System)
        applyTheme(m_program.theme);
    m_recent = roster::RecentFiles::load(*m_store);
    showRecentFiles();

    // Made before the main frame, because recovery() dereferences the keeper without a check. A
    // failed start is only reported and the program goes on.
    m_keeper = std::make_unique<RecoveryKeeper>();
    QString recoveryProblem;
    if (!m_keeper->start(RecoveryKeeper::defaultFolder(), m_program.autosaveSeconds, recoveryProblem))
        std::fprintf(stderr, "brevane: armies cannot be kept for recovery: %s\n",
                     recoveryProblem.toLocal8Bit().constData());
    m_endSignals = std::make_unique<EndSignals>();
    connect(m_endSignals.get(), &EndSignals::endRequested, this, &ArmyApp::endFromOutside);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        // The desktop session ends: whatever comes next, no army and no setting is lost.
        m_keeper->writeModified();
        saveSettings();
    });
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    SplashWindow::enable(splash);
    SplashWindow::show(m_mainFrame.get());
    // The army is opened before the window is shown. On false, run() returns 1 without
    // ExitInstance(), so no settings are written.
    if (commandLine.file.isEmpty())
        m_mainFrame->OnFileNew();
    else if (!m_mainFrame->openFile(commandLine.file))
        return false;
    showMainWindow();
    return true;
}

void ArmyApp::showMainWindow() {
    if (m_window.place) {
        // The screens' available areas, the primary first.
        std::vector<roster::Rect> screens;
        const QScreen* primary = QGuiApplication::primaryScreen();
        QList<QScreen*> all = QGuiApplication::screens();
        // The other screens keep their order: A, B, C with B as primary become B, A, C.
        std::stable_partition(all.begin(), all.end(), [primary](const QScreen* s) { return s == primary; });
        for (const QScreen* screen : all) {
            // The right and bottom edges are computed because QRect's right() is one less than
            // left plus width: an area at 0 with width 1920 gives 1920 here, where right() gives
            // 1919.
            const QRect area = screen->availableGeometry();
            screens.push_back(
                {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        }
        const roster::Rect placed = roster::placeOnScreens(*m_window.place, screens);
        m_mainFrame->setGeometry(placed.left, placed.top, placed.right - placed.left,
                                 placed.bottom - placed.top);
    }
    // The geometry is set before this, so that a maximized window has a normal place to return to.
    m_window.maximized ? m_mainFrame->showMaximized() : m_mainFrame->show();
}

void ArmyApp::ExitInstance() {
    saveSettings();
    if (m_keeper)
        m_keeper->finish();
}

void ArmyApp::saveSettings() {
    // Before InitInstance() there is no store, and the members hold nothing that was read.
    if (!m_store)
        return;
    m_settings.save(*m_store);
    m_program.save(*m_store);
    m_recent.save(*m_store);
    m_pages.save(*m_store);
    // A hidden or closed window leaves the place, state and width from the last save or load as
    // they are.
    if (m_mainFrame && m_mainFrame->isVisible()) {
        // For a maximized window this is the place it returns to, not the full screen; being
        // maximized is kept separately.
        const QRect normal = m_mainFrame->normalGeometry();
        if (normal.isValid())
            m_window.place = roster::Rect{normal.left(), normal.top(), normal.left() + normal.width(),
                                          normal.top() + normal.height()};
        m_window.maximized = m_mainFrame->isMaximized();
        // A first size of 0 is a collapsed catalog pane; the last real width is kept instead, so
        // that the pane does not come back with no width.
        if (const CChildFrame* frame = m_mainFrame->activeFrame(); frame && frame->splitter())
            if (const QList<int> sizes = frame->splitter()->sizes(); !sizes.isEmpty() && sizes.front() > 0)
                m_window.catalogWidth = sizes.front();
    }
    m_window.save(*m_store);
    m_store->sync();
}

void ArmyApp::offerRecovery() {
    if (!m_keeper || !m_keeper->started())
        return;
    // The dialog works on this object by reference, so it is declared first and goes after the
    // dialog.
    std::unique_ptr<document::StaleRecoveries> stale = m_keeper->claimStale();
    if (stale->entries().empty())
        return;
    RecoveryDialog dialog(
        *stale,
        [this](const document::RecoveryEntry& entry, const std::string& armyText) {
            if (!m_mainFrame->openRecovered(armyText, QString::fromStdString(entry.armyPath)))
                return false;
            // The recovered army is kept in this program's copies before the old copy goes.
            m_keeper->writeModified();
            return true;
        },
        m_mainFrame.get());
    dialog.exec();
}

void ArmyApp::endFromOutside() {
    // Repeated on each pass. With a message box over a dialog, and both closing when told to, the
    // first two passes close one window each and the third ends the program; whatever changed in
    // between is written too.
    if (m_keeper)
        m_keeper->writeModified();
    saveSettings();
    // A dialog or message box that is open is closed (as Cancel or Escape would) and the end waits until
    // its loop has returned: the windows it belongs to must not go while it runs.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(0, this, &ArmyApp::endFromOutside);
        return;
    }
    // The windows close without a question: the copies just written stay for the next start.
    if (m_mainFrame)
        m_mainFrame->closeWithoutAsking();
    QApplication::quit();
}

void ArmyApp::setTheme(roster::Theme theme) {
    m_program.theme = theme;
    applyTheme(theme);
}

void ArmyApp::showRecentFiles() {
    // Rebuilt whole from m_recent, so that the order stays the same. It emits nothing: the callers
    // do, and at start there is no window yet to tell.
    m_recentFiles.clear();
    for (const std::string& file : m_recent.files)
        m_recentFiles << QString::fromStdString(file);
}

void ArmyApp::addRecentFile(const QString& path) {
    // Made absolute, so that the entry does not depend on the directory the program was started
    // in.
    m_recent.add(QFileInfo(path).absoluteFilePath().toStdString());
    showRecentFiles();
    emit recentFilesChanged();
}

void ArmyApp::removeRecentFile(const QString& path) {
    // The path is passed as given, not made absolute as in addRecentFile(), so callers should hand
    // over a name from recentFiles(). When nothing was removed, no signal goes out.
    if (!m_recent.remove(path.toStdString()))
        return;
    showRecentFiles();
    emit recentFilesChanged();
}

void ArmyApp::OnAppAbout() {
    AboutDialog dialog(m_mainFrame.get());
    dialog.exec();
}

void ArmyApp::OnOptions() {
    OptionsDialog dialog(m_settings.scale, m_settings.font, m_mainFrame.get());
    // A stored interval of part of a minute shows as the next whole minute, and stays unless it is changed.
    const int shown = (m_program.autosaveSeconds + 59) / 60;
    dialog.setAutosaveMinutes(shown);
    // The dialog carries the rule as a plain number that is cast back below, so its values must
    // match those of CDoc::NewPageAt.
    dialog.setNewPageAt(static_cast<int>(m_pages.newPageAt));
    dialog.setFooterLine(m_pages.footer);
    if (dialog.exec() == QDialog::Accepted) {
        if (dialog.autosaveMinutes() != shown)
            m_program.autosaveSeconds = dialog.autosaveMinutes() * 60;
        if (m_keeper)
            m_keeper->setInterval(m_program.autosaveSeconds);
        // Rows inserted from now on, in every open army, follow the new rule.
        m_pages.newPageAt = static_cast<document::CDoc::NewPageAt>(dialog.newPageAt());
        if (m_mainFrame)
            for (document::CDoc* doc : m_mainFrame->documents())
                doc->setNewPageAt(m_pages.newPageAt);
        m_pages.footer = dialog.footerLine();
        RosterPrinter::setFooterLine(m_pages.footer);
        applyOptions(dialog.scale(), dialog.font());
    }
}

QPrinter& ArmyApp::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Set only when the printer is made, so that an orientation the user picks later lasts for
        // the rest of the run.
        m_printer->setPageOrientation(QPageLayout::Landscape);
    }
    return *m_printer;
}

void ArmyApp::OnFilePrintSetup() {
    RosterPrinter::pageSetup(m_mainFrame.get(), printer());
    // Page setup works on RosterPrinter's footer; it is read back so that saveSettings() writes
    // the current one.
    m_pages.footer = RosterPrinter::footerLine();
}

void ArmyApp::applyOptions(int scale, const roster::FontSettings& font) {
    // Confirming without an entry selected keeps the scale there was.
    if (model::isGroundScale(scale))
        m_settings.scale = scale;
    m_settings.font = font;
    m_settings.font.faceName = roster::clampFaceName(m_settings.font.faceName);
    // The armies get the stored scale, not the argument, so a scale that was refused above never
    // reaches them.
    if (m_mainFrame)
        for (document::CDoc* doc : m_mainFrame->documents())
            doc->ApplyOptions(m_settings.scale);
}

} // namespace brevane::gui
