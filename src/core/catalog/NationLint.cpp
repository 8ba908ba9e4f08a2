// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationLint.h"

#include "InputLimits.h"

#include "catalog/WholeNumber.h"
#include "catalog/YearRules.h"
#include "model/Years.h"
#include "xml/Document.h"
#include "xml/SourceTree.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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

// Each string is both the attribute that holds a leader's rating and part of the key under which
// checkLeaders gathers his entries. The finding for a leader without a rating spells the three out
// by hand, so a change here needs one there.
constexpr std::array<const char*, 3> kEchelonAttributes{"ARMY", "CORP", "DIVISION"};

// The sections of unit types and the kind prefixes of the types each holds.
struct UnitSection {
    const char* name;
    // Unused places are null and skipped by checkTypes. A prefix names two elements: "INF" stands
    // for INFTYPE and, inside it, INFDATA.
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
    // The later start and the earlier end bound the overlap: 1800-1805 and 1804-1809 share
    // 1804-1805, if those years are playable. The clip to the playable years also turns the open
    // bounds INT_MIN and INT_MAX into real years, so the result can be printed by yearsText.
    const int first = std::max({a.ymin, b.ymin, kFirstYear});
    const int last = std::min({a.ymax, b.ymax, kLastYear});
    // Periods that merely follow each other share nothing: 1800-1804 and 1805-1809 give first 1805
    // and last 1804.
    if (first > last)
        return std::nullopt;
    return Period{first, last};
}

// A period as read, with the line of its element.
struct Row {
    Period years;
    int line;
};

// Walks one parsed nation file and appends what it finds to the caller's list, in the order of the
// checks rather than of the lines. It keeps references to the tree and the list, so both must
// outlive it.
class Checker {
  public:
    Checker(const xml::SourceTree& tree, std::vector<LintFinding>& findings)
        : m_tree(tree)
        , m_findings(findings) {}

    // The unit sections must come first: checkType marks the years with units in m_fielded, and
    // the leader and table checks read those marks. Run earlier, they would see a nation that
    // fields nothing.
    void run(xml::Element root) {
        if (root.tagName() != "NATION")
            add(root,
                "the root element is " + root.name() + ", not NATION: leaders would carry no army morale");
        for (const UnitSection& section : kUnitSections)
            if (const xml::Element node = root.child(section.name))
                checkTypes(node, section);
        const xml::Element leaders = root.child("LEADERS");
        if (leaders)
            checkLeaders(leaders);
        // leaders may be null here, so this relies on child() of a null element giving a null
        // element.
        if (const xml::Element random = leaders.child("RANDOM"))
            checkTable(random, "MODIFIER", kModifierLeast, kModifierMost, "the first period decides");
        const xml::Element morale = root.child("MORALE");
        if (morale)
            checkTable(morale, "NORMALMORALE", kMoraleLeast, kMoraleMost, "the last period decides");
        else if (leaders)
            add(leaders, "no army morale table MORALE: leaders carry no morale");
    }

  private:
    // Two overloads, because a comment or text among the periods is a node but no element, and its
    // line is wanted too.
    void add(xml::Node at, std::string message) {
        m_findings.push_back({m_tree.line(at), std::move(message)});
    }
    void add(xml::Element at, std::string message) {
        m_findings.push_back({m_tree.line(at), std::move(message)});
    }

    // YMIN and YMAX of a period, both required or, for a leader's career, each optional (then open).
    // Nothing when one cannot be read or the period ends before it begins; each reason is a finding.
    std::optional<Period> readYears(xml::Element e, const std::string& where, bool openBounds) {
        // A bound whose attribute is absent keeps its extreme value. For a career that is the mark
        // of an open side, which careerText and checkCareerFielded test for.
        Period years{INT_MIN, INT_MAX};
        bool readable = true;
        // The pointers let one loop body fill both bounds. It goes on after a bad YMIN, so a fault
        // in YMAX is reported in the same run.
        for (auto [name, bound] : {std::pair{"YMIN", &years.ymin}, std::pair{"YMAX", &years.ymax}}) {
            const std::optional<std::string> a = e.attribute(name);
            if (!a) {
                if (!openBounds) {
                    add(e, where + ": " + name + " is missing");
                    readable = false;
                }
            } else if (!parseWholeNumber(*a, *bound)) {
                add(e, where + ": " + name + " " + brevane::quotedText(*a) + " is not a whole number");
                // A bound outside the playable years is a finding, yet the period still counts as
                // readable; the code that uses it clips it to the playable years.
                readable = false;
            } else if (*bound < kFirstYear || *bound > kLastYear) {
                add(e, where + ": " + name + " " + std::to_string(*bound) + " is outside the years " +
                           yearsText(kFirstYear, kLastYear));
            }
        }
        // Must precede the comparison below: a bound that is missing or was not parsed holds no
        // year from the file, and comparing it could add a misleading second finding.
        if (!readable)
            return std::nullopt;
        // Equal bounds are a valid period of one year.
        if (years.ymin > years.ymax) {
            add(e, where + ": YMIN " + std::to_string(years.ymin) + " is after YMAX " +
                       std::to_string(years.ymax) + ": no year is covered");
            return std::nullopt;
        }
        return years;
    }

