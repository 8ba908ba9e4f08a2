// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationLint.h"

#include "InputLimits.h"

#include "catalog/WholeNumber.h"
#include "catalog/YearRules.h"
#include "model/Years.h"
#include "xml/Document.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <utility>

namespace brevane::catalog {

namespace {

using model::kFirstYear;
using model::kLastYear;

// The army's morale is a percentage.
constexpr int kMoraleLeast = 0;
constexpr int kMoraleMost = 100;
// The rating roll adds the modifier to each die and reads the sums against 1 to 6 (YearRules): from -5
// down every roll gives "A", from 5 up every roll gives "H", so a value beyond them only repeats those.
constexpr int kModifierLeast = -5;
constexpr int kModifierMost = 5;

constexpr std::array<const char*, 3> kEchelonAttributes{"ARMY", "CORP", "DIVISION"};

// The sections of unit types and the kind prefixes of the types each holds.
struct UnitSection {
    const char* name;
    std::array<const char*, 3> prefixes;
};
constexpr std::array<UnitSection, 4> kUnitSections{{
    {"INFANTRY", {"INF", nullptr, nullptr}},
    {"CAVALRY", {"CAV", nullptr, nullptr}},
    {"ARTILLERY", {"ARI", nullptr, nullptr}},
    {"SPECIALUNITS", {"INF", "CAV", "ARI"}},
}};

std::string yearsText(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// A leader's career as written: open bounds read "from 1796", "to 1799" or "every year".
std::string careerText(const Period& p) {
    if (p.ymin == INT_MIN && p.ymax == INT_MAX)
        return "every year";
    if (p.ymin == INT_MIN)
        return "to " + std::to_string(p.ymax);
    if (p.ymax == INT_MAX)
        return "from " + std::to_string(p.ymin);
    return yearsText(p.ymin, p.ymax);
}

// The playable years two periods share; nothing when they share none.
std::optional<Period> sharedYears(const Period& a, const Period& b) {
    const int first = std::max({a.ymin, b.ymin, kFirstYear});
    const int last = std::min({a.ymax, b.ymax, kLastYear});
    if (first > last)
        return std::nullopt;
    return Period{first, last};
}

// Offsets of the line breaks in the parser's UTF-8 copy of the source, from which an element's offset
// gives its line. A source in another encoding is measured as the parser converts it: Latin-1 bytes
// above 0x7F become two bytes, UTF-16 and UTF-32 characters one to four, a stray surrogate none.
class LineMap {
  public:
    LineMap(const char* data, std::size_t size, pugi::xml_encoding encoding) {
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        const bool utf16 = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be;
        const bool utf32 = encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be;
        const bool little = encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf32_le;
        const auto unit = [&](std::size_t i, std::size_t width) {
            char32_t value = 0;
            for (std::size_t b = 0; b < width; ++b)
                value |= static_cast<char32_t>(p[i + b]) << (8 * (little ? b : width - 1 - b));
            return value;
        };
        const auto utf8Length = [](char32_t c) -> std::size_t {
            return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        };
        std::size_t copied = 0;
        for (std::size_t i = 0; i < size;) {
            char32_t code = p[i];
            std::size_t width = 1;
            std::size_t bytes = 1;
            if (utf16 || utf32) {
                width = utf16 ? 2 : 4;
                if (size - i < width)
                    break;
                code = unit(i, width);
                bytes = utf8Length(code);
                if (utf16 && code >= 0xD800 && code <= 0xDFFF) {
                    const bool pair = code <= 0xDBFF && size - i >= 4 && unit(i + 2, 2) >= 0xDC00 &&
                                      unit(i + 2, 2) <= 0xDFFF;
                    width = pair ? 4 : 2;
                    bytes = pair ? 4 : 0;
                }
            } else if (encoding == pugi::encoding_latin1) {
                bytes = code < 0x80 ? 1 : 2;
            }
            if (code == '\n')
                m_breaks.push_back(copied);
            copied += bytes;
            i += width;
        }
    }

    int lineOf(pugi::xml_node node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < 0)
            return 0;
        const auto before =
            std::lower_bound(m_breaks.begin(), m_breaks.end(), static_cast<std::size_t>(offset));
        return 1 + static_cast<int>(before - m_breaks.begin());
    }

  private:
    std::vector<std::size_t> m_breaks;
};

// A period as read, with the line of its element.
struct Row {
    Period years;
    int line;
};

class Checker {
  public:
    Checker(const LineMap& lines, std::vector<LintFinding>& findings)
        : m_lines(lines)
        , m_findings(findings) {}

