// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace brevane::test {

QString fixture(const char* relative) {
    // The folder is a string literal set by the build and is joined to the slash at compile time.
    // Whether the file exists is not checked.
    return QStringLiteral(BREVANE_FIXTURES_DIR "/") + QLatin1String(relative);
}

std::string nationsFolder() {
    return BREVANE_DATA_DIR "/Nations";
}

// The hooks keep `messages` by reference and `beeps` as a pointer, so both must live until other
// hooks are set.
gui::UserPrompts::Hooks recordingHooks(QStringList& messages, int* beeps) {
    gui::UserPrompts::Hooks hooks;
    hooks.message = [&messages](const QString& text) { messages << text; };
    hooks.beep = [beeps] {
        if (beeps)
            ++*beeps;
    };
    hooks.saveChanges = [](const QString&) { return gui::UserPrompts::Answer::No; };
    return hooks;
}

bool startProgram(std::unique_ptr<gui::ArmyApp>& app) {
    return startProgram(app, gui::CommandLine{});
}

bool startProgram(std::unique_ptr<gui::ArmyApp>& app, const gui::CommandLine& commandLine) {
    // `app` is filled before InitInstance runs and stays filled when that fails, so endProgram is
    // needed either way.
    app = std::make_unique<gui::ArmyApp>(nationsFolder());
    return app->InitInstance(commandLine, false);
}

void endProgram(std::unique_ptr<gui::ArmyApp>& app) {
    // The program ends while the hooks are still in place, so a prompt during its end is answered
    // by them and does not wait for a user.
    app.reset();
    gui::UserPrompts::setHooks({});
    gui::ArmyView::setDragRunner({});
}

gui::CChildFrame* showArmy(gui::ArmyApp& app, const QString& path) {
    gui::CChildFrame* frame = app.mainFrame()->openFile(path);
    if (!frame)
        return nullptr;
    frame->showMaximized();
    // Null also when the window is not exposed in time, though the army's frame is then open.
    return QTest::qWaitForWindowExposed(app.mainFrame()) ? frame : nullptr;
}

QAction* action(const gui::ArmyApp& app, const char* name) {
    auto* found = app.mainFrame()->findChild<QAction*>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

Qt::DropAction dropOn(QWidget* target, QPoint at, const QMimeData* data, Qt::DropActions allowed) {
    QDragEnterEvent enter(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets neither move nor drop.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, allowed, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    // Qt expects NoButton as the button that caused a move; the buttons held down meanwhile go in
    // `buttons`. For a release, `buttons` no longer contains the left one.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace brevane::test
