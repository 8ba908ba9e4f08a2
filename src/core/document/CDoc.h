// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "document/ArmyFileText.h"
#include "document/CatalogPane.h"
#include "document/DataChangeCommand.h"
#include "document/DocumentChange.h"
#include "document/DocumentListener.h"
#include "document/ElementList.h"
#include "document/FileStamp.h"
#include "document/RosterPane.h"
#include "document/UndoHistory.h"
#include "model/ArmyElement.h"
#include "model/Years.h"
#include "xml/Document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevane::document {

class ArmyLock;
class InsertCommand;

// One open army: the element list in roster order, its nation and year, the ground scale its roster is
// drawn with, the undo history and the army file. Every change of the army goes through the editing
// operations below, each an undoable command run by the history; after each the leaders' command totals
// are recomputed and the document is marked modified.
//
// The document is the one source of change notices: after each operation, Undo, Redo, open or save, and
// after a whole group, its observers get one DocumentChange saying what changed (an opening group tells of
// the history alone). Views and listeners decide from it what to repaint or update.
//
// Cost: finding an element by identity is constant time, so every editing operation, Undo and Redo cost
// at most one pass over the list (the totals). While a group is open the totals are recomputed once, when
// the group ends or is aborted, and the notice goes then, once; call RecalculateTotals to look at them
// in between.
class CDoc {
  public:
    // scale: the application's FigureScale index when the document is created.
    explicit CDoc(int scale = 0);
    ~CDoc();
    CDoc(const CDoc&) = delete;
    CDoc& operator=(const CDoc&) = delete;

    // ---- file ----------------------------------------------------------------------------------------

