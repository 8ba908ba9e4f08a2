// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "OneLine.h"

#include "catalog/NameMatch.h"
#include "catalog/NationsFolder.h"
#include "catalog/WholeNumber.h"
#include "model/Years.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace brevane::cli {

namespace {

// Shared by the whole program and written only through setQuiet(). printWarning() and
// MessageLog::finish() read it at the moment they print, so the option takes effect for messages
// that were collected before it was set.
bool g_quiet = false;

constexpr std::string_view kDatafileHeading = "Datafile Error:\n";
constexpr std::string_view kReasonHeading = "\nError: ";

// "FILE: Line L  Column C" without the position when L is 0 (nothing was parsed).
std::string withoutEmptyPosition(std::string_view where) {
    const std::size_t at = where.rfind(": Line ");
    if (at != std::string_view::npos && where.substr(at) == ": Line 0  Column 0")
        return std::string(where.substr(0, at));
    return std::string(where);
}

// The options that take the next word as their value, in every command.
bool takesValue(std::string_view arg) {
    // splitShortOptions() relies on this list to leave values alone. An option that takes a value
    // but is not named here would have a following word such as "-qh" split in two.
    for (const std::string_view name :
         {"--scale", "--format", "--paper", "-o", "--output", "--nation", "--year", "--entry", "--seed"})
        if (arg == name)
            return true;
    return false;
}

// The short options that stand alone (-q, -h, -V) and -o, which takes the next word as its value.
bool isFlagLetter(char c) {
    // 'o' is left out because it may only stand last in a combined word; splitShortOptions() tests
    // for it separately.
    return c == 'q' || c == 'h' || c == 'V';
}

bool sameFile(const struct stat& a, const struct stat& b) {
    // An inode number is unique only within its device, so both must agree. Terminals, pipes and
    // directories never count as the same file here.
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::vector<std::string> splitShortOptions(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The "--" itself is copied too, since the command's own parser still has to see where
            // the options end.
            out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (takesValue(arg)) {
            out.push_back(arg);
            // The value is copied unsplit and skipped. When the option is the last word there is
            // nothing to copy, and the command is left to report the missing value.
            if (i + 1 < args.size())
                out.push_back(args[++i]);
            continue;
        }
        bool combined = arg.size() > 2 && arg[0] == '-' && arg[1] != '-';
        // All letters must be known before anything is split. "-qo" passes, as 'o' is last; "-oq"
        // and "-qx" fail and stay whole, so that an error can quote the word as it was typed.
        for (std::size_t k = 1; combined && k < arg.size(); ++k)
            combined = isFlagLetter(arg[k]) || (arg[k] == 'o' && k + 1 == arg.size());
        if (!combined) {
            out.push_back(arg);
            continue;
        }
        for (std::size_t k = 1; k < arg.size(); ++k)
            out.push_back(std::string{'-', arg[k]});
        // After "-qo" the next word is the output name. It is taken here, before the loop could
        // look at it and split a name like "-hV".
        if (arg.back() == 'o' && i + 1 < args.size())
            out.push_back(args[++i]);
    }
    return out;
}

int usageError(std::string_view command, std::string_view message) {
    const std::string name(command);
    std::fprintf(stderr, "brevane-cli %s: %s\nTry 'brevane-cli help %s'.\n", name.c_str(),
                 oneLineText(message).c_str(), name.c_str());
    return kExitUsage;
}

bool sameRegularFile(const std::string& a, int aDash, const std::string& b, int bDash) {
    const auto statOf = [](const std::string& name, int dash, struct stat& st) {
        // "-" goes to fstat on the given descriptor, while a name goes to stat, which follows
        // symbolic links to the file itself.
        return name == "-" ? ::fstat(dash, &st) == 0 : ::stat(name.c_str(), &st) == 0;
    };
    struct stat sa {};
    struct stat sb {};
    // The order matters: sa and sb are compared only after both calls have succeeded, so a missing
    // file gives false and not a match of two zeroed structures.
    return statOf(a, aDash, sa) && statOf(b, bDash, sb) && sameFile(sa, sb);
}

OptionMatch optionValue(const std::vector<std::string>& args, std::size_t& i,
                        std::initializer_list<std::string_view> names, std::string& value) {
    const std::string_view arg = args[i];
    for (const std::string_view name : names) {
        if (arg == name) {
            // As the last word the option has no value. Both i and value are left as they were.
            if (i + 1 >= args.size())
                return OptionMatch::Missing;
            value = args[++i];
            return OptionMatch::Value;
        }
        // The '=' must come right after the name, so "--years" is not taken for "--year". With
        // "--year=1805" the name has 6 characters, arg[6] is '=' and the value starts at 7:
        // "1805". "--year=" matches with an empty value, which the caller has to judge.
        if (name.starts_with("--") && arg.size() > name.size() && arg.starts_with(name) &&
            arg[name.size()] == '=') {
            value = arg.substr(name.size() + 1);
            return OptionMatch::Value;
        }
    }
    return OptionMatch::No;
}

Reporter stderrReporter() {
    return [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
}

void setQuiet(bool quiet) {
    g_quiet = quiet;
}

bool isQuiet() {
    return g_quiet;
}

bool isQuietOption(std::string_view arg) {
    return arg == "--quiet" || arg == "-q";
}

std::string oneLine(std::string_view message) {
    if (message.starts_with(kDatafileHeading)) {
        const std::string_view rest = message.substr(kDatafileHeading.size());
        const std::size_t reason = rest.rfind(kReasonHeading);
        if (reason != std::string_view::npos)
            return "Datafile Error: " + oneLineText(withoutEmptyPosition(rest.substr(0, reason))) + ": " +
                   oneLineText(rest.substr(reason + kReasonHeading.size()));
    }
    return oneLineText(message);
}

void printError(std::string_view message) {
    std::fprintf(stderr, "brevane-cli: %s\n", oneLine(message).c_str());
}

void printWarning(std::string_view message) {
    if (!g_quiet)
        std::fprintf(stderr, "brevane-cli: warning: %s\n", oneLineText(message).c_str());
}

Reporter MessageLog::reporter() {
    // The callback holds a pointer to this log, so the log must stay alive and in place for as
    // long as the callback can be called.
    return [this](const std::string& message) { m_messages.push_back(message); };
}

void MessageLog::finish(bool succeeded) {
    // Failure messages pass through printError() and ignore --quiet, since they are the only
    // explanation of the failure. The list is emptied afterwards, so the same log can serve
    // another step without repeating old messages.
    for (const std::string& message : m_messages) {
        if (!succeeded)
            printError(message);
        else if (!g_quiet)
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    m_messages.clear();
}

std::string didYouMean(std::string_view typed, const std::vector<std::string>& candidates) {
    // Compared without the dashes of an option, so that "-format" finds "--format".
    const auto bare = [](std::string_view word) {
        while (word.starts_with('-'))
            word.remove_prefix(1);
        return word;
    };
    // Only the part before '=' is compared, so the value in "--yaer=1805" does not add to the
    // distance. A word of dashes alone leaves nothing to compare and gets no suggestion.
    const std::string_view word = bare(typed.substr(0, typed.find('=')));
    if (word.empty())
        return {};
    std::size_t best = 0;
    std::size_t bestDistance = std::string_view::npos;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string_view candidate = bare(candidates[i]);
        std::size_t distance = catalog::editDistance(word, candidate);
        // An abbreviation is as good as one typing slip.
        if (word.size() >= 2 && candidate.starts_with(word))
            distance = std::min<std::size_t>(distance, 1);
        // The comparison is strict, so of equally close candidates the first in the list wins.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // One slip in a short word; two (a swap of two letters) or, in long words, three.
    const std::size_t allowed =
        word.size() <= 3 ? 1 : std::min<std::size_t>(3, std::max<std::size_t>(2, word.size() / 3));
    // With no candidates bestDistance is still npos and the function returns here, before
    // candidates[best] is read. The second test stops a one-letter word from matching by having
    // its only letter replaced. For "--fromat" the word has 6 letters, 2 slips are allowed, and
    // "--format" is found.
    if (bestDistance > allowed || bestDistance >= word.size())
        return {};
    return "; did you mean '" + candidates[best] + "'?";
}

std::string ownProgramDirectory() {
    std::error_code ec;
    // The error_code overload reports a failed read through ec instead of throwing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : catalog::programDirectory(exe.string());
}

std::string displayFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(folder, ec);
    return ec ? folder : real.string();
}

namespace {

catalog::NationFolders& runFolders() {
    // Built once, on the first call. takeNationsDirOptions() adds to this same object, so every
    // later nationFolders() call in the run sees the added folders.
    static catalog::NationFolders folders = [] {
        catalog::NationFolders made;
        catalog::findNationsFolder(ownProgramDirectory(), made.bundled);
        made.own = catalog::userNationsFolder();
        return made;
    }();
    return folders;
}

} // namespace

const catalog::NationFolders& nationFolders() {
    return runFolders();
}

int takeNationsDirOptions(std::vector<std::string>& words) {
    constexpr std::string_view kOption = "--nations-dir";
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            // Words from "--" on are arguments even when they look like this option, so they are
            // kept together with the "--".
            kept.insert(kept.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
            break;
        }
        std::string folder;
        if (word == kOption) {
            if (i + 1 >= words.size()) {
                std::fprintf(stderr, "brevane-cli: --nations-dir needs a folder\nTry 'brevane-cli help'.\n");
                return kExitUsage;
            }
            folder = words[++i];
        } else if (word.starts_with(std::string(kOption) + "=")) {
            folder = word.substr(kOption.size() + 1);
        } else {
            kept.push_back(word);
            continue;
        }
        std::error_code ec;
        // An empty DIR, as in "--nations-dir=", is refused here as well. The ec overload turns a
        // failed lookup into false rather than an exception.
        if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "brevane-cli: --nations-dir: no folder '%s'\n", oneLine(folder).c_str());
            return kExitUnreadable;
        }
        // Made absolute now: a nation's path never depends on where it is used.
        runFolders().added.push_back(std::filesystem::absolute(folder, ec).lexically_normal().string());
    }
    // Reached only when no option failed. An early return leaves the caller's words as they were.
    words = std::move(kept);
    return kExitDone;
}

