// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up benchmark's ending, shared by the program it times and by its floor: once the first paint
// of the watched window is over and the event loop takes its next event (the rest of that repaint and its
// flush run before a queued call does), the process writes the VmRSS and VmHWM lines of /proc/self/status
// to standard error and ends with status 0, nothing saved.
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brevane::bench {

class ExitAfterFirstPaint final : public QObject {
  public:
    explicit ExitAfterFirstPaint(QObject* parent = nullptr)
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

} // namespace brevane::bench
