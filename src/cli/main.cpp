// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "OutputTarget.h"
#include "ProcessEnd.h"
#include "QtProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using brevane::cli::kExitDone;
using brevane::cli::kExitOutput;
using brevane::cli::kExitUsage;

// Turns the command line into one command run and one exit status. main hands the arguments to
// run, which takes off the leading options, answers help and version itself, and otherwise calls
// the function that kCommands pairs with the given name. run also passes the matched name back
// through a reference, so that finishOutput can name the command in its message. finishOutput
// closes standard output, so it comes after the last write there, and its result is the status the
// process ends with.
constexpr const char* kUsage =
    "usage: brevane-cli COMMAND [arguments]\n"
    "\n"
    "Commands:\n"
    "  roster FILE [--scale N] [--format tsv|csv|text|markdown|html|pdf] [-o OUT]\n"
    "         [--paper A4|Letter] [--portrait]\n"
    "                 write the roster of an army file\n"
    "  catalog NATIONFILE [--year Y] [--paths]\n"
    "  catalog --nations\n"
    "  catalog --nations --origin\n"
    "                 list what a nation fields in a year, its entry paths, or the nations\n"
    "  add ARMYFILE --nation NATIONFILE [--year Y] --entry PATH [--entry PATH ...] [--seed N]\n"
    "                 append catalog entries to an army file\n"
    "  check FILE\n"
    "                 list what a player or an umpire would question in an army file\n"
    "  summary FILE [--format text|csv|svg]\n"
    "                 points, units and commanders of each command of an army file\n"
    "  lint NATIONFILE [NATIONFILE ...]\n"
    "                 list the mistakes in nation files\n"
    "  help [COMMAND]\n"
    "                 show this help, or the options of one command\n"
    "\n"
    "Run 'brevane-cli COMMAND --help' for the options of one command.\n";

constexpr const char* kOptionsAndStatuses =
    "\n"
    "Options, before the command or among its arguments:\n"
    "  -q, --quiet    no warnings, only errors\n"
    "  -V, --version  show the version\n"
    "  -h, --help     show this help\n"
    "  --             end of the options: every argument after it is a file or a name\n"
    "Short options may be combined ('-qh').\n"
    "\n"
    "A NATIONFILE may also be a nation's name as 'brevane-cli catalog --nations' lists it ('france').\n"
    "roster, check and summary read the FILE '-' from standard input; roster -o - writes to standard\n"
    "output. add - reads the army from standard input and writes the new army to standard output; lint -\n"
    "reads a nation file from standard input.\n"
    "\n"
    "Exit status:\n"
    "  0  done; check, lint: nothing to question\n"
    "  1  wrong arguments; check: the army has findings; lint: a nation file has findings\n"
    "  2  a file cannot be read, or no nation has that name; add: also the army file cannot be saved\n"
    "     or is no army file\n"
    "  3  the output cannot be written; add: an entry gives no element (the army file is not changed)\n";

// run gets the words after the command name, without the name itself, and returns the exit status.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"roster", brevane::cli::runRoster}, {"catalog", brevane::cli::runCatalog},
    {"add", brevane::cli::runAdd},       {"check", brevane::cli::runCheck},
    {"lint", brevane::cli::runLint},     {"summary", brevane::cli::runSummary},
};

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const Command& c : kCommands)
        names.emplace_back(c.name);
    return names;
}

// Matches the whole name, case included, and gives null for a name the table does not hold. The
// pointer leads into the constant table, so it stays valid for the whole run.
const Command* findCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name)
            return &c;
    return nullptr;
}

// The caller picks the stream: help that was asked for goes to standard output, while a call
// without a command gets the same text on standard error with the usage status.
void printHelp(std::FILE* out) {
    std::fputs(kUsage, out);
    std::fputs(kOptionsAndStatuses, out);
    std::fprintf(out, "\n%s", brevane::cli::nationsFolderText().c_str());
}

constexpr const char* kHelpUsage =
    "usage: brevane-cli help [COMMAND]\n"
    "\n"
    "Shows the commands and the options every command takes, or with a COMMAND\n"
    "the options of that command, as 'brevane-cli COMMAND --help' does.\n"
    "\n"
    "Exit status: 0 shown, 1 no such command.\n";

