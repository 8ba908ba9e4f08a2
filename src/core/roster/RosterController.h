// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogTree.h"
#include "document/RosterPane.h"
#include "roster/Paginate.h"
#include "roster/RosterLayout.h"
#include "roster/RosterMetrics.h"
#include "roster/RosterSurface.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::document {
class CDoc;
}

namespace brevane::roster {

// Modifier keys held at a press or a key.
enum Modifier : unsigned {
    kNoModifier = 0,
    kShift = 1u << 0,
    kControl = 1u << 1,
};

enum class RosterKey { Space, Up, Down };

// Which band of the roster InvalidateRow repaints besides the row itself.
enum class RowExtent { RowOnly = 0, ToTop = 1, ToBottom = 2 };

// What the roster answers to a drag over it.
enum class DropEffect { None, Copy, Move };

// What Copy and Cut put on the clipboard: the army rows under kArmyElementFormat, and the same rows as
// tab-separated roster lines, heading first, for other programs.
struct ClipboardRows {
    std::string payload;
    std::string text;
};

// The roster of one army window: everything the view decides by a rule, so that the widget only turns
// events into these calls and draws through a canvas. It is the document's roster pane for its window:
// it keeps the current row, the anchors of Shift selection, the press waiting to become a click or a
// drag, and the screen's drawing kit. It refers to elements of the document's list, never owns them.
// It hears the document's change notices and repaints what they touch; every place where it puts rows
// (paste, drop, and the catalog's insertion through it) takes its own current row.
// Window points are turned into roster points with the surface's scroll position.
class RosterController final : public document::RosterPane {
  public:
    // Attaches itself to the document as a roster pane; detaches when destroyed.
    RosterController(document::CDoc& doc, RosterSurface& surface);
    ~RosterController() override;
    RosterController(const RosterController&) = delete;
    RosterController& operator=(const RosterController&) = delete;

    document::CDoc& document() const { return m_doc; }
    RosterMetrics& metrics() { return m_metrics; }
    const RosterMetrics& metrics() const { return m_metrics; }

    // ---- the window's roster pane --------------------------------------------------------------------
    model::ArmyElement* currentRow() const override { return m_currentRow; }
    void setCurrentRow(model::ArmyElement* element) override;
    // Any change of rows, totals, the scale or the display options repaints the whole roster (the scale
    // and options build the fonts and columns anew first); a current row the document moved is repainted.
    void onChange(const document::CDoc& doc, const document::DocumentChange& change) override;

    // Repaints the row of element (none: the band below the last row), with the command totals of the
    // leaders above it when leaderTotals is set.
    void InvalidateRow(const model::ArmyElement* element, RowExtent extent, bool leaderTotals);
    void invalidateAll();

    // The view is shown: fonts and columns for the screen, the document's scale.
    void OnInitialUpdate();

    // ---- geometry ------------------------------------------------------------------------------------
    Point toRoster(Point window) const;
    HitResult HitTest(Point roster) const;
    // The element of a hit on a row; none above and below the rows.
    model::ArmyElement* elementAt(const HitResult& hit) const;
    ScrollSizes scrollSizes() const;

    // ---- painting ------------------------------------------------------------------------------------
    // Paints the rows within one line of clip (roster coordinates) into dc, which draws in roster
    // coordinates: the heading line, the rows, and the screen's marks (page-break marker, inverted
    // selection, the dotted frame of the current row). The first paint of an army without a current row
    // makes its last row current.
    void DrawRoster(RosterCanvas& dc, const Rect& clip);

    // ---- selection -----------------------------------------------------------------------------------
    // With b none or equal to a: toggles a. Otherwise selects the rows from a to b (in list order,
    // whichever comes first) and clears every other.
    void SelectRange(model::ArmyElement* a, model::ArmyElement* b);
    void DeselectAll();
    int CountSelected() const;
    model::ArmyElement* rangeAnchor() const;

    // ---- mouse and keys ------------------------------------------------------------------------------
    // Left button down: the row under the point becomes current and the press waits to become a click
    // (at the release) or a drag (a move of more than 5 pixels).
    void press(Point window, unsigned modifiers);
    void move(Point window);
    void release(Point window);
    // The properties of the row under the point.
    void doubleClick(Point window);
    void keyDown(RosterKey key, unsigned modifiers);
    bool isButtonPending() const { return m_buttonPending; }

