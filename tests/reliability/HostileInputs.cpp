// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds each file named on the command line to core as an army file, a nation file and a paste or drop
// payload, and checks what core promises about outside input: a file that is read gives a sound army or
// catalog, one that is refused says so in the "Datafile Error" message with its path, line and reason,
// and a refusal changes nothing of the army or catalog shown before. Prints one line per input and use
// with the time it took; exits non-zero at the first broken promise.
//   hostile_inputs [--expect-refused] FILE...
// With --expect-refused every file must be refused as an army and as a payload (FIFOs and folders are
// no payloads and are skipped as such).
#include "InputLimits.h"
#include "catalog/CatalogTree.h"
#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace brevane;

namespace {

// Failed checks are counted here rather than ending the run, so the remaining inputs are still
// tried; main turns any count above zero into exit status 1.
int g_failures = 0;

void check(bool ok, const std::string& input, const std::string& what) {
    if (ok)
        return;
    std::fprintf(stderr, "FAIL: %s: %s\n", input.c_str(), what.c_str());
    ++g_failures;
}

// Builds the same path for the same name throughout a run, which lets main remove the files that
// asArmy and asNation wrote. The process id keeps parallel runs apart, and an unset or empty
// TMPDIR falls back to /tmp.
std::string scratchPath(const std::string& name) {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/brevane-hostile-" +
           std::to_string(::getpid()) + "-" + name;
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// a caller opens it by path. A failed write is not reported here; it shows when the caller's first
// load fails.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives one line of XML per element in document order, so comparing two results with == reveals a
// changed, missing, added or reordered row. The nation is not part of it and has to be compared
// separately.
std::string rows(const document::CDoc& doc) {
    std::string text;
    for (const model::ArmyElement& e : doc.elements()) {
        std::string row;
        model::ToXmlText(e, row);
        text += row + "\n";
    }
    return text;
}

// "Datafile Error:\n<path>: Line N  Column M\nError: <reason>" with the file's own path and a reason.
bool isDatafileError(const std::string& message, const std::string& path) {
    const std::string head = "Datafile Error:\n" + path + ": Line ";
    // The searched text is 8 characters long with its newline, so the size test below demands at
    // least one character of reason after it. The newline also keeps the heading "Datafile Error:"
    // from matching.
    const std::size_t error = message.find("\nError: ");
    return message.starts_with(head) && message.find("  Column ", head.size()) != std::string::npos &&
           error != std::string::npos && message.size() > error + 8;
}

class Timer {
  public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

  private:
    // Timing begins when the object is constructed, so where a Timer is declared decides what is
    // measured. The steady clock is immune to changes of the system time.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

void print(const std::string& input, const char* use, const std::string& outcome, double seconds) {
    // When there is no slash, rfind gives npos and adding 1 wraps to 0, so the whole name is
    // printed.
    std::printf("%-40s %-8s %6.3f s  %s\n", input.substr(input.rfind('/') + 1).c_str(), use, seconds,
                outcome.c_str());
    // Flushed per line so that finished results are already visible should a later input hang or
    // crash.
    std::fflush(stdout);
}

// Returns what follows the last newline: for a "Datafile Error" message of three lines that is
// "Error: <reason>". Text without a newline comes back whole.
std::string firstLine(const std::string& text) {
    const std::size_t end = text.find_last_of('\n');
    return end == std::string::npos ? text : text.substr(end + 1);
}

void asArmy(const std::string& input, bool expectRefused) {
    static const std::string shownPath = scratchPath("shown.bva");
    static const std::string savedPath = scratchPath("saved.bva");
    writeText(shownPath,
              "<BV_ARMY NATION=\"Prussia\" YEAR=\"1813\"><BV_CORPLEADER NAME=\"Yorck\" RATING=\"B\"/>"
              "<BV_INFANTRY NAME=\"Inf: Line\" MORALE=\"Veteran\"/></BV_ARMY>");
    // The same document opens the known army and then the input, so a refusal can be compared with
    // what was there before.
    document::CDoc doc;
    check(doc.OnOpenDocument(shownPath, {}), input, "the army shown first does not open");
    const std::string shown = rows(doc);
    std::vector<std::string> messages;
    const Timer timer;
    const bool opened = doc.OnOpenDocument(input, [&](const std::string& m) { messages.push_back(m); });
    // Taken before the checks so that their cost stays out of the reported time.
    const double seconds = timer.seconds();
    if (!opened) {
        check(!messages.empty() && isDatafileError(messages.front(), input), input,
              "a refused army file does not say where and why: " +
                  (messages.empty() ? "" : messages.front()));
        // Rows alone would miss a half-applied load, so the path, the nation and the modified flag
        // must also still be those of the known army.
        check(rows(doc) == shown && doc.pathName() == shownPath && doc.nation() == "Prussia" &&
                  !doc.IsModified(),
              input, "a refused army file changed the army shown");
        print(input, "army", "refused: " + (messages.empty() ? "" : firstLine(messages.front())), seconds);
        return;
    }
    check(!expectRefused, input, "opened as an army, but it is not well-formed");
    const std::size_t count = doc.elementCount();
    const Timer saveTimer;
    check(doc.OnSaveDocument(savedPath, {}), input, "an army that opened cannot be saved");
    // A fresh document, so nothing left in the first one can hide a loss in the saved file. If
    // reopening fails, the comparisons after it are skipped.
    document::CDoc reopened;
    check(reopened.OnOpenDocument(savedPath, {}) && reopened.elementCount() == count &&
              rows(reopened) == rows(doc) && reopened.nation() == doc.nation(),
          input, "the saved army does not reopen as the same army");
    print(input, "army",
          "read, " + std::to_string(count) + " rows, " + std::to_string(messages.size()) +
              " messages; saved and reopened in " + std::to_string(saveTimer.seconds()).substr(0, 5) + " s",
          seconds);
    // Kept for the script, which has another reader check the saved file.
    if (const char* keep = std::getenv("HOSTILE_SAVED_DIR"); keep && *keep) {
        std::ifstream in(savedPath, std::ios::binary);
        // The name is built from the last path component: "a/x.bva" becomes "x.bva.saved.bva", so
        // inputs of equal name in different folders overwrite each other.
        std::ofstream(std::string(keep) + "/" + input.substr(input.rfind('/') + 1) + ".saved.bva",
                      std::ios::binary)
            << in.rdbuf();
    }
    // Removed only after the copy above, and before the next input, which then cannot be compared
    // with this one's save.
    std::remove(savedPath.c_str());
}

void asNation(const std::string& input) {
    static const std::string goodPath = scratchPath("Good.xml");
    writeText(goodPath, "<NATION><INFANTRY><INFTYPE NAME=\"Line\"><INFDATA YMIN=\"1792\" YMAX=\"1815\" "
                        "MORALE=\"Veteran\"/></INFTYPE></INFANTRY></NATION>");
    // A good nation is loaded first so that the check after a refusal has something to find if
    // entries survive. Unlike an army, a refused nation must leave the tree empty and unloaded.
    catalog::CatalogTree tree;
    check(tree.LoadNation(goodPath, {}) && !tree.root().children.empty(), input,
          "the good nation does not load");
    std::vector<std::string> messages;
    const Timer timer;
    const bool loaded = tree.LoadNation(input, [&](const std::string& m) { messages.push_back(m); });
    const double seconds = timer.seconds();
    if (!loaded) {
        // Exactly one message is required here, while asArmy looks only at the first of possibly
        // several.
        check(messages.size() == 1 && isDatafileError(messages.front(), input), input,
              "a refused nation file does not say where and why");
        // 1805 lies within the good nation's 1792 to 1815, so the year itself gives no ground for
        // FillTree to fail.
        check(tree.root().children.empty() && !tree.isLoaded() && !tree.FillTree(1805), input,
              "a refused nation file leaves a catalog");
        print(input, "nation", "refused: " + (messages.empty() ? "" : firstLine(messages.front())), seconds);
        return;
    }
    std::size_t entries = 0;
    // Items of other types are visited too but add 0.
    tree.forEachItem([&entries](const catalog::CatalogItem& item, int) {
        entries += item.type == catalog::CatalogItem::Type::Entry ? 1 : 0;
    });
    print(input, "nation", "read, " + std::to_string(entries) + " entries", seconds);
}

void asPayload(const std::string& input, bool expectRefused) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as one. Testing the type first avoids
    // opening a FIFO, which could block.
    if (::stat(input.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return; // a payload is bytes, not a file
    // Nothing offers a payload beyond the input limit: the desktop takes at most 16 MiB of one.
    if (static_cast<std::uint64_t>(st.st_size) > maxInputBytes()) {
        print(input, "payload", "skipped: beyond the input limit", 0);
        return;
    }
    std::ifstream in(input, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    document::CDoc army;
    army.OnNewDocument();
    const Timer timer;
    xml::Document payload;
    if (!payload.parse(bytes)) {
        check(!payload.error().reason.empty(), input, "a refused payload gives no reason");
        // The same bytes go down the drop path, which must refuse them as well. The army is new
        // and empty, so any row or undo step would come from this call.
        check(!army.InsertCatalogFragment(bytes) && army.elementCount() == 0 && !army.CanUndo(), input,
              "a payload that does not parse went into the army as a dropped fragment");
        print(input, "payload", "refused: " + payload.error().reason, timer.seconds());
        return;
    }
    check(!expectRefused, input, "parsed as a payload, but it is not well-formed");
    army.BeginGroup("Paste");
    const model::ArmyElement* previous = nullptr;
    std::size_t pasted = 0;
    for (const xml::Element child : xml::children(payload.root())) {
        std::unique_ptr<model::ArmyElement> element =
            model::CreateElementFromArmyXml(child, model::ReadMode::Paste, {});
        if (!element)
            continue;
        // The raw pointer is taken before the call, because insertion may take the element out of
        // the unique_ptr.
        const model::ArmyElement* placed = element.get();
        // The anchor moves on only after a successful insertion. If A goes in, B is refused and C
        // goes in, C is placed after A and pasted is 2.
        if (army.InsertElementAfter(element, previous)) {
            previous = placed;
            ++pasted;
        }
    }
    army.EndGroup();
    // Counted after the paste, so only the drop is measured: with 3 rows before, a successful drop
    // must give 4 and a refused one must leave 3.
    const std::size_t before = army.elementCount();
    const bool dropped = army.InsertCatalogFragment(bytes);
    check(army.elementCount() == before + (dropped ? 1 : 0), input,
          "a drop changed the army by more than a row");
    print(input, "payload",
          "read, " + std::to_string(pasted) + " rows pasted, " +
              (dropped ? "dropped as a fragment" : "no fragment"),
          timer.seconds());
}

} // namespace

int main(int argc, char** argv) {
    bool expectRefused = false;
    std::vector<std::string> inputs;
    // All arguments are read before any input is tried, so the option applies to every file
    // wherever it stands.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--expect-refused")
            expectRefused = true;
        else
            inputs.push_back(arg);
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: hostile_inputs [--expect-refused] FILE...\n");
        return 2;
    }
    for (const std::string& input : inputs) {
        asArmy(input, expectRefused);
        // The option is not passed on here, so a nation file may load or be refused under
        // --expect-refused.
        asNation(input);
        asPayload(input, expectRefused);
    }
    // These two are rewritten for every input and so removed once at the end; asArmy removes its
    // saved file itself.
    std::remove(scratchPath("shown.bva").c_str());
    std::remove(scratchPath("Good.xml").c_str());
    if (g_failures > 0) {
        std::fprintf(stderr, "%d broken promises\n", g_failures);
        return 1;
    }
    return 0;
}
