// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's start-up as a user waits for it: a process on a real X server (an Xvfb of this
// run, started with -displayfd, 1600 x 1000), from its start to its first frame that takes input: the
// main window painted and the event loop on to its next event (the benchmark's build of the program,
// FirstPaintProgram.cpp, ends there). The run's own home and settings; no display or setting of the user.
//   - with a new, empty army, against the floor: FloorWindow.cpp, the same window built with plain Qt
//     Widgets from a description of the program's own first window (the same menus, toolbar and icons,
//     status bar, a maximized army window with the Nation and Year boxes and their entries, the find
//     field, the catalog tree with the same items, a scroll area painting the roster's heading);
//   - with an army of 100,000 rows named on the command line, against the empty start's bound (1.3 times
//     the floor) plus 1.5 times the document's open of the same file, measured in this process;
//   - the peak resident size of that start (VmHWM as it ends) against the empty start's plus twice the
//     file's size, and its resident size then (VmRSS), likewise.
// Each repetition runs the floor, the empty start, the start with the army and the open in turn; all is
// measured with as many processors as the benchmark may use, then held to two and to one (CpuLimit.h),
// the X server with them.
#include "CpuLimit.h"
#include "GuiBench.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"
#include "roster/RosterCanvas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace brevane;
using brevane::bench::record;
using brevane::bench::secondsOf;
using brevane::bench::gui::armyFile;
using brevane::bench::gui::openSeconds;

constexpr std::size_t kArmyRows = 100'000;
const std::string kProgram = BREVANE_PROGRAM;
const std::string kFloor = BREVANE_FLOOR_WINDOW;

// ---- the floor's description ---------------------------------------------------------------------------

// The roster's drawing, kept: measured as the view measures, so that the floor draws the same texts at the
// same places.
class HeadingRecorder final : public roster::RosterCanvas {
  public:
    explicit HeadingRecorder(const roster::RosterCanvas& screen)
        : m_screen(screen) {}
    int dpiX() const override { return m_screen.dpiX(); }
    int dpiY() const override { return m_screen.dpiY(); }
    int textWidth(std::string_view text, const roster::FontSettings& font) const override {
        return m_screen.textWidth(text, font);
    }
    void drawLine(int x1, int y1, int x2, int y2, const roster::Pen& pen) override {
        lines += "line\t" + std::to_string(x1) + '\t' + std::to_string(y1) + '\t' + std::to_string(x2) +
                 '\t' + std::to_string(y2) + '\t' + std::to_string(pen.width) + '\t' + rgb(pen.color) + '\t' +
                 (pen.dotted ? "1" : "0") + '\n';
    }
    void fillRect(const roster::Rect& r, roster::Rgb color) override {
        lines += "fill\t" + rect(r) + '\t' + rgb(color) + '\n';
    }
    void drawText(const roster::Rect& r, roster::HAlign align, std::string_view text,
                  const roster::FontSettings& font) override {
        if (fontLine.empty())
            fontLine = "font\t" + std::to_string(-font.height) + '\t' + font.faceName + '\n';
        lines += "text\t" + rect(r) + '\t' + std::to_string(static_cast<int>(align)) + '\t' +
                 (font.weight >= 700 ? "1" : "0") + '\t' + std::string(text) + '\n';
    }
    void invertRect(const roster::Rect&) override {}
    void drawIcon(int, int, int, int, roster::Icon) override {}

    std::string fontLine;
    std::string lines;

  private:
    static std::string rect(const roster::Rect& r) {
        return std::to_string(r.left) + '\t' + std::to_string(r.top) + '\t' + std::to_string(r.right) + '\t' +
               std::to_string(r.bottom);
    }
    static std::string rgb(roster::Rgb c) {
        return std::to_string(c.r) + '\t' + std::to_string(c.g) + '\t' + std::to_string(c.b);
    }
    const roster::RosterCanvas& m_screen;
};

std::string utf8(const QString& text) {
    return text.toStdString();
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

void describeActions(const QList<QAction*>& actions, const std::string& kind, const std::string& iconFolder,
                     std::string& out) {
    static int icons = 0;
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            out += kind == "item" ? "separator\n" : "toolsep\n";
        } else if (QMenu* menu = action->menu()) {
            out += "menu\t" + utf8(action->text()) + '\n';
            describeActions(menu->actions(), kind, iconFolder, out);
            out += "end\n";
        } else {
            std::string icon;
            if (kind == "tool" && !action->icon().isNull()) {
                icon = iconFolder + "/icon" + std::to_string(++icons) + ".png";
                action->icon().pixmap(QSize(16, 16)).save(QString::fromStdString(icon));
            }
            out += kind + '\t' + flag(action->isEnabled()) + '\t' + flag(action->isCheckable()) + '\t' +
                   flag(action->isChecked()) + '\t' + icon + '\t' + utf8(action->text()) + '\n';
        }
    }
}

