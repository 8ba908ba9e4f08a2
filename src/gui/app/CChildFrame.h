// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocumentChange.h"

#include <QMdiSubWindow>

#include <cstdint>
#include <memory>

class QSplitter;

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

class ArmyApp;
class ArmyView;
class CatalogView;
class FileChangedBar;

// One army window: a splitter with the catalog pane on the left (as wide as its form) and the roster on
// the right. Several windows may show one army (Window > New Window); the last one to close takes the army
// with it.
class CChildFrame : public QMdiSubWindow, public document::DocumentObserver {
    Q_OBJECT
  public:
    // Creates both panes, attaches them to the document and fills the catalog; the caller then makes a
    // new army or opens a file (`opening`: the opened army's nation is the one the catalog loads).
    CChildFrame(ArmyApp& app, std::shared_ptr<document::CDoc> doc, QWidget* parent = nullptr,
                bool opening = false);
    ~CChildFrame() override;

    document::CDoc& document() const { return *m_doc; }
    const std::shared_ptr<document::CDoc>& sharedDocument() const { return m_doc; }
    CatalogView* catalogView() const { return m_catalog; }
    ArmyView* armyView() const { return m_roster; }
    QSplitter* splitter() const { return m_splitter; }
    FileChangedBar* fileBar() const { return m_fileBar; }

    // F6 and Shift+F6: the focus goes to the next or the previous pane (catalog, roster); with two
    // panes, either is the other one.
    void nextPane();
    void previousPane();
    // The pane that has the focus, or the roster.
    QWidget* activePane() const;

    // Each notice of the army is a documentChanged.
    void onChange(const document::CDoc& doc, const document::DocumentChange& change) override;

  signals:
    // The army, its history, title, selection or current row changed: once per step of the army.
    void documentChanged();
    // The window is about to close; the frame asks whether it may.
    void closing(CChildFrame* frame, bool& allow);
    // The window closed or is being deleted: it shows its army no more (may come twice).
    void gone(CChildFrame* frame);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void focusPane(int step);

    std::shared_ptr<document::CDoc> m_doc;
    std::uint64_t m_heardNotice = 0; // the army's notice this window heard last
    QSplitter* m_splitter;
    CatalogView* m_catalog;
    ArmyView* m_roster;
    FileChangedBar* m_fileBar = nullptr;
};

} // namespace brevane::gui
