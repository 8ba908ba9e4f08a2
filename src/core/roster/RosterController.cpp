// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterController.h"

#include "InputLimits.h"

#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "model/ElementFactory.h"
#include "roster/Columns.h"
#include "roster/HeaderElement.h"
#include "roster/RosterExport.h"
#include "roster/RowPainters.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

namespace brevane::roster {

namespace {

// A press that moves more than this many pixels (squared: 25) becomes a drag.
constexpr long long kDragThresholdSquared = 25;
// The page-break marker's size and its place in the margin.
constexpr int kIconSize = 16;
constexpr int kIconX = 2;
// The width of a repainted row band, and the bottom of a band that runs to the window's bottom.
constexpr int kBandWidth = 30000;
constexpr int kBandToBottom = 32768;

const Pen kFocusPenWhite{{255, 255, 255}, 1, false};
const Pen kFocusPenDotted{{0, 0, 0}, 1, true};

// Built on the first call and shared by the screen and the printed pages; it belongs to no army,
// so no row index counts it.
const HeaderElement& heading() {
    static const HeaderElement header;
    return header;
}

// The result is the distance to the next row's bottom: the callers that draw rows in sequence add
// it to rowBottom.
int drawRow(RosterMetrics& m, const model::ArmyElement& element) {
    return DrawRow(m, element);
}

// Widened before subtracting, so neither the differences nor their squares overflow an int. The
// distance stays squared and is compared with the squared threshold: an offset of (3, 4) gives 25
// and is still a click, (4, 4) gives 32 and is a drag.
long long squaredDistance(Point a, Point b) {
    const long long dx = static_cast<long long>(a.x) - b.x;
    const long long dy = static_cast<long long>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Row positions are computed as index times line height in long long; a very long army saturates
// at the int limits here instead of wrapping to a coordinate on the wrong side.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

RosterController::RosterController(document::CDoc& doc, RosterSurface& surface)
    : m_doc(doc)
    , m_surface(surface)
    , m_metrics(surface.screenCanvas()) {
    m_metrics.scale = doc.scale();
    m_doc.AttachRosterPane(this);
}

// The document holds a pointer to this pane from the constructor on, so it has to be released
// before the object goes.
RosterController::~RosterController() {
    m_doc.DetachRosterPane(this);
}

// ---- the window's roster pane ------------------------------------------------------------------------

// Inside a group the current row moves with the edits (each deleted current row hands it on); the group's
// end repaints and tells the surface once.
void RosterController::setCurrentRow(model::ArmyElement* element) {
    if (m_currentRow == element)
        return;
    m_currentRow = element;
    // During a step the document names this pane in its notice (onChange), once however many rows moved it.
    if (!m_doc.isStepUnderWay())
        m_surface.selectionChanged();
}

void RosterController::InvalidateRow(const model::ArmyElement* element, RowExtent extent, bool leaderTotals) {
    long long k = element ? m_doc.elements().indexOf(element) : -1;
    if (k < 0)
        k = static_cast<long long>(m_doc.elementCount());
    if (leaderTotals) {
        const long long L = m_metrics.lineHeight;
        const Point scroll = m_surface.scrollPosition();
        long long j = 0;
        for (const model::ArmyElement& e : m_doc.elements()) {
            if (j >= k)
                break;
            if (model::isLeaderKind(e.kind))
                m_surface.invalidate({m_metrics.columnX[kPointsColumn] + 1 - scroll.x,
                                      clampToInt((j + 1) * L + 21 - scroll.y),
                                      m_metrics.columnX[kPointsColumn + 1] - scroll.x,
                                      clampToInt((j + 2) * L + 20 - scroll.y)});
            ++j;
        }
    }
    invalidateIndex(k, extent);
}

// The row's line with one pixel to spare above and below, across the whole window.
void RosterController::invalidateIndex(long long k, RowExtent extent) {
    invalidateIndices(k, k, extent);
}

// The lines of rows first to last as one band: a selection of many rows repaints once.
void RosterController::invalidateIndices(long long first, long long last, RowExtent extent) {
    const long long L = m_metrics.lineHeight;
    const Point scroll = m_surface.scrollPosition();
    Rect band{-scroll.x, clampToInt((first + 1) * L + 19 - scroll.y), kBandWidth - scroll.x,
              clampToInt((last + 2) * L + 21 - scroll.y)};
    if (extent == RowExtent::ToTop)
        band.top = 0;
    else if (extent == RowExtent::ToBottom)
        band.bottom = kBandToBottom;
    m_surface.invalidate(band);
}

void RosterController::invalidateAll() {
    m_surface.scrollSizesChanged();
    m_surface.invalidateAll();
}

void RosterController::onChange(const document::CDoc& doc, const document::DocumentChange& change) {
    using Change = document::DocumentChange;
    if (change.has(Change::kScale))
        m_metrics.scale = doc.scale();
    if (change.has(Change::kDisplayOptions))
        m_metrics.SetupFonts(nullptr, m_surface.fontSettings());
    if (change.has(Change::kRows | Change::kTotals | Change::kPageBreaks | Change::kScale |
                   Change::kDisplayOptions))
        invalidateAll();
    if (change.has(Change::kCurrentRows) &&
        std::find(change.movedRows.begin(), change.movedRows.end(), this) != change.movedRows.end()) {
        InvalidateRow(m_currentRow, RowExtent::RowOnly, false);
        m_surface.selectionChanged();
    }
}

void RosterController::OnInitialUpdate() {
    m_metrics.scale = m_doc.scale();
    m_metrics.SetupFonts(nullptr, m_surface.fontSettings());
    invalidateAll();
}

// ---- geometry ----------------------------------------------------------------------------------------

Point RosterController::toRoster(Point window) const {
    // Window points become roster points by adding the scroll position; the invalidating methods
    // subtract it to go the other way. With a vertical scroll of 300, window y 40 is roster y 340.
    const Point scroll = m_surface.scrollPosition();
    return {window.x + scroll.x, window.y + scroll.y};
}

HitResult RosterController::HitTest(Point roster) const {
    return layout::hitTest(m_metrics, m_doc.elementCount(), roster);
}

// A negative row in the hit means the point is on no row, and the callers get null.
model::ArmyElement* RosterController::elementAt(const HitResult& hit) const {
    return hit.row < 0 ? nullptr : m_doc.GetElementAt(hit.row);
}

ScrollSizes RosterController::scrollSizes() const {
    return layout::scrollSizes(m_metrics, m_doc.elementCount(), m_surface.clientSize());
}

// ---- painting ----------------------------------------------------------------------------------------

void RosterController::drawDecorations(RosterCanvas& dc, const model::ArmyElement& element, long long index) {
    // The order matters: the marker is drawn before the band is inverted, and the current row's
    // frame after it, so that the inversion does not change the frame's pens.
    const Rect frame = layout::rowFrame(m_metrics, index);
    if (element.FormFeed)
        dc.drawIcon(kIconX, frame.top, kIconSize, kIconSize, Icon::PageBreak);
    if (element.selected)
        dc.invertRect(frame);
    if (&element == m_currentRow) {
        // White first, then dotted black over it: the frame stays visible on an inverted band.
        for (const Pen& pen : {kFocusPenWhite, kFocusPenDotted}) {
            dc.drawLine(frame.left, frame.top, frame.right, frame.top, pen);
            dc.drawLine(frame.right, frame.top, frame.right, frame.bottom, pen);
            dc.drawLine(frame.right, frame.bottom, frame.left, frame.bottom, pen);
            dc.drawLine(frame.left, frame.bottom, frame.left, frame.top, pen);
        }
    }
}

// Only the rows near the clip are visited: every row is one line high, so the first of them is found by
// arithmetic and the paint costs the rows on screen, not the army.
void RosterController::DrawRoster(RosterCanvas& dc, const Rect& clip) {
    const document::ElementList& elements = m_doc.elements();
    // An army with no current row gets its last one at the first paint. This happens before any
    // drawing, so the frame already appears in this pass.
    if (!m_currentRow && !elements.empty())
        setCurrentRow(elements.last());

    RosterMetrics& m = m_metrics;
    const int L = m.lineHeight;
    // The metrics draw through this pointer, which is valid for this paint only and is cleared at
    // the end.
    m.dc = &dc;
    m.rowBottom = L + layout::kTop;
    m.rowBottom += drawRow(m, heading());

    const RowRange rows = layout::visibleRows(m, elements.size(), clip);
    // The line height is a divisor below, so a height of 0 draws the heading alone.
    if (L > 0 && !rows.empty()) {
        // Rows above the drawn ones whose marker reaches down into the clip get their marks too.
        const long long iconRows = (kIconSize + L - 1) / L;
        const long long first = std::max<long long>(rows.first - iconRows, 0);
        auto it = elements.iteratorOf(elements.at(first));
        for (long long k = first; k < rows.end && it != elements.end(); ++k, ++it) {
            const model::ArmyElement& element = *it;
            // Computed from the index instead of summed up, because the loop starts in the middle
            // of the army. Rows before rows.first get their decorations but no text.
            m.rowBottom = clampToInt(layout::rowTop(m, k) + L);
            if (k >= rows.first)
                drawRow(m, element);
            drawDecorations(dc, element, k);
        }
    }
    m.dc = nullptr;
}

void RosterController::drawPage(RosterCanvas& dc, RosterMetrics& pm, const document::ElementList& elements,
                                const PageStarts& pageStarts, int page) {
    if (page < 1 || static_cast<std::size_t>(page) > pageStarts.size())
        return;
    pm.dc = &dc;
    pm.rowBottom = pm.lineHeight + layout::kTop;
    pm.rowBottom += drawRow(pm, heading());
    const model::ArmyElement* stop = static_cast<std::size_t>(page) < pageStarts.size()
                                         ? pageStarts[static_cast<std::size_t>(page)]
                                         : nullptr;
    for (auto it = elements.iteratorOf(pageStarts[static_cast<std::size_t>(page) - 1]); it != elements.end();
         ++it) {
        if (&*it == stop)
            break;
        pm.rowBottom += drawRow(pm, *it);
    }
    pm.dc = nullptr;
}

// ---- selection ---------------------------------------------------------------------------------------

void RosterController::SelectRange(model::ArmyElement* a, model::ArmyElement* b) {
    // Elements that have left the army count as none.
    if (!m_doc.Contains(a))
        a = nullptr;
    if (!m_doc.Contains(b))
        b = nullptr;
    if (!a)
        std::swap(a, b);
    if (!a)
        return;
    // a becomes the earlier of the two.
    long long indexA = 0;
    for (const model::ArmyElement& e : m_doc.elements()) {
        if (&e == a)
            break;
        if (&e == b) {
            std::swap(a, b);
            break;
        }
        ++indexA;
    }
    if (!b || b == a) {
        a->selected = !a->selected;
        invalidateIndex(indexA, RowExtent::RowOnly);
        changedSelection();
        return;
    }
    // One pass: the rows from a to b selected, every other one cleared; the rows that changed repainted.
    long long k = 0;
    long long first = -1;
    long long last = -1;
    bool inside = false;
    for (model::ArmyElement& e : m_doc.elements()) {
        if (&e == a)
            inside = true;
        const int wanted = inside ? 1 : 0;
        if (e.selected != wanted) {
            e.selected = wanted;
            if (first < 0)
                first = k;
            last = k;
        }
        if (&e == b)
            inside = false;
        ++k;
    }
    if (first >= 0)
        invalidateIndices(first, last, RowExtent::RowOnly);
    changedSelection();
}

void RosterController::DeselectAll() {
    long long first = -1;
    long long last = -1;
    long long k = 0;
    for (model::ArmyElement& e : m_doc.elements()) {
        if (e.selected) {
            e.selected = 0;
            if (first < 0)
                first = k;
            last = k;
        }
        ++k;
    }
    if (first < 0)
        return;
    invalidateIndices(first, last, RowExtent::RowOnly);
    changedSelection();
}

int RosterController::CountSelected() const {
    int count = 0;
    for (const model::ArmyElement& e : m_doc.elements())
        if (e.selected)
            ++count;
    return count;
}

bool RosterController::canEditSelection() const {
    // Asked at every change of the menus: the current row is most often selected, which saves a walk
    // through a large army.
    if (m_currentRow && m_currentRow->selected && m_doc.Contains(m_currentRow))
        return true;
    for (const model::ArmyElement& e : m_doc.elements())
        if (e.selected)
            return true;
    return false;
}

model::ArmyElement* RosterController::rangeAnchor() const {
    // The anchor may have left the army since it was set.
    return m_doc.Contains(m_rangeAnchor) ? m_rangeAnchor : nullptr;
}

void RosterController::moveCurrentRow(model::ArmyElement* element) {
    if (m_currentRow)
        InvalidateRow(m_currentRow, RowExtent::RowOnly, false);
    setCurrentRow(element);
    if (element)
        InvalidateRow(element, RowExtent::RowOnly, false);
}

void RosterController::changedSelection() {
    m_surface.selectionChanged();
}

// ---- mouse and keys ----------------------------------------------------------------------------------

void RosterController::press(Point window, unsigned modifiers) {
    // The press is kept in roster coordinates, so scrolling before the release does not move it to
    // another row.
    const Point p = toRoster(window);
    model::ArmyElement* e = elementAt(HitTest(p));
    // A press beside all rows leaves nothing pending, and the later release then does nothing.
    if (!e)
        return;
    moveCurrentRow(e);
    m_rangeAnchor = e;
    m_mouseDownPoint = p;
    m_mouseDownFlags = modifiers;
    // The press is undecided from here: move turns it into a drag or drops it, and release turns
    // it into a click. The selection is not touched before that, so a drag can start on a
    // selection of several rows.
    m_buttonPending = true;
    m_surface.setMouseCapture(true);
}

void RosterController::move(Point window) {
    const Size client = m_surface.clientSize();
    // Leaving the client area gives the press up: it becomes neither a click nor a drag, even if
    // the pointer comes back.
    if (window.x < 0 || window.y < 0 || window.x >= client.width || window.y >= client.height) {
        if (m_buttonPending) {
            m_buttonPending = false;
            m_surface.setMouseCapture(false);
        }
        return;
    }
    if (m_buttonPending && squaredDistance(toRoster(window), m_mouseDownPoint) > kDragThresholdSquared) {
        // Cleared before the drag runs, so that a release arriving afterwards is not taken for a
        // click.
        m_buttonPending = false;
        m_surface.setMouseCapture(false);
        StartDragMove(m_mouseDownPoint);
    }
}

void RosterController::release(Point window) {
    if (!m_buttonPending)
        return;
    const Point p = toRoster(window);
    const HitResult hit = HitTest(m_mouseDownPoint);
    model::ArmyElement* e = elementAt(hit);
    if (squaredDistance(p, m_mouseDownPoint) <= kDragThresholdSquared && e) {
        if (hit.part == HitPart::LeftMargin) {
            // The page break before the row, as one undo step; the selection stays as it is.
            if (m_doc.BeginElementChange(e)) {
                e->FormFeed = !e->FormFeed;
                if (!m_doc.EndElementChange(e))
                    e->FormFeed = !e->FormFeed;
            }
            InvalidateRow(e, RowExtent::RowOnly, false);
        } else if (m_mouseDownFlags & kControl) {
            SelectRange(e, nullptr);
            m_clickAnchor = m_mouseDownPoint;
        } else if (m_mouseDownFlags & kShift) {
            SelectRange(elementAt(HitTest(m_clickAnchor)), elementAt(HitTest(p)));
            m_clickAnchor = m_mouseDownPoint;
        } else {
            // A click selects exactly the clicked row; a click on the only selected row deselects it.
            if (!e->selected || CountSelected() > 1)
                DeselectAll();
            SelectRange(e, nullptr);
            m_clickAnchor = m_mouseDownPoint;
        }
    }
    m_buttonPending = false;
    m_surface.setMouseCapture(false);
}

void RosterController::doubleClick(Point window) {
    model::ArmyElement* e = elementAt(HitTest(toRoster(window)));
    if (!e)
        return;
    moveCurrentRow(e);
    m_rangeAnchor = e;
    propertiesEdit(*e);
}

void RosterController::keyDown(RosterKey key, unsigned modifiers) {
    if (key == RosterKey::Space) {
        toggleCurrent();
        return;
    }
    const document::ElementList& elements = m_doc.elements();
    model::ArmyElement* next =
        key == RosterKey::Up ? m_doc.GetPrevElement(m_currentRow) : m_doc.GetNextElement(m_currentRow);
    if (!next)
        next = key == RosterKey::Up ? elements.first() : elements.last();
    moveCurrentRow(next);
    if (!m_currentRow)
        return;
    if (modifiers & kShift) {
        DeselectAll();
        SelectRange(rangeAnchor(), m_currentRow);
    } else if (!(modifiers & kControl)) {
        m_rangeAnchor = m_currentRow;
        DeselectAll();
        SelectRange(m_currentRow, nullptr);
    }
}

// ---- commands ----------------------------------------------------------------------------------------

// OK that changed nothing records no step and leaves the army unmodified.
void RosterController::propertiesEdit(model::ArmyElement& element) {
    std::string before;
    model::ToXmlText(element, before);
    if (!m_doc.BeginElementChange(&element))
        return;
    if (!element.EditProperties(m_surface.propertyEditor())) {
        m_doc.CancelElementChange();
        return;
    }
    std::string after;
    if (model::ToXmlText(element, after) && after == before) {
        m_doc.CancelElementChange();
        return;
    }
    m_doc.EndElementChange(&element);
    InvalidateRow(&element, RowExtent::RowOnly, true);
}

void RosterController::properties() {
    if (!m_currentRow)
        return;
    m_rangeAnchor = m_currentRow;
    propertiesEdit(*m_currentRow);
}

void RosterController::toggleCurrent() {
    if (m_currentRow)
        SelectRange(m_currentRow, nullptr);
}

void RosterController::deleteSelection() {
    const bool grouped = m_doc.BeginGroup("Delete", document::CDoc::GroupOpening::Silent);
    std::vector<const model::ArmyElement*> selected;
    for (const model::ArmyElement& e : m_doc.elements())
        if (e.selected)
            selected.push_back(&e);
    const bool currentWent =
        m_currentRow && m_currentRow->selected && m_doc.Contains(m_currentRow) && !selected.empty();
    if (!selected.empty())
        m_doc.DeleteElements(std::move(selected));
    if (grouped)
        m_doc.EndGroup();
    // The step's notice told the surface of the current row it moved; otherwise it is told here.
    if (!(grouped && currentWent))
        changedSelection();
}

bool RosterController::copy(ClipboardRows& rows) const {
    const document::SelectedRows selected = document::collectSelectedRows(m_doc);
    if (selected.rows.empty())
        return false;
    rows.payload = document::BuildArmyPayload(selected.text);
    rows.text = toTsv(recordRoster(selected.rows, m_metrics.scale));
    return true;
}

bool RosterController::cut(ClipboardRows& rows) {
    if (!copy(rows))
        return false;
    deleteSelection();
    return true;
}

void RosterController::paste(const std::optional<std::string_view>& armyRows) {
    if (!armyRows) {
        m_surface.beep();
        return;
    }
    xml::Document payload;
    std::string reason;
    if (!document::ReadPayload(*armyRows, payload, reason)) {
        m_surface.showMessage(reason);
        return;
    }
    const bool grouped = m_doc.BeginGroup("Paste", document::CDoc::GroupOpening::Silent);
    // After the current row; at the end when there is none or it has left the army.
    model::ArmyElement* previous = m_doc.Contains(m_currentRow) ? m_currentRow : nullptr;
    model::ArmyElement* last = nullptr;
    // Memory may run out on the way: the rows inserted so far go again, and the army is as it was.
    try {
        std::vector<std::unique_ptr<model::ArmyElement>> elements;
        for (const xml::Element child : xml::children(payload.root()))
            if (std::unique_ptr<model::ArmyElement> element =
                    model::CreateElementFromArmyXml(child, model::ReadMode::Paste, {}))
                elements.push_back(std::move(element));
        model::ArmyElement* const lastMade = elements.empty() ? nullptr : elements.back().get();
        if (m_doc.InsertElementsAfter(elements, previous))
            last = lastMade;
    } catch (const std::bad_alloc&) {
        if (grouped)
            m_doc.AbortGroup();
        m_surface.showMessage(outOfMemoryReason(armyRows->size()));
        return;
    }
    if (grouped)
        m_doc.EndGroup();
    if (last)
        selectOnly(last);
}

// One pass over the rows instead of a deselection, a move of the current row and a toggle, each with a
// walk of its own and a notice to the menus, which walk the rows too.
void RosterController::selectOnly(model::ArmyElement* element) {
    long long first = -1;
    long long last = -1;
    long long k = 0;
    for (model::ArmyElement& e : m_doc.elements()) {
        const int wanted = &e == element ? 1 : 0;
        if (e.selected != wanted) {
            e.selected = wanted;
            if (first < 0)
                first = k;
            last = k;
        }
        ++k;
    }
    if (first >= 0)
        invalidateIndices(first, last, RowExtent::RowOnly);
    moveCurrentRow(element);
    changedSelection();
}

void RosterController::duplicate() {
    const std::vector<model::ArmyElement*> copies = m_doc.DuplicateSelection();
    if (copies.empty()) {
        m_surface.beep();
        return;
    }
    moveCurrentRow(copies.back());
    m_rangeAnchor = copies.front();
    changedSelection();
}

void RosterController::clearPageBreaks() {
    std::vector<model::ArmyElement*> selected;
    std::vector<model::ArmyElement*> all;
    for (model::ArmyElement& e : m_doc.elements()) {
        all.push_back(&e);
        if (e.selected)
            selected.push_back(&e);
    }
    m_doc.ClearPageBreaks(selected.empty() ? all : selected);
}

// A catalog element is copied into the army, army rows are moved. If both are offered the catalog
// element wins, as in Drop.
DropEffect RosterController::dragEffect(bool offersNationElement, bool offersArmyElement) {
    if (offersNationElement)
        return DropEffect::Copy;
    if (offersArmyElement)
        return DropEffect::Move;
    return DropEffect::None;
}

DropEffect RosterController::catalogDragOffer(catalog::FragmentKind kind) {
    switch (kind) {
    case catalog::kUnitFragment:
        return DropEffect::Copy;
    case catalog::kLeaderFragment:
        return DropEffect::Move;
    default:
        return DropEffect::None;
    }
}

DropEffect RosterController::fitToSource(DropEffect effect, bool copyAllowed, bool moveAllowed) {
    if (effect == DropEffect::Copy)
        return copyAllowed ? DropEffect::Copy : moveAllowed ? DropEffect::Move : DropEffect::None;
    if (effect == DropEffect::Move)
        return moveAllowed ? DropEffect::Move : copyAllowed ? DropEffect::Copy : DropEffect::None;
    return DropEffect::None;
}

// Inserts one dropped element and returns it, or null if the document refused it. The hit decides
// the position of the first element only; once previous is set, the following ones line up behind
// it.
model::ArmyElement* RosterController::place(std::unique_ptr<model::ArmyElement>& element,
                                            const HitResult& hit, model::ArmyElement* previous) {
    model::ArmyElement* placed = element.get();
    bool inserted = false;
    if (previous) {
        inserted = m_doc.InsertElementAfter(element, previous);
    } else {
        model::ArmyElement* row = elementAt(hit);
        switch (hit.part) {
        case HitPart::AboveRows:
            inserted = m_doc.InsertElementBefore(element, nullptr);
            break;
        case HitPart::BelowRows:
            inserted = m_doc.InsertElementAfter(element, nullptr);
            break;
        case HitPart::UpperHalf:
            inserted = m_doc.InsertElementBefore(element, row);
            break;
        case HitPart::LowerHalf:
            inserted = m_doc.InsertElementAfter(element, row);
            break;
        case HitPart::LeftMargin:
            // Beside a row: by the half of the row the point is in.
            inserted = hit.lowerHalf ? m_doc.InsertElementAfter(element, row)
                                     : m_doc.InsertElementBefore(element, row);
            break;
        }
    }
    return inserted ? placed : nullptr;
}

bool RosterController::drop(Point window, const std::optional<std::string_view>& nationElement,
                            const std::optional<std::string_view>& armyRows) {
    if (!nationElement && !armyRows)
        return false;
    // The rows of this roster's own drag, dropped on it, are copied as they are: the same rows as their
    // text would give, without writing and reading them again.
    const bool ownRows = !nationElement && m_drag && m_drag->asFile && *armyRows == m_drag->payload &&
                         std::all_of(m_drag->rows.begin(), m_drag->rows.end(),
                                     [this](const model::ArmyElement* e) { return m_doc.Contains(e); });
    xml::Document payload;
    std::string reason;
    if (!ownRows && !document::ReadPayload(nationElement ? *nationElement : *armyRows, payload, reason)) {
        m_surface.showMessage(reason);
        return false;
    }
    const HitResult hit = HitTest(toRoster(window));
    // A drop is one step of this army's history; a move within it joins the open "Move" group instead.
    const bool grouped = m_doc.BeginGroup("Drop", document::CDoc::GroupOpening::Silent);
    model::ArmyElement* last = nullptr;
    try {
        if (nationElement) {
            std::unique_ptr<model::ArmyElement> element = model::CreateElementFromCatalog(payload.root());
            if (element)
                last = place(element, hit, nullptr);
        } else {
            std::vector<std::unique_ptr<model::ArmyElement>> elements;
            if (ownRows) {
                for (const model::ArmyElement* row : m_drag->rows)
                    if (std::unique_ptr<model::ArmyElement> element = row->clone()) {
                        element->selected = 0;
                        elements.push_back(std::move(element));
                    }
            } else {
                for (const xml::Element child : xml::children(payload.root()))
                    if (std::unique_ptr<model::ArmyElement> element =
                            model::CreateElementFromArmyXml(child, model::ReadMode::Paste, {}))
                        elements.push_back(std::move(element));
            }
            // The first row goes where the point says, the others after it.
            std::size_t k = 0;
            while (k < elements.size() && !last)
                last = place(elements[k++], hit, nullptr);
            if (last && k < elements.size()) {
                std::vector<std::unique_ptr<model::ArmyElement>> rest(
                    std::make_move_iterator(elements.begin() + k), std::make_move_iterator(elements.end()));
                model::ArmyElement* const lastMade = rest.back().get();
                // A failed insertion inside the group has taken back the group's rows, the first one too.
                last = m_doc.InsertElementsAfter(rest, last) ? lastMade : nullptr;
            }
        }
    } catch (const std::bad_alloc&) {
        if (grouped)
            m_doc.AbortGroup();
        m_surface.showMessage(outOfMemoryReason((nationElement ? *nationElement : *armyRows).size()));
        return false;
    }
    if (grouped) {
        if (last)
            m_doc.EndGroup();
        else
            m_doc.AbortGroup();
    }
    return last != nullptr;
}

// The rows go into the drag as text; a drop on this army happens while the "Move" group is open, so its
// insertions and the deletion of the dragged rows are one step. The dragged rows are deleted only after a
// drop that inserted their copies, those of them still in the army and selected; the copies are not
// selected.
void RosterController::StartDragMove(Point /*press*/) {
    document::SelectedRows selected = document::collectSelectedRows(m_doc);
    if (selected.rows.empty() || selected.text.empty())
        return;
    const std::string payload = document::BuildArmyPayload(selected.text);
    selected.text = std::string();
    const Drag drag{payload, std::move(selected.rows), selected.asFile};
    const bool grouped = m_doc.BeginGroup("Move");
    m_drag = &drag;
    struct Ending {
        const Drag*& drag;
        ~Ending() { drag = nullptr; }
    } ending{m_drag};
    const bool dropped = m_surface.runDragMove(payload);
    m_drag = nullptr;
    bool currentWent = false;
    if (dropped) {
        std::vector<const model::ArmyElement*> going;
        going.reserve(drag.rows.size());
        for (const model::ArmyElement* e : drag.rows)
            if (m_doc.Contains(e) && e->selected) {
                currentWent = currentWent || e == m_currentRow;
                going.push_back(e);
            }
        if (!going.empty())
            m_doc.DeleteElements(std::move(going));
        if (grouped)
            m_doc.EndGroup();
    } else if (grouped) {
        m_doc.AbortGroup();
    }
    // The step's notice told the surface of the current row it moved; otherwise it is told here.
    if (!(dropped && grouped && currentWent))
        changedSelection();
}

} // namespace brevane::roster
