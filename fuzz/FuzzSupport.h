// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "document/CDoc.h"
#include "model/PropertyEditor.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterSurface.h"
#include "xml/Document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every fuzz target defines this; libFuzzer or ReplayMain calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace brevane::fuzz {

// A broken promise of the code under test: prints what and detail to stderr and aborts, which the fuzzer
// records as a crash with the input that caused it.
void check(bool ok, std::string_view what, std::string_view detail = {});

// A file path of its own for this process (parallel fuzzers share the temporary folder), removed at exit.
// name tells the files of one target apart.
std::string tempPath(std::string_view name);
// Replaces the file's content by the bytes; aborts when it cannot, as no input is tested then.
void writeFile(const std::string& path, std::string_view bytes);
// The whole file, or an empty text when it cannot be read.
std::string readFile(const std::string& path);

// Collects the messages core sends to the user.
class MessageLog {
  public:
    Reporter reporter() {
        return [this](const std::string& message) { m_messages.push_back(message); };
    }
    bool empty() const { return m_messages.empty(); }
    const std::vector<std::string>& messages() const { return m_messages; }
    bool contains(std::string_view text) const;
    std::size_t countStartingWith(std::string_view text) const;

  private:
    std::vector<std::string> m_messages;
};

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF.
bool isUtf8(std::string_view text);

// Every value of a document that was read is text that an XML file can hold: the reader let through no
// character, raw or as a reference, that XML does not allow.
void checkXmlValues(const xml::Document& doc, std::string_view what);

// The army tags an element of an army file or paste payload may have.
bool isArmyTag(std::string_view tag);

// Each element of the army in its army form, in list order: two armies with the same rows give the same.
std::vector<std::string> armyRows(const document::CDoc& doc);

// Records the roster at the scale, exports it in every format and checks that each export keeps its
// layout whatever the texts hold: TSV and CSV one record per row with a fixed number of fields, the text
// list one line per element, the Markdown table one table line per element with a fixed number of cells.
// Returns the TSV.
std::string checkExports(const document::CDoc& doc, int scale);

// Saves the army to path, opens the saved file in a second document and checks that it has the same
// nation, year and rows, and that saving it again writes the same bytes. An army read from UTF-8 text
// (utf8In) must be saved as UTF-8.
void checkSaveAndReopen(document::CDoc& doc, const std::string& path, bool utf8In);

// A roster's window that shows nothing: a 1600 x 1000 client measured with the recording canvas, every
// dialog cancelled, every drag ending without a drop. It counts the messages and beeps it was asked for.
class QuietSurface final : public roster::RosterSurface, public model::PropertyEditor {
  public:
    roster::Point scrollPosition() const override { return {}; }
    roster::Size clientSize() const override { return {1600, 1000}; }
    const roster::RosterCanvas& screenCanvas() const override { return m_screen; }
    roster::FontSettings fontSettings() const override { return {}; }
    void invalidate(const roster::Rect&) override {}
    void invalidateAll() override {}
    void scrollSizesChanged() override {}
    void selectionChanged() override {}
    void setMouseCapture(bool) override {}
    void beep() override { ++beeps; }
    void showMessage(const std::string&) override { ++messages; }
    model::PropertyEditor& propertyEditor() override { return *this; }
    bool runDragMove(std::string_view) override { return false; }

    bool editInfantry(model::InfantryElement&) override { return false; }
    bool editCavalry(model::CavalryElement&) override { return false; }
    bool editArtillery(model::ArtilleryElement&) override { return false; }
    bool editLeader(model::LeaderElement&) override { return false; }

    int beeps = 0;
    int messages = 0;

  private:
    roster::RecordingCanvas m_screen;
};

} // namespace brevane::fuzz