    void run(pugi::xml_node root) {
        if (std::string_view(root.name()) != "NATION")
            add(root, std::string("the root element is ") + root.name() +
                          ", not NATION: leaders would carry no army morale");
        for (const UnitSection& section : kUnitSections)
            if (const pugi::xml_node node = root.child(section.name))
                checkTypes(node, section);
        const pugi::xml_node leaders = root.child("LEADERS");
        if (leaders)
            checkLeaders(leaders);
        if (const pugi::xml_node random = leaders.child("RANDOM"))
            checkTable(random, "MODIFIER", kModifierLeast, kModifierMost, "the first period decides");
        const pugi::xml_node morale = root.child("MORALE");
        if (morale)
            checkTable(morale, "NORMALMORALE", kMoraleLeast, kMoraleMost, "the last period decides");
        else if (leaders)
            add(leaders, "no army morale table MORALE: leaders carry no morale");
    }

  private:
    void add(pugi::xml_node at, std::string message) {
        m_findings.push_back({m_lines.lineOf(at), std::move(message)});
    }

    // YMIN and YMAX of a period, both required or, for a leader's career, each optional (then open).
    // Nothing when one cannot be read or the period ends before it begins; each reason is a finding.
    std::optional<Period> readYears(pugi::xml_node e, const std::string& where, bool openBounds) {
        Period years{INT_MIN, INT_MAX};
        bool readable = true;
        for (auto [name, bound] : {std::pair{"YMIN", &years.ymin}, std::pair{"YMAX", &years.ymax}}) {
            const pugi::xml_attribute a = e.attribute(name);
            if (!a) {
                if (!openBounds) {
                    add(e, where + ": " + name + " is missing");
                    readable = false;
                }
            } else if (!parseWholeNumber(a.value(), *bound)) {
                add(e, where + ": " + name + " " + brevane::quotedText(a.value()) + " is not a whole number");
                readable = false;
            } else if (*bound < kFirstYear || *bound > kLastYear) {
                add(e, where + ": " + name + " " + std::to_string(*bound) + " is outside the years " +
                           yearsText(kFirstYear, kLastYear));
            }
        }
        if (!readable)
            return std::nullopt;
        if (years.ymin > years.ymax) {
            add(e, where + ": YMIN " + std::to_string(years.ymin) + " is after YMAX " +
                       std::to_string(years.ymax) + ": no year is covered");
            return std::nullopt;
        }
        return years;
    }

    // A whole number that must lie in [least, most]; a finding when it is missing, unreadable or outside.
    void checkValue(pugi::xml_node e, const char* name, int least, int most, bool required,
                    const std::string& where) {
        const pugi::xml_attribute a = e.attribute(name);
        int value = 0;
        if (!a) {
            if (required)
                add(e, where + ": " + name + " is missing");
        } else if (!parseWholeNumber(a.value(), value)) {
            add(e, where + ": " + name + " " + brevane::quotedText(a.value()) + " is not a whole number");
        } else if (value < least || value > most) {
            add(e, where + ": " + name + " " + std::to_string(value) + " is outside " +
                       std::to_string(least) + " to " + std::to_string(most));
        }
    }

    void checkTypes(pugi::xml_node section, const UnitSection& kind) {
        for (pugi::xml_node type = section.first_child(); type; type = type.next_sibling()) {
            if (type.type() != pugi::node_element)
                continue;
            for (const char* prefix : kind.prefixes)
                if (prefix && std::string(type.name()) == std::string(prefix) + "TYPE")
                    checkType(type, prefix);
        }
    }