    // A whole number that must lie in [least, most]; a finding when it is missing, unreadable or outside.
    void checkValue(xml::Element e, const char* name, int least, int most, bool required,
                    const std::string& where) {
        // Gives at most one finding per attribute. Both limits are allowed values: with -5 to 5, a
        // MODIFIER of 5 passes and 6 is reported. An optional attribute that is absent passes
        // without a word.
        const std::optional<std::string> a = e.attribute(name);
        int value = 0;
        if (!a) {
            if (required)
                add(e, where + ": " + name + " is missing");
        } else if (!parseWholeNumber(*a, value)) {
            add(e, where + ": " + name + " " + brevane::quotedText(*a) + " is not a whole number");
        } else if (value < least || value > most) {
            add(e, where + ": " + name + " " + std::to_string(value) + " is outside " +
                       std::to_string(least) + " to " + std::to_string(most));
        }
    }

    // An element whose name does not fit the section is passed over without a finding, and its
    // years do not count as fielded: a CAVTYPE is checked under CAVALRY or SPECIALUNITS, but not
    // under INFANTRY.
    void checkTypes(xml::Element section, const UnitSection& kind) {
        for (const xml::Element type : xml::children(section))
            for (const char* prefix : kind.prefixes)
                if (prefix && type.name() == std::string(prefix) + "TYPE")
                    checkType(type, prefix);
    }

    void checkType(xml::Element type, const std::string& prefix) {
        const std::optional<std::string> name = type.attribute("NAME");
        if (!name) {
            add(type, type.name() + " without NAME: left out of the catalog");
            // The periods of a type without a name are not read either, so they mark no years in
            // m_fielded.
            return;
        }
        const std::string where = type.name() + " " + brevane::quotedText(*name);
        const std::string dataName = prefix + "DATA";
        std::vector<Row> rows;
        for (const xml::Element data : xml::children(type)) {
            if (data.tagName() != dataName)
                continue;
            const std::string whereData = where + ": " + dataName;
            const std::optional<Period> years = readYears(data, whereData, false);
            if (!data.hasAttribute("MORALE"))
                add(data, whereData + ": MORALE is missing: left out of the catalog");
            if (!years)
                continue;
            // The clip keeps the index inside m_fielded, which has places for the playable years
            // only, and keeps the loop short however far away a mistyped YMAX lies.
            for (int y = std::max(years->ymin, kFirstYear); y <= std::min(years->ymax, kLastYear); ++y)
                m_fielded[static_cast<std::size_t>(y - kFirstYear)] = true;
            // The new period is compared with every readable one before it, so three periods that
            // all share a year give three findings, each at the later element of its pair. It
            // joins rows only afterwards, or it would overlap itself.
            for (const Row& earlier : rows)
                if (const std::optional<Period> both = sharedYears(earlier.years, *years))
                    add(data, whereData + " " + yearsText(years->ymin, years->ymax) + " overlaps " +
                                  dataName + " " + yearsText(earlier.years.ymin, earlier.years.ymax) +
                                  " of line " + std::to_string(earlier.line) + ": listed twice in " +
                                  yearsText(both->ymin, both->ymax));
            rows.push_back({*years, m_tree.line(data)});
        }
        // Asks for the element, not for a readable period: a type whose periods were all rejected
        // has its findings already and is not also called never listed.
        if (!type.child(dataName))
            add(type, where + " has no " + dataName + ": never listed");
    }

