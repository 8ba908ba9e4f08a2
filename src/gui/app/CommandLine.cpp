// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace brevane::gui {

QString CommandLine::usage() {
    return QCoreApplication::translate(
        "CommandLine", "usage: brevane [FILE]\n"
                       "       brevane --print FILE\n"
                       "\n"
                       "Starts Brevane, the army-list builder, with a new army or the army FILE.\n"
                       "\n"
                       "Options:\n"
                       "  --print FILE  print the army FILE on the default printer and exit\n"
                       "  --help        show this help and exit\n"
                       "  --version     show the version and exit\n");
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& startFolder) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption print(QStringLiteral("print"), QString(), QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(print);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    CommandLine result;
    const auto error = [&result](const QString& message) {
        result.action = Action::Error;
        result.text = message;
        return result;
    };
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
