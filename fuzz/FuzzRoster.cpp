// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's rules on any input: the first bytes choose points, keys, a clip rectangle and page heights,
// the rest is a clipboard or drag payload. A paste, a drop of army rows and a drop of a catalog entry at the
// chosen point each change the army as one undo step or not at all; hit tests, the visible rows and the
// page starts stay within the army whatever the numbers.
#include "FuzzSupport.h"

#include "document/CDoc.h"
#include "roster/Paginate.h"
#include "roster/RecordingCanvas.h"
#include "roster/RosterController.h"

#include <cstring>

using namespace brevane;

namespace {

// The bytes before the payload, read as numbers; missing bytes read as 0.
class Numbers {
  public:
    Numbers(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size) {}
    // Takes two bytes, high byte first, and folds them into low to high, both ends included. For
    // next(-50, 2000) the bytes 08 34 give 2100, 2100 % 2051 is 49, and the result is -1. Once the
    // data runs out the position stays at the end, so later calls return low. high must not be
    // below low.
    int next(int low, int high) {
        std::uint16_t raw = 0;
        for (int i = 0; i < 2; ++i)
            raw = static_cast<std::uint16_t>((raw << 8) | (m_pos < m_size ? m_data[m_pos++] : 0));
        return low + static_cast<int>(raw % static_cast<unsigned>(high - low + 1));
    }
    std::size_t used() const { return m_pos; }

