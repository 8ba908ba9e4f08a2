// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

// File > Army Settings...: the army's points limit (0: none) and the title its printed pages carry.
// OK writes both into the army (a modification, no undo step); Cancel changes nothing.
class ArmySettingsDialog : public QDialog {
    Q_OBJECT
  public:
    ArmySettingsDialog(document::CDoc& doc, QWidget* parent = nullptr);

    QSpinBox* limitBox() const { return m_limit; }
    QLineEdit* titleField() const { return m_title; }

    // Shows the dialog for the army; true when OK changed it.
    static bool edit(document::CDoc& doc, QWidget* parent);

    void accept() override;

  private:
    document::CDoc& m_doc;
    QSpinBox* m_limit;
    QLineEdit* m_title;
};

} // namespace brevane::gui
