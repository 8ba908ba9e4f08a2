// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ArmyView.h"

#include "InputLimits.h"
#include "document/CDoc.h"
#include "document/Clipboard.h"
#include "prompts/UserPrompts.h"
#include "roster/PropertyDialogs.h"
#include "roster/RosterLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <new>
#include <optional>
#include <utility>

namespace brevane::gui {

namespace {

// Hosts the roster controller in a scroll area. Mouse, key and drop events are translated into
// core types and handed to the controller, which calls back through the surface methods to
// repaint, set scroll ranges, capture the mouse or run a drag. Requests to show the current row
// are gathered into one queued call, which compares the row with the one last kept in view.
// Clipboard and drag code carries rows as bytes under the program's own formats and checks their
// size against the core's limits.
const QString& armyFormat() {
    static const QString format = QString::fromLatin1(
        document::kArmyElementFormat.data(), static_cast<qsizetype>(document::kArmyElementFormat.size()));
    return format;
}

const QString& nationFormat() {
    static const QString format = QString::fromLatin1(
        document::kNationElementFormat.data(), static_cast<qsizetype>(document::kNationElementFormat.size()));
    return format;
}

unsigned modifiersOf(Qt::KeyboardModifiers modifiers) {
    // Shift and Control are passed on; other modifiers are dropped.
    unsigned result = roster::kNoModifier;
    if (modifiers & Qt::ShiftModifier)
        result |= roster::kShift;
    if (modifiers & Qt::ControlModifier)
        result |= roster::kControl;
    return result;
}

roster::Point pointOf(const QPointF& position) {
    // Rounds to the nearest pixel: (10.6, 3.2) becomes (11, 3).
    const QPoint p = position.toPoint();
    return {p.x(), p.y()};
}

// The payload limits of core, in Qt's sizes.
constexpr qsizetype kMaxPayloadBytes = static_cast<qsizetype>(document::kMaxPayloadBytes);
constexpr qsizetype kMaxDragBytes = static_cast<qsizetype>(document::kMaxDragBytes);

std::optional<QByteArray> bytesOf(const QMimeData* data, const QString& format) {
    // No value means the format was not offered, which differs from an offered format with empty
    // data.
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    return data->data(format);
}

// The bytes as they came, read without a copy.
std::optional<std::string_view> view(const std::optional<QByteArray>& bytes) {
    if (!bytes)
        return std::nullopt;
    // The view points into the byte array, which must outlive each use of it.
    return std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()));
}

} // namespace

