// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of many rows in the desktop program's army window: the real application with its main window
// of 1600 x 1000, the army opened from its file into a window, the roster focused and scrolled to the
// middle, so that every notice the document gives (repaints, menus, titles) is paid for. Each edit is
// timed up to the moment the program is idle again (its posted events handled, the window repainted):
//   - select every row (as a Shift+click does) and Edit > Delete; Edit > Undo; Edit > Redo;
//   - every other row selected, one Edit > Delete;
//   - Edit > Paste of 10,000 rows after the middle row;
//   - a drag of 10,000 selected rows from the middle, dropped near the top of the window.
// The floor of each is the document opening the same army's file. Each edit of 100,000 rows should cost
// at most half that open, and grow in proportion to the army.
#include "GuiBench.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace brevane;
using brevane::bench::record;
using brevane::bench::secondsOf;
using brevane::bench::gui::armyFile;
using brevane::bench::gui::openSeconds;

constexpr int kBlock = 10'000;

// The application with one army window on the army of the size asked for, kept for the repetitions of
// that size.
class Window {
  public:
    explicit Window(std::size_t rows)
        : m_rows(rows) {
        gui::UserPrompts::Hooks hooks;
        hooks.message = [](const QString&) {};
        hooks.beep = [] {};
        hooks.saveChanges = [](const QString&) { return gui::UserPrompts::Answer::No; };
        gui::UserPrompts::setHooks(hooks);
        m_app = std::make_unique<gui::ArmyApp>(BREVANE_DATA_DIR "/Nations");
        m_app->InitInstance(gui::CommandLine{}, false);
        gui::CMainFrame& main = *m_app->mainFrame();
        main.resize(1600, 1000);
        main.show();
        m_frame = main.openFile(QString::fromStdString(armyFile(rows)));
        m_frame->showMaximized();
        m_view = m_frame->armyView();
        m_view->setFocus();
        settle();
        scrollToMiddle();
    }
    ~Window() {
        m_app.reset();
        gui::UserPrompts::setHooks({});
    }

    std::size_t rows() const { return m_rows; }
    document::CDoc& doc() const { return m_frame->document(); }
    gui::ArmyView& view() const { return *m_view; }

    // The menu command, as a click on it: false when the menu offers it disabled (a disabled action
    // does nothing).
    bool trigger(const char* name) const {
        QAction* action = m_app->mainFrame()->findChild<QAction*>(QString::fromLatin1(name));
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // Selects the rows for which pick(k) holds (k: the row's index) and clears the others, then tells the
    // window as the roster does after a change of the selection, so that its menus follow (Edit > Delete
    // and Copy are enabled only with a selection).
    template <typename Pick> void select(Pick pick) const {
        long long k = 0;
        for (model::ArmyElement& e : doc().elements())
            e.selected = pick(k++) ? 1 : 0;
        m_view->invalidateAll();
        m_view->selectionChanged();
    }

    // The posted events handled: the menus brought up to date, the window repainted.
    static void settle() { QCoreApplication::processEvents(); }

    void scrollToMiddle() const {
        const long long middle = static_cast<long long>(doc().elementCount() / 2);
        m_view->verticalScrollBar()->setValue(
            static_cast<int>(roster::layout::rowTop(m_view->metrics(), middle) - roster::layout::kTop));
        settle();
    }

    // The first row the window shows.
    long long topRow() const {
        const int lineHeight = m_view->metrics().lineHeight;
        return lineHeight > 0 ? m_view->verticalScrollBar()->value() / lineHeight : 0;
    }

    // The window point of the middle of row k.
    QPoint pointOf(long long k) const {
        const long long y = roster::layout::rowTop(m_view->metrics(), k) + m_view->metrics().lineHeight / 2 -
                            m_view->verticalScrollBar()->value();
        return {m_view->metrics().columnX[0] + 40, static_cast<int>(y)};
    }

    void clearSelection() const {
        select([](long long) { return false; });
    }

    // Back to the army as it was opened: the steps taken back with Edit > Undo, nothing selected. False
    // when the menu offers no Undo while the army has a step to take back.
    bool restore() const {
        while (doc().CanUndo())
            if (!trigger("actionEditUndo"))
                return false;
        clearSelection();
        settle();
        scrollToMiddle();
        return true;
    }

  private:
    std::size_t m_rows;
    std::unique_ptr<gui::ArmyApp> m_app;
    gui::CChildFrame* m_frame = nullptr;
    gui::ArmyView* m_view = nullptr;
};

Window& windowOf(std::size_t rows) {
    static std::unique_ptr<Window> window;
    if (!window || window->rows() != rows) {
        window.reset();
        window = std::make_unique<Window>(rows);
        brevane::bench::gui::atExit([] { window.reset(); });
    }
    return *window;
}

void recordOpen(const std::string& size) {
    record("open/" + size, openSeconds(armyFile(std::stoul(size))));
}

void BM_DeleteAllUndoRedo(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    Window& w = windowOf(rows);
    const std::string size = std::to_string(rows);
    for (auto _ : state) {
        const double remove = secondsOf([&] {
            w.view().controller().SelectRange(w.doc().elements().first(), w.doc().elements().last());
            w.trigger("actionEditClear");
            Window::settle();
        });
        const bool emptied = w.doc().elementCount() == 0;
        const double undo = secondsOf([&] {
            w.trigger("actionEditUndo");
            Window::settle();
        });
        const bool back = w.doc().elementCount() == rows;
        const double redo = secondsOf([&] {
            w.trigger("actionEditRedo");
            Window::settle();
        });
        if (!emptied || !back || w.doc().elementCount() != 0) {
            state.SkipWithError("the rows did not go and come back");
            return;
        }
        state.SetIterationTime(remove);
        record("delete-all/" + size, remove);
        record("undo-delete-all/" + size, undo);
        record("redo-delete-all/" + size, redo);
        recordOpen(size);
        if (!w.restore()) {
            state.SkipWithError("Edit > Undo is not offered after the edit");
            return;
        }
    }
}

void BM_DeleteEveryOther(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    Window& w = windowOf(rows);
    const std::string size = std::to_string(rows);
    for (auto _ : state) {
        w.select([](long long k) { return k % 2 == 0; });
        Window::settle();
        bool offered = false;
        const double remove = secondsOf([&] {
            offered = w.trigger("actionEditClear");
            Window::settle();
        });
        if (!offered || w.doc().elementCount() != rows / 2) {
            state.SkipWithError("not every other row went");
            return;
        }
        state.SetIterationTime(remove);
        record("delete-every-other/" + size, remove);
        recordOpen(size);
        if (!w.restore()) {
            state.SkipWithError("Edit > Undo is not offered after the edit");
            return;
        }
    }
}

void BM_Paste(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    Window& w = windowOf(rows);
    const std::string size = std::to_string(rows);
    // The clipboard holds 10,000 rows copied from the start of the army.
    w.select([](long long k) { return k < kBlock; });
    Window::settle();
    const bool copied = w.trigger("actionEditCopy");
    w.clearSelection();
    Window::settle();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!copied || !mime || mime->data(QString::fromLatin1(document::kArmyElementFormat.data())).isEmpty()) {
        state.SkipWithError("Edit > Copy put no rows on the clipboard");
        return;
    }
    for (auto _ : state) {
        w.view().setCurrentRow(w.doc().GetElementAt(static_cast<long long>(rows / 2)));
        Window::settle();
        bool offered = false;
        const double paste = secondsOf([&] {
            offered = w.trigger("actionEditPaste");
            Window::settle();
        });
        if (!offered || w.doc().elementCount() != rows + kBlock) {
            state.SkipWithError("the rows were not pasted");
            return;
        }
        state.SetIterationTime(paste);
        record("paste/" + size, paste);
        recordOpen(size);
        if (!w.restore()) {
            state.SkipWithError("Edit > Undo is not offered after the edit");
            return;
        }
    }
}

