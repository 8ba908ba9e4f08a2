// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as the start-up benchmark runs it: brevane itself, which ends with status 0 and
// nothing saved as soon as its main window has been painted for the first time, after writing its resident
// size and its peak resident size (the VmRSS and VmHWM lines of /proc/self/status) to standard error. The
// rest of that repaint and its flush run before a queued call does.
#include "ExitAfterFirstPaint.h"
#include "app/ArmyApp.h"

#include <QWidget>

int main(int argc, char** argv) {
    return brevane::gui::ArmyApp::run(argc, argv, [](QWidget& window) {
        window.installEventFilter(new brevane::bench::ExitAfterFirstPaint(&window));
    });
}
