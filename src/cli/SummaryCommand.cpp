// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArmyInput.h"
#include "CommandLine.h"
#include "Commands.h"

#include "document/ArmySummary.h"
#include "document/CDoc.h"
#include "roster/SummaryChart.h"
#include "roster/SvgCanvas.h"

#include <cstdio>
#include <string>

namespace brevane::cli {

namespace {

// Runs the summary command: it reads an army file and prints its points and unit counts per
// command. runSummary goes through the arguments first and returns at the first error or at
// --help, before any file is opened. Then openArmy fills the document, summarizeArmy condenses its
// elements, and one of three writers turns that single summary into a table, CSV or an SVG chart.
// The text is built whole and written to standard output at the end.
constexpr int kChartWidth = 720;

constexpr const char* kSummaryUsage =
    "usage: brevane-cli summary FILE [--format text|csv|svg] [--quiet]\n"
    "\n"
    "Reads an army file ('-' for standard input) and writes its summary on standard output: one line per\n"
    "command (each army, corps and division commander with everything under him), then the units outside\n"
    "any command and the whole army, with points, battalions, regiments, batteries, commanders and the\n"
    "command's share of the army's points.\n"
    "\n"
    "  --format text  a table to read or paste (the default)\n"
    "  --format csv   the same as CSV for a spreadsheet\n"
    "  --format svg   the bar chart of points per command, as the summary pane draws it\n"
    "  -q, --quiet    no warnings about the army file, only errors\n"
    "\n"
    "Exit status: 0 done, 1 wrong arguments, 2 the army file cannot be read, 3 standard output cannot be\n"
    "written.\n";

// Puts the command's name into the shared usage message, so that callers pass only the text.
int usageError(const std::string& message) {
    return cli::usageError("summary", message);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

int runSummary(const std::vector<std::string>& args) {
    std::string file;
    bool haveFile = false;
    bool optionsEnded = false;
    std::string format = "text";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        // "-" alone is too short for an option and is taken as the file. After "--" every argument
        // is.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (haveFile)
                return usageError("more than one army file");
            file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kSummaryUsage, stdout);
            return kExitDone;
        }
        if (isQuietOption(arg)) {
            setQuiet(true);
            continue;
        }
        std::string value;
        switch (optionValue(args, i, {"--format"}, value)) {
        case OptionMatch::Missing:
            return usageError("--format needs one of text, csv, svg");
        case OptionMatch::Value:
            // In any case, as roster takes it.
            format = lowerCase(value);
            // Checked for each --format as it comes, so a bad value is an error even when a later
            // one would replace it. The branches below can then take anything but csv and svg as
            // text.
            if (format != "text" && format != "csv" && format != "svg")
                return usageError("bad --format '" + value + "': give text, csv or svg");
            continue;
        case OptionMatch::No:
            break;
        }
        return usageError("unknown option '" + arg + "'" +
                          didYouMean(arg, {"--format", "--quiet", "--help"}));
    }
    // Tested by the flag rather than by an empty name, as an empty argument also counts as a file.
    if (!haveFile)
        return usageError("no army file");

    document::CDoc doc;
    // The document is filled in place; on failure nothing has been written to standard output by
    // this function.
    if (!openArmy(file, doc))
        return kExitUnreadable;
    const document::ArmySummary summary = document::summarizeArmy(doc.elements());
    std::string out;
    if (format == "csv") {
        out = document::summaryCsv(summary);
    } else if (format == "svg") {
        roster::SvgCanvas canvas;
        const roster::FontSettings font;
        roster::SummaryChart::draw(canvas, summary, kChartWidth, font);
        // The height is worked out from the same summary, canvas and font as the drawing, and the
        // width is the one given to draw. Changing one of them in only one call would make the
        // picture's size differ from its content.
        out = canvas.svg(kChartWidth, roster::SummaryChart::height(summary, canvas, font));
    } else {
        out = document::summaryText(summary);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kExitDone;
}

} // namespace brevane::cli
