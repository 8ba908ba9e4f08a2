// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArmySettingsDialog.h"

#include "document/CDoc.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace brevane::gui {

// Fills the two fields from the army and leads both buttons to the dialog's slots; nothing is
// written to the army before accept(). The army is held by reference, so it must outlive the
// dialog.
ArmySettingsDialog::ArmySettingsDialog(document::CDoc& doc, QWidget* parent)
    : QDialog(parent)
    , m_doc(doc) {
    setObjectName(QStringLiteral("armySettingsDialog"));
    setWindowTitle(tr("Army Settings"));
    m_limit = new QSpinBox(this);
    m_limit->setObjectName(QStringLiteral("pointsLimit"));
    // The range comes before the value: a spin box starts with 0 to 99, so a limit of 2000 set
    // first would be cut to 99.
    m_limit->setRange(0, document::CDoc::kMaxPointsLimit);
    m_limit->setSpecialValueText(tr("none"));
    m_limit->setValue(doc.pointsLimit());
    m_title = new QLineEdit(QString::fromStdString(doc.armyTitle()), this);
    m_title->setObjectName(QStringLiteral("armyTitle"));
    m_title->setPlaceholderText(QString::fromStdString(doc.title()));
    // Room for a title such as "Grande Armée, Danube 1809" without scrolling it.
    m_title->setMinimumWidth(m_title->fontMetrics().averageCharWidth() * 36);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Points &limit (0 = none):"), m_limit);
    form->addRow(tr("&Title on printed pages:"), m_title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void ArmySettingsDialog::accept() {
    // A title is one line: what a paste brings in beyond the first line break is dropped.
    QString title = m_title->text().trimmed();
    // Without a line break indexOf gives -1, and left(-1) keeps the whole title; "Danube\nnotes"
    // breaks at 6 and leaves "Danube".
    title = title.left(title.indexOf(QLatin1Char('\n')));
    m_doc.SetArmySettings(m_limit->value(), title.toStdString());
    QDialog::accept();
}

// True means that OK was pressed, even with both fields left as they were.
bool ArmySettingsDialog::edit(document::CDoc& doc, QWidget* parent) {
    ArmySettingsDialog dialog(doc, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace brevane::gui