int unknownCommand(const std::string& command) {
    std::vector<std::string> known = commandNames();
    // run handles these words itself, so kCommands does not list them; they are added here so that
    // a mistyped one can be matched too.
    known.insert(known.end(), {"help", "--help", "--version", "--quiet"});
    std::fprintf(stderr, "brevane-cli: unknown command '%s'%s\nTry 'brevane-cli help'.\n",
                 brevane::cli::oneLine(command).c_str(), brevane::cli::didYouMean(command, known).c_str());
    return kExitUsage;
}

// Everything written to standard output is checked once the command is done: a full disk or a closed
// pipe turns success into the output status, with the system's reason.
int finishOutput(int status, const std::string& command) {
    int error = 0;
    // Buffered text may meet a full disk only now. errno is read straight after the failed call,
    // before another call can change it. When the flush succeeds, ferror still tells of a write
    // that failed earlier; errno may have changed since then, so the reason comes from
    // standardOutputError, or is EIO when that has none.
    if (std::fflush(stdout) != 0)
        error = errno;
    else if (std::ferror(stdout))
        error = brevane::cli::standardOutputError() != 0 ? brevane::cli::standardOutputError() : EIO;
    // Closing can fail even after a good flush. An error found before is kept, as it is the first
    // cause. Nothing may be written to stdout after this.
    if (std::fclose(stdout) != 0 && error == 0)
        error = errno;
    // Past this point the command's own status is dropped, whether it was success or failure, and
    // kExitOutput takes its place.
    if (error == 0)
        return status;
    // The name is empty when run ended before it matched a command, as for --version or an unknown
    // name.
    const std::string who = command.empty() ? "brevane-cli" : "brevane-cli " + command;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", who.c_str(), std::strerror(error));
    return kExitOutput;
}

int run(int argc, char** argv, std::string& commandName) {
    // The program name in argv[0] is left out. Splitting comes first because the checks below
    // compare whole words.
    std::vector<std::string> words = brevane::cli::splitShortOptions({argv + 1, argv + argc});
    // Any status but kExitDone ends the run here, before a command is looked for.
    if (const int status = brevane::cli::takeNationsDirOptions(words); status != kExitDone)
        return status;
    std::size_t first = 0;
    // Only quiet options before the command are used up here; a later one stays in args for the
    // command. For '-q check army', first ends at 1, command is 'check' and args holds 'army'.
    for (; first < words.size() && brevane::cli::isQuietOption(words[first]); ++first)
        brevane::cli::setQuiet(true);
    if (first >= words.size()) {
        printHelp(stderr);
        return kExitUsage;
    }
    const std::string command = words[first];
    // first is below words.size() here, so the range starts at the end at the latest, and args is
    // empty when nothing follows the command.
    std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(first) + 1, words.end());
    if (command == "--version" || command == "-V") {
        std::printf("brevane-cli %s\n", BREVANE_VERSION);
        return kExitDone;
    }
    // Must come before the plain help test below, which also accepts 'help' and would ignore the
    // name after it. '--help roster' does not enter here and prints the general help.
    if (command == "help" && !args.empty()) {
        if (args.front() == "help" || args.front() == "--help" || args.front() == "-h") {
            std::fputs(kHelpUsage, stdout);
            return kExitDone;
        }
        // 'help roster' becomes runRoster with '--help' as its only argument, so each command
        // keeps its option text in one place. Words after the first are ignored.
        const Command* c = findCommand(args.front());
        if (!c)
            return unknownCommand(args.front());
        commandName = c->name;
        return c->run({"--help"});
    }
    if (command == "--help" || command == "-h" || command == "help") {
        printHelp(stdout);
        return kExitDone;
    }
    const Command* c = findCommand(command);
    if (!c)
        return unknownCommand(command);
    // Set before the command runs, so that main has the name even when the command leaves by an
    // exception.
    commandName = c->name;
    return c->run(args);
}

} // namespace

int main(int argc, char** argv) {
    brevane::cli::keepProgramArguments(argc, argv);
    std::string command;
    // This value stands when bad_alloc leaves run before a status is assigned.
    int status = brevane::cli::kExitUnreadable;
    // Every reader of outside input refuses what does not fit in memory itself; this is the last resort
    // for an allocation that fails anywhere else.
    try {
        status = run(argc, argv, command);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "brevane-cli: not enough memory\n");
    }
    // Reached after a failed allocation too, so output written up to then is still flushed and
    // checked.
    brevane::cli::endProcess(finishOutput(status, command));
}
