// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/DocumentTestSupport.h"
#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/InfantryElement.h"
#include "model/LeaderElement.h"
#include "model/PropertyEditor.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterController.h"

#include <functional>
#include <string>
#include <vector>

namespace brevane::roster::test {

using document::test::append;
using document::test::byName;
using document::test::names;

// The property dialogs: each answers OK or Cancel and may change the working copy first.
class FakeEditor final : public model::PropertyEditor {
  public:
    bool editInfantry(model::InfantryElement& copy) override { return answer(copy); }
    bool editCavalry(model::CavalryElement& copy) override { return answer(copy); }
    bool editArtillery(model::ArtilleryElement& copy) override { return answer(copy); }
    bool editLeader(model::LeaderElement& copy) override { return answer(copy); }

    bool ok = true;
    std::function<void(model::ArmyElement&)> change;
    int opened = 0;

  private:
    bool answer(model::ArmyElement& copy) {
        ++opened;
        if (change)
            change(copy);
        return ok;
    }
};

// A window of 1600 x 1000 pixels over the roster, measuring with the recording canvas and a font of
// character height -13 (line height 17, margin 3), recording what the controller asks of it.
class FakeSurface final : public RosterSurface {
  public:
    Point scrollPosition() const override { return scroll; }
    Size clientSize() const override { return client; }
    const RosterCanvas& screenCanvas() const override { return screen; }
    FontSettings fontSettings() const override { return font; }
    void invalidate(const Rect& window) override { invalidated.push_back(window); }
    void invalidateAll() override { ++invalidatedAll; }
    void scrollSizesChanged() override { ++scrollChanges; }
    void selectionChanged() override { ++selectionChanges; }
    void setMouseCapture(bool on) override { captured = on; }
    void beep() override { ++beeps; }
    void showMessage(const std::string& message) override { messages.push_back(message); }
    model::PropertyEditor& propertyEditor() override { return editor; }
    bool runDragMove(std::string_view payload) override {
        dragged.push_back(std::string(payload));
        return onDrag ? onDrag(payload) : false;
    }

    RecordingCanvas screen;
    FontSettings font = [] {
        FontSettings f;
        f.height = -13;
        return f;
    }();
    Point scroll;
    Size client{1600, 1000};
    std::vector<Rect> invalidated;
    int invalidatedAll = 0;
    int scrollChanges = 0;
    int selectionChanges = 0;
    bool captured = false;
    int beeps = 0;
    std::vector<std::string> messages;
    FakeEditor editor;
    std::vector<std::string> dragged;
    // What happens while the drag runs: true when a drop took the rows.
    std::function<bool(std::string_view)> onDrag;
};

// An army with units named by `rows` (blank-separated) and a roster on it.
struct Roster {
    // The army is opened from a file, so that it starts unmodified with an empty history.
    explicit Roster(const std::string& rows = {}) {
        std::string text = "<BV_ARMY NATION=\"Testland\" YEAR=\"1805\">";
        std::string name;
        for (char c : rows + " ") {
            if (c != ' ') {
                name += c;
            } else if (!name.empty()) {
                text += "<BV_INFANTRY NAME=\"" + name + "\" FormFeed=\"0\" MORALE=\"Veteran\"/>";
                name.clear();
            }
        }
        text += "</BV_ARMY>";
        document::test::TempFolder folder;
        const std::string path = folder.file("army.bva");
        document::test::writeFile(path, text);
        EXPECT_TRUE(doc.OnOpenDocument(path, {}));
        controller.OnInitialUpdate();
    }

    model::ArmyElement* row(const std::string& name) const { return byName(doc, name); }
    long long index(const std::string& name) const { return doc.elements().indexOf(row(name)); }
    int L() const { return controller.metrics().lineHeight; }
    // A window point inside row k: x in the name column, y in the upper or lower half.
    Point pointOf(long long k, bool lower = false, int x = 100) const {
        const int top = static_cast<int>(layout::rowTop(controller.metrics(), k));
        return {x - surface.scroll.x, top + (lower ? L() - 2 : 2) - surface.scroll.y};
    }
    Point pointOf(const std::string& name, bool lower = false, int x = 100) const {
        return pointOf(index(name), lower, x);
    }
    void click(const std::string& name, unsigned modifiers = kNoModifier) {
        controller.press(pointOf(name), modifiers);
        controller.release(pointOf(name));
    }
    // The names of the selected rows, blank-separated.
    std::string selection() const {
        std::string text;
        for (const model::ArmyElement& e : doc.elements())
            if (e.selected)
                text += (text.empty() ? "" : " ") + e.name;
        return text;
    }
    // Paints the clip through the recorder, which files each text under its roster column.
    RecordingCanvas paint(const Rect& clip) {
        RecordingCanvas canvas;
        controller.metrics().cellObserver = &canvas;
        controller.DrawRoster(canvas, clip);
        controller.metrics().cellObserver = nullptr;
        return canvas;
    }
    std::string current() const { return controller.currentRow() ? controller.currentRow()->name : "-"; }

    document::CDoc doc;
    FakeSurface surface;
    RosterController controller{doc, surface};
};

inline constexpr const char* kCatalogInfantry =
    "<INFANTRY><INFDATA YMIN=\"1800\" YMAX=\"1815\" MORALE=\"Veteran\"/>"
    "<INFTYPE NAME=\"Line\"><INFDATA YMIN=\"1800\" YMAX=\"1815\" MORALE=\"Veteran\"/></INFTYPE></INFANTRY>";

// An army-rows payload of units with these names.
inline std::string unitsPayload(const std::vector<std::string>& rowNames) {
    std::string text = "<BrevaneUnits>";
    for (const std::string& n : rowNames)
        text += "<BV_INFANTRY NAME=\"" + n + "\" FormFeed=\"0\" MORALE=\"Veteran\"/>";
    return text + "</BrevaneUnits>";
}

} // namespace brevane::roster::test
