// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"
#include "OutputTarget.h"
#include "PrintedRoster.h"
#include "ProcessEnd.h"
#include "QtProgram.h"
#include "SavedScale.h"

#ifdef BREVANE_QT_TOOL
#include "QtSettingsStore.h"
#endif
#include "document/CDoc.h"
#include "roster/RosterExport.h"
#include "roster/Settings.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <strings.h>
#include <unistd.h>

namespace brevane::cli {

namespace {

// Runs the roster command, which turns an army file into a text roster, a web page or a PDF.
// parseOptions fills an Options and checks the options against each other before runRoster opens
// the army. The ground scale is settled next, from --scale or the saved settings, because the
// document is built with it. A tool built without Qt hands a PDF, or settings it cannot read
// plainly, to runQtProgram, which replaces the process; the Qt build does that work itself. The
// result leaves through writeOutput, in pieces to standard output or whole to a file.
constexpr int kExitUnwritable = kExitOutput;
constexpr int kScaleCount = 5;

constexpr const char* kUsageLine =
    "usage: brevane-cli roster FILE [--scale N] [--format tsv|csv|text|markdown|html|pdf] [-o OUT]\n"
    "                          [--paper A4|Letter] [--portrait] [--no-footer]\n";

// Closes the --scale entry that kHelp leaves open, so it must be printed between kHelp and
// kHelpRest.
constexpr const char* kScaleDefault =
    "                   default: the saved setting (Appearance/Scale), else 0\n";

constexpr const char* kHelp = "\n"
                              "Writes the roster of an army file as the program shows it.\n"
                              "\n"
                              "Options:\n"
                              "  --scale N        ground scale, 0 to 4:\n"
                              "                     0  1\"=1\" (25mm figures)\n"
                              "                     1  1\"=1.5cm (15mm figures)\n"
                              "                     2  1\"=1/2\" (15mm figures)\n"
                              "                     3  1\"=1/2\" in cm (15mm figures)\n"
                              "                     4  1\"=1cm (15mm figures)\n";

constexpr const char* kHelpRest =
    "  --format F       tsv (default): the roster as data, one line per row, 25 TAB-separated fields\n"
    "                   (kind, page break, the texts of roster columns 0 to 21, shaded columns);\n"
    "                   csv: for spreadsheets; text: a plain list for a post or a mail;\n"
    "                   markdown: a table\n"
    "                   html: one web page that looks like the roster and prints from a browser\n"
    "                   (a page break at each marked row, the headings on every page);\n"
    "                   pdf: the printed roster, the pages File > Print gives on that paper, in\n"
    "                   the saved roster font (give -o OUT.pdf; needs no display)\n"
    "  --paper P        pdf: A4 (default) or Letter\n"
    "  --portrait       pdf: upright pages instead of landscape\n"
    "  --no-footer      pdf: no footer line (title, nation and year, points, page) on the pages\n"
    "  -o, --output OUT write to OUT, replacing it in one step, instead of standard output\n"
    "                   (OUT '-' is standard output; a pipe or a device is written directly)\n"
    "  -q, --quiet      no warnings about the army file, only errors\n"
    "  -h, --help       show this help\n"
    "\n"
    "FILE '-' reads the army file from standard input.\n"
    "\n"
    "Exit status: 0 written, 1 usage error, 2 the army file cannot be read, 3 the output cannot be\n"
    "written. Messages about the army file go to standard error.\n";

// The optional fields tell "not given" from a default: --paper A4 without a PDF can be refused
// although A4 is the default, and a missing scale sends runRoster to the saved settings. A missing
// output means the same as "-".
struct Options {
    std::string file;
    std::optional<int> scale;
    roster::ExportFormat format = roster::ExportFormat::Tsv;
    bool pdf = false; // the printed roster instead of a text format
    std::optional<Paper> paper;
    bool portrait = false;
    bool noFooter = false;
    std::optional<std::string> output;
};

// The cli:: prefix picks the shared two-argument function; without it the lookup would stop at
// this one, which takes a single argument.
int usageError(const std::string& message) {
    return cli::usageError("roster", message);
}

// Changes ASCII letters only, whatever the locale: "CSV" becomes "csv", and other bytes stay as
// they are.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "0" to "4" and nothing else.
std::optional<int> parseScale(std::string_view text) {
    // The length is tested first, so text[0] exists and "04" or "1x" is refused. '4' is the last
    // digit below '0' + 5; '5' already fails.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kScaleCount)
        return std::nullopt;
    return text[0] - '0';
}

// "A4" or "Letter", in any case.
std::optional<Paper> parsePaper(const std::string& text) {
    if (::strcasecmp(text.c_str(), "a4") == 0)
        return Paper::A4;
    if (::strcasecmp(text.c_str(), "letter") == 0)
        return Paper::Letter;
    return std::nullopt;
}

int outputIsInput(const std::string& file, const std::string& output) {
    const auto named = [](const std::string& name, const char* stream) {
        return name == "-" ? std::string(stream) : "'" + name + "'";
    };
    std::fprintf(stderr, "brevane-cli roster: the output %s is the army file %s itself; nothing is written\n",
                 named(output, "(standard output)").c_str(), named(file, "(standard input)").c_str());
    return kExitUsage;
}

// 0 when parsed, -1 after --help, else the exit status of a usage error.
int parseOptions(const std::vector<std::string>& args, Options& options) {
    // Kept apart from options.file, since an empty argument is also taken as FILE and must count
    // as one.
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        // A lone "-" is shorter than two characters and so is a file, standard input. After "--"
        // even a name that begins with '-' is one.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (haveFile)
                return usageError("more than one FILE: '" + options.file + "' and '" + arg + "'");
            options.file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Parsing stops here, so what follows --help is not checked and FILE may be missing; a bad
        // option before it is still an error.
        if (arg == "-h" || arg == "--help")
            return -1;
        if (isQuietOption(arg)) {
            setQuiet(true);
            continue;
        }
        std::string value;
        // In these switches a continue goes on with the next argument of the for loop, while No
        // breaks out of the switch and lets the next option be tried.
        switch (optionValue(args, i, {"--scale"}, value)) {
        case OptionMatch::Missing:
            return usageError("--scale needs a value from 0 to 4");
        case OptionMatch::Value: {
            const std::optional<int> scale = parseScale(value);
            if (!scale)
                return usageError("bad --scale '" + value + "': give a ground scale from 0 to 4");
            options.scale = scale;
            continue;
        }
        case OptionMatch::No:
            break;
        }
        switch (optionValue(args, i, {"--format"}, value)) {
        case OptionMatch::Missing:
            return usageError("--format needs one of tsv, csv, text, markdown, html, pdf");
        case OptionMatch::Value:
            // In any case: "CSV" and "Pdf" as well.
            options.pdf = lowerCase(value) == "pdf";
            // pdf is no ExportFormat, so the parser is skipped for it and format keeps its value.
            // Each --format sets pdf anew, so the last one wins: after "--format pdf --format csv"
            // pdf is false and format is CSV.
            if (!options.pdf && !roster::parseExportFormat(lowerCase(value), options.format))
                return usageError("bad --format '" + value + "': give tsv, csv, text, markdown, html or pdf");
            continue;
        case OptionMatch::No:
            break;
        }
        switch (optionValue(args, i, {"--paper"}, value)) {
        case OptionMatch::Missing:
            return usageError("--paper needs A4 or Letter");
        case OptionMatch::Value:
            options.paper = parsePaper(value);
            if (!options.paper)
                return usageError("bad --paper '" + value + "': give A4 or Letter");
            continue;
        case OptionMatch::No:
            break;
        }
        if (arg == "--no-footer") {
            options.noFooter = true;
            continue;
        }
        if (arg == "--portrait") {
            options.portrait = true;
            continue;
        }
        switch (optionValue(args, i, {"-o", "--output"}, value)) {
        case OptionMatch::Missing:
            return usageError(arg + " needs a file name");
        case OptionMatch::Value:
            // Refused here because an empty name could open no file; "-" passes and means standard
            // output.
            if (value.empty())
                return usageError(arg + " needs a file name");
            options.output = value;
            continue;
        case OptionMatch::No:
            break;
        }
        return usageError("unknown option '" + arg + "'" +
                          didYouMean(arg, {"--scale", "--format", "--output", "--paper", "--portrait",
                                           "--no-footer", "--quiet", "--help"}));
    }
    // The checks from here on need the whole command line, as options may come in any order:
    // --paper may stand before the --format pdf that allows it.
    if (!haveFile)
        return usageError("missing FILE");
    // Written over the army, the roster would replace it: the output must be another file, whatever
    // name leads to the army (a hard or symbolic link, /dev/fd/N, standard input or output).
    if (const std::string target = options.output.value_or("-");
        sameRegularFile(options.file, STDIN_FILENO, target, STDOUT_FILENO))
        return outputIsInput(options.file, target);
    if (!options.pdf && (options.paper || options.portrait))
        return usageError("--paper and --portrait go with --format pdf");
    if (!options.pdf && options.noFooter)
        return usageError("--no-footer goes with --format pdf");
    // A terminal would show the PDF's bytes as garbage and may take some as its own commands.
    if (options.pdf && options.output.value_or("-") == "-" && ::isatty(STDOUT_FILENO))
        return usageError("--format pdf writes a binary file: give -o OUT.pdf, or send standard output to a "
                          "file or a pipe");
    return 0;
}

} // namespace

