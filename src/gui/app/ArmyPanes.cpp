// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmyPanes.h"

#include "QtCanvas.h"
#include "catalog/ArmyReview.h"
#include "document/CDoc.h"
#include "model/ArmyElement.h"
#include "roster/SummaryChart.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace brevane::gui {

namespace {

// Shows an army in two panes that follow its changes, a summary table with a chart and a list of
// findings, both built on LiveArmyPane. The base observes the document given to setDocument()
// without keeping it alive. A relevant change starts a zero-delay timer, so that a burst of
// notices ends in one refresh(); a hidden pane only marks itself stale and catches up when shown.
// Each refresh() rebuilds its pane from the document, and the summary made there also feeds the
// chart and both copy buttons.
constexpr int kRowRole = Qt::UserRole;

// The chart through the roster's canvas, in the widget's font.
class SummaryChartWidget : public QWidget {
  public:
    explicit SummaryChartWidget(const document::ArmySummary& summary, QWidget* parent)
        : QWidget(parent)
        , m_summary(summary) {
        setObjectName(QStringLiteral("summaryChart"));
        setMinimumWidth(240);
    }

    // To be called after each change of the summary: the chart's height depends on it, and the
    // minimum height is what makes the surrounding area scroll.
    void updateHeight() {
        render::QtCanvas measure(this);
        setMinimumHeight(roster::SummaryChart::height(m_summary, measure, chartFont()));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        painter.setPen(palette().text().color());
        render::QtCanvas canvas(this, &painter);
        roster::SummaryChart::draw(canvas, m_summary, width(), chartFont());
    }

  private:
    roster::FontSettings chartFont() const {
        roster::FontSettings font;
        font.faceName = this->font().family().toStdString();
        // fontInfo() gives the pixel size really in use, while font() has none when the size was
        // set in points. The result is negative and at least 8 in size: 13 gives -13, 6 gives -8.
        font.height = -std::max(8, fontInfo().pixelSize());
        return font;
    }

    // Refers to the pane's own member, which refresh() overwrites in place, so the chart needs no
    // setter. The summary must stay at its address while the chart can paint.
    const document::ArmySummary& m_summary;
};

} // namespace

// ---- LiveArmyPane --------------------------------------------------------------------------------------

LiveArmyPane::LiveArmyPane(QWidget* parent)
    : QWidget(parent)
    , m_pending(new QTimer(this)) {
    // A step that tells several notices (an undo of a paste) is shown once.
    m_pending->setSingleShot(true);
    // Zero delay still means after the current step, once control is back in the event loop.
    // Starting the timer again while it waits only restarts it.
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &LiveArmyPane::refreshWhenShown);
}

LiveArmyPane::~LiveArmyPane() {
    // A document still alive would otherwise go on notifying a destroyed pane.
    if (const std::shared_ptr<document::CDoc> shown = m_doc.lock())
        shown->removeObserver(this);
}

void LiveArmyPane::setDocument(const std::shared_ptr<document::CDoc>& doc) {
    // Null both when no army was set and when the army has gone. If it has gone and doc is null
    // too, m_observing is still true and the pane goes on to refresh, which clears the old
    // contents.
    const std::shared_ptr<document::CDoc> shown = m_doc.lock();
    // An army that went (its last window closed) has taken its list of observers with it.
    if (shown == doc && (doc || !m_observing))
        return;
    if (shown)
        shown->removeObserver(this);
    m_doc = doc;
    m_observing = doc != nullptr;
    if (doc)
        doc->addObserver(this);
    refreshWhenShown();
}

void LiveArmyPane::refreshWhenShown() {
    // isVisible() is also false when a parent is hidden, so a pane on a covered tab does no work
    // until it is shown.
    m_stale = !isVisible();
    if (!m_stale)
        refresh();
}

void LiveArmyPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The mark is cleared before refreshing; showing a pane that is up to date costs nothing.
    if (std::exchange(m_stale, false))
        refresh();
}

void LiveArmyPane::onChange(const document::CDoc&, const document::DocumentChange& change) {
    using C = document::DocumentChange;
    // Other kinds of change do not alter what the panes show. The document is not read here but in
    // refresh(), when the whole step is done.
    if (change.has(C::kRows | C::kTotals | C::kNationYear | C::kArmySettings | C::kTitle))
        m_pending->start();
}

// ---- SummaryPane ---------------------------------------------------------------------------------------

