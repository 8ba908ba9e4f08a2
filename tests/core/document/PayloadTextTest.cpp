// SPDX-License-Identifier: GPL-3.0-or-later
// The rows put on the clipboard or into a drag, and the reading of a payload: the rows' text is what a
// tree of them prints, and a payload reads as the same text given to the full parse does.
#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <string>

using namespace brevane;

TEST(PayloadText, SelectedRowsAreWhatTheirTreePrints) {
    document::CDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(BREVANE_FIXTURES_DIR "/document/army.bva", {}));
    // Names that need escaping, one cut at a NUL byte, and two that no XML file can hold (a control
    // character, a broken UTF-8 byte): those rows go as the tree prints them.
    const std::string names[] = {"a & b < c > d",
                                 "\"q\" 's'",
                                 "tab\tline\ncr\r",
                                 "L\xC3\xA9g\xC3\xA8re",
                                 std::string("cut\0after", 9),
                                 "bell\x07",
                                 "broken \xC3",
                                 ""};
    std::size_t k = 0;
    for (model::ArmyElement& element : doc.elements()) {
        element.name = names[k % std::size(names)];
        element.selected = k % 3 != 1 ? 1 : 0;
        ++k;
    }
    std::string expected;
    std::size_t selected = 0;
    for (const model::ArmyElement& element : doc.elements()) {
        if (!element.selected)
            continue;
        std::string text;
        ASSERT_TRUE(model::ToXmlText(element, text));
        expected += text;
        ++selected;
    }
    const document::SelectedRows rows = document::collectSelectedRows(doc);
    EXPECT_EQ(rows.rows.size(), selected);
    EXPECT_EQ(rows.text, expected);
}

TEST(PayloadText, ReadsAsTheFullParseDoes) {
    const std::string rows = "<BV_INFANTRY NAME=\"Inf: Line &amp; Guard\" MORALE=\"Elite\"/>";
    const std::string payloads[] = {
        "<BrevaneUnits>" + rows + rows + "</BrevaneUnits>",
        "<BrevaneUnits>" + rows + "</BrevaneUnits>" + std::string(3, '\0'),
        "<?xml version=\"1.0\"?><BrevaneUnits>" + rows + "</BrevaneUnits>",
        "<BrevaneUnits><BV_INFANTRY NAME=\"a\" NAME=\"b\"/></BrevaneUnits>",
        "<BrevaneUnits><BV_INFANTRY NAME=\"<\"/></BrevaneUnits>",
        "<BrevaneUnits><BV_INFANTRY NAME=\"&#1;\"/></BrevaneUnits>",
        "<BrevaneUnits><BV_INFANTRY NAME=\"\x01\"/></BrevaneUnits>",
        "<BrevaneUnits><BV_INFANTRY NAME=\"x\"/>",
        "<BrevaneUnits/><BrevaneUnits/>",
        "<!-- c --><BrevaneUnits>" + rows + "</BrevaneUnits>",
        "<BrevaneUnits>" + rows + "</BrevaneUnits>text",
        "",
        std::string(4, '\0'),
    };
    for (const std::string& payload : payloads) {
        SCOPED_TRACE(payload);
        xml::Document read;
        std::string reason;
        const bool ok = document::ReadPayload(payload, read, reason);
        std::string trimmed = payload;
        while (!trimmed.empty() && trimmed.back() == '\0')
            trimmed.pop_back();
        xml::Document parsed;
        EXPECT_EQ(ok, parsed.parse(trimmed));
        EXPECT_EQ(reason, parsed.error().reason);
        EXPECT_EQ(read.error().line, parsed.error().line);
        EXPECT_EQ(read.error().column, parsed.error().column);
        EXPECT_EQ(read.xml(), parsed.xml());
    }
}