int runRoster(const std::vector<std::string>& args) {
    Options options;
    // -1 is the one result that is not an exit status: it asks for the help, which ends with 0.
    const int parsed = parseOptions(args, options);
    if (parsed == -1) {
        std::fputs(kUsageLine, stdout);
        std::fputs(kHelp, stdout);
        std::fputs(kScaleDefault, stdout);
        std::fputs(kHelpRest, stdout);
        return 0;
    }
    if (parsed != 0)
        return parsed;

#ifdef BREVANE_QT_TOOL
    // This build loads all the settings even when --scale is given, because the PDF also needs the
    // saved font.
    const roster::Settings saved = roster::Settings::load(platform::QtSettingsStore());
    const int scale = options.scale ? *options.scale : saved.scale;
#else
    // The scale is all a text roster needs of the settings.
    const std::optional<int> savedScale =
        options.pdf || options.scale ? std::nullopt : plainSavedScale(settingsPlaces());
    // savedScale is also empty when it was not looked up, so --scale is tested with it: "--scale
    // 2" alone stays in this program. The hand-over comes before openArmy, so an army on standard
    // input has not been read by it yet.
    if (options.pdf || (!options.scale && !savedScale)) {
        const std::string reason = runQtProgram();
        // Only a failed start gets here. For a PDF it counts as output that cannot be written,
        // otherwise as input that cannot be read.
        if (options.pdf) {
            std::fprintf(stderr, "brevane-cli roster: cannot write %s: %s\n",
                         options.output.value_or("-").c_str(), reason.c_str());
            return kExitUnwritable;
        }
        std::fprintf(stderr, "brevane-cli roster: cannot read the saved settings: %s\n", reason.c_str());
        return kExitUnreadable;
    }
    // One of the two holds a value here, since the case with neither has returned above.
    const int scale = options.scale ? *options.scale : *savedScale;
#endif
    // The document is never destroyed on the way out of this function, not even by an early
    // return; the reference stays valid until the process ends.
    document::CDoc& doc = keepUntilEnd(std::make_unique<document::CDoc>(scale));
    if (!openArmy(options.file, doc))
        return kExitUnreadable;
#ifdef __GLIBC__
    // The parsed file is gone: its memory goes back to the system before the export needs its own.
    ::malloc_trim(0);
#endif

    const std::string target = options.output.value_or("-");
    std::string text;
    std::string reason;
#ifdef BREVANE_QT_TOOL
    // The else before #endif ties this branch to the block below. Without Qt the block stands
    // alone, and a PDF request has already returned above.
    if (options.pdf) {
        if (!printedRosterPdf(doc, saved.font, scale, options.paper.value_or(Paper::A4), options.portrait,
                              !options.noFooter, text, reason)) {
            std::fprintf(stderr, "brevane-cli roster: cannot write %s: %s\n", target.c_str(), reason.c_str());
            return kExitUnwritable;
        }
    } else
#endif
    {
        if (target == "-") {
            // Standard output takes the export piece by piece as it is made: a large web page is never
            // held whole.
            std::string unused;
            // The result of writeOutput can be dropped: for "-" it returns true in any case and
            // keeps the errno of a failed write for standardOutputError.
            roster::exportRoster(doc, scale, options.format,
                                 [&](std::string_view piece) { writeOutput(target, piece, reason, unused); });
        } else {
            // A file needs the whole text at once, because each call of writeOutput replaces the
            // file: written in pieces, only the last piece would remain.
            roster::exportRoster(doc, scale, options.format, text);
        }
    }
    std::string warning;
    // After a piecewise export text is empty, so this call adds nothing to standard output. A PDF
    // bound for standard output is written here.
    if (!writeOutput(target, text, reason, warning)) {
        std::fprintf(stderr, "brevane-cli roster: cannot write %s: %s\n", target.c_str(), reason.c_str());
        return kExitUnwritable;
    }
    // Set only when a file was replaced; for standard output and for pipes or devices writeOutput
    // leaves it empty. The exit status stays 0.
    if (!warning.empty()) {
        // Written, as a save of the desktop program or of add is, but perhaps not yet on the disk.
        MessageLog log;
        log.reporter()("Saved \"" + target + "\", but " + warning);
        log.finish(true);
    }
    // Standard output is checked when the program ends, as every command's is.
    return 0;
}

} // namespace brevane::cli
