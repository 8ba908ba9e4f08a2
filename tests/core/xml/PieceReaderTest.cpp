// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/PieceReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using brevane::xml::Document;
using brevane::xml::Element;
using brevane::xml::PieceReader;

namespace {

std::string writeTemp(const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() / ("brevane-pieces-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The NAME of every child of the roots of the pieces, each piece's names joined by blanks, the pieces by
// "|"; "failed" when the reader refused the text.
std::string pieces(const std::string& text, std::size_t pieceBytes) {
    const std::string path = writeTemp(text);
    PieceReader reader(path, pieceBytes);
    std::string out;
    for (Document doc; reader.next(doc);) {
        out += out.empty() ? "" : "|";
        std::string names;
        for (Element e = doc.root().firstChildElement(); e; e = e.nextSiblingElement())
            names += (names.empty() ? "" : " ") + e.attribute("NAME").value_or("?");
        out += doc.root().attribute("NATION").value_or("?") + ":" + names;
    }
    std::filesystem::remove(path);
    return reader.failed() ? "failed" : out;
}

} // namespace

// Pieces hold whole children of the root, each piece with the root's start tag; a cut that would not fall
// between two children (a '>' in a value, a row with children) makes a piece that does not parse, and the
// reader refuses the file, as it refuses a comment or a fault.
TEST(XmlPieceReader, CutsBetweenChildrenOnly) {
    const std::string root = "<?xml version=\"1.0\"?>\n<A NATION=\"N\">";
    const struct {
        std::string text;
        std::size_t pieceBytes;
        std::string expected;
    } cases[] = {
        {root + "<r NAME=\"1\"/><r NAME=\"2\"/><r NAME=\"3\"/></A>", 1, "N:1 2|N:3"},
        {root + "<r NAME=\"1\"/><r NAME=\"2\"/><r NAME=\"3\"/></A>", 28, "N:1 2|N:3"},
        {root + "<r NAME=\"1\"/><r NAME=\"2\"/></A>", 1 << 20, "N:1 2"},
        {root + "<r NAME=\"a>b\" X='/'/>\n<r NAME=\"2\"><s NAME=\"in\"/><s/></r> <r NAME=\"3\"/></A>\n", 1,
         "N:a>b|N:2 3"},
        {root + "<r NAME=\"1\"/><!-- c --><r NAME=\"2\"/></A>", 1, "failed"},
        {root + "<r NAME=\"1\"/><?p?><r NAME=\"2\"/></A>", 1, "N:1|N:2"},
        {"<!DOCTYPE A><A NATION=\"N\"><r NAME=\"1\"/></A>", 1, "failed"},
        {"<A NATION=\"N\"/>", 1, "failed"},
        {root + "<r NAME=\"1\"/><r NAME=\"2\"></A>", 1, "failed"},
        {root + "<r NAME=\"1\"/><r NAME=\"&bogus;\"/></A>", 1, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pieces(c.text, c.pieceBytes), c.expected);
    }
}
