// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/RosterPane.h"
#include "roster/FontSettings.h"
#include "roster/HeaderElement.h"
#include "roster/QtCanvas.h"
#include "roster/RosterMetrics.h"

#include <QAbstractScrollArea>

#include <functional>

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

// The right pane of an army window: the army as a ruled roster under its heading line, drawn through the
// core's row painters on a QtCanvas. The document tells it what to repaint; it tells the frame (changed)
// so that menus, toolbar and titles follow.
class ArmyView : public QAbstractScrollArea, public document::RosterPane {
    Q_OBJECT
  public:
    // font: where the application's roster font is read whenever the layout is rebuilt.
    ArmyView(document::CDoc& doc, std::function<roster::FontSettings()> font, QWidget* parent = nullptr);
    ~ArmyView() override;

    document::CDoc& document() const { return m_doc; }
    const roster::RosterMetrics& metrics() const { return m_metrics; }
    roster::RosterMetrics& metrics() { return m_metrics; }

    // RosterPane
    model::ArmyElement* currentRow() const override { return m_currentRow; }
    void setCurrentRow(model::ArmyElement* element) override;
    void InvalidateRow(const model::ArmyElement* element, document::RowExtent extent,
                       bool leaderTotals) override;
    void InvalidateAll() override;
    void SetScale(int scale) override;
    void OnUpdate(document::UpdateHint hint) override;

    // Paints the rows of the roster that meet clip (roster coordinates) onto canvas.
    void DrawRoster(roster::RosterCanvas& canvas, const QRect& clip);
    int CountSelected() const;
    // The roster's full size (width, height) as the scroll bars offer it.
    QSize scrollExtent() const;

  signals:
    // The army, the selection or the current row changed: menus and titles may follow.
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void setupFonts();
    void updateScrollBars();
    QPoint scrollPosition() const;
    long long indexOf(const model::ArmyElement* element) const;
    void invalidateBand(int top, int bottom);

    document::CDoc& m_doc;
    std::function<roster::FontSettings()> m_font;
    QtCanvas m_screen;
    roster::RosterMetrics m_metrics;
    roster::HeaderElement m_header;
    model::ArmyElement* m_currentRow = nullptr;
};

} // namespace brevane::gui
