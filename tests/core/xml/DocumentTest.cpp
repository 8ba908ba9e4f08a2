// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Document.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using brevane::xml::Document;
using brevane::xml::Element;

namespace {

// Checks the XML document from building a tree and writing it out to parsing text and loading
// files, with the place and reason of each fault. The file tests share one directory named after
// the process, so that two runs at the same time do not touch each other's files. Each of them
// creates it on demand and removes it with its contents at the end, so no test may count on a file
// left by another. The last test ties the two ways in together: it takes what parse() makes of a
// text as the measure for loadFile().
std::filesystem::path tempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("brevane-xml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(XmlDocument, AttributesKeepTheOrderInWhichTheyWereSet) {
    Document doc;
    Element root = doc.createRoot("BV_ARMY");
    Element e = root.appendChild("BV_INFANTRY");
    e.setAttribute("NAME", "Inf: Line & \"Guard\"");
    e.setAttribute("FormFeed", "no");
    e.setAttribute("MORALE", "Veteran");
    e.setAttribute("NAME", "renamed <x>"); // replaced in place, keeps its position
    // NAME was set last but is still written first. In an attribute value "<" is escaped and ">"
    // is left alone.
    EXPECT_EQ(e.xml(), "<BV_INFANTRY NAME=\"renamed &lt;x>\" FormFeed=\"no\" MORALE=\"Veteran\"/>");
    // Setting an attribute on the root after it got a child still works, as the text is only made
    // when xml() is called.
    root.setAttribute("NATION", "France");
    EXPECT_EQ(doc.xml(), "<BV_ARMY NATION=\"France\"><BV_INFANTRY NAME=\"renamed &lt;x>\" FormFeed=\"no\" "
                         "MORALE=\"Veteran\"/></BV_ARMY>");
}

TEST(XmlDocument, AttributeLookupTellsAbsentFromEmpty) {
    Document doc;
    ASSERT_TRUE(doc.parse("<A B=\"\" C=\"x\"/>"));
    Element a = doc.root();
    ASSERT_TRUE(a.attribute("B").has_value());
    EXPECT_EQ(*a.attribute("B"), "");
    EXPECT_EQ(*a.attribute("C"), "x");
    EXPECT_FALSE(a.attribute("D").has_value());
    EXPECT_FALSE(a.attribute("b").has_value()); // names match exactly
    // An Element that refers to nothing can still be asked, and answers as if the attribute were
    // absent.
    EXPECT_FALSE(Element().attribute("B").has_value());
}

TEST(XmlDocument, ChildLookupAndElementIterationSkipOtherNodes) {
    Document doc;
    ASSERT_TRUE(doc.parse("<R>text<!--c--><X N=\"1\"/><?pi?><Y/><X N=\"2\"/></R>"));
    Element r = doc.root();
    // With two X children the first one is returned, so N is 1 and not 2.
    EXPECT_EQ(*r.child("X").attribute("N"), "1");
    EXPECT_FALSE(r.child("Z"));
    std::string names;
    for (Element c : brevane::xml::children(r))
        names += c.name();
    // The text, the comment and the processing instruction between the elements are passed over.
    EXPECT_EQ(names, "XYX");
    EXPECT_EQ(r.child("Y").parent(), r);
    // The root has no parent element; the result is an empty Element, which tests as false.
    EXPECT_FALSE(r.parent());
}

TEST(XmlDocument, ElementTextIsRawAndUtf8) {
    Document doc;
    ASSERT_TRUE(doc.parse("<R>\n  <LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/>\n  <T>a&amp;b</T>\n</R>"));
    EXPECT_EQ(doc.root().child("LDRDATA").xml(), "<LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/>");
    // The line breaks and indents between the elements are gone, while the reference in the text
    // of T is written as a reference again.
    EXPECT_EQ(doc.root().xml(), "<R><LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/><T>a&amp;b</T></R>");
}

TEST(XmlDocument, ParseErrorsGiveOneBasedLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"<A>\n<B>\n</A>", 3, 3},
        {"<A x=\"1\" x=\"2\"/>", 1, 2}, // the element that repeats it
        {"", 1, 1},
        {"<ä>\n  ää<", 2, 5}, // columns count characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc;
        EXPECT_FALSE(doc.parse(c.text, "paste"));
        // A failed parse leaves no partial tree behind. The second argument of parse() only names
        // the source in the error.
        EXPECT_FALSE(doc.root());
        EXPECT_EQ(doc.error().url, "paste");
        EXPECT_EQ(doc.error().line, c.line);
        EXPECT_EQ(doc.error().column, c.column);
        EXPECT_FALSE(doc.error().reason.empty());
    }
}

