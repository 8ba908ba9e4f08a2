// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "catalog/NationsFolder.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::cli {

// The exit statuses of every command; --help and the manual page list them.
inline constexpr int kExitDone = 0;       // check: nothing to question
inline constexpr int kExitUsage = 1;      // wrong arguments; check: the army has findings
inline constexpr int kExitUnreadable = 2; // a file cannot be read; add: or the army cannot be saved
inline constexpr int kExitOutput = 3;     // the output cannot be written; add: an entry gave no element

enum class OptionMatch { No, Value, Missing };

// Whether args[i] is one of the option names. Its value is the next argument (i then moves onto it) or,
// for a long name, the text after "=" ("--year=1805").
OptionMatch optionValue(const std::vector<std::string>& args, std::size_t& i,
                        std::initializer_list<std::string_view> names, std::string& value);

// Splits combined short options as they are written for brevane-cli: "-qh" is "-q" "-h", "-qo OUT" is "-q"
// "-o" "OUT". A word with another letter stays as it is (and is refused by its command), as do the value
// of an option that takes one and every word after "--".
std::vector<std::string> splitShortOptions(const std::vector<std::string>& args);

// A usage error: "brevane-cli COMMAND: MESSAGE" and "Try 'brevane-cli help COMMAND'." on stderr; the
// full usage is left to --help. Returns kExitUsage.
int usageError(std::string_view command, std::string_view message);

// Whether two files name one regular file (the same device and inode, whatever names, links or /dev/fd
// paths lead to it); false when either is missing or no regular file. A name "-" stands for the open
// descriptor given with it (standard input or output).
bool sameRegularFile(const std::string& a, int aDash, const std::string& b, int bDash);

// Messages meant for the user go to stderr, one a line, as core words them.
Reporter stderrReporter();

// --quiet: no warnings, only errors.
void setQuiet(bool quiet);
bool isQuiet();
bool isQuietOption(std::string_view arg);

// An error on one line: a "Datafile Error" as "Datafile Error: FILE: Line L  Column C: REASON" (without
// line and column when the parser gave none), line breaks and other control characters as escapes.
std::string oneLine(std::string_view message);
// "brevane-cli: " and the message on one line, on stderr.
void printError(std::string_view message);
// "brevane-cli: warning: " and the message, on stderr, unless --quiet.
void printWarning(std::string_view message);

// What core reports during one step (opening, loading, saving) is held until the step is over: when it
// failed the messages explain why and are shown as errors; when it succeeded they are warnings, shown
// as core words them unless --quiet.
class MessageLog {
  public:
    Reporter reporter();
    void finish(bool succeeded);
    // Drops the warnings collected so far (one warning of the caller says it all).
    void discardWarnings() { m_messages.clear(); }

  private:
    std::vector<std::string> m_messages;
};

// "; did you mean 'X'?" with the candidate closest to what was typed, or empty when none is close.
std::string didYouMean(std::string_view typed, const std::vector<std::string>& candidates);

// The folder of the running program, from the kernel's link to its file; empty when that is unknown,
// which finds no nations folder rather than the current directory.
std::string ownProgramDirectory();

// A folder as the user is shown it: its real path when it exists ("/usr/share/brevane/Data/Nations"
// rather than "/usr/bin/../share/..."), else as it is.
std::string displayFolder(const std::string& folder);

// The folders the nations of this run are read from: the nations folder beside the program (or where
// it was looked for), the player's own folder and the folders --nations-dir added, in that order.
const catalog::NationFolders& nationFolders();

// Takes every --nations-dir DIR (or --nations-dir=DIR) out of the words before "--", DIR made absolute.
// kExitDone when all were sound; else the error is on stderr and the status returned: kExitUsage for
// a missing DIR, kExitUnreadable for a DIR that is no folder.
int takeNationsDirOptions(std::vector<std::string>& words);

// Where the nation files are looked for, and the folder this program uses: "Nation files: ... here: F".
std::string nationsFolderText();

// The year options: a whole number from 1792 to 1815. Empty when the text is one, else the usage
// error's message.
std::string yearProblem(const std::string& text, int& year);

} // namespace brevane::cli
