// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CChildFrame.h"

#include "app/ArmyApp.h"
#include "app/FileChangedBar.h"
#include "app/RecoveryKeeper.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace brevane::gui {

CChildFrame::CChildFrame(ArmyApp& app, std::shared_ptr<document::CDoc> doc, QWidget* parent, bool opening)
    : QMdiSubWindow(parent)
    , m_doc(std::move(doc)) {
    setObjectName(QStringLiteral("armyWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/army-32.png")));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("armySplitter"));
    m_splitter->setChildrenCollapsible(true);
    // The catalog first, then the roster: the document's panes are the ones attached last.
    m_catalog = new CatalogView(*m_doc, app.nationFolders(), UserPrompts::reporter(this), m_splitter);
    m_roster = new ArmyView(
        *m_doc, [&app] { return app.settings().font; }, m_splitter);
    m_splitter->addWidget(m_catalog);
    m_splitter->addWidget(m_roster);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // The bar that says the army's file changed on disk goes above both panes.
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_fileBar = new FileChangedBar(content);
    column->addWidget(m_fileBar);
    column->addWidget(m_splitter, 1);
    setWidget(content);
    RecoveryKeeper& keeper = app.recovery();
    connect(&keeper, &RecoveryKeeper::fileStateChanged, this, [this, &keeper](const document::CDoc* changed) {
        if (changed == m_doc.get())
            m_fileBar->showState(keeper.fileState(*m_doc), QString::fromStdString(m_doc->title()),
                                 m_doc->IsModified());
    });
    connect(m_fileBar, &FileChangedBar::dismissed, this, [&keeper, this] { keeper.acknowledge(*m_doc); });
    connect(m_fileBar, &FileChangedBar::reloadRequested, this, [this] {
        // Every window of the army shows the file as it is now; one that cannot be read changes nothing.
        m_doc->OnOpenDocument(m_doc->pathName(), UserPrompts::reporter(this));
    });
    m_splitter->setSizes({m_catalog->sizeHint().width(), 600});
    // Catalog entries go after this window's current row.
    m_catalog->tree()->setRosterPane(&m_roster->controller());
    // A change of the roster told within a notice of the army that this window has yet to hear is told
    // with it (onChange): the menus follow once per step, not once for each pane that heard it.
    connect(m_roster, &ArmyView::changed, this, [this] {
        if (m_doc->isNotifying() && m_heardNotice != m_doc->noticeNumber())
            return;
        emit documentChanged();
    });
    m_doc->addObserver(this);
    m_catalog->InitCatalog(!opening);
}

CChildFrame::~CChildFrame() {
    emit gone(this);
    m_doc->removeObserver(this);
    // The panes detach from the army in their destructors, so they go before the army can; focus changes
    // while they go find no panes.
    QSplitter* panes = m_splitter;
    m_catalog->tree()->setRosterPane(nullptr);
    m_splitter = nullptr;
    m_catalog = nullptr;
    m_roster = nullptr;
    delete panes;
}

void CChildFrame::onChange(const document::CDoc&, const document::DocumentChange&) {
    m_heardNotice = m_doc->noticeNumber();
    emit documentChanged();
}

void CChildFrame::nextPane() {
    focusPane(1);
}

void CChildFrame::previousPane() {
    focusPane(-1);
}

// The panes in their order: the catalog (its control that had the focus last), the roster.
void CChildFrame::focusPane(int step) {
    if (!m_catalog)
        return;
    constexpr int kPanes = 2;
    const int current = m_catalog->isAncestorOf(QApplication::focusWidget()) ? 0 : 1;
    const int target = ((current + step) % kPanes + kPanes) % kPanes;
    if (target == 0)
        m_catalog->lastFocus()->setFocus(Qt::OtherFocusReason);
    else
        m_roster->setFocus(Qt::OtherFocusReason);
}

// Gives null while the destructor deletes the panes, when both pointers are already cleared.
QWidget* CChildFrame::activePane() const {
    if (m_catalog && m_catalog->isAncestorOf(QApplication::focusWidget()))
        return m_catalog;
    return m_roster;
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    bool allow = true;
    emit closing(this, allow);
    if (!allow) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        emit gone(this);
}

} // namespace brevane::gui
