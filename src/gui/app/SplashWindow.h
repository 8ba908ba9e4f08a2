// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

class QAction;

namespace brevane::gui {

// The picture shown while the program starts: 1.25 seconds, or until the first key or mouse-button press
// anywhere in the program, which closes it and does nothing else.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kShowMilliseconds = 1250;

    // Whether the splash may be shown at all (never for a print job); false until start-up says so.
    static void enable(bool enabled);
    // Shows the splash centred on the screen when it is enabled and none is shown; none when the picture
    // cannot be loaded.
    static SplashWindow* show(QWidget* owner);
    // The splash now shown, or none.
    static SplashWindow* current();
    void hide();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SplashWindow(QPixmap picture, QWidget* owner);
    ~SplashWindow() override;

    QPixmap m_picture;
    QTimer m_timer;
    QWidget* m_owner;
    std::vector<std::pair<QPointer<QAction>, QList<QKeySequence>>> m_shortcuts;
};

} // namespace brevane::gui
