// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SplashWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace brevane::gui {

namespace {
// Set by the constructor and cleared by hide or the destructor; it does not own the window.
SplashWindow* g_current = nullptr;
bool g_enabled = false;
} // namespace

void SplashWindow::enable(bool enabled) {
    g_enabled = enabled;
}

// The constructor itself puts the window on the screen. The caller must not delete the result:
// closing the window does that.
SplashWindow* SplashWindow::show(QWidget* owner) {
    if (!g_enabled || g_current)
        return nullptr;
    // Kept as plain pixels, which take a tenth of the time a PNG takes to decode.
    QPixmap picture(QStringLiteral(":/pictures/splash.ppm"), "PPM");
    if (picture.isNull())
        return nullptr;
    return new SplashWindow(std::move(picture), owner);
}

SplashWindow* SplashWindow::current() {
    return g_current;
}

SplashWindow::SplashWindow(QPixmap picture, QWidget* owner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_picture(std::move(picture))
    , m_owner(owner) {
    setObjectName(QStringLiteral("splashWindow"));
    setWindowTitle(QStringLiteral("Brevane"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    g_current = this;
    qApp->installEventFilter(this);
    // Shortcuts are taken before any event filter sees the key, so they rest while the splash shows.
    if (m_owner)
        for (QAction* action : m_owner->findChildren<QAction*>())
            if (!action->shortcuts().isEmpty()) {
                m_shortcuts.push_back({action, action->shortcuts()});
                action->setShortcuts({});
            }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::hide);
    m_timer.start(kShowMilliseconds);
    QWidget::show();
    // Painting at once shows the picture even while start-up keeps the event loop from running.
    repaint();
}

SplashWindow::~SplashWindow() {
    if (g_current == this)
        g_current = nullptr;
}

// The timer and a key press can both lead here, and the guard lets only the first through. Closing
// deletes the window later, from the event loop, so its members can still be used after close.
void SplashWindow::hide() {
    if (g_current != this)
        return;
    g_current = nullptr;
    m_timer.stop();
    qApp->removeEventFilter(this);
    // An action deleted in the meantime has turned its QPointer null and is passed over.
    for (const auto& [action, keys] : m_shortcuts)
        if (action)
            action->setShortcuts(keys);
    m_shortcuts.clear();
    close();
    if (m_owner)
        m_owner->repaint();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// Installed on the application, this sees the events of every object in the main thread before
// they are delivered, so a press in any window ends the splash.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        // The press that closes the splash goes no further.
        hide();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace brevane::gui
