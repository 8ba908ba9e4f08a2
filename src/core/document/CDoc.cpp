// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CDoc.h"

#include "InputLimits.h"

#include "document/ArmyFileText.h"
#include "document/ArmyLock.h"
#include "document/AtomicFile.h"
#include "document/DeleteCommand.h"
#include "document/InsertCommands.h"
#include "model/AttributeIO.h"
#include "model/ElementFactory.h"
#include "model/LeaderElement.h"
#include "xml/Document.h"
#include "xml/PieceReader.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace brevane::document {

namespace {

constexpr const char* kNewTitle = "New Army";
constexpr const char* kDefaultNation = "France";
constexpr int kNewYear = model::kDefaultYear;
// A file larger than twice this is read in pieces of about this size.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
// The rows named in the unknown-morale message; the rest are counted.
constexpr std::size_t kMaxRowsNamed = 20;

std::string unknownMoraleMessage(const std::vector<std::pair<std::size_t, std::string>>& rows) {
    std::string text = "These units have an unknown morale class and were loaded as \"???\": ";
    for (std::size_t i = 0; i < rows.size() && i < kMaxRowsNamed; ++i) {
        if (i > 0)
            text += ", ";
        text += "row " + std::to_string(rows[i].first) + " " + brevane::quotedText(rows[i].second);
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
    m_pointsLimit = 0;
    m_armyTitle.clear();
    m_modified = false;
    m_totalsStale = false;
    m_totalPoints = 0;
    m_pathName.clear();
    m_title = kNewTitle;
    m_fileStamp = FileStamp{};
    m_change.parts |= DocumentChange::kArmyReplaced | DocumentChange::kTotals | DocumentChange::kPageBreaks;
    notifyObservers();
    return true;
}

bool CDoc::OnOpenDocument(const std::string& path, const Reporter& reporter) {
    return OnOpenDocument(path, reporter, kPieceBytes);
}

bool CDoc::OnOpenDocument(const std::string& path, const Reporter& reporter, std::string& rootName) {
    return OnOpenDocument(path, reporter, kPieceBytes, &rootName);
}

bool CDoc::OnOpenDocument(const std::string& path, const Reporter& reporter, std::size_t pieceBytes,
                          std::string* rootName) {
    if (rootName)
        rootName->clear();
    // Noted before the read: a change while the file is read shows as one afterwards.
    const FileStamp stamp = FileStamp::of(path);
    // A large army is read a piece at a time, so that the whole file, its whole tree and the army are never
    // in memory at once; a file that cannot be read so is read whole, which tells any fault.
    std::error_code error;
    if (std::filesystem::file_size(path, error) > 2 * pieceBytes && !error) {
        try {
            if (openInPieces(path, reporter, pieceBytes, rootName)) {
                m_fileStamp = stamp;
                return true;
            }
        } catch (const std::bad_alloc&) {
            // Read whole below, which says so.
        }
    }
    xml::Document doc;
    if (!doc.loadFile(path)) {
        // Covers a file that cannot be read (the reason then comes from the system, at line 0) as well as
        // one that is not well-formed.
        report(reporter, doc.error().datafileMessage());
        return false;
    }
    if (!OnOpenDocument(doc, path, reporter))
        return false;
    m_fileStamp = stamp;
    if (rootName)
        *rootName = doc.root().name();
    return true;
}

bool CDoc::OnOpenRecovered(std::string_view armyText, const std::string& path, const Reporter& reporter) {
    xml::Document doc;
    if (!doc.parse(armyText, path.empty() ? std::string(kNewTitle) : path)) {
        report(reporter, doc.error().datafileMessage());
        return false;
    }
    if (!OnOpenDocument(doc, path, reporter))
        return false;
    if (path.empty())
        m_title = kNewTitle;
    m_fileStamp = FileStamp::of(path);
    m_modified = true;
    m_change.parts |= DocumentChange::kModified | DocumentChange::kTitle;
    notifyObservers();
    return true;
}

bool CDoc::OnOpenDocument(xml::Document& doc, const std::string& path, const Reporter& reporter) {
    // Building the army of a large file may need more memory than there is; the document is changed only
    // once every element is built, so it stays as it was.
    try {
        return openParsed(doc, path, reporter);
    } catch (const std::bad_alloc&) {
        report(reporter, xml::ParseError{path, 0, 0, outOfMemoryReason(0)}.datafileMessage());
        return false;
    }
}

bool CDoc::openParsed(xml::Document& doc, const std::string& path, const Reporter& reporter) {
    // The root's name is not checked.
    xml::Element root = doc.root();
    if (!root) {
        report(reporter, xml::ParseError{path, 0, 0, "no root element"}.datafileMessage());
        return false;
    }
    LoadedRows rows;
    rows.take(root, reporter, true);
    install(rows, RootValues::of(root), path, reporter);
    return true;
}

bool CDoc::openInPieces(const std::string& path, const Reporter& reporter, std::size_t pieceBytes,
                        std::string* rootName) {
    xml::PieceReader pieces(path, pieceBytes);
    // What the rows would tell waits until every piece is read: a file with a fault tells only the fault,
    // when it is read whole.
    std::vector<std::string> told;
    const Reporter keep = [&told](const std::string& message) { told.push_back(message); };
    LoadedRows rows;
    RootValues values;
    std::string name;
    for (bool first = true;; first = false) {
        xml::Document doc;
        if (!pieces.next(doc))
            break;
        const xml::Element root = doc.root();
        if (first) {
            values = RootValues::of(root);
            name = root.name();
        }
        rows.take(root, keep, false);
        pieces.recycle(doc.takeBytes());
    }
    if (pieces.failed())
        return false;
    for (const std::string& message : told)
        report(reporter, message);
    install(rows, values, path, reporter);
    if (rootName)
        *rootName = name;
    return true;
}

void CDoc::LoadedRows::take(xml::Element root, const Reporter& reporter, bool dropRows) {
    // The unknown elements are named up to kMaxListedItems and the rest counted: a file of a hundred
    // thousand of them gets a few dozen messages, not a box for each.
    const Reporter unknownReporter = [&](const std::string& message) {
        if (++unknownElements <= kMaxListedItems)
            report(reporter, message);
    };
    for (xml::Element child = root.firstChildElement(); child;) {
        bool moraleUnrecognised = false;
        std::unique_ptr<model::ArmyElement> element = model::CreateElementFromArmyXml(
            child, model::ReadMode::Load, unknownReporter, &moraleUnrecognised);
        const xml::Element next = child.nextSiblingElement();
        // A row holds nothing but attributes. Anything deeper stays until the document goes: removing it
        // would walk all of it, however deep.
        if (dropRows && !child.hasChildNodes())
            root.removeChild(child);
        child = next;
        if (!element)
            continue;
        if (moraleUnrecognised)
            unknownMorale.emplace_back(built.size() + 1, element->name);
        built.push_back(std::move(element));
    }
}

CDoc::RootValues CDoc::RootValues::of(xml::Element root) {
    return {root.attribute("NATION"), root.attribute("YEAR"), root.attribute("POINTSLIMIT"),
            root.attribute("TITLE")};
}

void CDoc::install(LoadedRows& rows, const RootValues& values, const std::string& path,
                   const Reporter& reporter) {
    if (rows.unknownElements > kMaxListedItems)
        report(reporter, "and " + std::to_string(rows.unknownElements - kMaxListedItems) +
                             " more unknown elements were ignored");
    // The elements are built first and then go into the list together, its index grown once.
    ElementList loaded;
    // Cannot fail: every element was just built.
    loaded.append(rows.built);
    rows.built.clear();
    rows.built.shrink_to_fit();

    // Everything that referred to the old army goes before its elements do.
    resetHistory();
    for (RosterPane* pane : m_rosterPanes)
        pane->setCurrentRow(nullptr);
    m_elements = std::move(loaded);

    m_nation = values.nation.value_or(std::string());
    // Without YEAR the army keeps the year of a new army.
    m_year = values.year ? model::ParseDecimal(*values.year) : kNewYear;
    // A limit that is no positive whole number is no limit.
    m_pointsLimit = std::max(0, model::ParseDecimal(values.pointsLimit.value_or(std::string())));
    m_armyTitle = values.title.value_or(std::string());

    RecalculateTotals();
    m_modified = false;
    m_pathName = path;
    m_title = fileTitle(path);

    // The catalog panes show and load the army's nation and year; the roster panes draw at the scale.
    m_change.parts |= DocumentChange::kArmyReplaced | DocumentChange::kNationYear | DocumentChange::kTotals |
                      DocumentChange::kPageBreaks | DocumentChange::kScale;
    notifyObservers();
    if (!rows.unknownMorale.empty())
        report(reporter, unknownMoraleMessage(rows.unknownMorale));
}

// The file is written completely before the history is emptied, so that a failed save leaves both the
// old file and every undo step as they were.
std::string CDoc::savedNation() const {
    std::string nation = m_nation;
    if (nation.empty()) {
        nation = kDefaultNation;
        if (const CatalogPane* catalog = catalogPane())
            catalog->GetNation(nation);
    }
    return nation;
}

ArmyFileText CDoc::fileText() const {
    std::vector<const model::ArmyElement*> rows;
    rows.reserve(m_elements.size());
    for (const model::ArmyElement& element : m_elements)
        rows.push_back(&element);
    // The optional values go after NATION and YEAR, and only when set, so that an army without them is
    // saved as it always was.
    std::vector<std::pair<std::string, std::string>> optional;
    if (m_pointsLimit > 0)
        optional.emplace_back("POINTSLIMIT", std::to_string(m_pointsLimit));
    if (!m_armyTitle.empty())
        optional.emplace_back("TITLE", m_armyTitle);
    return armyFileText(rows, savedNation(), m_year, optional);
}

bool CDoc::OnSaveDocument(const std::string& path, const Reporter& reporter) {
    // Another program rewriting the army at this moment holds its lock; this save waits for it a little
    // and then is refused, rather than one of the two writes vanishing under the other.
    ArmyLock lock;
    std::string reason;
    if (!lock.take(path, reason)) {
        report(reporter, saveFailedMessage(path, reason));
        return false;
    }
    return OnSaveDocument(path, reporter, lock);
}

bool CDoc::OnSaveDocument(const std::string& path, const Reporter& reporter, const ArmyLock& /*held*/) {
    std::string nation = savedNation();
    // A file that no XML reader would take back (a control character that an edit put in a name) is not
    // written at all.
    const ArmyFileText file = fileText();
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
    if (nation != m_nation)
        m_change.parts |= DocumentChange::kNationYear;
    m_nation = std::move(nation);
    m_modified = false;
    m_pathName = path;
    m_title = fileTitle(path);
    m_fileStamp = FileStamp::of(path);
    notifyObservers();
    // The file is in place: the army is saved, even when the system cannot confirm it reached the disk.
    if (!written.warning.empty())
        report(reporter, "Saved \"" + path + "\", but " + written.warning);
    return true;
}

bool CDoc::SetArmySettings(int pointsLimit, std::string armyTitle) {
    pointsLimit = std::max(pointsLimit, 0);
    if (pointsLimit == m_pointsLimit && armyTitle == m_armyTitle)
        return false;
    m_pointsLimit = pointsLimit;
    m_armyTitle = std::move(armyTitle);
    m_change.parts |= DocumentChange::kArmySettings;
    SetModifiedFlag(true);
    return true;
}

double CDoc::totalPoints() const {
    // Every change of the rows recomputes the totals, or marks them stale inside a group.
    if (!m_totalsStale)
        return m_totalPoints;
    double total = 0;
    for (const model::ArmyElement& element : m_elements)
        total += element.GetPoints();
    return total;
}

void CDoc::SetModifiedFlag(bool modified) {
    m_modified = modified;
    notifyObservers();
}

// ---- editing -------------------------------------------------------------------------------------------

bool CDoc::execute(std::unique_ptr<UndoCommand>& command) {
    const bool executed = m_history.Execute(command);
    if (executed)
        AfterEdit();
    else if (m_history.IsGroupOpen())
        m_totalsStale = true; // a failure inside a group has rolled back what the group had collected
    // Inside a group the notice waits for its end.
    if (!m_history.IsGroupOpen())
        notifyObservers();
    return executed;
}

// Inside a group the totals and the notice wait for its end: a group of many rows (a paste, the deletion
// of a selection, a move) then costs one notice, not one per row.
void CDoc::AfterEdit() {
    m_modified = true;
    m_change.parts |= DocumentChange::kTotals | DocumentChange::kPageBreaks;
    if (m_history.IsGroupOpen()) {
        m_totalsStale = true;
        return;
    }
    RecalculateTotals();
}

// On failure the element goes back to the caller.
bool CDoc::insert(std::unique_ptr<InsertCommand> owned, std::unique_ptr<model::ArmyElement>& element) {
    InsertCommand* command = owned.get();
    std::unique_ptr<UndoCommand> undoable = std::move(owned);
    if (execute(undoable))
        return true;
    element = command->takeElement();
    return false;
}

bool CDoc::InsertElementBefore(std::unique_ptr<model::ArmyElement>& element,
                               const model::ArmyElement* reference) {
    if (!element)
        return false;
    return insert(std::make_unique<InsertBeforeCommand>(*this, m_elements, std::move(element), reference),
                  element);
}

bool CDoc::InsertElementAfter(std::unique_ptr<model::ArmyElement>& element,
                              const model::ArmyElement* reference) {
    if (!element)
        return false;
    return insert(std::make_unique<InsertAfterCommand>(*this, m_elements, std::move(element), reference),
                  element);
}

bool CDoc::InsertElementsAfter(std::vector<std::unique_ptr<model::ArmyElement>>& elements,
                               const model::ArmyElement* reference) {
    if (elements.empty())
        return false;
    auto owned = std::make_unique<InsertRowsCommand>(*this, m_elements, std::move(elements), reference);
    InsertRowsCommand* command = owned.get();
    std::unique_ptr<UndoCommand> undoable = std::move(owned);
    if (execute(undoable))
        return true;
    elements = command->takeElements();
    return false;
}

bool CDoc::DeleteElement(const model::ArmyElement* element) {
    std::unique_ptr<UndoCommand> command = std::make_unique<DeleteCommand>(*this, m_elements, element);
    return execute(command);
}

bool CDoc::DeleteElements(std::vector<const model::ArmyElement*> elements) {
    if (elements.empty())
        return false;
    std::unique_ptr<UndoCommand> command =
        std::make_unique<DeleteRowsCommand>(*this, m_elements, std::move(elements));
    return execute(command);
}

bool CDoc::InsertCatalogFragment(std::string_view xmlText, RosterPane* acting) {
    xml::Document doc;
    if (!doc.parse(xmlText))
        return false;
    std::unique_ptr<model::ArmyElement> element = model::CreateElementFromCatalog(doc.root());
    if (!element)
        return false;
    // The element comes with the page break of its kind; the player's choice takes it off.
    if (m_newPageAt == NewPageAt::Never ||
        (m_newPageAt == NewPageAt::CorpsCommanders && element->kind == model::kDivisionLeader))
        element->FormFeed = 0;
    model::ArmyElement* inserted = element.get();
    // The insertion and the new current row are one notice.
    ++m_compound;
    if (InsertElementAfter(element, acting ? acting->currentRow() : nullptr) && acting) {
        acting->setCurrentRow(inserted);
        movedCurrentRow(acting);
    }
    --m_compound;
    notifyObservers();
    return true;
}

std::vector<model::ArmyElement*> CDoc::DuplicateSelection() {
    std::vector<model::ArmyElement*> originals;
    for (model::ArmyElement& element : m_elements)
        if (element.selected)
            originals.push_back(&element);
    std::vector<model::ArmyElement*> copies;
    if (originals.empty())
        return copies;
    const bool grouped = BeginGroup("Duplicate", GroupOpening::Silent);
    const model::ArmyElement* previous = originals.back();
    for (model::ArmyElement* original : originals) {
        std::unique_ptr<model::ArmyElement> copy = original->clone();
        if (!copy)
            continue;
        model::ArmyElement* placed = copy.get();
        if (!InsertElementAfter(copy, previous)) {
            copies.clear();
            break;
        }
        copies.push_back(placed);
        previous = placed;
    }
    if (copies.empty()) {
        if (grouped)
            AbortGroup();
        return copies;
    }
    // The selection moves to the copies before the group is told, so that the rows are drawn as they are.
    for (model::ArmyElement* original : originals)
        original->selected = 0;
    for (model::ArmyElement* copy : copies)
        copy->selected = 1;
    if (grouped)
        EndGroup();
    return copies;
}

bool CDoc::ClearPageBreaks(const std::vector<model::ArmyElement*>& rows) {
    const bool grouped = BeginGroup("Clear Page Breaks", GroupOpening::Silent);
    bool cleared = false;
    for (model::ArmyElement* row : rows) {
        if (!row || !row->FormFeed || !BeginElementChange(row))
            continue;
        row->FormFeed = 0;
        if (EndElementChange(row))
            cleared = true;
        else
            row->FormFeed = 1;
    }
    // Nothing cleared is no undo step.
    if (grouped)
        cleared ? EndGroup() : AbortGroup();
    return cleared;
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

// The totals are computed anew and told whether or not the step succeeded.
void CDoc::afterHistoryStep() {
    RecalculateTotals();
    m_change.parts |= DocumentChange::kTotals | DocumentChange::kPageBreaks;
    notifyObservers();
}

// Refused while a group is open, with nothing told: the group's edits are not history yet.
bool CDoc::Undo() {
    if (m_history.IsGroupOpen())
        return false;
    // Each row the step removes may move a current row: the panes hear of it once, in the notice.
    ++m_compound;
    const bool undone = m_history.Undo();
    --m_compound;
    afterHistoryStep();
    return undone;
}

bool CDoc::Redo() {
    if (m_history.IsGroupOpen())
        return false;
    ++m_compound;
    const bool redone = m_history.Redo();
    --m_compound;
    afterHistoryStep();
    return redone;
}

// A told opening is told when it makes Undo or Redo unavailable; the group's edits are told when it ends.
bool CDoc::BeginGroup(const std::string& name, GroupOpening opening) {
    const bool begun = m_history.BeginGroup(name);
    if (opening == GroupOpening::Told)
        notifyObservers();
    return begun;
}

bool CDoc::EndGroup() {
    if (!m_history.EndGroup())
        return false;
    if (m_totalsStale)
        RecalculateTotals();
    notifyObservers();
    return true;
}

bool CDoc::AbortGroup() {
    if (!m_history.AbortGroup())
        return false;
    RecalculateTotals();
    m_change.parts |= DocumentChange::kTotals | DocumentChange::kPageBreaks;
    notifyObservers();
    return true;
}

void CDoc::resetHistory() {
    m_pendingChange.reset();
    m_history.AbortGroup();
    m_history.Clear();
    // The elements the notice would name are going; the callers give every pane a new current row.
    m_change.inserted.clear();
    m_change.changed.clear();
    m_change.movedRows.clear();
    m_change.parts &= ~DocumentChange::kCurrentRows;
}

// ---- the army ------------------------------------------------------------------------------------------

// One pass from the last element to the first with the running sums of the division, corps and army
// below the current position; each leader takes its sum and closes the sums of its echelon and below.
// The pass also sums every element's points, which totalPoints() then answers without a walk of its own
// (points are whole or half points, so the sum is the same in either direction).
void CDoc::RecalculateTotals() {
    m_totalsStale = false;
    double division = 0;
    double corps = 0;
    double army = 0;
    double total = 0;
    for (auto it = m_elements.end(); it != m_elements.begin();) {
        model::ArmyElement& element = *--it;
        if (model::isUnitKind(element.kind)) {
            const double p = element.GetPoints();
            division += p;
            corps += p;
            army += p;
            total += p;
            continue;
        }
        model::LeaderElement* leader = element.asLeader();
        if (!leader) {
            total += element.GetPoints();
            continue;
        }
        const double p = leader->GetPoints();
        total += p;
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
    m_totalPoints = total;
}

void CDoc::setNation(std::string nation) {
    if (nation == m_nation)
        return;
    m_nation = std::move(nation);
    m_change.parts |= DocumentChange::kNationYear;
    notifyObservers();
}

void CDoc::setYear(int year) {
    if (year == m_year)
        return;
    m_year = year;
    m_change.parts |= DocumentChange::kNationYear;
    notifyObservers();
}

void CDoc::SetScale(int scale) {
    m_scale = scale;
    m_change.parts |= DocumentChange::kScale;
    notifyObservers();
}

void CDoc::ApplyOptions(int scale) {
    ++m_compound;
    SetScale(scale);
    m_change.parts |= DocumentChange::kDisplayOptions;
    --m_compound;
    notifyObservers();
}

// ---- panes ---------------------------------------------------------------------------------------------

void CDoc::AttachRosterPane(RosterPane* pane) {
    attach(m_rosterPanes, pane);
    addObserver(pane);
}
void CDoc::DetachRosterPane(RosterPane* pane) {
    detach(m_rosterPanes, pane);
    removeObserver(pane);
    m_change.movedRows.erase(std::remove(m_change.movedRows.begin(), m_change.movedRows.end(), pane),
                             m_change.movedRows.end());
}
void CDoc::AttachCatalogPane(CatalogPane* pane) {
    attach(m_catalogPanes, pane);
    addObserver(pane);
}
void CDoc::DetachCatalogPane(CatalogPane* pane) {
    detach(m_catalogPanes, pane);
    removeObserver(pane);
}

void CDoc::addObserver(DocumentObserver* observer) {
    attach(m_observers, observer);
}
void CDoc::removeObserver(DocumentObserver* observer) {
    detach(m_observers, observer);
}

void CDoc::elementInserted(const model::ArmyElement* inserted) {
    m_change.parts |= DocumentChange::kRowsInserted;
    m_change.inserted.push_back(inserted);
}

void CDoc::elementChanged(const model::ArmyElement* changed) {
    m_change.parts |= DocumentChange::kRowsChanged;
    m_change.changed.push_back(changed);
}

void CDoc::movedCurrentRow(const RosterPane* pane) {
    m_change.parts |= DocumentChange::kCurrentRows;
    if (std::find(m_change.movedRows.begin(), m_change.movedRows.end(), pane) == m_change.movedRows.end())
        m_change.movedRows.push_back(pane);
}

void CDoc::notifyObservers() {
    if (m_compound > 0)
        return;
    const bool canUndo = CanUndo();
    const bool canRedo = CanRedo();
    if (canUndo != m_notified.canUndo || canRedo != m_notified.canRedo)
        m_change.parts |= DocumentChange::kHistory;
    if (m_modified != m_notified.modified)
        m_change.parts |= DocumentChange::kModified;
    if (m_title != m_notified.title || m_pathName != m_notified.pathName)
        m_change.parts |= DocumentChange::kTitle;
    m_notified = {canUndo, canRedo, m_modified, m_title, m_pathName};

    DocumentChange change;
    if (m_history.IsGroupOpen()) {
        // While a group is open only the army's state is told (an opening group makes Undo unavailable);
        // what its edits did to the rows is told when it ends.
        constexpr unsigned kState = DocumentChange::kHistory | DocumentChange::kModified |
                                    DocumentChange::kTitle | DocumentChange::kNationYear |
                                    DocumentChange::kScale | DocumentChange::kDisplayOptions |
                                    DocumentChange::kArmySettings;
        change.parts = m_change.parts & kState;
        m_change.parts &= ~kState;
    } else {
        change = std::move(m_change);
        m_change = {};
    }
    if (change.empty())
        return;
    // Rows that came and went within the step are neither inserted nor changed; each is named once.
    const auto keepListed = [this](std::vector<const model::ArmyElement*>& rows) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [this](const model::ArmyElement* e) { return !m_elements.contains(e); }),
                   rows.end());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    };
    keepListed(change.inserted);
    keepListed(change.changed);

    // An observer may remove itself (its window closes) while it is told.
    const std::vector<DocumentObserver*> observers = m_observers;
    struct Telling {
        int& depth;
        explicit Telling(int& d)
            : depth(d) {
            ++depth;
        }
        ~Telling() { --depth; }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;
    } telling(m_notifying);
    ++m_noticeNumber;
    for (DocumentObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            continue;
        observer->onChange(*this, change);
    }
}

// The current row becomes the element before the removed one, else the new first, else none. An
// undone insertion takes its element out as a deletion does, so it moves the row in the same way.
// The pane hears of its new current row in the notice of the step: undoing a pasted block moves the row
// once per pasted element, and a pane finds a row by walking the list.
void CDoc::elementRemoved(const model::ArmyElement* removed, model::ArmyElement* previous) {
    m_change.parts |= DocumentChange::kRowsRemoved;
    ++m_change.removedCount;
    for (RosterPane* pane : m_rosterPanes) {
        if (pane->currentRow() != removed)
            continue;
        pane->setCurrentRow(previous ? previous : m_elements.first());
        movedCurrentRow(pane);
    }
}

} // namespace brevane::document
