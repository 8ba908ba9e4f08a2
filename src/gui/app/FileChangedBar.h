// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/FileStamp.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace brevane::gui {

// The bar above an army window's panes that says its file was changed by another program, or removed or
// renamed, while the army was open: an unmodified army is offered for reloading; a modified one keeps the
// player's version, which Save then writes over the file.
class FileChangedBar : public QFrame {
    Q_OBJECT
  public:
    explicit FileChangedBar(QWidget* parent = nullptr);

    // Hidden for Unchanged.
    void showState(document::FileChange state, const QString& title, bool modified);
    QLabel* text() const { return m_text; }
    QPushButton* reloadButton() const { return m_reload; }

  signals:
    void reloadRequested();
    void dismissed();

  private:
    QLabel* m_text;
    QPushButton* m_reload;
    QPushButton* m_dismiss;
};

} // namespace brevane::gui
