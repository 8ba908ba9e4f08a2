// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileChangedBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brevane::gui {

// Builds a strip with a message and two buttons that starts hidden and appears only when
// showState() is given a change to report. The buttons merely emit reloadRequested and dismissed;
// neither reloads the army nor hides the bar, so whoever receives the signals has to do that.
FileChangedBar::FileChangedBar(QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_reload(new QPushButton(tr("&Reload"), this))
    , m_dismiss(new QPushButton(tr("Dismiss"), this)) {
    setObjectName(QStringLiteral("fileChangedBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_text->setObjectName(QStringLiteral("fileChangedText"));
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_text->setWordWrap(true);
    m_reload->setObjectName(QStringLiteral("reloadButton"));
    m_dismiss->setObjectName(QStringLiteral("dismissButton"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_dismiss);
    connect(m_reload, &QPushButton::clicked, this, &FileChangedBar::reloadRequested);
    connect(m_dismiss, &QPushButton::clicked, this, &FileChangedBar::dismissed);
    hide();
}

// The text and the Reload button are set anew for each visible state, so nothing lingers from an
// earlier call. The modified flag matters only for Changed.
void FileChangedBar::showState(document::FileChange state, const QString& title, bool modified) {
    switch (state) {
    case document::FileChange::Unchanged:
        hide();
        return;
    case document::FileChange::Changed:
        m_text->setText(modified ? tr("\"%1\" was changed by another program. Your changes are kept here; "
                                      "Save replaces the file with them.")
                                       .arg(title)
                                 : tr("\"%1\" was changed by another program.").arg(title));
        // Reloading would throw away unsaved edits, so it is offered only for an unmodified army.
        m_reload->setVisible(!modified);
        break;
    case document::FileChange::Removed:
        m_text->setText(tr("\"%1\" was removed or renamed. Save writes it again.").arg(title));
        // There is no file left under that name to read again.
        m_reload->hide();
        break;
    }
    show();
}

} // namespace brevane::gui