ArmyView::ArmyView(document::CDoc& doc, std::function<roster::FontSettings()> font, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_font(std::move(font))
    , m_screen(this)
    , m_paint(viewport())
    , m_editor(std::make_unique<PropertyDialogs>(this)) {
    setObjectName(QStringLiteral("armyView"));
    m_paint.enableScreenCaches();
    setWhatsThis(tr("The roster: one line per leader and unit of the army under the column headings. Click a "
                    "row to make it current, Ctrl+click and Shift+click to select several rows, click left "
                    "of a row to set or clear the page break before it."));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    takeScreenColours();
    // Made last, since it gets this view as its surface and may call it at once. Until the
    // assignment is done m_controller is null, which scrollSizesChanged and scrollToCurrentRow
    // check for.
    m_controller = std::make_unique<roster::RosterController>(doc, *this);
    // Run after the assignment, so that callbacks from it find the controller.
    m_controller->OnInitialUpdate();
}

ArmyView::~ArmyView() {
    // The controller detaches from the document before the surface it calls goes.
    m_controller.reset();
}

// ---- the surface ---------------------------------------------------------------------------------------

roster::Point ArmyView::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

roster::Size ArmyView::clientSize() const {
    return {viewport()->width(), viewport()->height()};
}

roster::FontSettings ArmyView::fontSettings() const {
    // Without a font function the default settings apply.
    return m_font ? m_font() : roster::FontSettings{};
}

void ArmyView::invalidate(const roster::Rect& window) {
    // The core's right and bottom lie just outside the rectangle, while QRect built from two
    // points includes both: left 10 and right 20 become pixels 10 to 19. An empty rectangle asks
    // for no repaint.
    if (window.right > window.left && window.bottom > window.top)
        viewport()->update(
            QRect(QPoint(window.left, window.top), QPoint(window.right - 1, window.bottom - 1)));
}

void ArmyView::invalidateAll() {
    viewport()->update();
    keepCurrentRowInView();
}

void ArmyView::scrollSizesChanged() {
    if (!m_controller) // the controller is being made or has gone
        return;
    const roster::ScrollSizes sizes = m_controller->scrollSizes();
    // The range is what does not fit: a roster 1000 high in a viewport of 400 scrolls from 0 to
    // 600, and one that fits gets 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, sizes.total.width - viewport()->width()));
    // At least 1, so that the bar can still step when the core gives a size of 0.
    horizontalScrollBar()->setPageStep(std::max(1, sizes.page.width));
    horizontalScrollBar()->setSingleStep(std::max(1, sizes.line.width));
    verticalScrollBar()->setRange(0, std::max(0, sizes.total.height - viewport()->height()));
    verticalScrollBar()->setPageStep(std::max(1, sizes.page.height));
    verticalScrollBar()->setSingleStep(std::max(1, sizes.line.height));
}

void ArmyView::selectionChanged() {
    keepCurrentRowInView();
    emit changed();
}

void ArmyView::keepCurrentRowInView(bool force) {
    // A forced request that joins an unforced one already waiting must not be lost, so the flag is
    // kept until the queued call reads it.
    m_keepForced = m_keepForced || force;
    if (m_keepPending)
        return;
    // Once the edit's notices are all told and the scroll range follows the rows.
    m_keepPending = true;
    // Several requests within one edit end in a single scroll. Qt drops the queued call if the
    // view is destroyed first.
    QMetaObject::invokeMethod(this, &ArmyView::scrollToCurrentRow, Qt::QueuedConnection);
}

void ArmyView::scrollToCurrentRow() {
    // Both flags are cleared before the work, so that a request made during it queues a new call.
    m_keepPending = false;
    const bool forced = std::exchange(m_keepForced, false);
    if (!m_controller)
        return;
    const model::ArmyElement* row = currentRow();
    const long long index = row ? document().elements().indexOf(row) : -1;
    // A different pointer means another row became current; the same pointer at a new index means
    // rows above it came or went. A current row at index 5 is at 7 after two rows are inserted
    // above it. m_keptRow is compared here, not followed, as its row may be gone.
    const bool another = row != m_keptRow;
    const bool moved = index != m_keptIndex;
    const long long before = m_keptIndex;
    // Stored before the early returns, so that the next call compares with this state even when
    // nothing is scrolled.
    m_keptRow = row;
    m_keptIndex = index;
    // With the same row at the same place, the position the user scrolled to is left alone.
    if (index < 0 || !(forced || another || moved))
        return;
    // The bar clamps its value to its range, so without the new range a row just added at the end
    // could not be reached.
    scrollSizesChanged();
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // A row that merely moved is followed if it was in view at its old index; if the user had
    // scrolled away from it, the view stays where it is.
    if (!forced && !another &&
        !(before >= 0 && roster::layout::rowInView(metrics(), before, bar->value(), height)))
        return;
    bar->setValue(roster::layout::scrollToShowRow(metrics(), index, bar->value(), height));
}

void ArmyView::setMouseCapture(bool captured) {
    // Qt holds the mouse for the widget while a button is down; the explicit grab covers the rest.
    if (captured)
        viewport()->grabMouse();
    else
        viewport()->releaseMouse();
}

void ArmyView::beep() {
    UserPrompts::beep();
}

void ArmyView::showMessage(const std::string& message) {
    UserPrompts::showMessage(this, QString::fromStdString(message));
}

model::PropertyEditor& ArmyView::propertyEditor() {
    return *m_editor;
}

ArmyView::DragRunner& ArmyView::dragRunner() {
    // One runner for all views; while it is empty, runDragMove starts a real drag.
    static DragRunner runner;
    return runner;
}

void ArmyView::setDragRunner(DragRunner runner) {
    dragRunner() = std::move(runner);
}

// Unlike Copy, the drag offers no text: a program that took the text as a move would make the roster
// delete rows that no army received.
bool ArmyView::runDragMove(std::string_view payload) {
    // Checked before the payload is copied; false tells the controller that no move took place.
    if (static_cast<qsizetype>(payload.size()) > kMaxDragBytes) {
        UserPrompts::showMessage(this,
                                 QString::fromStdString(document::tooMuchToDragMessage(payload.size())));
        return false;
    }
    auto* mime = new QMimeData;
    // QByteArray copies the bytes, so the payload need not outlive this call. The mime data then
    // belongs to the drag.
    mime->setData(armyFormat(), QByteArray(payload.data(), static_cast<qsizetype>(payload.size())));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    if (const DragRunner& runner = dragRunner()) {
        const Qt::DropAction action = runner(*drag, Qt::MoveAction);
        // Without exec, Qt does not dispose of the drag object, which would otherwise stay until
        // its parent view goes.
        drag->deleteLater();
        return action == Qt::MoveAction;
    }
    // Only a move that a roster took counts; a drop that inserted nothing answers no action.
    return drag->exec(Qt::MoveAction, Qt::MoveAction) == Qt::MoveAction;
}

// ---- painting and scrolling ----------------------------------------------------------------------------

QSize ArmyView::scrollExtent() const {
    const roster::ScrollSizes sizes = m_controller->scrollSizes();
    return {sizes.total.width, sizes.total.height};
}

void ArmyView::DrawRoster(roster::RosterCanvas& canvas, const QRect& clip) {
    // QRect's right and bottom are the last pixels inside, the core's the first outside: a clip at
    // 0 with width 100 has right 99 and is passed on as 100.
    m_controller->DrawRoster(canvas, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
}

void ArmyView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const roster::Point scroll = scrollPosition();
    // The core draws in roster coordinates, so the painter moves against the scroll and the clip
    // with it: at a vertical scroll of 300, window rows 0 to 49 become roster rows 300 to 349.
    painter.translate(-scroll.x, -scroll.y);
    m_paint.setPainter(&painter);
    const bool hadCurrentRow = currentRow() != nullptr;
    DrawRoster(m_paint, event->rect().translated(scroll.x, scroll.y));
    // The painter ends with this method, so the canvas must let go of it and goes back to
    // measuring only.
    m_paint.setPainter(nullptr);
    // The first paint makes the last row current where the army shows from its top; that is no move.
    if (!hadCurrentRow && currentRow()) {
        // Recorded as already kept, so that the next queued check sees neither another row nor a
        // move and the army stays at its top.
        m_keptRow = currentRow();
        // The last row's index: 9 for an army of 10 elements.
        m_keptIndex = static_cast<long long>(document().elementCount()) - 1;
    }
}

// The roster is drawn in the colours of the view's palette, so that it reads well in a light and a dark
// theme alike; it follows a change of theme at once.
void ArmyView::takeScreenColours() {
    const QColor paper = palette().color(QPalette::Base);
    QPalette colours = viewport()->palette();
    // Both roles get the paper colour, so the background is the same whichever of them fills it.
    // The view's own palette is only read, so this raises no further palette change for the view.
    colours.setColor(QPalette::Window, paper);
    colours.setColor(QPalette::Base, paper);
    viewport()->setPalette(colours);
    m_paint.setScreenColours({palette().color(QPalette::Text), paper});
}

void ArmyView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        takeScreenColours();
        viewport()->update();
    }
}

