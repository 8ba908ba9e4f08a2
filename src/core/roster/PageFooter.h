// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace brevane::document {
class CDoc;
}

namespace brevane::roster {

// The footer line of every printed page of an army, wherever it is printed (the desktop's pages, the PDF,
// the web page printed from a browser): "TITLE - NATION YEAR - POINTS points - Page N of M".
struct PageFooter {
    std::string title; // the army's title, or else its file's name; none: the line starts with the nation
    std::string nation;
    int year = 0;
    double points = 0.0; // the whole army's

    // The document's footer: its title, nation, year and the points of all its elements.
    static PageFooter of(const document::CDoc& doc);
    // The title a document's pages carry: the army's title, or else its file's name ("New Army" before
    // its first save).
    static std::string titleOf(const document::CDoc& doc);

    // The line of page `page` of `pages`: lead() + page + kBetween + pages.
    std::string text(int page, int pages) const;
    // The line up to the page's number, for a printer that counts the pages itself (a browser's
    // counter(page) and counter(pages)): "TITLE - NATION YEAR - POINTS points - Page ". One line always:
    // a line break or TAB in the title or nation is a blank; without a nation it says "(no nation)".
    std::string lead() const;
    static constexpr std::string_view kBetween = " of ";
};

} // namespace brevane::roster
