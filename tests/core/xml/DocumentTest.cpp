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

// Exercises xml::Document and its Element handles: building a tree and writing it out, parsing
// text, loading files, and reading the error a refused input leaves behind. A successful parse or
// load gives a root from which the tests look up children and attributes; a failed one gives no
// root and fills error(). The two tests that write files of their own share the directory made
// here, whose name carries the process id so that test processes running side by side keep apart.
// Both remove it as their last step.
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
    // The new value holds a raw "<", which comes out as &lt; while ">" is written as it stands.
    e.setAttribute("NAME", "renamed <x>"); // replaced in place, keeps its position
    EXPECT_EQ(e.xml(), "<BV_INFANTRY NAME=\"renamed &lt;x>\" FormFeed=\"no\" MORALE=\"Veteran\"/>");
    // The root already has a child here, yet the attribute still belongs in its start tag.
    root.setAttribute("NATION", "France");
    EXPECT_EQ(doc.xml(), "<BV_ARMY NATION=\"France\"><BV_INFANTRY NAME=\"renamed &lt;x>\" FormFeed=\"no\" "
                         "MORALE=\"Veteran\"/></BV_ARMY>");
}

TEST(XmlDocument, AttributeLookupTellsAbsentFromEmpty) {
    Document doc;
    ASSERT_TRUE(doc.parse("<A B=\"\" C=\"x\"/>"));
    Element a = doc.root();
    // Asserted rather than expected, because the next line dereferences the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(a.attribute("B").has_value());
    EXPECT_EQ(*a.attribute("B"), "");
    EXPECT_EQ(*a.attribute("C"), "x");
    EXPECT_FALSE(a.attribute("D").has_value());
    EXPECT_FALSE(a.attribute("b").has_value()); // names match exactly
    // A default-made Element refers to no node; a lookup on it answers absent too.
    EXPECT_FALSE(Element().attribute("B").has_value());
}

TEST(XmlDocument, ChildLookupAndElementIterationSkipOtherNodes) {
    Document doc;
    ASSERT_TRUE(doc.parse("<R>text<!--c--><X N=\"1\"/><?pi?><Y/><X N=\"2\"/></R>"));
    Element r = doc.root();
    // Two X children exist and the first in document order is returned, hence "1" and not "2".
    EXPECT_EQ(*r.child("X").attribute("N"), "1");
    EXPECT_FALSE(r.child("Z"));
    std::string names;
    // The text, the comment and the processing instruction between the elements add nothing to the
    // names, which leaves X, Y, X.
    for (Element c : brevane::xml::children(r))
        names += c.name();
    EXPECT_EQ(names, "XYX");
    EXPECT_EQ(r.child("Y").parent(), r);
    // The root element has no parent element, so walking upwards ends with an empty handle.
    EXPECT_FALSE(r.parent());
}

TEST(XmlDocument, ElementTextIsRawAndUtf8) {
    Document doc;
    ASSERT_TRUE(doc.parse("<R>\n  <LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/>\n  <T>a&amp;b</T>\n</R>"));
    EXPECT_EQ(doc.root().child("LDRDATA").xml(), "<LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/>");
    // The line breaks and indentation between the elements are not written out again, whereas the
    // reference in T is still &amp; in the output.
    EXPECT_EQ(doc.root().xml(), "<R><LDRDATA NAME=\"Dąbrowski\" ARMY=\"\"/><T>a&amp;b</T></R>");
}

TEST(XmlDocument, ParseErrorsGiveOneBasedLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    // A mismatched end tag is reported at its name: in "</A>" the A is column 3. In the last case
    // two spaces and two "ä" fill columns 1 to 4, so the "<" is at 5; counted in UTF-8 bytes it
    // would be at 7.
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
        EXPECT_FALSE(doc.root());
        // The second argument of parse comes back as the error's url, so pasted text can be named
        // like a file.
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
    // The reason is taken from the error itself, so this fixes the layout around it, including the
    // two spaces before "Column", and not the parser's wording.
    EXPECT_EQ(doc.error().datafileMessage(),
              "Datafile Error:\n" + path + ": Line 4  Column 5\nError: " + doc.error().reason);
}

TEST(XmlDocument, LoadFileReadsOnlyRegularFiles) {
    const auto dir = tempDir();
    const auto good = dir / "good.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(good) << "<NATION><INFANTRY/></NATION>";
    Document doc;
    ASSERT_TRUE(doc.loadFile(good.string()));
    EXPECT_TRUE(doc.root().child("INFANTRY"));

    // A FIFO without a writer would block a reader that opens it plainly; ours refuses it at once.
    const auto fifo = dir / "fifo.xml";
    // mkfifo fails if the path exists, as it could after an earlier run with the same process id
    // that stopped before its clean-up.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(doc.loadFile(fifo.string()));
    // The same Document still held the tree of good.xml, so this also shows that a failed load
    // drops the previous root.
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
        // The inner block closes the stream, so all bytes are on file before loadFile reads them.
        std::ofstream out(path, std::ios::binary);
        const std::u16string text = u"\uFEFF<A N=\"\u00e9\"/>";
        for (char16_t ch : text) {
            // Low byte first makes this UTF-16LE: the leading U+FEFF becomes FF FE, the byte order
            // mark.
            out.put(static_cast<char>(ch & 0xFF));
            out.put(static_cast<char>(ch >> 8));
        }
    }
    Document doc;
    ASSERT_TRUE(doc.loadFile(path.string()));
    EXPECT_EQ(*doc.root().attribute("N"), "\xC3\xA9");
    std::filesystem::remove_all(dir);
}
