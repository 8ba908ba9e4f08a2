// SPDX-License-Identifier: GPL-3.0-or-later
// Another program's drag for the end-to-end tests: a small window named "Drag source" that, when the left
// button is pressed in it and the mouse moves, drags the bytes of the file given under the MIME format
// given, offering a copy or a move. It drags once and then goes on serving the bytes until it is ended:
// an X11 drag ends for its source at the drop, before the target has asked for the data.
//
// The bytes go to the drop target in pieces (the INCR transfer of ICCCM), as a program sends a selection
// larger than one X request; Qt's own drag sends them in one request, which the server refuses above its
// request limit (16 MB on Xvfb), ending the source's connection.
//
//     e2e_drag_source FILE FORMAT
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Answers the drop target's requests for the drag's bytes under the format; other requests go to Qt.
class DropDataServer : public QAbstractNativeEventFilter {
  public:
    DropDataServer(xcb_connection_t* connection, const QByteArray& bytes, const QString& format)
        : m_connection(connection)
        , m_bytes(bytes)
        , m_selection(atomNamed(connection, "XdndSelection"))
        , m_incr(atomNamed(connection, "INCR"))
        , m_format(atomNamed(connection, format.toUtf8())) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_REQUEST:
            return request(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        case XCB_PROPERTY_NOTIFY:
            return propertyChanged(*reinterpret_cast<xcb_property_notify_event_t*>(event));
        default:
            return false;
        }
    }

  private:
    static constexpr qsizetype kPiece = qsizetype{1} << 20;

    bool request(const xcb_selection_request_event_t& request) {
        if (request.selection != m_selection || request.target != m_format)
            return false;
        const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
        if (m_bytes.size() <= kPiece) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, m_format, 8,
                                static_cast<std::uint32_t>(m_bytes.size()), m_bytes.constData());
        } else {
            // The size first; each time the target deletes the property, the next piece, then an empty one.
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK, &mask);
            const auto size = static_cast<std::uint32_t>(m_bytes.size());
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, m_incr, 32,
                                1, &size);
            m_requestor = request.requestor;
            m_property = property;
            m_sent = 0;
            m_sending = true;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
        return true;
    }

    bool propertyChanged(const xcb_property_notify_event_t& event) {
        if (!m_sending || event.window != m_requestor || event.atom != m_property ||
            event.state != XCB_PROPERTY_DELETE)
            return false;
        const qsizetype piece = std::min(kPiece, m_bytes.size() - m_sent);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_format, 8,
                            static_cast<std::uint32_t>(piece), m_bytes.constData() + m_sent);
        xcb_flush(m_connection);
        m_sent += piece;
        if (piece == 0)
            m_sending = false;
        return true;
    }

    xcb_connection_t* m_connection;
    const QByteArray& m_bytes;
    xcb_atom_t m_selection;
    xcb_atom_t m_incr;
    xcb_atom_t m_format;
    xcb_window_t m_requestor = XCB_WINDOW_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    qsizetype m_sent = 0;
    bool m_sending = false;
};

class DragSource : public QWidget {
  public:
    DragSource(const QByteArray& bytes, const QString& format)
        : m_bytes(bytes)
        , m_format(format) {
        setWindowTitle(QStringLiteral("Drag source"));
        setFixedSize(200, 200);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_press = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_started || !(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        m_started = true;
        auto* mime = new QMimeData;
        mime->setData(m_format, m_bytes);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

  private:
    const QByteArray& m_bytes;
    QString m_format;
    QPoint m_press;
    bool m_started = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_drag_source FILE FORMAT\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray bytes = file.readAll();
    const QString format = QString::fromLocal8Bit(argv[2]);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "e2e_drag_source needs an X11 display\n");
        return 2;
    }
    DropDataServer server(x11->connection(), bytes, format);
    app.installNativeEventFilter(&server);
    DragSource source(bytes, format);
    source.show();
    return app.exec();
}
