// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace brevane::gui {

// Builds the whole dialog in its constructor: the picture on the left, the version and credits
// beside it, a sunken rule and an OK button beneath. The widgets are children of the dialog and go
// with it.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Brevane"));
    setWhatsThis(tr("Brevane's version and credits."));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about.png")));
    auto* version = new QLabel(tr("Version %1").arg(QStringLiteral(BREVANE_VERSION)), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    auto* credits1 = new QLabel(tr("Brevane, army lists for Napoleonic miniatures wargames."), this);
    auto* credits2 = new QLabel(tr("Written by the Brevane developers; free software under the GNU GPL, "
                                   "version 3 or later."),
                                this);
    // Without wrapping, this label would ask for the width of its whole text on one line and
    // stretch the dialog.
    credits2->setWordWrap(true);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK closes the dialog only through this connection.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(credits1);
    texts->addWidget(credits2);
    // Takes the spare height, so that the texts stay level with the top of the picture.
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    // Stretch 1 against the picture's 0: extra width goes to the texts.
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

} // namespace brevane::gui
