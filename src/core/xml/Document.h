// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xml/Element.h"
#include "xml/ParseError.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace brevane::xml {

// An XML document held in memory. Text is UTF-8 throughout; files in other encodings that declare them
// (or carry a byte order mark) are converted on reading. Only well-formed XML 1.0 is read: besides what
// the parser itself refuses, a character that XML does not allow (raw, as a byte that is no UTF-8, or as
// a character reference such as &#1;), a malformed or undeclared reference, an attribute given twice, a
// second root element, text outside the root and a misplaced declaration are refused, with the line and
// column of the first of them. So every value read is text that an XML file can hold again.
class Document {
  public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Reads the file completely, then parses it. Only a regular file is read: a FIFO or a device never
    // blocks the caller. A file larger than maxInputBytes() is refused before it is read, and one that
    // needs more memory than there is is refused too, each with its size in the reason. On failure the
    // document is empty and error() says why, with the path as url.
    bool loadFile(const std::string& path);
    // Parses text; url only names the source in error().
    bool parse(std::string_view text, const std::string& url = {});
    // Parses the size bytes of data in place, the tree pointing into them (data holds one byte more),
    // only when the text is one that loadFile() takes at once: UTF-8 with plain references, no markup
    // declaration, comment or encoding declaration, well-formed. False, with the document empty and no
    // error said, for any other text, which parse() then judges. Takes the bytes in either case.
    bool parsePlainInPlace(std::unique_ptr<char[]> data, std::size_t size, const std::string& url);
    // Empties the document and gives back the bytes it was parsed from in place (none if it was not).
    std::unique_ptr<char[]> takeBytes();

    // The document element, empty when nothing was loaded or parsing failed.
    Element root() const;
    // Replaces the whole content by one new, empty root element.
    Element createRoot(std::string_view name);
    const ParseError& error() const { return m_error; }

    // The document element as XML text: no declaration, no whitespace added.
    std::string xml() const;
    // The first element, in document order, with an attribute value or a text that an XML file cannot
    // hold (no UTF-8, or a character such as U+0001 that XML does not allow, which a value set by an
    // edit may have); attributeName names the attribute, or is empty for a text. None when all can.
    Element findNonXmlValue(std::string& attributeName) const;

  private:
    bool loadFileWhole(const std::string& path);
    bool parseBuffer(const char* data, std::size_t size, const std::string& url);
    // Empties the document and forgets any error, as a load or parse begins.
    void clear();

    std::unique_ptr<char[]> m_buffer; // the file's bytes, when the tree was parsed in place in them
    pugi::xml_document m_doc;         // declared after m_buffer, so that it goes first
    ParseError m_error;
};

} // namespace brevane::xml
