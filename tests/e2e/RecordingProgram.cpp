// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as the end-to-end tests run it: brevane itself, which also appends the title and
// text of every message box, as it opens, to the file named by BREVANE_TEST_MESSAGE_LOG (lib.bash reads
// them back). The boxes are the same as the user's.
#include "app/ArmyApp.h"
#include "prompts/UserPrompts.h"

#include <QFile>
#include <QString>

int main(int argc, char** argv) {
    const QString path = qEnvironmentVariable("BREVANE_TEST_MESSAGE_LOG");
    if (!path.isEmpty()) {
        brevane::gui::UserPrompts::Hooks hooks;
        hooks.shown = [path](const QString& title, const QString& text) {
            QFile log(path);
            if (log.open(QIODevice::WriteOnly | QIODevice::Append))
                log.write("--- " + title.toUtf8() + '\n' + text.toUtf8() + '\n');
        };
        brevane::gui::UserPrompts::setHooks(std::move(hooks));
    }
    return brevane::gui::ArmyApp::run(argc, argv);
}