    void checkLeaders(xml::Element leaders) {
        if (!leaders.child("RANDOM"))
            add(leaders, "LEADERS without RANDOM: \"Random Leader\" gives no leader");
        // The entries of one leader at one echelon, to find him offered twice in a year.
        std::map<std::pair<std::string, std::string>, std::vector<Row>> offered;
        for (const xml::Element leader : xml::children(leaders.child("HISTORICALLEADERS"))) {
            if (leader.tagName() != "LDRDATA")
                continue;
            const std::optional<std::string> name = leader.attribute("NAME");
            if (!name) {
                add(leader, "LDRDATA without NAME: left out of the catalog");
                continue;
            }
            const std::string where = "LDRDATA " + brevane::quotedText(*name);
            // Unlike a missing NAME, an empty one does not end the checks; the entry's career and
            // ratings are still examined.
            if (name->empty())
                add(leader, "LDRDATA with an empty NAME");
            // An unreadable career does not stop the loop below, so wrong ratings are reported as
            // well; only the comparisons that need years are left out.
            const std::optional<Period> career = readYears(leader, where, true);
            bool rated = false;
            for (const char* echelon : kEchelonAttributes) {
                // A missing attribute and an empty one mean the same: no rating at this echelon,
                // which is no mistake by itself.
                const std::string value = leader.attribute(echelon).value_or(std::string());
                if (value.empty())
                    continue;
                // Only the first character is judged, and its case counts: "b" is a finding, while
                // "B" passes.
                if (value[0] < 'A' || value[0] > 'H') {
                    add(leader, where + ": " + echelon + " " + brevane::quotedText(value) +
                                    " is not a rating A to H: not offered at that echelon");
                    continue;
                }
                // Set before the career is looked at, so that a rated leader with unreadable years
                // is not also reported as rating no echelon.
                rated = true;
                if (!career)
                    continue;
                // The echelon is part of the key because one leader may well be rated for ARMY and
                // CORP in the same years; only a second entry at the same echelon is a double
                // offer. Names are compared exactly as written.
                std::vector<Row>& rows = offered[{*name, echelon}];
                for (const Row& earlier : rows)
                    if (const std::optional<Period> both = sharedYears(earlier.years, *career))
                        add(leader, where + ": " + echelon + " " + careerText(*career) + " overlaps " +
                                        careerText(earlier.years) + " of line " +
                                        std::to_string(earlier.line) + ": offered twice in " +
                                        yearsText(both->ymin, both->ymax));
                rows.push_back({*career, m_tree.line(leader)});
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
    void checkCareerFielded(xml::Element leader, const std::string& where, const Period& career) {
        // The start values lie just outside the playable years, each on the wrong side, so they
        // stay crossed when no year is fielded, which is what the test after the loop looks for.
        int firstFielded = kLastYear + 1;
        int lastFielded = kFirstYear - 1;
        for (int y = kFirstYear; y <= kLastYear; ++y)
            if (isFielded(y)) {
                firstFielded = std::min(firstFielded, y);
                lastFielded = y;
            }
        if (firstFielded > lastFielded)
            return;
        // An open side takes the nation's own limit, a written one stands. With units last fielded
        // in 1812, a career "from 1805" is examined for 1805 to 1812, if those years are playable.
        const int first = std::max(career.ymin == INT_MIN ? firstFielded : career.ymin, kFirstYear);
        const int last = std::min(career.ymax == INT_MAX ? lastFielded : career.ymax, kLastYear);
        for (int y = first; y <= last; ++y) {
            if (isFielded(y))
                continue;
            // Neighbouring years without units become one finding. If 1802, 1803 and 1805 lack
            // units in a career of 1800-1806, the findings name 1802-1803 and 1805.
            int end = y;
            while (end + 1 <= last && !isFielded(end + 1))
                ++end;
            add(leader,
                where + ": offered in " + yearsText(y, end) + ", in which the nation fields no units");
            // The loop's own increment then moves on to the year after the run, so no year is
            // reported twice.
            y = end;
        }
    }

    // RANDOM or the army morale table: periods one after another, nothing else among them, every year
    // between the first and the last covered once, and every year the nation fields units covered.
    void checkTable(xml::Element table, const char* valueName, int least, int most, const char* decides) {
        const std::string tableName = table.name();
        const bool isMorale = tableName == "MORALE";
        std::vector<Row> rows;
        xml::Node hiding;
        // Goes through the raw child nodes instead of xml::children, because comments, text and
        // processing instructions matter here.
        for (xml::Node node = table.firstChild(); node; node = node.nextSibling()) {
            const xml::Element child = node.element();
            if (!child) {
                // Only the first of several such nodes in a row is kept, and it becomes a finding
                // only when an element follows. One after the last period hides nothing and is not
                // reported.
                if (!hiding)
                    hiding = node;
                continue;
            }
            if (hiding) {
                const char* what = hiding.kind() == xml::NodeKind::Comment ? "a comment"
                                   : hiding.kind() == xml::NodeKind::ProcessingInstruction
                                       ? "a processing instruction"
                                       : "text";
                add(hiding, tableName + ": " + what +
                                " among the periods: readers that stop at the first child that is not an "
                                "element miss the periods after it");
                hiding = xml::Node();
            }
            const std::string where = tableName + ": " + child.name();
            const std::optional<Period> years = readYears(child, where, false);
            // Comes before the test of years, so that a period with unreadable years still has its
            // value checked.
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
            rows.push_back({*years, m_tree.line(child)});
        }
        // Without a readable period there is no span to measure. Unreadable periods were reported
        // above, so only a table with no child nodes at all is called empty.
        if (rows.empty()) {
            if (!table.hasChildNodes())
                add(table, tableName + " has no periods");
            return;
        }
        // The search for gaps needs the periods by year, while the file may hold them in another
        // order. A copy is sorted, and periods with the same start keep the order of the file.
        std::vector<Row> byStart = rows;
        std::stable_sort(byStart.begin(), byStart.end(),
                         [](const Row& a, const Row& b) { return a.years.ymin < b.years.ymin; });
        // The furthest year covered so far, not the end of the previous period. For 1800-1810,
        // 1802-1804 and 1812-1815 it stays at 1810 after the second, so the gap is 1811 alone and
        // not 1805-1811.
        int coveredTo = byStart.front().years.ymax;
        for (const Row& row : byStart) {
            const int gapFirst = std::max(coveredTo + 1, kFirstYear);
            const int gapLast = std::min(row.years.ymin - 1, kLastYear);
            // The finding carries the line of the period after the gap. The first period can give
            // none, since its own end is not before its start.
            if (gapFirst <= gapLast)
                m_findings.push_back(
                    {row.line, tableName + ": no period covers " + yearsText(gapFirst, gapLast)});
            coveredTo = std::max(coveredTo, row.years.ymax);
        }
        // Years the nation fields units before the first period or after the last.
        const int spanFirst = byStart.front().years.ymin;
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            // Years between the table's first and last are skipped even when uncovered, as the
            // loop above has reported those gaps.
            if (!isFielded(y) || (y >= spanFirst && y <= coveredTo))
                continue;
            int last = y;
            // A run ends where the table's span begins, so the years before and after it stay
            // apart: with periods for 1805-1810 and units in 1803-1812, the findings name
            // 1803-1804 and 1811-1812.
            while (last + 1 <= kLastYear && isFielded(last + 1) &&
                   !(last + 1 >= spanFirst && last + 1 <= coveredTo))
                ++last;
            add(table, tableName + ": no period covers " + yearsText(y, last) +
                           ", in which the nation fields units");
            y = last;
        }
    }

    // The year must lie within kFirstYear to kLastYear, as the index is not checked; callers clip
    // or test before they ask.
    bool isFielded(int year) const { return m_fielded[static_cast<std::size_t>(year - kFirstYear)]; }

    const xml::SourceTree& m_tree;
    std::vector<LintFinding>& m_findings;
    // One flag per playable year, set when any named unit type has a readable period covering it.
    std::array<bool, kLastYear - kFirstYear + 1> m_fielded{};
};

} // namespace

bool NationLint::lintFile(const std::string& path) {
    m_findings.clear();
    m_error = xml::ParseError{};
    // The XML layer refuses what is no regular file and reports a broken one as the catalog does.
    xml::Document doc;
    // This document serves only to accept or refuse the file; lintText parses the text again for
    // the checks.
    if (!doc.loadFile(path)) {
        m_error = doc.error();
        return false;
    }
    // Binary mode passes the bytes on unchanged, without any translation of line ends.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return lintText(text, path);
}

bool NationLint::lintText(std::string_view text, const std::string& url) {
    m_findings.clear();
    m_error = xml::ParseError{};
    xml::Document doc;
    // Decides the return value and error(). A text that parses gives true even when it is full of
    // mistakes; those are in findings().
    if (!doc.parse(text, url)) {
        m_error = doc.error();
        return false;
    }
    lintBuffer(text.data(), text.size());
    return true;
}

void NationLint::lintBuffer(const char* data, std::size_t size) {
    // Comments and processing instructions are kept here: among periods they are findings.
    xml::SourceTree tree;
    if (!tree.parse(std::string_view(data, size)) || !tree.root())
        return;
    Checker(tree, m_findings).run(tree.root());
    // The checker reports units, then leaders, then the tables, wherever they stand in the file.
    // The sort must be stable so that findings on the same line keep the order in which they were
    // made.
    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const LintFinding& a, const LintFinding& b) { return a.line < b.line; });
}

} // namespace brevane::catalog
