// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the least a Qt Widgets program with a main window does before it
// shows something. A QApplication, a QMainWindow with a menu bar and a toolbar, shown; the program ends
// at once when the window has been painted for the first time, as the benchmark's brevane does
// (FirstPaintProgram.cpp).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>

namespace {

// Ends the process once the first paint of the watched window is over (the rest of that repaint and its
// flush run before a queued call does).
class ExitAfterFirstPaint final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char* title : {"&File", "&Edit", "&View", "&Window", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("First"));
        menu->addAction(QStringLiteral("Second"));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Standard"));
    for (const char* name : {"New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About"})
        tools->addAction(QString::fromLatin1(name));
    ExitAfterFirstPaint exit;
    window.installEventFilter(&exit);
    // The size the desktop program's main window takes on a first start.
    const QRect available = window.screen()->availableGeometry();
    window.resize(std::min(1280, available.width()), std::min(820, available.height()));
    window.show();
    return QApplication::exec();
}