    // A new, empty army titled "New Army" for 1815 with no nation; not modified.
    bool OnNewDocument();
    // Reads an army file. On failure (unreadable, not well-formed) the reporter gets the "Datafile Error"
    // message and nothing of the document changes. On success the army, nation, year, path and title are
    // those of the file, the history is empty and the document is not modified.
    bool OnOpenDocument(const std::string& path, const Reporter& reporter);
    // The same, giving the name of the file's document element too (empty when the open fails).
    bool OnOpenDocument(const std::string& path, const Reporter& reporter, std::string& rootName);
    // The same, reading a file larger than twice pieceBytes a piece of about pieceBytes at a time (so that
    // neither the whole file nor its whole tree is held beside the army), with the same army and messages.
    // rootName, when given, gets the name of the file's document element (empty when the open fails).
    bool OnOpenDocument(const std::string& path, const Reporter& reporter, std::size_t pieceBytes,
                        std::string* rootName = nullptr);
    // The same for an army file already read and parsed (from standard input, say, or after a look at its
    // root); path names it from now on. Fails, changing nothing, when doc holds no root element. The rows
    // are taken out of doc as their elements are built, so that the parsed file and the whole army never
    // take memory at the same time; the root and its attributes stay.
    bool OnOpenDocument(xml::Document& doc, const std::string& path, const Reporter& reporter);
    // Writes the army file atomically (the old file stays intact on any failure). On success the history
    // is emptied, the document is not modified and takes path and title from the file; on failure the
    // reporter names the file and the reason, and document and history are as they were.
    // The army's lock (ArmyLock) is held from before the write until the new file is in place; when
    // another program holds it longer than a short wait, the save is refused with that reason.
    bool OnSaveDocument(const std::string& path, const Reporter& reporter);
    // The same for a caller that took the army's lock itself, before it read the file (brevane-cli add).
    bool OnSaveDocument(const std::string& path, const Reporter& reporter, const ArmyLock& held);
    // The army file's text as a save would write it now (written false, with the reason, when a value
    // cannot be written): what the recovery folder keeps of a modified army.
    ArmyFileText fileText() const;
    // An army kept in the recovery folder: its file's text, opened as the army of path (empty for one that
    // was never saved, which is then titled "New Army") and marked modified, so that the player saves it
    // where it belongs. Fails, changing nothing, as an open does.
    bool OnOpenRecovered(std::string_view armyText, const std::string& path, const Reporter& reporter);
    // The army file as it was on disk when it was last opened or saved here (or recovered): a save onto a
    // file that differs from it now replaces another program's work.
    const FileStamp& fileStamp() const { return m_fileStamp; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::string& title() const { return m_title; }
    const std::string& pathName() const { return m_pathName; }

    // ---- editing: each returns true when the army was changed ----------------------------------------

    // On success the document owns the element (taken out of `element`); on failure it stays with the
    // caller. Without a reference the element goes to the start (Before) or the end (After).
    bool InsertElementBefore(std::unique_ptr<model::ArmyElement>& element,
                             const model::ArmyElement* reference);
    bool InsertElementAfter(std::unique_ptr<model::ArmyElement>& element,
                            const model::ArmyElement* reference);
    // The elements one after the other, the first after reference (at the end without one), as one
    // command: all of them, or none, the elements then staying with the caller.
    bool InsertElementsAfter(std::vector<std::unique_ptr<model::ArmyElement>>& elements,
                             const model::ArmyElement* reference);
    bool DeleteElement(const model::ArmyElement* element);
    // Deletes the elements in the order given as one command: all of them, or none when one is not in
    // the army.
    bool DeleteElements(std::vector<const model::ArmyElement*> elements);
    // Builds the element of one catalog entry and inserts it after the current row of the acting window's
    // roster pane (at the end without a pane or a current row), then makes it that pane's current row.
    // True when an element was built, even if the insertion failed.
    bool InsertCatalogFragment(std::string_view xmlText, RosterPane* acting = nullptr);
    // Edit > Duplicate: a copy of every selected row, in roster order, goes after the last selected row,
    // as one undo step; the copies are selected and the rows they copy no longer. The copies, first to
    // last; none, with the army unchanged, when nothing is selected or the copies could not go in.
    std::vector<model::ArmyElement*> DuplicateSelection();
    // Edit > Clear Page Breaks: the page breaks of the rows (elements of the list) as one undo step. True
    // when a row had one.
    bool ClearPageBreaks(const std::vector<model::ArmyElement*>& rows);

    // Which commanders a catalog insertion starts a printed page at, from the next insertion on.
    enum class NewPageAt { CorpsAndDivisionCommanders = 0, CorpsCommanders = 1, Never = 2 };
    NewPageAt newPageAt() const { return m_newPageAt; }
    void setNewPageAt(NewPageAt rule) { m_newPageAt = rule; }

    // A property edit: Begin records the element before the caller changes it, End records it after and
    // makes the change one undoable step, Cancel forgets it. Begin and End want an element of the list,
    // End the same one as Begin.
    bool BeginElementChange(model::ArmyElement* element);
    bool EndElementChange(model::ArmyElement* element);
    void CancelElementChange();
    bool HasPendingChange() const { return m_pendingChange != nullptr; }

    // ---- history ---------------------------------------------------------------------------------------

    // Edit > Undo and Edit > Redo: the history's step, then the totals and a repaint, whether or not the
    // step succeeded. The modified flag stays as it is.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Several edits as one undo step (a move, the deletion of a selection, a paste). A group held open
    // while the program waits for the user (a drag's move) tells at its opening that Undo and Redo are
    // unavailable; a group opened and ended within one operation tells everything once, at its end.
    enum class GroupOpening { Told, Silent };
    bool BeginGroup(const std::string& name, GroupOpening opening = GroupOpening::Told);
    bool EndGroup();
    bool AbortGroup();
    const UndoHistory& history() const { return m_history; }
    // True while a step is under way (a group, an undo or redo, an operation made of others): its notice
    // comes at its end and names the roster panes whose current row it moved.
    bool isStepUnderWay() const { return m_compound > 0 || m_history.IsGroupOpen(); }
    // True while the observers are told of a change: what a pane says while it is told belongs to that
    // notice. noticeNumber() tells the notices apart: it grows by one as each begins.
    bool isNotifying() const { return m_notifying > 0; }
    std::uint64_t noticeNumber() const { return m_noticeNumber; }

    // ---- the army ----------------------------------------------------------------------------------------

    // The elements first to last: for (model::ArmyElement& e : doc.elements()) ...
    const ElementList& elements() const { return m_elements; }
    std::size_t elementCount() const { return m_elements.size(); }
    bool Contains(const model::ArmyElement* element) const { return m_elements.contains(element); }
    // None when index is negative or not below the number of elements. Walks the list.
    model::ArmyElement* GetElementAt(long long index) const { return m_elements.at(index); }
    // None when element is first (last) or not in the list.
    model::ArmyElement* GetPrevElement(const model::ArmyElement* element) const {
        return m_elements.prev(element);
    }
    model::ArmyElement* GetNextElement(const model::ArmyElement* element) const {
        return m_elements.next(element);
    }
    // Every leader's CommandTotal: its own points and those of everything under its command.
    void RecalculateTotals();

    // Nation and year are set by the catalog; neither is an undoable step nor a modification. A change is
    // told as kNationYear.
    const std::string& nation() const { return m_nation; }
    void setNation(std::string nation);
    int year() const { return m_year; }
    void setYear(int year);

    // The army's points limit (0: none) and its title for the printed pages (empty: none), kept in the file
    // as the optional root attributes POINTSLIMIT and TITLE. Changing them marks the army modified; it is
    // no undo step, as nation and year are none. True when either changed.
    // The largest limit the Army Settings dialog offers: above any army a game fields.
    static constexpr int kMaxPointsLimit = 99999;
    int pointsLimit() const { return m_pointsLimit; }
    const std::string& armyTitle() const { return m_armyTitle; }
    bool SetArmySettings(int pointsLimit, std::string armyTitle);
    // The points of every element of the army: what the status bar and the limit compare.
    double totalPoints() const;
    // A limit is set and the army's total is above it.
    bool IsOverLimit() const { return m_pointsLimit > 0 && totalPoints() > m_pointsLimit; }

    int scale() const { return m_scale; }
    // Stores the FigureScale index; told as kScale.
    void SetScale(int scale);
    // The Options dialog was confirmed: take the application's scale and rebuild the views' layout.
    void ApplyOptions(int scale);

    // ---- panes -----------------------------------------------------------------------------------------

    // A window attaches its panes before the new or open step and detaches them before they are
    // destroyed; an attached pane is also an observer. The document keeps every roster pane's current row
    // on its list. rosterPane() and catalogPane() are the panes attached last (none is the document's: the
    // operations that place rows take the acting window's pane); the catalog pane gives the nation an
    // army without one is saved with.
    void AttachRosterPane(RosterPane* pane);
    void DetachRosterPane(RosterPane* pane);
    void AttachCatalogPane(CatalogPane* pane);
    void DetachCatalogPane(CatalogPane* pane);
    RosterPane* rosterPane() const { return m_rosterPanes.empty() ? nullptr : m_rosterPanes.back(); }
    CatalogPane* catalogPane() const { return m_catalogPanes.empty() ? nullptr : m_catalogPanes.back(); }

    // Observers are told in the order they subscribed; each removes itself before it is destroyed.
    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);
    void addListener(DocumentListener* listener) { addObserver(listener); }
    void removeListener(DocumentListener* listener) { removeObserver(listener); }

