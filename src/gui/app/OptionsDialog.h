// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/FontSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;

namespace brevane::gui {

// Extra > Options...: the ground scale, the roster font, how often armies are kept for recovery and how
// printed pages are made (where a new page starts, the footer line). Works on its own copies; the caller
// takes them back only when the dialog ends with OK.
class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    // Asks the user for a font, starting from the one given; false when the chooser was cancelled.
    using FontChooser = std::function<bool(QWidget* parent, roster::FontSettings& font)>;

    OptionsDialog(int scale, const roster::FontSettings& font, QWidget* parent = nullptr);

    // The chosen scale index; -1 when no entry is selected.
    int scale() const;
    const roster::FontSettings& font() const { return m_font; }
    // "Start a new page at": 0 corps and division commanders, 1 corps commanders, 2 never.
    int newPageAt() const;
    void setNewPageAt(int rule);
    // "Print a footer line on every page": the same setting as File > Print Setup's, here also where no
    // printer is installed (Print Setup then opens no page dialog).
    bool footerLine() const;
    void setFooterLine(bool on);
    // What "Select..." opens: the system's font dialog unless a test gives its own.
    void setFontChooser(FontChooser chooser) { m_chooser = std::move(chooser); }
    QLabel* sample() const { return m_sample; }
    // How often modified armies are copied for recovery, in minutes; 0: never.
    void setAutosaveMinutes(int minutes);
    int autosaveMinutes() const;

    static bool chooseFont(QWidget* parent, roster::FontSettings& font);

  private:
    void selectFont();
    void showSample();

    QComboBox* m_scaleBox;
    QComboBox* m_newPageBox;
    QCheckBox* m_footer;
    QLabel* m_sample;
    QSpinBox* m_autosave;
    QPushButton* m_select;
    roster::FontSettings m_font;
    FontChooser m_chooser;
};

} // namespace brevane::gui
