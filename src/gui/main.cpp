// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmyApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return brevane::gui::ArmyApp::run(application);
}