SummaryPane::SummaryPane(QWidget* parent)
    : LiveArmyPane(parent) {
    setObjectName(QStringLiteral("summaryPane"));
    m_table = new QTableWidget(0, 7, this);
    m_table->setObjectName(QStringLiteral("summaryTable"));
    // The order must match the cells put together in refresh().
    m_table->setHorizontalHeaderLabels({tr("Command"), tr("Points"), tr("Battalions"), tr("Regiments"),
                                        tr("Batteries"), tr("Commanders"), tr("Share")});
    m_table->verticalHeader()->hide();
    // Rows as high as their text, so that an army's commands fit the pane without scrolling.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The commands' names take the room the figures leave them, on one line each.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->setWordWrap(false);
    auto* chart = new SummaryChartWidget(m_summary, this);
    m_chart = chart;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(chart);
    // Never narrower than the chart: its bars would only show behind a scroll bar.
    scroll->setMinimumWidth(chart->minimumWidth() + scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_table);
    splitter->addWidget(scroll);
    // Three fifths of the width for the table, two for the chart, from the start and on every resize.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // The splitter scales these to the width it has: 1000 pixels give about 600 and 400, unless a
    // minimum width prevents it.
    splitter->setSizes({3000, 2000});
    auto* copyText = new QPushButton(tr("Copy as &Text"), this);
    copyText->setObjectName(QStringLiteral("summaryCopyText"));
    auto* copyCsv = new QPushButton(tr("Copy as &CSV"), this);
    copyCsv->setObjectName(QStringLiteral("summaryCopyCsv"));
    connect(copyText, &QPushButton::clicked, this, &SummaryPane::copyText);
    connect(copyCsv, &QPushButton::clicked, this, &SummaryPane::copyCsv);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyText);
    buttons->addWidget(copyCsv);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    // Called here and not in the base constructor, where a virtual call would not reach this
    // class; the table and chart must exist by now.
    refresh();
}

void SummaryPane::refresh() {
    // Without a document a default summary takes the place of the old one, so that no figures of
    // the last army stay behind.
    m_summary = document() ? document::summarizeArmy(document()->elements()) : document::ArmySummary{};
    // Set before the cells are filled, since the table does not take items outside its rows;
    // surplus rows go with their items.
    m_table->setRowCount(static_cast<int>(m_summary.lines.size()));
    for (int r = 0; r < static_cast<int>(m_summary.lines.size()); ++r) {
        const document::CommandSummary& line = m_summary.lines[static_cast<std::size_t>(r)];
        // Two spaces per step: a corps is indented by two, a division by four, and other levels
        // not at all.
        const int depth = line.level == document::CommandSummary::Level::Corps      ? 1
                          : line.level == document::CommandSummary::Level::Division ? 2
                                                                                    : 0;
        const QStringList cells = {
            QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(line.name),
            QString::fromStdString(model::FormatPointsValue(line.points)),
            QString::number(line.battalions),
            QString::number(line.regiments),
            QString::number(line.batteries),
            QString::number(line.commanders),
            QString::fromStdString(document::formatShare(line.share)),
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (line.level == document::CommandSummary::Level::Whole) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item and deletes the one that was in the cell.
            m_table->setItem(r, c, item);
        }
    }
    // The cast holds because the constructor puts nothing but a SummaryChartWidget in m_chart.
    static_cast<SummaryChartWidget*>(m_chart)->updateHeight();
    // Needed even when the height stays the same, as changed figures alone cause no repaint.
    m_chart->update();
}

void SummaryPane::copyText() const {
    // Copies the summary of the last refresh, which is what the table shows, without reading the
    // army again.
    QApplication::clipboard()->setText(QString::fromStdString(document::summaryText(m_summary)));
}

void SummaryPane::copyCsv() const {
    QApplication::clipboard()->setText(QString::fromStdString(document::summaryCsv(m_summary)));
}

// ---- ChecksPane ----------------------------------------------------------------------------------------

ChecksPane::ChecksPane(catalog::NationFolders folders, QWidget* parent)
    : LiveArmyPane(parent)
    , m_folders(std::move(folders)) {
    setObjectName(QStringLiteral("checksPane"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("checksList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Findings about the whole army carry row 0, and the line for an empty list carries no
        // data, which also reads as 0; neither leads to a row.
        if (const int row = item->data(kRowRole).toInt(); row > 0)
            emit rowActivated(row);
    });
    refresh();
}

void ChecksPane::refresh() {
    // Cleared before the check, so that the findings of an army that is gone do not stay.
    m_list->clear();
    if (!document())
        return;
    const std::vector<document::ArmyFinding> findings = catalog::reviewArmy(*document(), m_folders);
    for (const document::ArmyFinding& finding : findings) {
        const QString text = QString::fromStdString(finding.text);
        // The finding's text goes in last, because a later arg() would also replace a place marker
        // inside it. Passing m_list appends the item and gives the list ownership.
        auto* item = new QListWidgetItem(finding.row == 0 ? tr("Army: %1").arg(text)
                                                          : tr("Row %1: %2").arg(finding.row).arg(text),
                                         m_list);
        item->setData(kRowRole, static_cast<int>(finding.row));
    }
    if (findings.empty())
        new QListWidgetItem(tr("Nothing to question."), m_list);
}

} // namespace brevane::gui
