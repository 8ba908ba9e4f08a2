// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CDoc.h"

#include "Parallel.h"
#include "document/ArmyFileText.h"
#include "document/AtomicFile.h"
#include "document/DeleteCommand.h"
#include "document/InsertCommands.h"
#include "model/AttributeIO.h"
#include "model/ElementFactory.h"
#include "model/LeaderElement.h"
#include "xml/Document.h"

#include <algorithm>

namespace brevane::document {

namespace {

constexpr const char* kNewTitle = "New Army";
constexpr const char* kDefaultNation = "France";
constexpr int kNewYear = model::kDefaultYear;
// The rows named in the unknown-morale message; the rest are counted.
constexpr std::size_t kMaxRowsNamed = 20;

std::string unknownMoraleMessage(const std::vector<std::pair<std::size_t, std::string>>& rows) {
    std::string text = "These units have an unknown morale class and were loaded as \"???\": ";
    for (std::size_t i = 0; i < rows.size() && i < kMaxRowsNamed; ++i) {
        if (i > 0)
            text += ", ";
        text += "row " + std::to_string(rows[i].first) + " \"" + rows[i].second + "\"";
    }
    if (rows.size() > kMaxRowsNamed)
        text += " and " + std::to_string(rows.size() - kMaxRowsNamed) + " more";
    return text;
}

std::string saveFailedMessage(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason;
}

std::string fileTitle(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename Pane> void attach(std::vector<Pane*>& panes, Pane* pane) {
    if (!pane)
        return;
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
    panes.push_back(pane);
}

template <typename Pane> void detach(std::vector<Pane*>& panes, Pane* pane) {
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
}

} // namespace

CDoc::CDoc(int scale)
    : m_scale(scale) {}

// The list's elements go first, then the history with the elements its commands hold.
CDoc::~CDoc() {
    m_pendingChange.reset();
    m_elements.clear();
}

// ---- file ----------------------------------------------------------------------------------------------

bool CDoc::OnNewDocument() {
    resetHistory();
    m_elements.clear();
    for (RosterPane* pane : m_rosterPanes)
        pane->setCurrentRow(nullptr);
    m_nation.clear();
    m_year = kNewYear;
    m_modified = false;
    m_totalsStale = false;
    m_pathName.clear();
    m_title = kNewTitle;
    notifyListeners();
    return true;
}

bool CDoc::OnOpenDocument(const std::string& path, const Reporter& reporter) {
    xml::Document doc;
    if (!doc.loadFile(path)) {
        // Covers a file that cannot be read (the reason then comes from the system, at line 0) as well as
        // one that is not well-formed.
        report(reporter, doc.error().datafileMessage());
        return false;
    }
    return OnOpenDocument(doc, path, reporter);
}

bool CDoc::OnOpenDocument(xml::Document& doc, const std::string& path, const Reporter& reporter) {
    // The root's name is not checked.
    xml::Element root = doc.root();
    if (!root) {
        report(reporter, xml::ParseError{path, 0, 0, "no root element"}.datafileMessage());
        return false;
    }

    // The elements are built first and then go into the list together, its index grown once.
    std::vector<std::unique_ptr<model::ArmyElement>> built;
    std::vector<std::pair<std::size_t, std::string>> unknownMorale;
    for (xml::Element child = root.firstChildElement(); child;) {
        bool moraleUnrecognised = false;
        std::unique_ptr<model::ArmyElement> element =
            model::CreateElementFromArmyXml(child, model::ReadMode::Load, reporter, &moraleUnrecognised);
        const xml::Element next = child.nextSiblingElement();
        // A row holds nothing but attributes. Anything deeper stays until the document goes: removing it
        // would walk all of it, however deep.
        if (!child.node().first_child())
            root.removeChild(child);
        child = next;
        if (!element)
            continue;
        if (moraleUnrecognised)
            unknownMorale.emplace_back(built.size() + 1, element->name);
        built.push_back(std::move(element));
    }
    ElementList loaded;
    loaded.reserve(built.size());
    for (std::unique_ptr<model::ArmyElement>& element : built)
        loaded.pushBack(element);

    // Everything that referred to the old army goes before its elements do.
    resetHistory();
    for (RosterPane* pane : m_rosterPanes)
        pane->setCurrentRow(nullptr);
    m_elements = std::move(loaded);

    m_nation = root.attribute("NATION").value_or(std::string());
    // Without YEAR the army keeps the year of a new army.
    const std::optional<std::string> year = root.attribute("YEAR");
    m_year = year ? model::ParseDecimal(*year) : kNewYear;

    RecalculateTotals();
    if (CatalogPane* catalog = catalogPane())
        catalog->SetNationYear(m_nation, m_year);
    for (RosterPane* pane : m_rosterPanes)
        pane->SetScale(m_scale);
    UpdateAllViews(kUpdateContent);
    m_modified = false;
    m_pathName = path;
    m_title = fileTitle(path);

    notifyListeners();
    if (!unknownMorale.empty())
        report(reporter, unknownMoraleMessage(unknownMorale));
    return true;
}

// The file is written completely before the history is emptied, so that a failed save leaves both the
// old file and every undo step as they were.
bool CDoc::OnSaveDocument(const std::string& path, const Reporter& reporter) {
    std::string nation = m_nation;
    if (nation.empty()) {
        nation = kDefaultNation;
        if (const CatalogPane* catalog = catalogPane())
            catalog->GetNation(nation);
    }
    std::vector<const model::ArmyElement*> rows;
    rows.reserve(m_elements.size());
    for (const model::ArmyElement& element : m_elements)
        rows.push_back(&element);
    // A file that no XML reader would take back (a control character that an edit put in a name) is not
    // written at all.
    const ArmyFileText file = armyFileText(rows, nation, m_year, static_cast<unsigned>(usableProcessors()));
    if (!file.written) {
        report(reporter, saveFailedMessage(path, file.reason));
        return false;
    }
    const AtomicWriteResult written = writeFileAtomically(path, file.text);
    if (!written.written) {
        report(reporter, saveFailedMessage(path, written.reason));
        return false;
    }

    m_history.Clear();
    m_nation = std::move(nation);
    m_modified = false;
    m_pathName = path;
    m_title = fileTitle(path);
    notifyListeners();
    // The file is in place: the army is saved, even when the system cannot confirm it reached the disk.
    if (!written.warning.empty())
        report(reporter, "Saved \"" + path + "\", but " + written.warning);
    return true;
}

void CDoc::SetModifiedFlag(bool modified) {
    m_modified = modified;
    notifyListeners();
}

// ---- editing -------------------------------------------------------------------------------------------

bool CDoc::execute(std::unique_ptr<UndoCommand>& command) {
    const bool grouped = m_history.IsGroupOpen();
    const bool executed = m_history.Execute(command);
    // Inside a group the moved current rows are repainted when it ends.
    if (!grouped)
        repaintMovedRows();
    if (executed) {
        AfterEdit();
        notifyListeners();
        return true;
    }
    // A failure inside a group has rolled back what the group had collected.
    if (grouped) {
        m_totalsStale = true;
        invalidateRosters();
    }
    return false;
}

// Inside a group the totals and the repaint wait for its end: a group of many rows (a paste, the deletion
// of a selection, a move) then costs one notice, not one per row.
void CDoc::AfterEdit() {
    m_modified = true;
    if (m_history.IsGroupOpen()) {
        m_totalsStale = true;
        m_repaintPending = true;
        return;
    }
    RecalculateTotals();
    invalidateRosters();
}

bool CDoc::InsertElementBefore(std::unique_ptr<model::ArmyElement>& element,
                               const model::ArmyElement* reference) {
    if (!element)
        return false;
    auto owned = std::make_unique<InsertBeforeCommand>(*this, m_elements, std::move(element), reference);
    InsertBeforeCommand* insert = owned.get();
    std::unique_ptr<UndoCommand> command = std::move(owned);
    if (execute(command))
        return true;
    element = insert->takeElement();
    return false;
}

bool CDoc::InsertElementAfter(std::unique_ptr<model::ArmyElement>& element,
                              const model::ArmyElement* reference) {
    if (!element)
        return false;
    auto owned = std::make_unique<InsertAfterCommand>(*this, m_elements, std::move(element), reference);
    InsertAfterCommand* insert = owned.get();
    std::unique_ptr<UndoCommand> command = std::move(owned);
    if (execute(command))
        return true;
    element = insert->takeElement();
    return false;
}

bool CDoc::DeleteElement(const model::ArmyElement* element) {
    std::unique_ptr<UndoCommand> command = std::make_unique<DeleteCommand>(*this, m_elements, element);
    return execute(command);
}

bool CDoc::InsertCatalogFragment(std::string_view xmlText) {
    xml::Document doc;
    if (!doc.parse(xmlText))
        return false;
    std::unique_ptr<model::ArmyElement> element = model::CreateElementFromCatalog(doc.root());
    if (!element)
        return false;
    model::ArmyElement* inserted = element.get();
    RosterPane* roster = rosterPane();
    if (InsertElementAfter(element, roster ? roster->currentRow() : nullptr) && roster) {
        roster->setCurrentRow(inserted);
        roster->InvalidateRow(inserted, RowExtent::RowOnly, false);
    }
    return true;
}

bool CDoc::BeginElementChange(model::ArmyElement* element) {
    m_pendingChange.reset();
    if (!m_elements.contains(element))
        return false;
    auto change = std::make_unique<DataChangeCommand>(*this, m_elements);
    if (!change->RecordBefore(*element))
        return false;
    m_pendingChange = std::move(change);
    return true;
}

bool CDoc::EndElementChange(model::ArmyElement* element) {
    std::unique_ptr<DataChangeCommand> change = std::move(m_pendingChange);
    // The element may have left the army since Begin; then it is not touched.
    if (!change || !element || change->element() != element || !m_elements.contains(element))
        return false;
    if (!change->RecordAfter(*element))
        return false;
    std::unique_ptr<UndoCommand> command = std::move(change);
    return execute(command);
}

void CDoc::CancelElementChange() {
    m_pendingChange.reset();
}

// ---- history -------------------------------------------------------------------------------------------

void CDoc::afterHistoryStep() {
    RecalculateTotals();
    UpdateAllViews(kUpdateContent);
}

// Refused while a group is open, with nothing repainted: the group's edits are not history yet.
bool CDoc::Undo() {
    if (m_history.IsGroupOpen())
        return false;
    const bool undone = m_history.Undo();
    repaintMovedRows();
    afterHistoryStep();
    notifyListeners();
    return undone;
}

bool CDoc::Redo() {
    if (m_history.IsGroupOpen())
        return false;
    const bool redone = m_history.Redo();
    repaintMovedRows();
    afterHistoryStep();
    notifyListeners();
    return redone;
}

bool CDoc::BeginGroup(const std::string& name) {
    const bool begun = m_history.BeginGroup(name);
    notifyListeners();
    return begun;
}

bool CDoc::EndGroup() {
    if (!m_history.EndGroup())
        return false;
    repaintMovedRows();
    if (m_totalsStale || m_repaintPending) {
        RecalculateTotals();
        invalidateRosters();
    }
    notifyListeners();
    return true;
}

bool CDoc::AbortGroup() {
    if (!m_history.AbortGroup())
        return false;
    repaintMovedRows();
    RecalculateTotals();
    invalidateRosters();
    notifyListeners();
    return true;
}

void CDoc::resetHistory() {
    m_pendingChange.reset();
    m_history.AbortGroup();
    m_history.Clear();
    // The callers give every pane a new current row.
    m_movedRows.clear();
}

// ---- the army ------------------------------------------------------------------------------------------

// One pass from the last element to the first with the running sums of the division, corps and army
// below the current position; each leader takes its sum and closes the sums of its echelon and below.
void CDoc::RecalculateTotals() {
    m_totalsStale = false;
    double division = 0;
    double corps = 0;
    double army = 0;
    for (auto it = m_elements.end(); it != m_elements.begin();) {
        model::ArmyElement& element = *--it;
        if (model::isUnitKind(element.kind)) {
            const double p = element.GetPoints();
            division += p;
            corps += p;
            army += p;
            continue;
        }
        model::LeaderElement* leader = element.asLeader();
        if (!leader)
            continue;
        const double p = leader->GetPoints();
        switch (leader->kind) {
        case model::kDivisionLeader:
            division += p;
            corps += p;
            army += p;
            leader->CommandTotal = division;
            division = 0;
            break;
        case model::kCorpLeader:
            leader->CommandTotal = p + corps;
            division = 0;
            corps = 0;
            army += p;
            break;
        case model::kArmyLeader:
            leader->CommandTotal = p + army;
            division = 0;
            corps = 0;
            army = 0;
            break;
        default:
            break;
        }
    }
}

void CDoc::SetScale(int scale) {
    m_scale = scale;
    for (RosterPane* pane : m_rosterPanes)
        pane->SetScale(scale);
}

void CDoc::ApplyOptions(int scale) {
    SetScale(scale);
    UpdateAllViews(kUpdateDisplayOptions);
}

// ---- panes ---------------------------------------------------------------------------------------------

void CDoc::AttachRosterPane(RosterPane* pane) {
    attach(m_rosterPanes, pane);
}
void CDoc::DetachRosterPane(RosterPane* pane) {
    detach(m_rosterPanes, pane);
    detach(m_movedRows, pane);
}
void CDoc::AttachCatalogPane(CatalogPane* pane) {
    attach(m_catalogPanes, pane);
}
void CDoc::DetachCatalogPane(CatalogPane* pane) {
    detach(m_catalogPanes, pane);
}

void CDoc::UpdateAllViews(UpdateHint hint) {
    for (RosterPane* pane : m_rosterPanes)
        pane->OnUpdate(hint);
}

void CDoc::addListener(DocumentListener* listener) {
    attach(m_listeners, listener);
}
void CDoc::removeListener(DocumentListener* listener) {
    detach(m_listeners, listener);
}

void CDoc::notifyListeners() {
    const bool canUndo = CanUndo();
    const bool canRedo = CanRedo();
    const bool history = canUndo != m_notified.canUndo || canRedo != m_notified.canRedo;
    const bool modified = m_modified != m_notified.modified;
    const bool title = m_title != m_notified.title || m_pathName != m_notified.pathName;
    if (!history && !modified && !title)
        return;
    m_notified = {canUndo, canRedo, m_modified, m_title, m_pathName};
    // A listener may remove itself (its window closes) while it is told.
    const std::vector<DocumentListener*> listeners = m_listeners;
    for (DocumentListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            continue;
        if (history)
            listener->historyChanged(*this);
        if (modified)
            listener->modifiedChanged(*this);
        if (title)
            listener->titleChanged(*this);
    }
}

void CDoc::invalidateRosters() {
    m_repaintPending = false;
    for (RosterPane* pane : m_rosterPanes)
        pane->InvalidateAll();
}

// The current row becomes the element before the removed one, else the new first, else none. An
// undone insertion takes its element out as a deletion does, so it moves the row in the same way.
// The new current row is repainted when the history call that removed the element is over: undoing a
// pasted block moves the row once per pasted element, and a pane finds a row by walking the list.
void CDoc::elementRemoved(const model::ArmyElement* removed, model::ArmyElement* previous) {
    for (RosterPane* pane : m_rosterPanes) {
        if (pane->currentRow() != removed)
            continue;
        pane->setCurrentRow(previous ? previous : m_elements.first());
        if (std::find(m_movedRows.begin(), m_movedRows.end(), pane) == m_movedRows.end())
            m_movedRows.push_back(pane);
    }
}

void CDoc::repaintMovedRows() {
    for (RosterPane* pane : m_movedRows)
        pane->InvalidateRow(pane->currentRow(), RowExtent::RowOnly, false);
    m_movedRows.clear();
}

} // namespace brevane::document
