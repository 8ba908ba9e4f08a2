// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ArmyView.h"

#include "document/CDoc.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace brevane::gui {

namespace {
constexpr int kTop = 20; // the heading line starts 20 pixels below the roster's top
} // namespace

ArmyView::ArmyView(document::CDoc& doc, std::function<roster::FontSettings()> font, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_doc(doc)
    , m_font(std::move(font))
    , m_screen(this)
    , m_metrics(m_screen) {
    setObjectName(QStringLiteral("armyView"));
    setWhatsThis(tr("The roster: one line per leader and unit of the army under the column headings. Click a "
                    "row to make it current, Ctrl+click and Shift+click to select several rows."));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    {
        QPalette p = viewport()->palette();
        p.setColor(QPalette::Base, Qt::white);
        viewport()->setPalette(p);
    }
    m_metrics.scale = static_cast<unsigned short>(m_doc.scale());
    setupFonts();
    m_doc.AttachRosterPane(this);
}

ArmyView::~ArmyView() {
    m_doc.DetachRosterPane(this);
}

void ArmyView::setupFonts() {
    m_metrics.SetupFonts(nullptr, m_font ? m_font() : roster::FontSettings{});
    updateScrollBars();
}

QSize ArmyView::scrollExtent() const {
    const int l = m_metrics.lineHeight;
    return QSize(m_metrics.columnX[roster::RosterMetrics::kColumns] + 50,
                 static_cast<int>((static_cast<long long>(m_doc.elementCount()) + 7) * l));
}

void ArmyView::updateScrollBars() {
    const QSize total = scrollExtent();
    const QSize page = viewport()->size();
    const int l = std::max(1, m_metrics.lineHeight);
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - page.width()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    horizontalScrollBar()->setSingleStep(20 * l);
    verticalScrollBar()->setRange(0, std::max(0, total.height() - page.height()));
    verticalScrollBar()->setPageStep(std::max(1, page.height() + l));
    verticalScrollBar()->setSingleStep(l);
}

QPoint ArmyView::scrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ArmyView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ArmyView::scrollContentsBy(int, int) {
    viewport()->update();
}

void ArmyView::DrawRoster(roster::RosterCanvas& canvas, const QRect& clip) {
    if (!m_currentRow && m_doc.elementCount() > 0)
        m_currentRow = m_doc.GetElementAt(static_cast<long long>(m_doc.elementCount()) - 1);
    const int l = m_metrics.lineHeight;
    m_metrics.dc = &canvas;
    m_metrics.rowBottom = l + kTop;
    m_metrics.rowBottom += m_header.Draw(m_metrics);
    const int left = m_metrics.columnX[0];
    const int right = m_metrics.columnX[roster::RosterMetrics::kColumns];
    for (model::ArmyElement& element : m_doc.elements()) {
        const int b = m_metrics.rowBottom;
        // Only rows within a line of the clip are drawn; every row is one line high.
        if (b + l >= clip.top() - l && b <= clip.bottom() + l) {
            m_metrics.rowBottom += element.Draw(m_metrics);
            const int bottom = m_metrics.rowBottom - l;
            const int top = bottom - l;
            if (element.FormFeed)
                canvas.drawIcon(2, top, 16, 16, roster::Icon::PageBreak);
            if (element.selected)
                canvas.invertRect({left, top, right, bottom});
            if (&element == m_currentRow) {
                const roster::Pen white{{255, 255, 255}, 1, false};
                const roster::Pen dotted{{0, 0, 0}, 1, true};
                for (const roster::Pen& pen : {white, dotted}) {
                    canvas.drawLine(left, top, right - 1, top, pen);
                    canvas.drawLine(right - 1, top, right - 1, bottom - 1, pen);
                    canvas.drawLine(right - 1, bottom - 1, left, bottom - 1, pen);
                    canvas.drawLine(left, bottom - 1, left, top, pen);
                }
            }
        } else {
            m_metrics.rowBottom += l;
        }
        if (m_metrics.rowBottom > clip.bottom() + 2 * l)
            break;
    }
    m_metrics.dc = nullptr;
}

void ArmyView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint offset = scrollPosition();
    painter.translate(-offset);
    QtCanvas canvas(viewport(), &painter);
    DrawRoster(canvas, event->rect().translated(offset));
}

