// SPDX-License-Identifier: GPL-3.0-or-later
// A clipboard or drag payload of army rows: any bytes. Each child of a payload that parses becomes an
// element in paste mode; its army form must read back into the same element, and the pasted army must
// survive undo, redo, save and reopen. The same bytes also go in as a dropped catalog fragment.
#include "FuzzSupport.h"

#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "roster/RosterController.h"
#include "xml/Document.h"

#include <memory>
#include <vector>

using namespace brevane;

namespace {

// An element of the kind whose army tag is the root of text, built with its creation defaults.
std::unique_ptr<model::ArmyElement> blankOfText(const std::string& text) {
    xml::Document parsed;
    if (!parsed.parse(text))
        return nullptr;
    xml::Document blank;
    const xml::Element root = blank.createRoot(parsed.root().name());
    return model::CreateElementFromArmyXml(root, model::ReadMode::Paste, {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string savedPath = fuzz::tempPath("pasted.bva");
    std::string_view payload(reinterpret_cast<const char*>(data), size);
    // The clipboard may hand the text over with its terminating NUL.
    if (!payload.empty() && payload.back() == '\0')
        payload.remove_suffix(1);

    xml::Document doc;
    if (!doc.parse(payload)) {
        fuzz::check(!doc.error().reason.empty(), "a payload that does not parse gives no reason");
        return 0;
    }
    fuzz::checkXmlValues(doc, "a payload");

    std::vector<std::unique_ptr<model::ArmyElement>> pasted;
    for (const xml::Element child : xml::children(doc.root())) {
        fuzz::MessageLog log;
        std::unique_ptr<model::ArmyElement> element =
            model::CreateElementFromArmyXml(child, model::ReadMode::Paste, log.reporter());
        fuzz::check(log.empty(), "paste mode shows a message");
        fuzz::check((element != nullptr) == fuzz::isArmyTag(child.name()),
                    "paste mode takes an element it should skip, or skips a row", child.xml());
        if (!element)
            continue;
        fuzz::check(element->name == child.attribute("NAME").value_or(std::string()),
                    "a pasted row lost its name", child.xml());

        std::string text;
        fuzz::check(model::ToXmlText(*element, text), "a pasted element has no army form");
        fuzz::check(!fuzz::isUtf8(child.xml()) || fuzz::isUtf8(text), "a UTF-8 row is copied as other text",
                    text);
        std::unique_ptr<model::ArmyElement> reread = blankOfText(text);
        fuzz::check(reread != nullptr, "the army form does not parse as an army element", text);
        fuzz::check(model::LoadFromXmlText(*reread, text), "the army form does not load", text);
        std::string again;
        fuzz::check(model::ToXmlText(*reread, again) && again == text,
                    "the army form does not read back to the same element", text + "\n->\n" + again);
        // A snapshot loaded over a changed element restores it, as undo of a property edit does.
        std::unique_ptr<model::ArmyElement> changed = reread->clone();
        fuzz::check(changed != nullptr, "a pasted element cannot be copied");
        changed->name += "x";
        changed->FormFeed = !changed->FormFeed;
        fuzz::check(model::LoadFromXmlText(*changed, text) && model::ToXmlText(*changed, again) &&
                        again == text,
                    "a snapshot does not restore the element", text + "\n->\n" + again);
        pasted.push_back(std::move(element));
    }

    // Into an army as the roster pastes it: one step, after the current row (none in a new army).
    document::CDoc army;
    army.OnNewDocument();
    fuzz::QuietSurface surface;
    roster::RosterController roster(army, surface);
    roster.OnInitialUpdate();
    const std::size_t count = pasted.size();
    roster.paste(payload);
    fuzz::check(surface.messages == 0 && surface.beeps == 0, "a payload that parses is refused");
    fuzz::check(army.elementCount() == count, "the army does not hold every pasted element");
    fuzz::check(count == 0 || roster.currentRow() == army.GetElementAt(static_cast<long long>(count) - 1),
                "the last pasted row is not current");
    fuzz::check(army.CanUndo(), "the paste is no undo step");
    const std::vector<std::string> rows = fuzz::armyRows(army);
    fuzz::check(army.Undo() && army.elementCount() == 0, "undoing the paste leaves rows");
    fuzz::check(army.Redo() && fuzz::armyRows(army) == rows, "redoing the paste gives other rows");
    // The same bytes dropped as a catalog payload, which another program may have put on the clipboard.
    const std::size_t before = army.elementCount();
    if (army.InsertCatalogFragment(payload))
        fuzz::check(army.elementCount() == before + 1, "a dropped catalog fragment is not inserted");
    else
        fuzz::check(army.elementCount() == before, "a refused catalog fragment changed the army");
    fuzz::checkExports(army, static_cast<int>(size % 5));
    fuzz::checkSaveAndReopen(army, savedPath, fuzz::isUtf8(doc.root().xml()));
    return 0;
}