void describeTree(const QTreeWidgetItem* item, int depth, std::string& out) {
    if (item->isHidden())
        return;
    out += "tree\t" + std::to_string(depth) + '\t' + flag(item->isExpanded()) + '\t' + utf8(item->text(0)) +
           '\n';
    for (int i = 0; i < item->childCount(); ++i)
        describeTree(item->child(i), depth + 1, out);
}

// The program's first window with a new army as the floor builds it again: made here on the offscreen
// platform, as the program makes it, and described item by item (FloorWindow.cpp reads it).
std::string floorDescription(const std::string& iconFolder) {
    gui::UserPrompts::Hooks hooks;
    hooks.message = [](const QString&) {};
    hooks.beep = [] {};
    hooks.saveChanges = [](const QString&) { return gui::UserPrompts::Answer::No; };
    gui::UserPrompts::setHooks(hooks);
    std::string out;
    {
        gui::ArmyApp app(BREVANE_DATA_DIR "/Nations");
        app.InitInstance(gui::CommandLine{}, false);
        gui::CMainFrame& main = *app.mainFrame();
        QCoreApplication::processEvents();
        out += "title\t" + utf8(main.windowTitle()) + '\n';
        const std::string windowIcon = iconFolder + "/window.png";
        QApplication::windowIcon().pixmap(QSize(64, 64)).save(QString::fromStdString(windowIcon));
        out += "icon\t" + windowIcon + '\n';
        describeActions(main.menuBar()->actions(), "item", iconFolder, out);
        for (const QToolBar* tools : main.findChildren<QToolBar*>()) {
            out += "toolbar\t" + std::to_string(tools->iconSize().width()) + '\t' +
                   utf8(tools->windowTitle()) + '\n';
            describeActions(tools->actions(), "tool", iconFolder, out);
        }
        out += "message\t" + utf8(main.statusBar()->currentMessage()) + '\n';
        for (const QLabel* label : main.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->isVisibleTo(main.statusBar()) && !label->text().isEmpty())
                out += "indicator\t" + flag(label->isEnabled()) + '\t' + utf8(label->text()) + '\n';
        gui::CChildFrame* frame = main.activeFrame();
        out += "child\t" + utf8(frame->windowTitle()) + '\n';
        const auto* catalog = frame->findChild<gui::CatalogView*>();
        for (const char* name : {"nationBox", "yearBox"}) {
            const auto* box = catalog->findChild<QComboBox*>(QLatin1String(name));
            const bool nation = std::strcmp(name, "nationBox") == 0;
            for (const QLabel* label : catalog->findChildren<QLabel*>())
                if (label->buddy() == box)
                    out += "label\t" + utf8(label->text()) + '\n';
            for (int i = 0; i < box->count(); ++i)
                out += (nation ? "nation\t" : "year\t") +
                       utf8(nation ? gui::NationItemDelegate::shownText(box->model()->index(i, 0))
                                   : box->itemText(i)) +
                       '\n';
            out += (nation ? "nationtext\t" : "yeartext\t") + utf8(box->currentText()) + '\n';
        }
        out += "find\t" + utf8(catalog->findChild<QLineEdit*>()->placeholderText()) + '\n';
        const QTreeWidget* tree = catalog->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            describeTree(tree->topLevelItem(i), 0, out);
        gui::ArmyView& view = *frame->armyView();
        HeadingRecorder heading(view.screenCanvas());
        view.DrawRoster(heading, QRect(0, 0, 4000, 2000));
        out += heading.fontLine + heading.lines;
        out += "scrollbars\t" + flag(view.horizontalScrollBar()->isVisibleTo(&view)) + '\t' +
               flag(view.verticalScrollBar()->isVisibleTo(&view)) + '\n';
        out += "panes\t" + std::to_string(catalog->sizeHint().width()) + "\t600\n";
    }
    gui::UserPrompts::setHooks({});
    return out;
}

// ---- the X server and the programs ---------------------------------------------------------------------

