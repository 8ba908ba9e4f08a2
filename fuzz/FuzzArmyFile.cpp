// SPDX-License-Identifier: GPL-3.0-or-later
// An army file as the user may open it: any bytes. A file that cannot be read is reported and changes
// nothing; one that can be read records and exports its roster, saves, and reopens to the same army.
#include "FuzzSupport.h"

#include "catalog/NationsFolder.h"
#include "document/CDoc.h"
#include "xml/Document.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace brevane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string armyPath = fuzz::tempPath("army.bva");
    static const std::string savedPath = fuzz::tempPath("saved.bva");
    static const std::string openPath = fuzz::tempPath("open.bva");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(armyPath, bytes);

    // A file is mostly parsed in place in the bytes read: it reads exactly as the same text given to
    // parse() does, to the same tree or the same fault at the same place.
    {
        xml::Document fromFile;
        xml::Document fromText;
        const bool loaded = fromFile.loadFile(armyPath);
        fuzz::check(
            loaded == fromText.parse(bytes, armyPath) && fromFile.error().line == fromText.error().line &&
                fromFile.error().column == fromText.error().column &&
                fromFile.error().reason == fromText.error().reason && fromFile.xml() == fromText.xml(),
            "a file reads otherwise than its text",
            fromFile.error().reason + " / " + fromText.error().reason);
    }

    // A large file is read a piece at a time: pieces of any size give the army and the messages that the
    // whole read gives.
    {
        document::CDoc whole;
        document::CDoc pieces;
        fuzz::MessageLog wholeLog;
        fuzz::MessageLog pieceLog;
        const bool opened = whole.OnOpenDocument(armyPath, wholeLog.reporter(), std::size_t{1} << 30);
        const bool openedInPieces = pieces.OnOpenDocument(armyPath, pieceLog.reporter(), 1 + size % 61);
        fuzz::check(openedInPieces == opened && pieceLog.messages() == wholeLog.messages(),
                    "an army read in pieces opens otherwise than read whole");
        if (opened) {
            const document::ArmyFileText a = whole.fileText();
            const document::ArmyFileText b = pieces.fileText();
            fuzz::check(a.written == b.written && a.text == b.text &&
                            pieces.pointsLimit() == whole.pointsLimit() &&
                            pieces.armyTitle() == whole.armyTitle(),
                        "an army read in pieces is not the army read whole");
        }
    }

    // The window already shows an army when the user opens another file in it.
    fuzz::writeFile(openPath, "<BV_ARMY NATION=\"Prussia\" YEAR=\"1813\"><BV_CORPLEADER NAME=\"Yorck\" "
                              "RATING=\"B\"/><BV_INFANTRY NAME=\"Inf: Line\" MORALE=\"Veteran\"/></BV_ARMY>");
    document::CDoc doc;
    fuzz::check(doc.OnOpenDocument(openPath, {}), "the army shown first does not open");
    const std::vector<std::string> shown = fuzz::armyRows(doc);

    fuzz::MessageLog log;
    if (!doc.OnOpenDocument(armyPath, log.reporter())) {
        fuzz::check(log.contains("Datafile Error"), "a failed open does not say why");
        fuzz::check(fuzz::armyRows(doc) == shown && doc.pathName() == openPath && doc.nation() == "Prussia" &&
                        doc.year() == 1813,
                    "a failed open changed the army shown");
        return 0;
    }
    fuzz::check(!doc.IsModified() && !doc.CanUndo(), "an opened army is not as read");

    // Every element with an army tag is a row, in file order and with its name; every other one is
    // reported once.
    xml::Document file;
    fuzz::check(file.loadFile(armyPath), "an army that opened does not parse");
    fuzz::checkXmlValues(file, "an army file");
    std::size_t rows = 0;
    std::size_t unknown = 0;
    for (const xml::Element child : xml::children(file.root())) {
        if (!fuzz::isArmyTag(child.name())) {
            ++unknown;
            continue;
        }
        const model::ArmyElement* element = doc.GetElementAt(static_cast<long long>(rows++));
        fuzz::check(element && element->name == child.attribute("NAME").value_or(std::string()),
                    "a row of the file was lost or renamed", child.xml());
    }
    fuzz::check(rows == doc.elementCount(), "the army has rows the file does not have");
    fuzz::check(log.countStartingWith("unbekannter Knoten") == unknown,
                "not every unknown element is reported once");

    // The army's nation names a file inside the nations folder, or none at all.
    std::string nationPath;
    std::string reason;
    if (catalog::nationFilePath("/nations", doc.nation(), nationPath, reason)) {
        const std::filesystem::path path(nationPath);
        fuzz::check(path.parent_path() == "/nations" && path.filename() == doc.nation() + ".xml",
                    "a nation name leads out of the nations folder", nationPath);
    } else {
        fuzz::check(!reason.empty(), "a refused nation name gives no reason");
    }
    fuzz::checkExports(doc, static_cast<int>(size % 5));
    fuzz::checkSaveAndReopen(doc, savedPath, fuzz::isUtf8(file.xml()));
    return 0;
}
