// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Namespaces.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

using namespace brevane;

TEST(StripNamespaceDeclarations, RemovesDeclarationsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<a xmlns=\"urn:x\" B=\"1\"/>", "<a  B=\"1\"/>"},
        {"<a xmlns:p=\"urn:x\"/>", "<a />"},
        {"<a B=\"1\" xmlns=\"u\" xmlns:q='v' C=\"2\"/>", "<a B=\"1\"   C=\"2\"/>"},
        {"<r xmlns=\"u\"><c xmlns:q=\"v\" Q=\"1\">xmlns=\"t\"</c></r>",
         "<r ><c  Q=\"1\">xmlns=\"t\"</c></r>"},
        {"<a xmlns = \"u\" B=\"1\"/>", "<a  B=\"1\"/>"},
        {"<a B=\"x>y\" xmlns=\"u\"/>", "<a B=\"x>y\" />"},
        {"<a B='say \"xmlns\"' xmlns=\"u\">t</a>", "<a B='say \"xmlns\"' >t</a>"},
        // Names and values that merely contain the letters stay.
        {"<a NAME=\"xmlns fan\"/>", "<a NAME=\"xmlns fan\"/>"},
        {"<a XMLNSX=\"1\" NAMExmlns=\"2\" xmlnsx=\"3\" Xmlns=\"4\"/>",
         "<a XMLNSX=\"1\" NAMExmlns=\"2\" xmlnsx=\"3\" Xmlns=\"4\"/>"},
        {"<xmlns B=\"1\"/>", "<xmlns B=\"1\"/>"},
        {"<a><!-- xmlns=\"u\" --><![CDATA[<b xmlns=\"u\"/>]]>xmlns</a>",
         "<a><!-- xmlns=\"u\" --><![CDATA[<b xmlns=\"u\"/>]]>xmlns</a>"},
        {"<?xml version=\"1.0\"?><!DOCTYPE a [<!ATTLIST a xmlns CDATA \"u\">]><a xmlns=\"u\"/>",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ATTLIST a xmlns CDATA \"u\">]><a />"},
        // The document type declaration is read as the parser reads it: nested "<!" groups end at their own
        // '>', literals, instructions, comments and ignored sections are skipped whole, brackets count for
        // nothing. Nothing inside it is stripped, and the element after it is.
        {"<!DOCTYPE a <!X > \"<b xmlns='q'>\" ><a xmlns=\"t\"/>",
         "<!DOCTYPE a <!X > \"<b xmlns='q'>\" ><a />"},
        {"<!DOCTYPE a <?p > <c xmlns=\"r\"> ?> <!-- > <d xmlns=\"s\"> --> [ ><a xmlns=\"t\"/>",
         "<!DOCTYPE a <?p > <c xmlns=\"r\"> ?> <!-- > <d xmlns=\"s\"> --> [ ><a />"},
        {"<!DOCTYPE a [ <![IGNORE[ <![ > ]]> <!X > ]]> \"<e xmlns='u'>\" ]><a xmlns=\"t\"/>",
         "<!DOCTYPE a [ <![IGNORE[ <![ > ]]> <!X > ]]> \"<e xmlns='u'>\" ]><a />"},
        {"<!DOCTYPE a [ > <a xmlns=\"t\"/>", "<!DOCTYPE a [ > <a />"},
        {"", ""},
        {"plain xmlns text", "plain xmlns text"},
        // Broken text is never cut short.
        {"<a xmlns=\"u", "<a xmlns=\"u"},
        {"<a xmlns", "<a xmlns"},
        {"<a B=\"1\"", "<a B=\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const std::string out = xml::StripNamespaceDeclarations(c.in);
        EXPECT_EQ(out, c.out);
        xml::Document in;
        if (in.parse(c.in)) {
            xml::Document result;
            EXPECT_TRUE(result.parse(out)) << result.error().reason;
        }
    }
}