// A drag of the selected rows dropped on the same window, at the point given; the drop goes through the
// view's own drop events, as the platform's drag loop delivers them.
void dropOnView(gui::ArmyView& view, QDrag& drag, QPoint at) {
    QWidget* target = view.viewport();
    const Qt::DropActions allowed = Qt::MoveAction;
    QDragEnterEvent enter(at, allowed, drag.mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, allowed, drag.mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, allowed, drag.mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
}

void BM_DragMove(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    Window& w = windowOf(rows);
    const std::string size = std::to_string(rows);
    for (auto _ : state) {
        // 10,000 rows from the tenth row of the window down are selected; the press is on the twelfth and
        // the drop on the second.
        const long long first = w.topRow() + 10;
        w.select([first](long long k) { return k >= first && k < first + kBlock; });
        Window::settle();
        const QPoint press = w.pointOf(first + 2);
        const QPoint drop = w.pointOf(first - 8);
        bool dropped = false;
        gui::ArmyView::setDragRunner([&](QDrag& drag, Qt::DropActions) {
            dropOnView(w.view(), drag, drop);
            dropped = true;
            return Qt::MoveAction;
        });
        const double move = secondsOf([&] {
            w.view().controller().press({press.x(), press.y()}, roster::kNoModifier);
            w.view().controller().move({press.x(), press.y() + 10});
            Window::settle();
        });
        gui::ArmyView::setDragRunner({});
        if (!dropped || w.doc().elementCount() != rows || !w.doc().CanUndo()) {
            state.SkipWithError("the rows were not moved");
            return;
        }
        state.SetIterationTime(move);
        record("drag-move/" + size, move);
        recordOpen(size);
        if (!w.restore()) {
            state.SkipWithError("Edit > Undo is not offered after the edit");
            return;
        }
    }
}

void editSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
}

void blockSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(10'000)->Arg(100'000)->Arg(1'000'000);
}

BENCHMARK(BM_DeleteAllUndoRedo)
    ->Apply(editSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryOther)
    ->Apply(editSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)
    ->Apply(blockSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove)
    ->Apply(blockSizes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);

void checkGoals() {
    using brevane::bench::boundGoal;
    using brevane::bench::median;
    using brevane::bench::ratioGoal;
    const struct {
        const char* key;
        const char* name;
    } edits[] = {
        {"delete-all", "delete all"},
        {"undo-delete-all", "undo delete all"},
        {"redo-delete-all", "redo delete all"},
        {"delete-every-other", "delete every other row"},
        {"paste", "paste 10k rows"},
        {"drag-move", "drag-move 10k rows"},
    };
    for (const auto& edit : edits) {
        const std::string key = edit.key;
        ratioGoal(std::string(edit.name) + " 100k", key + "/100000", "open 100k", "open/100000", 0.5);
        const double at100k = median(key + "/100000");
        boundGoal(std::string(edit.name) + " 1M / 100k", median(key + "/1000000"),
                  edit.name + std::string(" 100k"), at100k, 11 * at100k, "<= 11x", "ms");
    }
}

} // namespace

BREVANE_GUI_BENCH_MAIN(checkGoals)
