// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryDialog.h"

#include "prompts/UserPrompts.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brevane::gui {

namespace {

// Lists the leftover recovery copies and lets the user work through them in batches. Each line
// carries its copy's file name under this role, and that name is the key that leads from a
// selected line back to its entry in m_stale. Every button handler collects the selected entries,
// acts on them and passes those it has dealt with to removeLines(), which closes the dialog once
// the list is empty.
constexpr int kEntryRole = Qt::UserRole;

} // namespace

// stale is held by reference and must outlive the dialog.
RecoveryDialog::RecoveryDialog(document::StaleRecoveries& stale, Recover recover, QWidget* parent)
    : QDialog(parent)
    , m_stale(stale)
    , m_recover(std::move(recover))
    , m_list(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(QStringLiteral("Brevane"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Brevane ended without saving these armies. Recover them, keep them for "
                               "later, or discard them:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({tr("Army"), tr("File"), tr("Kept at")});
    for (std::size_t i = 0; i < stale.entries().size(); ++i) {
        const document::RecoveryEntry& entry = stale.entries()[i];
        auto* line = new QTreeWidgetItem(m_list);
        line->setText(0, entry.title.empty() ? tr("(unreadable copy)") : QString::fromStdString(entry.title));
        line->setText(1,
                      entry.armyPath.empty() ? tr("(never saved)") : QString::fromStdString(entry.armyPath));
        line->setText(
            2, QDateTime::fromSecsSinceEpoch(entry.savedAt).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        line->setData(0, kEntryRole, QString::fromStdString(entry.file));
        // All lines start selected, so pressing Recover at once applies to every army.
        line->setSelected(true);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* recoverButton = buttons->addButton(tr("&Recover"), QDialogButtonBox::AcceptRole);
    QPushButton* keep = buttons->addButton(tr("&Keep for Later"), QDialogButtonBox::RejectRole);
    QPushButton* discard = buttons->addButton(tr("&Discard"), QDialogButtonBox::DestructiveRole);
    recoverButton->setObjectName(QStringLiteral("recoverButton"));
    keep->setObjectName(QStringLiteral("keepButton"));
    discard->setObjectName(QStringLiteral("discardButton"));
    recoverButton->setDefault(true);
    // The handlers hang on the buttons' own clicks, and the box's accepted and rejected signals
    // stay unconnected. A button therefore doesn't close the dialog by itself while lines remain.
    connect(recoverButton, &QPushButton::clicked, this, &RecoveryDialog::recoverSelected);
    connect(keep, &QPushButton::clicked, this, &RecoveryDialog::keepSelected);
    connect(discard, &QPushButton::clicked, this, &RecoveryDialog::discardSelected);
    layout->addWidget(buttons);
    resize(640, 300);
}

// Returns copies of the entries, so a caller can go on using its list while it discards from
// m_stale. A line whose file matches no entry contributes nothing.
std::vector<document::RecoveryEntry> RecoveryDialog::selectedEntries() const {
    std::vector<document::RecoveryEntry> selected;
    for (const QTreeWidgetItem* line : m_list->selectedItems()) {
        const std::string file = line->data(0, kEntryRole).toString().toStdString();
        for (const document::RecoveryEntry& entry : m_stale.entries())
            if (entry.file == file)
                selected.push_back(entry);
    }
    return selected;
}

// Runs backwards because taking a line out shifts the ones after it. takeTopLevelItem() hands over
// ownership, so the line is deleted here.
void RecoveryDialog::removeLines(const std::vector<document::RecoveryEntry>& done) {
    for (const document::RecoveryEntry& entry : done)
        for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i)
            if (m_list->topLevelItem(i)->data(0, kEntryRole).toString().toStdString() == entry.file)
                delete m_list->takeTopLevelItem(i);
    // With lines left, the first is selected so that the buttons have something to act on; this
    // also happens when done is empty.
    if (m_list->topLevelItemCount() == 0)
        accept();
    else
        m_list->topLevelItem(0)->setSelected(true);
}

// Handles each selected copy on its own, so one failure doesn't stop the others. A copy that can't
// be read, or whose army m_recover doesn't open, keeps both its file and its line. With three
// selected and one unreadable, two lines go and the dialog stays open with the third.
void RecoveryDialog::recoverSelected() {
    std::vector<document::RecoveryEntry> done;
    for (const document::RecoveryEntry& entry : selectedEntries()) {
        std::string text;
        std::string reason;
        if (!m_stale.read(entry, text, reason)) {
            UserPrompts::showMessage(
                this, tr("The copy \"%1\" cannot be read: %2")
                          .arg(QString::fromStdString(entry.file), QString::fromStdString(reason)));
            continue;
        }
        // The copy goes only once its army is open again.
        if (m_recover(entry, text)) {
            m_stale.discard(entry);
            done.push_back(entry);
        }
    }
    removeLines(done);
}

// Only takes the lines off the list; m_stale isn't touched, which is what leaves the copies for a
// later start.
void RecoveryDialog::keepSelected() {
    removeLines(selectedEntries());
}

void RecoveryDialog::discardSelected() {
    // The selection is collected once, before anything is discarded, because removeLines() needs
    // the same entries afterwards.
    const std::vector<document::RecoveryEntry> selected = selectedEntries();
    for (const document::RecoveryEntry& entry : selected)
        m_stale.discard(entry);
    removeLines(selected);
}

} // namespace brevane::gui
