// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/NationsFolder.h"
#include "roster/PageSettings.h"
#include "roster/ProgramSettings.h"
#include "roster/Settings.h"
#include "roster/WindowPlace.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QUrl;
class QWidget;

namespace brevane::platform {
class QtSettingsStore;
}

namespace brevane::gui {

class CMainFrame;
class EndSignals;
class RecoveryKeeper;
struct CommandLine;

// The application: reads the settings at start and writes them at exit (nowhere else), keeps the recent
// files, creates the main frame and carries out the command line. The current directory is never changed;
// nation files are found in the nations folder beside the program.
class ArmyApp : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRecentFiles = static_cast<int>(roster::RecentFiles::kCount);

    // nationsFolder: empty to find Data/Nations beside the program.
    explicit ArmyApp(std::string nationsFolder = {});
    ~ArmyApp() override;

    // main(): the command line (--help and --version need no display), the start, the event loop and
    // the exit. started, when given, gets the main window once it is shown, before the event loop runs
    // (the start-up benchmark's program ends at its first paint from there).
    static int run(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& started = {});

    // Reads the settings, creates the main frame (with the splash when asked) and opens a new army or the
    // command line's file; false when that file cannot be opened, which ends the program.
    bool InitInstance(const CommandLine& commandLine, bool splash);
    // Writes every setting and the recent files.
    void ExitInstance();

    const roster::Settings& settings() const { return m_settings; }
    const roster::ProgramSettings& programSettings() const { return m_program; }
    const roster::PageSettings& pageSettings() const { return m_pages; }
    // The main window's place and the catalog pane's width as the last run left them.
    const roster::WindowSettings& windowSettings() const { return m_window; }
    // View > Theme: the whole program takes the theme at once; it is kept with the settings at exit.
    void setTheme(roster::Theme theme);
    // Copies of the modified armies, and their files watched on disk.
    RecoveryKeeper& recovery() const { return *m_keeper; }
    // At start: the armies that a Brevane which ended without cleaning up left are offered in one dialog.
    void offerRecovery();
    // The end from outside (SIGTERM, SIGHUP, the end of the desktop session): every modified army is
    // copied for the next start, the settings are written as at a normal exit, nothing is asked.
    void endFromOutside();
    const std::string& nationsFolder() const { return m_nationsFolder; }
    // Where nations are read from: nationsFolder(), the player's own folder and the command line's
    // --nations-dir folders (catalog::listNations gives their one list).
    const catalog::NationFolders& nationFolders() const { return m_nationFolders; }
    // File > Open Nations Folder: the player's own nations folder, made when missing, in the file manager.
    void OnOpenNationsFolder();
    // How a folder is opened in the file manager: QDesktopServices::openUrl, unless a test program sets
    // another (none to go back to it). The opener says whether the folder was opened.
    static void setFolderOpener(std::function<bool(const QUrl&)> opener);
    CMainFrame* mainFrame() const { return m_mainFrame.get(); }

    const QStringList& recentFiles() const { return m_recentFiles; }
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);

    // Help > About Brevane... and Extra > Options...
    void OnAppAbout();
    void OnOptions();
    // The printer settings every print, preview and PDF export starts from: the default printer (or a PDF
    // file where there is none), landscape until the user changes it. Made at the first use.
    QPrinter& printer();
    // File > Print Setup...
    void OnFilePrintSetup();
    // What confirming the Options dialog does: the application takes the scale and font, every open army
    // its scale, and every roster rebuilds its fonts and layout.
    void applyOptions(int scale, const roster::FontSettings& font);

  signals:
    void recentFilesChanged();

  private:
    // Every setting and the recent files, written now.
    void saveSettings();
    // Puts the main window where the settings say, on a screen there is, and shows it.
    void showMainWindow();
    void showRecentFiles();

    std::string m_nationsFolder;
    catalog::NationFolders m_nationFolders;
    roster::Settings m_settings;
    roster::ProgramSettings m_program;
    // The rule is core's; the names as the menus show them.
    roster::RecentFiles m_recent;
    roster::PageSettings m_pages;
    roster::WindowSettings m_window;
    QStringList m_recentFiles;
    std::unique_ptr<platform::QtSettingsStore> m_store;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<RecoveryKeeper> m_keeper;
    std::unique_ptr<EndSignals> m_endSignals;
};

} // namespace brevane::gui