TEST(XmlDocument, DatafileMessageHasTheDesignedForm) {
    Document doc;
    const std::string path = BREVANE_FIXTURES_DIR "/broken/mismatched-tag.xml";
    ASSERT_FALSE(doc.loadFile(path));
    EXPECT_EQ(doc.error().line, 4);
    // The reason is taken from the error itself, so only the frame around it is fixed here, down
    // to the two spaces before "Column".
    EXPECT_EQ(doc.error().datafileMessage(),
              "Datafile Error:\n" + path + ": Line 4  Column 5\nError: " + doc.error().reason);
}

TEST(XmlDocument, LoadFileReadsOnlyRegularFiles) {
    const auto dir = tempDir();
    const auto good = dir / "good.xml";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // it is loaded.
    std::ofstream(good) << "<NATION><INFANTRY/></NATION>";
    Document doc;
    ASSERT_TRUE(doc.loadFile(good.string()));
    EXPECT_TRUE(doc.root().child("INFANTRY"));

    // A FIFO without a writer would block a reader that opens it plainly; ours refuses it at once.
    const auto fifo = dir / "fifo.xml";
    // mkfifo fails on a path that exists, so one left by an earlier run with the same process id
    // has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(doc.loadFile(fifo.string()));
    // The same document held a good tree before; a failed load must drop it.
    EXPECT_FALSE(doc.root());
    EXPECT_EQ(doc.error().url, fifo.string());

    EXPECT_FALSE(doc.loadFile(dir.string()));
    EXPECT_FALSE(doc.error().reason.empty());
    EXPECT_FALSE(doc.loadFile((dir / "missing.xml").string()));
    EXPECT_FALSE(doc.error().reason.empty());
    std::filesystem::remove_all(dir);
}

TEST(XmlDocument, Utf16FileIsReadAsUtf8) {
    const auto dir = tempDir();
    const auto path = dir / "utf16.xml";
    {
        // The block closes the stream, and so flushes it, before the file is loaded.
        std::ofstream out(path, std::ios::binary);
        const std::u16string text = u"\uFEFF<A N=\"\u00e9\"/>";
        for (char16_t ch : text) {
            // Low byte first makes this little-endian UTF-16: the leading U+FEFF becomes the bytes
            // FF FE, the mark by which the encoding is told.
            out.put(static_cast<char>(ch & 0xFF));
            out.put(static_cast<char>(ch >> 8));
        }
    }
    Document doc;
    ASSERT_TRUE(doc.loadFile(path.string()));
    EXPECT_EQ(*doc.root().attribute("N"), "\xC3\xA9");
    std::filesystem::remove_all(dir);
}