  private:
    // Borrowed from the caller, so the input must outlive this object.
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Fixed, so the payload starts at the same offset whatever the numbers are. The seven numbers
// drawn below take 14 bytes, which fit within it.
constexpr std::size_t kNumberBytes = 24;

// Five rows, indexes 0 to 4, with leaders and units mixed and FormFeed set on one row in the
// middle.
const char* const kArmy = "<BV_ARMY NATION=\"Testland\" YEAR=\"1805\">"
                          "<BV_ARMYLEADER NAME=\"A\" FormFeed=\"0\" RATING=\"B\" LEVEL=\"0\"/>"
                          "<BV_INFANTRY NAME=\"i1\" FormFeed=\"0\" MORALE=\"Veteran\"/>"
                          "<BV_CORPLEADER NAME=\"C\" FormFeed=\"1\" RATING=\"C\" LEVEL=\"1\"/>"
                          "<BV_CAVALRY NAME=\"c1\" FormFeed=\"0\" MORALE=\"Crack\" KIND=\"H\"/>"
                          "<BV_ARTILLERY NAME=\"a1\" FormFeed=\"0\" MORALE=\"Elite\" KIND=\"L\"/>"
                          "</BV_ARMY>";

// Expects the input's undo step to be the latest one. On success the army is back at the rows in
// before, so the next input can be checked against the same list.
void checkUndoable(document::CDoc& army, const std::vector<std::string>& before, bool changed,
                   std::string_view what) {
    if (!changed) {
        fuzz::check(fuzz::armyRows(army) == before, what, "a refused input changed the army");
        return;
    }
    const std::vector<std::string> after = fuzz::armyRows(army);
    fuzz::check(army.Undo() && fuzz::armyRows(army) == before, what, "one undo does not take it back");
    fuzz::check(army.Redo() && fuzz::armyRows(army) == after, what, "redo does not give it again");
    // Redo has just put the change back; this takes it out again for the caller's next check.
    fuzz::check(army.Undo(), what, "the second undo fails");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string armyPath = fuzz::tempPath("roster.bva");
    Numbers numbers(data, size);
    // The order of these calls decides which bytes feed which number. A call added or moved here
    // changes what every later number reads from an existing input.
    const int x = numbers.next(-50, 2000);
    const int y = numbers.next(-50, 300);
    const int clipTop = numbers.next(-100, 400);
    const int clipHeight = numbers.next(0, 400);
    const int pageHeight = numbers.next(0, 300);
    // Covers the five rows of kArmy and -1, an index before the first row.
    const int current = numbers.next(-1, 4);
    const int keys = numbers.next(0, 255);
    // An input of 24 bytes or fewer gives an empty payload, and the pointer never passes the end
    // of the data.
    const std::size_t skip = std::min(size, kNumberBytes);
    const std::string_view payload(reinterpret_cast<const char*>(data) + skip, size - skip);

    fuzz::writeFile(armyPath, kArmy);
    document::CDoc army;
    fuzz::check(army.OnOpenDocument(armyPath, {}), "the fixed army does not open");
    fuzz::QuietSurface surface;
    roster::RosterController roster(army, surface);
    roster.OnInitialUpdate();
    roster.setCurrentRow(army.GetElementAt(current));

    // Keys and clicks move the current row and the selection only within the army.
    for (int bit = 0; bit < 8; ++bit) {
        const bool shift = (keys >> bit) & 1;
        // Bits 0, 3 and 6 press Space, 1, 4 and 7 Down, 2 and 5 Up; the bit's value only adds
        // Shift.
        roster.keyDown(bit % 3 == 0 ? roster::RosterKey::Space
                                    : (bit % 3 == 1 ? roster::RosterKey::Down : roster::RosterKey::Up),
                       shift ? roster::kShift : roster::kNoModifier);
        fuzz::check(!roster.currentRow() || army.Contains(roster.currentRow()),
                    "the current row left the army");
    }
    roster.press({x, y}, keys & 3);
    roster.release({x, y});
    fuzz::check(!roster.currentRow() || army.Contains(roster.currentRow()),
                "a click made a stranger current");

    const roster::HitResult hit = roster.HitTest({x, y});
    const bool onRow = hit.part == roster::HitPart::UpperHalf || hit.part == roster::HitPart::LowerHalf ||
                       hit.part == roster::HitPart::LeftMargin;
    // Off the rows, hit.row must be negative; on one, it must be an index below the element count.
    fuzz::check(onRow == (hit.row >= 0) && hit.row < static_cast<long long>(army.elementCount()),
                "a hit names a row outside the army");

    const std::vector<std::string> before = fuzz::armyRows(army);
    const std::size_t undoSteps = army.history().undoCount();
    roster.paste(payload);
    const bool pasted = fuzz::armyRows(army) != before;
    fuzz::check(army.history().undoCount() <= undoSteps + 1, "a paste made more than one step");
    // Without a new step there is nothing to undo, and the comparison below then catches rows that
    // changed without one.
    if (army.history().undoCount() > undoSteps)
        checkUndoable(army, before, pasted, "paste");
    fuzz::check(fuzz::armyRows(army) == before, "paste and its undo do not leave the army as it was");

    // Army rows go in the last argument and a catalog entry in the one before; each drop fills
    // just one.
    const bool dropped = roster.drop({x, y}, std::nullopt, payload);
    fuzz::check(dropped == (fuzz::armyRows(army) != before), "a drop says it inserted, or inserted silently");
    checkUndoable(army, before, dropped, "drop of army rows");
    const bool droppedEntry = roster.drop({x, y}, payload, std::nullopt);
    fuzz::check(!droppedEntry || army.elementCount() == before.size() + 1,
                "a catalog drop inserted more than one");
    checkUndoable(army, before, droppedEntry, "drop of a catalog entry");

    // The rows a paint draws, and the pages of a print, stay within the army.
    const roster::Rect clip{0, clipTop, 1600, clipTop + clipHeight};
    // A clip height of 0 or a clip beside the rows may give an empty range, where first equals
    // end.
    const roster::RowRange rows = roster::layout::visibleRows(roster.metrics(), army.elementCount(), clip);
    fuzz::check(rows.first >= 0 && rows.first <= rows.end &&
                    rows.end <= static_cast<long long>(army.elementCount()),
                "the visible rows reach outside the army");
    roster::RecordingCanvas canvas;
    roster.DrawRoster(canvas, clip);
    roster::PageStarts pages;
    const int count = roster::Paginate(roster.metrics(), pageHeight, army.elements(), pages);
    fuzz::check(count == static_cast<int>(pages.size()) && count >= 1 &&
                    pages.front() == army.GetElementAt(0),
                "the first page does not start with the first row");
    // Below the first index, so row 0 passes; the strict comparison also rejects a repeated start.
    long long previous = -1;
    for (const model::ArmyElement* start : pages) {
        const long long index = army.elements().indexOf(start);
        fuzz::check(index > previous, "page starts out of order or repeated");
        previous = index;
    }
    // Page numbers start at 1, so count itself is the last page.
    for (int page = 1; page <= count; ++page)
        roster::RosterController::drawPage(canvas, roster.metrics(), army.elements(), pages, page);
    return 0;
}
