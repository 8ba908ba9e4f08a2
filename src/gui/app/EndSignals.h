// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace brevane::gui {

// SIGTERM and SIGHUP (a shutdown, a closed terminal, a kill without -9) become one endRequested in the
// event loop, so that the program ends in order instead of being cut off where it stands. The handler only
// writes a byte to a pipe; everything else runs on the user-interface thread.
class EndSignals : public QObject {
    Q_OBJECT
  public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

  signals:
    void endRequested(int signal);

  private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace brevane::gui