    void checkType(pugi::xml_node type, const std::string& prefix) {
        const pugi::xml_attribute name = type.attribute("NAME");
        if (!name) {
            add(type, std::string(type.name()) + " without NAME: left out of the catalog");
            return;
        }
        const std::string where = std::string(type.name()) + " " + brevane::quotedText(name.value());
        const std::string dataName = prefix + "DATA";
        std::vector<Row> rows;
        for (pugi::xml_node data : type.children(dataName.c_str())) {
            const std::string whereData = where + ": " + dataName;
            const std::optional<Period> years = readYears(data, whereData, false);
            if (!data.attribute("MORALE"))
                add(data, whereData + ": MORALE is missing: left out of the catalog");
            if (!years)
                continue;
            for (int y = std::max(years->ymin, kFirstYear); y <= std::min(years->ymax, kLastYear); ++y)
                m_fielded[static_cast<std::size_t>(y - kFirstYear)] = true;
            for (const Row& earlier : rows)
                if (const std::optional<Period> both = sharedYears(earlier.years, *years))
                    add(data, whereData + " " + yearsText(years->ymin, years->ymax) + " overlaps " +
                                  dataName + " " + yearsText(earlier.years.ymin, earlier.years.ymax) +
                                  " of line " + std::to_string(earlier.line) + ": listed twice in " +
                                  yearsText(both->ymin, both->ymax));
            rows.push_back({*years, m_lines.lineOf(data)});
        }
        if (!type.child(dataName.c_str()))
            add(type, where + " has no " + dataName + ": never listed");
    }

    void checkLeaders(pugi::xml_node leaders) {
        if (!leaders.child("RANDOM"))
            add(leaders, "LEADERS without RANDOM: \"Random Leader\" gives no leader");
        // The entries of one leader at one echelon, to find him offered twice in a year.
        std::map<std::pair<std::string, std::string>, std::vector<Row>> offered;
        for (pugi::xml_node leader : leaders.child("HISTORICALLEADERS").children("LDRDATA")) {
            const pugi::xml_attribute name = leader.attribute("NAME");
            if (!name) {
                add(leader, "LDRDATA without NAME: left out of the catalog");
                continue;
            }
            const std::string where = "LDRDATA " + brevane::quotedText(name.value());
            if (!*name.value())
                add(leader, "LDRDATA with an empty NAME");
            const std::optional<Period> career = readYears(leader, where, true);
            bool rated = false;
            for (const char* echelon : kEchelonAttributes) {
                const std::string value = leader.attribute(echelon).value();
                if (value.empty())
                    continue;
                if (value[0] < 'A' || value[0] > 'H') {
                    add(leader, where + ": " + echelon + " " + brevane::quotedText(value) +
                                    " is not a rating A to H: not offered at that echelon");
                    continue;
                }
                rated = true;
                if (!career)
                    continue;
                std::vector<Row>& rows = offered[{name.value(), echelon}];
                for (const Row& earlier : rows)
                    if (const std::optional<Period> both = sharedYears(earlier.years, *career))
                        add(leader, where + ": " + echelon + " " + careerText(*career) + " overlaps " +
                                        careerText(earlier.years) + " of line " +
                                        std::to_string(earlier.line) + ": offered twice in " +
                                        yearsText(both->ymin, both->ymax));
                rows.push_back({*career, m_lines.lineOf(leader)});
            }
            if (!rated)
                add(leader, where + " rates no echelon (ARMY, CORP, DIVISION): never offered");
            else if (career)
                checkCareerFielded(leader, where, *career);
        }
    }

    // A leader offered in a year the nation fields no units would command nothing. An open side of a
    // career means "as long as the nation fields troops", so it stops at the nation's first or last
    // year with units; a nation that fields no units at all has nothing to measure against.
    void checkCareerFielded(pugi::xml_node leader, const std::string& where, const Period& career) {
        int firstFielded = kLastYear + 1;
        int lastFielded = kFirstYear - 1;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            if (isFielded(y)) {
                firstFielded = std::min(firstFielded, y);
                lastFielded = y;
            }
        if (firstFielded > lastFielded)
            return;
        const int first = std::max(career.ymin == INT_MIN ? firstFielded : career.ymin, kFirstYear);
        const int last = std::min(career.ymax == INT_MAX ? lastFielded : career.ymax, kLastYear);
        for (int y = first; y <= last; ++y) {
            if (isFielded(y))
                continue;
            int end = y;
            while (end + 1 <= last && !isFielded(end + 1))
                ++end;
            add(leader,
                where + ": offered in " + yearsText(y, end) + ", in which the nation fields no units");
            y = end;
        }
    }

