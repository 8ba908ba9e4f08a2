// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpBrowser.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace brevane::gui {

// Builds the dialog around a text browser that loads the guide's index page from the compiled-in
// resources.
HelpBrowser::HelpBrowser(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("helpBrowser"));
    setWindowTitle(tr("Brevane Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guideBrowser"));
    // Web links open in the desktop's own browser, while links between guide pages are still
    // followed in place.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(QStringLiteral("qrc:/guide/index.html")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box emits rejected for it and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(760, 640);
}

} // namespace brevane::gui