void ArmyView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size, so they are set anew after the base class has
    // handled the resize.
    scrollSizesChanged();
}

void ArmyView::scrollContentsBy(int, int) {
    // paintEvent reads the new position from the scroll bars, so a repaint is all that scrolling
    // needs.
    viewport()->update();
}

// ---- mouse and keys ------------------------------------------------------------------------------------

void ArmyView::mousePressEvent(QMouseEvent* event) {
    // Other buttons keep Qt's default handling and do not reach the controller.
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_controller->press(pointOf(event->position()), modifiersOf(event->modifiers()));
}

void ArmyView::mouseMoveEvent(QMouseEvent* event) {
    m_controller->move(pointOf(event->position()));
}

void ArmyView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_controller->release(pointOf(event->position()));
}

void ArmyView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    m_controller->doubleClick(pointOf(event->position()));
}

void ArmyView::keyPressEvent(QKeyEvent* event) {
    const unsigned modifiers = modifiersOf(event->modifiers());
    switch (event->key()) {
    case Qt::Key_Up:
        m_controller->keyDown(roster::RosterKey::Up, modifiers);
        // Forced, because at the first or last row the key may leave the current row unchanged,
        // and it should still come back into view after the user scrolled away.
        keepCurrentRowInView(true);
        break;
    case Qt::Key_Down:
        m_controller->keyDown(roster::RosterKey::Down, modifiers);
        keepCurrentRowInView(true);
        break;
    case Qt::Key_Space:
        m_controller->keyDown(roster::RosterKey::Space, modifiers);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_controller->properties();
        break;
    default:
        // Left to the base class without accept(), so that keys the roster does not use can go on
        // to the parent.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---- clipboard -----------------------------------------------------------------------------------------

bool ArmyView::clipboardHasArmyRows() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // Asks for the format alone; the data is not fetched.
    return mime && mime->hasFormat(armyFormat());
}

void ArmyView::putOnClipboard(const roster::ClipboardRows& rows) {
    auto* mime = new QMimeData;
    // The rows go out twice: as bytes for another roster and as plain text for other programs.
    mime->setData(armyFormat(), QByteArray::fromStdString(rows.payload));
    mime->setText(QString::fromStdString(rows.text));
    // The clipboard takes ownership of the mime data.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void ArmyView::editCopy() {
    roster::ClipboardRows rows;
    // When nothing was copied, the clipboard keeps what it held.
    if (m_controller->copy(rows))
        putOnClipboard(rows);
}

void ArmyView::editCut() {
    roster::ClipboardRows rows;
    if (m_controller->cut(rows))
        putOnClipboard(rows);
}

bool ArmyView::refuseOversized(const std::optional<QByteArray>& bytes) {
    // Absent data is not oversized, so callers go on with no value; a payload of exactly the limit
    // is accepted.
    if (!bytes || bytes->size() <= kMaxPayloadBytes)
        return false;
    UserPrompts::showMessage(this, QString::fromStdString(document::tooMuchToInsertMessage(
                                       static_cast<std::size_t>(bytes->size()))));
    return true;
}

void ArmyView::editPaste() {
    // Taking another program's data may need more memory than there is: that is said, not the end.
    try {
        // Held in a local until paste returns, since the controller gets a view into these bytes.
        const std::optional<QByteArray> rows =
            bytesOf(QGuiApplication::clipboard()->mimeData(), armyFormat());
        if (refuseOversized(rows))
            return;
        m_controller->paste(view(rows));
    } catch (const std::bad_alloc&) {
        UserPrompts::showMessage(this, QString::fromStdString(outOfMemoryReason(0)));
    }
}

void ArmyView::goToRow(model::ArmyElement* row) {
    // A row that is not in this army is ignored, so that the index below is that of a real row.
    if (!row || !document().Contains(row))
        return;
    m_controller->setCurrentRow(row);
    const long long k = document().elements().indexOf(row);
    const auto top = static_cast<int>(roster::layout::rowTop(m_controller->metrics(), k));
    const int height = m_controller->metrics().lineHeight;
    QScrollBar* bar = verticalScrollBar();
    // A row fully in view does not move the bar. Otherwise it is placed a third of the way down:
    // with a viewport of 600 and a row top of 2000, the bar goes to 1800. Near the start the value
    // stops at 0.
    if (top < bar->value() || top + height > bar->value() + viewport()->height())
        bar->setValue(std::max(0, top - viewport()->height() / 3));
    viewport()->update();
}

void ArmyView::editClear() {
    m_controller->deleteSelection();
}

void ArmyView::editProperties() {
    m_controller->properties();
}

// ---- drops ---------------------------------------------------------------------------------------------

// The roster's answer, fitted to what the source allows, as the core decides it.
bool ArmyView::acceptDrag(QDropEvent* event) {
    using roster::RosterController;
    const QMimeData* mime = event->mimeData();
    const Qt::DropActions allowed = event->possibleActions();
    // The answer depends on which formats are offered, not on their content, so the data need not
    // be fetched while the mouse moves.
    const roster::DropEffect effect = RosterController::fitToSource(
        RosterController::dragEffect(mime->hasFormat(nationFormat()), mime->hasFormat(armyFormat())),
        allowed.testFlag(Qt::CopyAction), allowed.testFlag(Qt::MoveAction));
    const Qt::DropAction action = effect == roster::DropEffect::Copy   ? Qt::CopyAction
                                  : effect == roster::DropEffect::Move ? Qt::MoveAction
                                                                       : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return false;
    }
    // Set before plain accept(), because acceptProposedAction would put the source's proposed
    // action back in place of the roster's.
    event->setDropAction(action);
    event->accept();
    return true;
}