long long ArmyView::indexOf(const model::ArmyElement* element) const {
    long long k = 0;
    for (const model::ArmyElement& e : m_doc.elements()) {
        if (&e == element)
            return k;
        ++k;
    }
    return static_cast<long long>(m_doc.elementCount());
}

void ArmyView::invalidateBand(int top, int bottom) {
    const int sy = scrollPosition().y();
    viewport()->update(QRect(0, top - sy, viewport()->width(), bottom - top));
}

void ArmyView::InvalidateRow(const model::ArmyElement* element, document::RowExtent extent,
                             bool leaderTotals) {
    const int l = m_metrics.lineHeight;
    const long long k = indexOf(element);
    if (leaderTotals) {
        long long j = 0;
        for (const model::ArmyElement& e : m_doc.elements()) {
            if (j >= k)
                break;
            if (e.kind >= model::kArmyLeader && e.kind <= model::kDivisionLeader)
                invalidateBand(static_cast<int>((j + 1) * l + 21), static_cast<int>((j + 2) * l + 21));
            ++j;
        }
    }
    int top = static_cast<int>((k + 1) * l + 19);
    int bottom = static_cast<int>((k + 2) * l + 22);
    if (extent == document::RowExtent::ToTop)
        top = scrollPosition().y();
    if (extent == document::RowExtent::ToBottom)
        bottom = scrollPosition().y() + viewport()->height() + 1;
    invalidateBand(top, bottom);
    emit changed();
}

void ArmyView::InvalidateAll() {
    updateScrollBars();
    viewport()->update();
    emit changed();
}

void ArmyView::SetScale(int scale) {
    m_metrics.scale = static_cast<unsigned short>(scale);
    viewport()->update();
}

void ArmyView::OnUpdate(document::UpdateHint hint) {
    if (hint == document::kUpdateDisplayOptions)
        setupFonts();
    updateScrollBars();
    viewport()->update();
    emit changed();
}

void ArmyView::setCurrentRow(model::ArmyElement* element) {
    m_currentRow = element;
}

int ArmyView::CountSelected() const {
    int count = 0;
    for (const model::ArmyElement& e : m_doc.elements())
        count += e.selected ? 1 : 0;
    return count;
}

void ArmyView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const int l = m_metrics.lineHeight;
    const int y = event->position().toPoint().y() + scrollPosition().y();
    if (y < l + kTop)
        return;
    const long long r = (y - kTop - l) / l;
    model::ArmyElement* element = m_doc.GetElementAt(r);
    if (!element)
        return;
    InvalidateRow(m_currentRow, document::RowExtent::RowOnly, false);
    m_currentRow = element;
    InvalidateRow(m_currentRow, document::RowExtent::RowOnly, false);
}

void ArmyView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
        return QAbstractScrollArea::keyPressEvent(event);
    InvalidateRow(m_currentRow, document::RowExtent::RowOnly, false);
    model::ArmyElement* next = nullptr;
    if (m_currentRow && m_doc.Contains(m_currentRow))
        next = event->key() == Qt::Key_Up ? m_doc.GetPrevElement(m_currentRow)
                                          : m_doc.GetNextElement(m_currentRow);
    if (!next && m_doc.elementCount() > 0)
        next = event->key() == Qt::Key_Up
                   ? m_doc.GetElementAt(0)
                   : m_doc.GetElementAt(static_cast<long long>(m_doc.elementCount()) - 1);
    m_currentRow = next;
    InvalidateRow(m_currentRow, document::RowExtent::RowOnly, false);
}

} // namespace brevane::gui
