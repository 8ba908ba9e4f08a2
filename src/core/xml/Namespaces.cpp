// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Namespaces.h"

namespace brevane::xml {

namespace {

bool isNameChar(char c) {
    return !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '=' || c == '>' || c == '/' ||
             c == '<' || c == '"' || c == '\'');
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNamespaceDeclaration(std::string_view attributeName) {
    return attributeName == "xmlns" || attributeName.starts_with("xmlns:");
}

// Copies a start tag beginning at text[pos] == '<' into out, leaving out its namespace declarations, and
// returns the position after it. Anything that does not look like a well-formed attribute list is copied
// unchanged from there on, so the text never loses more than real declarations.
std::size_t copyStartTag(std::string_view text, std::size_t pos, std::string& out) {
    std::size_t i = pos + 1;
    while (i < text.size() && isNameChar(text[i]))
        ++i;
    out.append(text.substr(pos, i - pos));
    for (;;) {
        const std::size_t blanksBegin = i;
        while (i < text.size() && isSpace(text[i]))
            ++i;
        out.append(text.substr(blanksBegin, i - blanksBegin));
        if (i >= text.size())
            return i;
        if (text[i] == '>' || text[i] == '/')
            break; // the tag's end: copied with the rest below
        const std::size_t nameBegin = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        const std::string_view attributeName = text.substr(nameBegin, i - nameBegin);
        std::size_t j = i;
        while (j < text.size() && isSpace(text[j]))
            ++j;
        if (attributeName.empty() || j >= text.size() || text[j] != '=') {
            // Not an attribute: copy the offending part and go on scanning the tag.
            const std::size_t end = attributeName.empty() ? i + 1 : i;
            out.append(text.substr(nameBegin, end - nameBegin));
            i = end;
            continue;
        }
        ++j;
        while (j < text.size() && isSpace(text[j]))
            ++j;
        if (j >= text.size() || (text[j] != '"' && text[j] != '\'')) {
            out.append(text.substr(nameBegin, j - nameBegin));
            i = j;
            continue;
        }
        const std::size_t close = text.find(text[j], j + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(nameBegin));
            return text.size();
        }
        i = close + 1;
        // The blank before a dropped declaration stays, so the tag keeps its separators.
        if (!isNamespaceDeclaration(attributeName))
            out.append(text.substr(nameBegin, i - nameBegin));
    }
    const std::size_t end = text.find('>', i);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
    out.append(text.substr(i, stop - i));
    return stop;
}

// Copies the construct starting at pos through the first `terminator` after it (or to the end).
std::size_t copyThrough(std::string_view text, std::size_t pos, std::string_view terminator, std::size_t skip,
                        std::string& out) {
    const std::size_t found = text.find(terminator, pos + skip);
    const std::size_t stop = found == std::string_view::npos ? text.size() : found + terminator.size();
    out.append(text.substr(pos, stop - pos));
    return stop;
}

// A declaration "<!..." read as the parser reads a document type declaration, so that stripping never
// takes part of one for a tag or a tag for part of one: nested "<!" groups each end at their own '>',
// quoted literals, "<?...?>" and "<!--...-->" are skipped whole, "<![" ... "]]>" sections nest, and
// brackets are plain characters. What the parser would refuse (another '<') is copied character by
// character; such a text does not parse before stripping either.
std::size_t copyDoctype(std::string_view text, std::size_t pos, std::string& out) {
    const auto at = [text](std::size_t i, std::string_view s) { return text.substr(i).starts_with(s); };
    const auto past = [text](std::size_t from, std::string_view end) {
        const std::size_t found = text.find(end, from);
        return found == std::string_view::npos ? text.size() : found + end.size();
    };
    std::size_t depth = 0;
    std::size_t i = pos + 2;
    while (i < text.size()) {
        const char c = text[i];
        if (at(i, "<![")) {
            // A conditional section: nested ones count until the "]]>" that closes the first.
            std::size_t sections = 1;
            for (i += 3; i < text.size() && sections > 0;) {
                if (at(i, "<![")) {
                    ++sections;
                    i += 3;
                } else if (at(i, "]]>")) {
                    --sections;
                    i += 3;
                } else {
                    ++i;
                }
            }
        } else if (at(i, "<!--")) {
            i = past(i + 4, "-->");
        } else if (at(i, "<!")) {
            ++depth;
            i += 2;
        } else if (at(i, "<?")) {
            i = past(i + 2, "?>");
        } else if (c == '"' || c == '\'') {
            i = past(i + 1, std::string_view(&text[i], 1));
        } else if (c == '>') {
            ++i;
            if (depth == 0)
                break;
            --depth;
        } else {
            ++i;
        }
    }
    out.append(text.substr(pos, i - pos));
    return i;
}

} // namespace

std::string StripNamespaceDeclarations(std::string_view text) {
    // Every declaration's name begins with "xmlns": a text without it is copied unchanged anyway.
    if (text.find("xmlns") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, lt - i));
        const std::string_view rest = text.substr(lt);
        if (rest.starts_with("<!--"))
            i = copyThrough(text, lt, "-->", 4, out);
        else if (rest.starts_with("<![CDATA["))
            i = copyThrough(text, lt, "]]>", 9, out);
        else if (rest.starts_with("<?"))
            i = copyThrough(text, lt, "?>", 2, out);
        else if (rest.starts_with("<!"))
            i = copyDoctype(text, lt, out);
        else if (rest.starts_with("</"))
            i = copyThrough(text, lt, ">", 2, out);
        else
            i = copyStartTag(text, lt, out);
    }
    return out;
}

} // namespace brevane::xml