void ArmyView::dragEnterEvent(QDragEnterEvent* event) {
    acceptDrag(event);
}

void ArmyView::dragMoveEvent(QDragMoveEvent* event) {
    acceptDrag(event);
}

void ArmyView::dropEvent(QDropEvent* event) {
    // The answer is worked out again for the drop itself, and the action set here is the one the
    // source gets back.
    if (!acceptDrag(event))
        return;
    // Stays false if an exception cuts the drop short, so that the refusal below covers that case
    // too.
    bool dropped = false;
    try {
        const std::optional<QByteArray> nation = bytesOf(event->mimeData(), nationFormat());
        // The nation format wins when both are offered, so the controller gets at most one
        // payload.
        const std::optional<QByteArray> army =
            nation ? std::nullopt : bytesOf(event->mimeData(), armyFormat());
        // Only a drop that inserted rows counts, so that a moving source removes its rows only then.
        dropped = !refuseOversized(nation) && !refuseOversized(army) &&
                  m_controller->drop(pointOf(event->position()), view(nation), view(army));
    } catch (const std::bad_alloc&) {
        UserPrompts::showMessage(this, QString::fromStdString(outOfMemoryReason(0)));
    }
    if (!dropped) {
        // A roster that started the drag then gets no move back from exec and keeps its rows.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

} // namespace brevane::gui