std::string nationsFolderText() {
    std::string folder;
    // The folder text is printed in both cases: when nothing was found it names the place that was
    // searched.
    const bool found = catalog::findNationsFolder(ownProgramDirectory(), folder);
    std::string text =
        "Nation files: Data/Nations beside the program, or PREFIX/share/brevane/Data/Nations for a\n"
        "program installed in PREFIX/bin; here: " +
        std::string(found ? "" : "none found, looked in ") + displayFolder(folder) + "\n";
    const catalog::NationFolders& folders = nationFolders();
    if (!folders.own.empty())
        text += "The player's own nation files, read after those (a nation in both is taken from here):\n  " +
                folders.own + "\n";
    for (const std::string& added : folders.added)
        text += "Added for this run (--nations-dir): " + added + "\n";
    return text;
}

std::string yearProblem(const std::string& text, int& year) {
    int value = 0;
    if (!catalog::parseWholeNumber(text, value))
        return "not a year: '" + text + "'";
    if (!model::isPlayableYear(value))
        return "--year " + text + " is not a year of the game: give a year from " +
               std::to_string(model::kFirstYear) + " to " + std::to_string(model::kLastYear);
    // The caller's year is written only after both checks, so a refused text leaves its earlier
    // value in place.
    year = value;
    return {};
}

} // namespace brevane::cli
