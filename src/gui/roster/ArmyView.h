// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QtCanvas.h"
#include "roster/FontSettings.h"
#include "roster/RosterController.h"
#include "roster/RosterSurface.h"

#include <QAbstractScrollArea>
#include <QByteArray>

class QDrag;

#include <functional>
#include <memory>
#include <optional>

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

// The right pane of an army window: the roster on a scroll area. Every rule (layout, hit test,
// selection, keys, clipboard payloads, drops) is the core's RosterController; this widget turns Qt's
// events into its calls, paints through a QtCanvas and offers it the window, the clipboard and drags.
class ArmyView : public QAbstractScrollArea, public roster::RosterSurface {
    Q_OBJECT
  public:
    // font: where the application's roster font is read whenever the layout is rebuilt.
    ArmyView(document::CDoc& doc, std::function<roster::FontSettings()> font, QWidget* parent = nullptr);
    ~ArmyView() override;

    roster::RosterController& controller() { return *m_controller; }
    // Makes row (an element of the army) the current row and scrolls the roster so that it shows, as a
    // double-click in the Checks pane asks.
    void goToRow(model::ArmyElement* row);
    const roster::RosterController& controller() const { return *m_controller; }
    document::CDoc& document() const { return m_controller->document(); }
    const roster::RosterMetrics& metrics() const { return m_controller->metrics(); }
    roster::RosterMetrics& metrics() { return m_controller->metrics(); }
    model::ArmyElement* currentRow() const { return m_controller->currentRow(); }
    void setCurrentRow(model::ArmyElement* element) { m_controller->setCurrentRow(element); }
    int CountSelected() const { return m_controller->CountSelected(); }

    // Paints the roster's rows that meet clip (roster coordinates) onto canvas, in roster coordinates.
    void DrawRoster(roster::RosterCanvas& canvas, const QRect& clip);
    // The whole roster's size, as the scroll bars offer it.
    QSize scrollExtent() const;

    // The Edit commands of this roster.
    void editCut();
    void editCopy();
    void editPaste();
    void editClear();
    void editProperties();
    static bool clipboardHasArmyRows();

    // Runs a drag of army rows with the actions it allows and gives the action the drop took. The
    // platform's drag loop unless a test puts its own in its place (none restores it).
    using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions allowed)>;
    static void setDragRunner(DragRunner runner);

    // RosterSurface
    roster::Point scrollPosition() const override;
    roster::Size clientSize() const override;
    const roster::RosterCanvas& screenCanvas() const override { return m_screen; }
    roster::FontSettings fontSettings() const override;
    void invalidate(const roster::Rect& window) override;
    void invalidateAll() override;
    void scrollSizesChanged() override;
    void selectionChanged() override;
    void setMouseCapture(bool captured) override;
    void beep() override;
    void showMessage(const std::string& message) override;
    model::PropertyEditor& propertyEditor() override;
    bool runDragMove(std::string_view payload) override;

  signals:
    // The army, the selection or the current row changed: menus and titles may follow.
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void takeScreenColours();
    // After the events of now, scrolls the current row into view when it changed or moved (a row the
    // player had scrolled away from is left there unless it is another row now); force: in any case.
    void keepCurrentRowInView(bool force = false);
    void scrollToCurrentRow();
    static DragRunner& dragRunner();
    bool acceptDrag(QDropEvent* event);
    void putOnClipboard(const roster::ClipboardRows& rows);
    // True, after telling the user, when a payload is too large to read.
    bool refuseOversized(const std::optional<QByteArray>& bytes);

    std::function<roster::FontSettings()> m_font;
    render::QtCanvas m_screen;
    // The canvas of the paints, kept with its laid-out texts from one paint to the next.
    render::QtCanvas m_paint;
    std::unique_ptr<model::PropertyEditor> m_editor;
    std::unique_ptr<roster::RosterController> m_controller;
    // The current row, and its index, as the view last showed it.
    const model::ArmyElement* m_keptRow = nullptr;
    long long m_keptIndex = -1;
    bool m_keepPending = false;
    bool m_keepForced = false;
};

} // namespace brevane::gui
