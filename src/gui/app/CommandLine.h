// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace brevane::gui {

// What the program was asked to do on its command line: brevane [FILE] | --print FILE | --help | --version.
struct CommandLine {
    enum class Action { Run, Print, Help, Version, Error };

    Action action = Action::Run;
    // The army to open or print, made absolute against the folder the program was started from.
    QString file;
    // The folders --nations-dir DIR added for this run, absolute, in the order given.
    QStringList nationsDirs;
    // The usage (Help) or what was wrong (Error).
    QString text;

    // arguments: the program name first, as QCoreApplication::arguments() gives them.
    static CommandLine parse(const QStringList& arguments, const QString& startFolder);
    static QString usage();
};

} // namespace brevane::gui
