// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the desktop tests share: the run's isolated home and application (BREVANE_GUI_TEST_MAIN), the
// fixture files and the nations folder, starting the program and showing an army, the prompts recorded
// instead of shown, the helpers that answer a modal dialog, and drags and mouse events sent to a widget.

#include "IsolatedHome.h"
#include "prompts/UserPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class QAction;
class QMimeData;
class QWidget;

namespace brevane::gui {
class ArmyApp;
class CChildFrame;
struct CommandLine;
} // namespace brevane::gui

namespace brevane::test {

// The run's home, made before the application (BREVANE_GUI_TEST_MAIN).
inline IsolatedHome* g_home = nullptr;

// The clipboard and drag formats of army rows and catalog entries, as other programs see them.
inline const QString kArmyFormat = QStringLiteral("Brevane: ArmyElement");
inline const QString kNationFormat = QStringLiteral("Brevane: NationElement");

// A file under tests/fixtures.
QString fixture(const char* relative);
// The program's own nations, in the source tree's Data folder.
std::string nationsFolder();

// Hooks that keep the program's messages in `messages`, count its beeps in `beeps` (pass over them when
// none is given) and answer No to every question whether to save, so that nothing waits for the user.
gui::UserPrompts::Hooks recordingHooks(QStringList& messages, int* beeps = nullptr);

// The desktop program as the tests start it into `app`: the nations folder above, without the splash
// window. False when it does not start.
bool startProgram(std::unique_ptr<gui::ArmyApp>& app);
bool startProgram(std::unique_ptr<gui::ArmyApp>& app, const gui::CommandLine& commandLine);
// The program ended, and the prompt hooks and the drag runner a test set put back.
void endProgram(std::unique_ptr<gui::ArmyApp>& app);
// An army file opened in a window of its own, maximised and shown; null when it does not open.
gui::CChildFrame* showArmy(gui::ArmyApp& app, const QString& path);
// One of the main frame's actions by its object name; the test ends at once when there is none.
QAction* action(const gui::ArmyApp& app, const char* name);

// Runs `act` once on the first modal dialog of type T to open from now on, polling the event loop: set
// it up, then start what opens the dialog.
template <typename T = QDialog> void whenModal(const std::type_identity_t<std::function<void(T*)>>& act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Runs `act` on the modal dialog open at the event loop's next turn, which must be of type T: set it up,
// then open the dialog. The running test fails when there is no such dialog.
template <typename T> void nextModal(const std::type_identity_t<std::function<void(T*)>>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// Runs `act` on the first modal dialog of type T that opens while `trigger` runs; false when none did.
template <typename T = QDialog>
bool whileModal(const std::function<void()>& trigger,
                const std::type_identity_t<std::function<void(T*)>>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            act(dialog);
        }
    });
    poll.start();
    trigger();
    poll.stop();
    return seen;
}

// Sends a drag of data over the widget and drops it at a point, as the platform's drag loop does; the
// action the drop took, or none when it was refused.
Qt::DropAction dropOn(QWidget* target, QPoint at, const QMimeData* data,
                      Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction);
// A left-button press, move or release at a point of the widget (a move carries no button).
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {});

} // namespace brevane::test

#define BREVANE_GUI_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv) {                                                                        \
        brevane::test::IsolatedHome home;                                                                    \
        brevane::test::g_home = &home;                                                                       \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