    // RANDOM or the army morale table: periods one after another, nothing else among them, every year
    // between the first and the last covered once, and every year the nation fields units covered.
    void checkTable(pugi::xml_node table, const char* valueName, int least, int most, const char* decides) {
        const std::string tableName = table.name();
        const bool isMorale = tableName == "MORALE";
        std::vector<Row> rows;
        pugi::xml_node hiding;
        for (pugi::xml_node child = table.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                if (!hiding)
                    hiding = child;
                continue;
            }
            if (hiding) {
                const char* what = hiding.type() == pugi::node_comment ? "a comment"
                                   : hiding.type() == pugi::node_pi    ? "a processing instruction"
                                                                       : "text";
                add(hiding, tableName + ": " + what +
                                " among the periods: readers that stop at the first child that is not an "
                                "element miss the periods after it");
                hiding = pugi::xml_node();
            }
            const std::string where = tableName + ": " + child.name();
            const std::optional<Period> years = readYears(child, where, false);
            checkValue(child, valueName, least, most, true, where);
            if (isMorale)
                checkValue(child, "DEFENSEMORALE", kMoraleLeast, kMoraleMost, false, where);
            if (!years)
                continue;
            for (const Row& earlier : rows)
                if (const std::optional<Period> both = sharedYears(earlier.years, *years))
                    add(child, where + " " + yearsText(years->ymin, years->ymax) + " overlaps " +
                                   yearsText(earlier.years.ymin, earlier.years.ymax) + " of line " +
                                   std::to_string(earlier.line) + " in " + yearsText(both->ymin, both->ymax) +
                                   ": " + decides);
            rows.push_back({*years, m_lines.lineOf(child)});
        }
        if (rows.empty()) {
            if (!table.first_child())
                add(table, tableName + " has no periods");
            return;
        }
        std::vector<Row> byStart = rows;
        std::stable_sort(byStart.begin(), byStart.end(),
                         [](const Row& a, const Row& b) { return a.years.ymin < b.years.ymin; });
        int coveredTo = byStart.front().years.ymax;
        for (const Row& row : byStart) {
            const int gapFirst = std::max(coveredTo + 1, kFirstYear);
            const int gapLast = std::min(row.years.ymin - 1, kLastYear);
            if (gapFirst <= gapLast)
                m_findings.push_back(
                    {row.line, tableName + ": no period covers " + yearsText(gapFirst, gapLast)});
            coveredTo = std::max(coveredTo, row.years.ymax);
        }
        // Years the nation fields units before the first period or after the last.
        const int spanFirst = byStart.front().years.ymin;
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            if (!isFielded(y) || (y >= spanFirst && y <= coveredTo))
                continue;
            int last = y;
            while (last + 1 <= kLastYear && isFielded(last + 1) &&
                   !(last + 1 >= spanFirst && last + 1 <= coveredTo))
                ++last;
            add(table, tableName + ": no period covers " + yearsText(y, last) +
                           ", in which the nation fields units");
            y = last;
        }
    }

    bool isFielded(int year) const { return m_fielded[static_cast<std::size_t>(year - kFirstYear)]; }

    const LineMap& m_lines;
    std::vector<LintFinding>& m_findings;
    std::array<bool, kLastYear - kFirstYear + 1> m_fielded{};
};

} // namespace

bool NationLint::lintFile(const std::string& path) {
    m_findings.clear();
    m_error = xml::ParseError{};
    // The XML layer refuses what is no regular file and reports a broken one as the catalog does.
    xml::Document doc;
    if (!doc.loadFile(path)) {
        m_error = doc.error();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return lintText(text, path);
}

bool NationLint::lintText(std::string_view text, const std::string& url) {
    m_findings.clear();
    m_error = xml::ParseError{};
    xml::Document doc;
    if (!doc.parse(text, url)) {
        m_error = doc.error();
        return false;
    }
    lintBuffer(text.data(), text.size());
    return true;
}

void NationLint::lintBuffer(const char* data, std::size_t size) {
    // Comments and processing instructions are kept here: among periods they are findings.
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(
        data, size, pugi::parse_default | pugi::parse_comments | pugi::parse_pi, pugi::encoding_auto);
    if (!result || !doc.document_element())
        return;
    const LineMap lines(data, size, result.encoding);
    Checker(lines, m_findings).run(doc.document_element());
    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
}

} // namespace brevane::catalog
