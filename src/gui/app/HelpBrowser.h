// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextBrowser;

namespace brevane::gui {

// Help > Help Topics: the user guide, shown from the program's resources.
class HelpBrowser : public QDialog {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser;
};

} // namespace brevane::gui