    // Called by the commands right after they changed the list or an element of it. elementRemoved gets
    // the element that was before the removed one and moves every roster pane's current row off it.
    void elementInserted(const model::ArmyElement* inserted);
    void elementChanged(const model::ArmyElement* changed);
    void elementRemoved(const model::ArmyElement* removed, model::ArmyElement* previous);

  private:
    // The rows built from the children of a file's root (or of the roots of its pieces), with what was not
    // recognised.
    struct LoadedRows {
        // A million rows make an 8 MiB table of them (LargeAllocator.h).
        std::vector<std::unique_ptr<model::ArmyElement>, LargeAllocator<std::unique_ptr<model::ArmyElement>>>
            built;
        std::vector<std::pair<std::size_t, std::string>> unknownMorale;
        std::size_t unknownElements = 0;
        // Builds the elements of root's children, each taken out of the tree as it is built when dropRows
        // is set (a piece's tree goes as a whole right after instead).
        void take(xml::Element root, const Reporter& reporter, bool dropRows);
    };
    // The army's values that the root's attributes hold.
    struct RootValues {
        std::optional<std::string> nation, year, pointsLimit, title;
        static RootValues of(xml::Element root);
    };
    bool openParsed(xml::Document& doc, const std::string& path, const Reporter& reporter);
    // False, changing nothing and telling nothing, when the file is not one to read in pieces.
    bool openInPieces(const std::string& path, const Reporter& reporter, std::size_t pieceBytes,
                      std::string* rootName);
    // The rows and values become the army, as read from path.
    void install(LoadedRows& rows, const RootValues& values, const std::string& path,
                 const Reporter& reporter);
    // The nation a save writes: the army's, else the catalog's, else the default.
    std::string savedNation() const;
    bool execute(std::unique_ptr<UndoCommand>& command);
    bool insert(std::unique_ptr<InsertCommand> command, std::unique_ptr<model::ArmyElement>& element);
    void AfterEdit();
    void afterHistoryStep();
    void resetHistory();
    void movedCurrentRow(const RosterPane* pane);
    // Tells the observers what changed since they were last told, if anything did.
    void notifyObservers();

    ElementList m_elements;
    std::vector<RosterPane*> m_rosterPanes;
    std::vector<CatalogPane*> m_catalogPanes;
    std::vector<DocumentObserver*> m_observers;
    // What changed since the last notice.
    DocumentChange m_change;
    FileStamp m_fileStamp;
    // Nonzero while an operation made of other operations runs: its parts tell one notice at its end.
    int m_compound = 0;
    int m_notifying = 0; // observers being told, see isNotifying()
    std::uint64_t m_noticeNumber = 0;
    // What the observers were last told.
    struct NotifiedState {
        bool canUndo = false;
        bool canRedo = false;
        bool modified = false;
        std::string title;
        std::string pathName;
    };
    NotifiedState m_notified{false, false, false, "New Army", {}};
    std::string m_nation;
    int m_scale;
    int m_year = model::kDefaultYear;
    int m_pointsLimit = 0;
    NewPageAt m_newPageAt = NewPageAt::CorpsAndDivisionCommanders;
    std::string m_armyTitle;
    UndoHistory m_history;
    std::unique_ptr<DataChangeCommand> m_pendingChange;
    bool m_modified = false;
    bool m_totalsStale = false;
    double m_totalPoints = 0; // of every element, as the last RecalculateTotals found
    std::string m_title = "New Army";
    std::string m_pathName;
};

} // namespace brevane::document