// An Xvfb of this run on a free display (-displayfd), ended with the object.
class XServer {
  public:
    XServer() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        const std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> arguments = {"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                              "1600x1000x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            m_pid = 0;
            ::close(pipeEnds[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeEnds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~XServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", empty when the server did not start.
    const std::string& display() const { return m_display; }

  private:
    pid_t m_pid = 0;
    std::string m_display;
};

// This process's environment for a program on that display: the xcb platform, no other display.
std::vector<std::string> environmentFor(const std::string& display) {
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            result.push_back(entry);
    }
    result.push_back("DISPLAY=" + display);
    result.push_back("QT_QPA_PLATFORM=xcb");
    return result;
}

struct Run {
    double seconds = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The VmRSS and VmHWM lines the program wrote to its standard error as it ended, in MiB; 0 without them.
void readResidentSizes(const std::string& path, Run& run) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, file)) {
        if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1)
            run.residentMiB = kib / 1024.0;
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
            run.peakMiB = kib / 1024.0;
    }
    std::fclose(file);
}

// Runs the program to its end with its standard error in a file; the time from the spawn to the end, and
// the resident sizes it reported. (The child's ru_maxrss would count this process's memory, which a
// spawned child shares until it runs its program.)
Run runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    static brevane::bench::TempFolder folder;
    const std::string errors = folder.file("stderr.txt");
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run run;
    int status = 0;
    run.seconds = secondsOf([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            return;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    });
    posix_spawn_file_actions_destroy(&actions);
    readResidentSizes(errors, run);
    return run;
}

// The floor's description, written once per run.
const std::string& floorFile() {
    static brevane::bench::TempFolder folder;
    static const std::string path = [] {
        const std::string file = folder.file("floor-window.txt");
        std::filesystem::create_directory(folder.file("icons"));
        const std::string text = floorDescription(folder.file("icons"));
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::exit(1);
        }
        return file;
    }();
    return path;
}

void BM_Startup(benchmark::State& state) {
    const brevane::bench::CpuCount& count =
        brevane::bench::kCpuCounts[static_cast<std::size_t>(state.range(0))];
    const std::string& floor = floorFile();
    const std::string& army = armyFile(kArmyRows);
    const brevane::bench::CpuLimit limit(count.cpus);
    const XServer server;
    if (!limit.held(count.cpus) || server.display().empty()) {
        state.SkipWithError(server.display().empty() ? "Xvfb did not start" : "cannot hold the processors");
        return;
    }
    const std::vector<std::string> environment = environmentFor(server.display());
    const std::string sfx = count.suffix;
    for (auto _ : state) {
        const Run plain = runProgram({kFloor, floor}, environment);
        const Run empty = runProgram({kProgram}, environment);
        const Run loaded = runProgram({kProgram, army}, environment);
        const double open = openSeconds(army);
        if (!plain.ok || !empty.ok || !loaded.ok || empty.peakMiB <= 0 || loaded.peakMiB <= 0) {
            state.SkipWithError("a program did not end at its first frame with its resident size");
            return;
        }
        state.SetIterationTime(empty.seconds);
        record("start-floor" + sfx, plain.seconds);
        record("start-empty" + sfx, empty.seconds);
        record("start-100000" + sfx, loaded.seconds);
        record("open/100000" + sfx, open);
        record("peak-empty" + sfx, empty.peakMiB);
        record("peak-100000" + sfx, loaded.peakMiB);
        record("rss-empty" + sfx, empty.residentMiB);
        record("rss-100000" + sfx, loaded.residentMiB);
        record("peak-floor" + sfx, plain.peakMiB);
    }
}

BENCHMARK(BM_Startup)
    ->ArgName("cpus")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::boundGoal;
    using brevane::bench::median;
    using brevane::bench::ratioGoal;
    const double fileMiB =
        static_cast<double>(brevane::bench::gui::fileSize(armyFile(kArmyRows))) / (1 << 20);
    for (const brevane::bench::CpuCount& count : brevane::bench::kCpuCounts) {
        const std::string sfx = count.suffix;
        const std::string on = count.label;
        ratioGoal("start-up under X, empty army" + on, "start-empty" + sfx, "plain-Qt window, same widgets",
                  "start-floor" + sfx, 1.3);
        // The empty start's bound plus the open's allowance.
        const double bound = 1.3 * median("start-floor" + sfx) + 1.5 * median("open/100000" + sfx);
        boundGoal("start-up under X, 100k rows" + on, median("start-100000" + sfx),
                  "1.3x floor + 1.5x open 100k", bound, bound, "<= 1x", "ms");
    }
    const double emptyPeak = median("peak-empty");
    const double emptyRss = median("rss-empty");
    boundGoal("peak resident size opening 100k", median("peak-100000"), "empty program's peak + 2x file",
              emptyPeak, emptyPeak + 2 * fileMiB, "<= +2x file", "MiB");
    boundGoal("resident size after opening 100k", median("rss-100000"), "empty program + 2x file", emptyRss,
              emptyRss + 2 * fileMiB, "<= +2x file", "MiB");
}

} // namespace

BREVANE_GUI_BENCH_MAIN(checkGoals)
