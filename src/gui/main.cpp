// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmyApp.h"

// Hands the command line to ArmyApp::run and returns its result as the exit code.
int main(int argc, char** argv) {
    return brevane::gui::ArmyApp::run(argc, argv);
}