    // ---- commands ------------------------------------------------------------------------------------
    // Delete, Cut, Copy: a walk up to the first selected row, as the menus ask after every change.
    bool canEditSelection() const;
    bool canProperties() const { return m_currentRow != nullptr; }
    // Return: the current row's properties.
    void properties();
    // Space: toggles the current row's selection.
    void toggleCurrent();
    // Deletes every selected row as one undo step.
    void deleteSelection();
    // False, with rows untouched, when nothing is selected.
    bool copy(ClipboardRows& rows) const;
    bool cut(ClipboardRows& rows);
    // armyRows: the clipboard's "Brevane: ArmyElement" bytes, none when it holds no such data (a beep).
    // The rows go after the current row as one undo step; the last one becomes current and alone selected.
    void paste(const std::optional<std::string_view>& armyRows);
    // Edit > Duplicate: copies of the selected rows after the last of them, as one undo step; the last
    // copy becomes current and the copies alone are selected. A beep when nothing is selected.
    void duplicate();
    // Edit > Clear Page Breaks: the page breaks of the selected rows, of every row when none is selected,
    // as one undo step.
    void clearPageBreaks();

    // The answer to a drag over the roster: a catalog entry is copied, army rows are moved, anything else
    // is refused.
    static DropEffect dragEffect(bool offersNationElement, bool offersArmyElement);
    // What the drag of a catalog entry offers: units are copied, leaders moved; a group offers nothing.
    static DropEffect catalogDragOffer(catalog::FragmentKind kind);
    // The roster's answer fitted to what the source allows: a copy becomes a move when only moving is
    // allowed (a leader from the catalog), a move a copy when only copying is; else refused.
    static DropEffect fitToSource(DropEffect effect, bool copyAllowed, bool moveAllowed);
    // A drop at a window point. The catalog entry is taken when offered, else the army rows. The elements
    // go where the point says (above the rows: first; below: last; a row's upper half: before it; its
    // lower half or its margin's lower half: after it) as one undo step. True only when an element was
    // inserted, so that a moving source removes its rows only then.
    bool drop(Point window, const std::optional<std::string_view>& nationElement,
              const std::optional<std::string_view>& armyRows);

    // ---- printing ------------------------------------------------------------------------------------
    // One printed page (1-based) with the printer's drawing kit: the heading line, then the rows from the
    // page's first up to the next page's first. No screen marks.
    static void drawPage(RosterCanvas& dc, RosterMetrics& pm, const document::ElementList& elements,
                         const PageStarts& pageStarts, int page);

  private:
    void propertiesEdit(model::ArmyElement& element);
    void StartDragMove(Point press);
    void drawDecorations(RosterCanvas& dc, const model::ArmyElement& element, long long index);
    void changedSelection();
    // Selects element alone and makes it the current row.
    void selectOnly(model::ArmyElement* element);
    // Makes element current, repainting the old and the new current row.
    void moveCurrentRow(model::ArmyElement* element);
    void invalidateIndex(long long k, RowExtent extent);
    void invalidateIndices(long long first, long long last, RowExtent extent);
    // Inserts one new element where a drop point puts it; the element placed before it, if any, is the
    // reference of the following ones.
    model::ArmyElement* place(std::unique_ptr<model::ArmyElement>& element, const HitResult& hit,
                              model::ArmyElement* previous);

    document::CDoc& m_doc;
    RosterSurface& m_surface;
    RosterMetrics m_metrics;
    Point m_mouseDownPoint;
    unsigned m_mouseDownFlags = 0;
    Point m_clickAnchor;
    bool m_buttonPending = false;
    model::ArmyElement* m_currentRow = nullptr;
    model::ArmyElement* m_rangeAnchor = nullptr;
    // While this roster's drag runs: the rows it carries and the payload that holds them.
    struct Drag {
        std::string_view payload;
        std::vector<const model::ArmyElement*> rows;
        bool asFile = false;
    };
    const Drag* m_drag = nullptr;
};

} // namespace brevane::roster