// A file is mostly parsed in place, in the bytes read; whatever path a file takes, it reads as the same
// text given to parse() does: the same tree, or the same fault at the same place.
TEST(XmlDocument, LoadFileReadsAsParseDoes) {
    // No text has its expected result beside it, since parse() supplies that below, so a new case
    // is just one more line. The text with zero bytes needs its length of 10 given, or the string
    // would end at the first of them.
    const std::string texts[] = {
        // In place: plain text, allowed references, a declaration, a byte order mark, nesting.
        "<BV_ARMY NATION=\"France\" YEAR=\"1809\"><BV_INFANTRY NAME=\"Inf: 1e "
        "L\xC3\xA9g\xC3\xA8re\"/></BV_ARMY>",
        "<A N=\"Sapeurs &amp; Mineurs\" Q=\"&quot;r&#233;unis&#x22;\">x &lt; y &gt; z</A>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A><B><C D=\"1\"/></B>text]<E/></A>",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><A N='x'/>",
        "<A N=\"a\r\nb\tc\"/>",
        "<!DOCTYPE A><!-- c --><?pi x?><A/><!-- after -->",
        // Taken in place, then read again for a fault or what only the raw text tells.
        "<A N=\"&lt;\"/>",
        "<A N=\"<\"/>",
        "<A N=\"1\" M=\"2\" N=\"3\"/>",
        "<A/><B/>",
        "<A/>text",
        "<A/>F",
        "<A/>\n",
        "<A>t</A",
        "x<A/>",
        "<A/><!DOCTYPE A>",
        "<!DOCTYPE A><!DOCTYPE A><A/>",
        " <?xml version=\"1.0\"?><A/>",
        "<A><?xml version=\"1.0\"?></A>",
        "<A><B></A>",
        "",
        // Markup that the raw text is looked at for before the parse, each form beside its faults.
        "<A N = \"1\"\tM='2'\r\n/><!-- -->",
        "<A N=\"1\" M=\"2\"><B  N='a\"b' M=\"c'd\" /><C></C ></A >",
        "<A N=\"1\"M=\"2\"/>",
        "<A N=\"a>b\" M=\"&lt;&#60;&amp;\"/>",
        "<A>x \" > ' y<B N=\"1\"/>z</A>",
        "<A N=\"1\" N=\"2\"><B/></A>",
        "<A><B NAME1=\"1\" NAME2=\"2\" NAME1=\"3\"/></A>",
        "<A><B NAMEX=\"1\" NAMEY=\"2\"/></A>",
        "<A><B NM=\"1\" NA=\"2\" NM=\"3\"/></A>",
        "<A><B ABC=\"1\" ABCD=\"2\" AB=\"3\" ABC = \"4\"/></A>",
        "<A><B ABC=\"1\" ABCD=\"2\" AB=\"3\" ABX=\"4\"/></A>",
        "<A><B N=\"a<\"/></A>",
        "<A><B N='<'/></A>",
        "<A><B N=\"1/></A>",
        "<A><B N=1/></A>",
        "<A><B N/></A>",
        "<A><B N=\"1\" / ></A>",
        "<A><?pi x?><B/></A>",
        "<?pi x?><A/>",
        "<A/><?pi x?>",
        "<A>< B/></A>",
        "<A><B \xC3\x91=\"1\" \xC3\x91=\"2\"/></A>",
        "<A><B \xC3\x91=\"1\"/></A>",
        "<A><\xC3\x91 N=\"1\"/></A>",
        "<A><B N\xC3\x91=\"1\" N\xC3\x91=\"1\"/></A>",
        "<A><B \xCC\x80=\"1\"/></A>",
        "<A><B N=\"1\"></B></A>",
        "</A>",
        "<A></B></A>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A N=\"x\"/>",
        // Never in place: references only the raw text can judge, CDATA, other encodings and bytes.
        "<A><!-- a & b --><B/></A>",
        "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>",
        "<A>&nbsp;</A>",
        "<A N=\"a & b\"/>",
        "<A>&#1;</A>",
        "<A><![CDATA[ & < ]]></A>",
        "<A>x]]>y</A>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A N=\"\xE9\"/>",
        std::string("\xFF\xFE<\0A\0/\0>\0", 10),
        "<A N=\"\x01\"/>",
    };
    // A fault in a late row of a large army (a file of more than 8 MB too) is found all the same.
    const auto manyRows = [](std::size_t at, const std::string& row, std::size_t rows = 40'000) {
        // The given row replaces the one at that index, counted from zero, so the number of rows
        // stays the same: 39'999 is the last of 40'000.
        std::string text = "<BV_ARMY NATION=\"France\">";
        for (std::size_t i = 0; i < rows; ++i)
            text += i == at ? row : "<BV_INFANTRY NAME=\"Inf " + std::to_string(i) + "\" MORALE=\"Crack\"/>";
        return text + "</BV_ARMY>";
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(manyRows(39'999, "<BV_INFANTRY NAME=\"x\"/>"));
    all.push_back(manyRows(35'000, "<BV_INFANTRY NAME=\"x\" MORALE=\"a\" NAME=\"y\"/>"));
    all.push_back(manyRows(30'000, "<BV_INFANTRY NAME=\"a&lt;b\"/>"));
    all.push_back(manyRows(25'000, "<BV_INFANTRY NAME=\"a<b\"/>"));
    all.push_back(manyRows(20'000, "<BV_INFANTRY><?xml version=\"1.0\"?></BV_INFANTRY>"));
    // A row takes about 46 bytes, so this many rows come to some 8.8 million, past the 8 MB
    // mentioned above; 40'000 rows stay under 2 million.
    all.push_back(manyRows(0, "<BV_INFANTRY NAME=\"first\"/>", 190'001));
    all.push_back(manyRows(189'000, "<BV_INFANTRY NAME=\"x\" NAME=\"y\"/>", 190'001));
    const auto dir = tempDir();
    const std::string path = (dir / "same.xml").string();
    for (const std::string& text : all) {
        {
            // Binary mode keeps the line ends and odd bytes as given, and truncating clears the
            // text of the round before.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        Document fromText;
        // Parsing under the file's path makes the two errors comparable as a whole, the name
        // included.
        const bool parsed = fromText.parse(text, path);
        Document fromFile;
        // The large texts would flood the output of a failed check, so only their start is shown.
        const std::string shown = text.substr(0, 200);
        EXPECT_EQ(fromFile.loadFile(path), parsed) << shown;
        EXPECT_EQ(fromFile.error().line, fromText.error().line) << shown;
        EXPECT_EQ(fromFile.error().column, fromText.error().column) << shown;
        EXPECT_EQ(fromFile.error().reason, fromText.error().reason) << shown;
        EXPECT_EQ(fromFile.error().url, path) << shown;
        // Where both fail this compares what is left after a fault, so the file must not keep more
        // of a tree than the text does.
        EXPECT_EQ(fromFile.xml(), fromText.xml()) << shown;
    }
    std::filesystem::remove_all(dir);
}
