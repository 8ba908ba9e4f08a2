// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace brevane::gui {

// Turns the program's arguments into one CommandLine value that says what to do, without printing
// or exiting itself. Parsing stops at the first thing that decides the outcome: a syntax error,
// then help, then version, then the nations folders, then printing, and last an optional army
// file. Relative paths are resolved against the start folder passed in, so the result doesn't
// depend on the current directory at the time of use.
QString CommandLine::usage() {
    return QCoreApplication::translate(
        "CommandLine", "usage: brevane [FILE]\n"
                       "       brevane --print FILE\n"
                       "\n"
                       "Starts Brevane, the army-list builder, with a new army or the army FILE.\n"
                       "\n"
                       "Options:\n"
                       "  --print FILE  print the army FILE on the default printer and exit\n"
                       "  --nations-dir DIR\n"
                       "                read nations from the folder DIR too, after the bundled ones and\n"
                       "                the player's own (a nation in several is taken from the last), for\n"
                       "                this run only; may be given more than once\n"
                       "  --help        show this help and exit\n"
                       "  --version     show the version and exit\n");
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& startFolder) {
    QCommandLineParser parser;
    // With this mode a word after a single dash is one long option: -print means --print rather
    // than the letters p, r, i, n and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption print(QStringLiteral("print"), QString(), QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption nationsDir(QStringLiteral("nations-dir"), QString(), QStringLiteral("DIR"));
    parser.addOption(print);
    parser.addOption(nationsDir);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    CommandLine result;
    // Returns a copy of result as it stands, so folders accepted before the failure remain in
    // nationsDirs next to the Error action.
    const auto error = [&result](const QString& message) {
        result.action = Action::Error;
        result.text = message;
        return result;
    };
    // parse() only reports failure, where process() would print a message and end the program. An
    // unknown option is therefore an Error even when --help is also given.
    if (!parser.parse(arguments))
        return error(parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(help)) {
        result.action = Action::Help;
        result.text = usage();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::Version;
        result.text = QStringLiteral("brevane " BREVANE_VERSION "\n");
        return result;
    }
    const QDir start(startFolder);
    // Started in /home/u/armies, "../nations" becomes /home/u/nations. An empty DIR would resolve
    // to the start folder itself and pass the isDir() test, hence its own check.
    for (const QString& dir : parser.values(nationsDir)) {
        const QString folder = QDir::cleanPath(start.absoluteFilePath(dir));
        if (dir.isEmpty() || !QFileInfo(folder).isDir())
            return error(
                QCoreApplication::translate("CommandLine", "--nations-dir: no folder '%1'").arg(dir));
        result.nationsDirs << folder;
    }
    if (parser.isSet(print)) {
        if (!files.isEmpty())
            return error(QCoreApplication::translate("CommandLine", "--print takes one file and no other"));
        result.action = Action::Print;
        result.file = QDir::cleanPath(start.absoluteFilePath(parser.value(print)));
        return result;
    }
    if (files.size() > 1)
        return error(QCoreApplication::translate("CommandLine", "only one file can be opened at start"));
    if (!files.isEmpty())
        result.file = QDir::cleanPath(start.absoluteFilePath(files.front()));
    return result;
}

} // namespace brevane::gui
