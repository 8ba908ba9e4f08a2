// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as the start-up benchmark runs it: brevane itself, which ends with status 0 and
// nothing saved as soon as its main window has been painted for the first time, after writing its resident
// size and its peak resident size (the VmRSS and VmHWM lines of /proc/self/status) to standard error. The
// rest of that repaint and its flush run before a queued call does.
#include "app/ArmyApp.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class ExitAfterFirstPaint final : public QObject {
  public:
    explicit ExitAfterFirstPaint(QObject* parent)
        : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    // BREVANE_BENCH_FRAME=file.png keeps the screen as it ended, for a look at the frame.
                    if (const char* frame = std::getenv("BREVANE_BENCH_FRAME"))
                        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(frame));
                    writeResidentSize();
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static void writeResidentSize() {
        if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::strncmp(line, "VmRSS:", 6) == 0 || std::strncmp(line, "VmHWM:", 6) == 0)
                    std::fputs(line, stderr);
            std::fclose(status);
        }
    }

    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    return brevane::gui::ArmyApp::run(
        argc, argv, [](QWidget& window) { window.installEventFilter(new ExitAfterFirstPaint(&window)); });
}
