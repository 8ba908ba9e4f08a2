// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DocumentChange.h"
#include "document/FileStamp.h"
#include "document/Recovery.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace brevane::document {
class CDoc;
}

namespace brevane::gui {

class CChildFrame;

// Keeps every open army safe between saves. Each modified army is copied to the recovery folder at the
// autosave interval (into this program's own session there, see document::RecoverySession); its copy goes
// when it is saved or no longer modified, or when the player chose not to save it. A window closed without
// being asked (a signal, the end of the desktop session) leaves its army's copy, and so does a crash: the
// next start offers them. It also watches each army's file on disk and tells when another program changed,
// removed or renamed it.
class RecoveryKeeper : public QObject, public document::DocumentObserver {
    Q_OBJECT
  public:
    explicit RecoveryKeeper(QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // The recovery folder in the user's data folder: ~/.local/share/Quillmere/Brevane/recovery.
    static QString defaultFolder();

    // Opens this program's session in folder; seconds: the autosave interval (0: no copies). False, with
    // the reason, when the folder cannot be used: the program then runs without copies.
    bool start(const QString& folder, int seconds, QString& reason);
    void setInterval(int seconds);
    // The autosave interval in force, in milliseconds; 0 when no copies are made.
    int autosaveInterval() const { return m_autosave.isActive() ? m_autosave.interval() : 0; }
    bool started() const { return m_session != nullptr; }
    const QString& folder() const { return m_folder; }
    // The copies that programs which ended without cleaning up left, claimed for this program.
    std::unique_ptr<document::StaleRecoveries> claimStale() const;

    // Every army window is shown here as it is made; its army is followed until its last window is gone.
    void track(CChildFrame* frame);

    // Copies every modified army whose copy is older than its last change, now (also at the interval).
    void writeModified();
    // The player chose not to save the army: its copy goes.
    void discard(const document::CDoc& doc);
    // The end of the program: the session goes when it holds no copy; copies left stay for the next start.
    void finish();
    // The number of copies in this program's session.
    std::size_t copies() const { return m_copyKeys.size(); }

    // Compares each army's file with what was noted when it was opened or saved; changes are told once.
    void checkFiles();
    // The state of an army's file as last found by checkFiles.
    document::FileChange fileState(const document::CDoc& doc) const;
    // The player has seen the change (the bar closed): the same change is not told again.
    void acknowledge(const document::CDoc& doc);

    void onChange(const document::CDoc& doc, const document::DocumentChange& change) override;

  signals:
    // The army's file changed on disk, or went: shown in a bar above its roster.
    void fileStateChanged(const document::CDoc* doc);
    // A copy could not be written (once per reason until one succeeds).
    void copyFailed(const QString& reason);

  private:
    struct Tracked {
        std::weak_ptr<document::CDoc> doc;
        unsigned long long key = 0;
        bool stale = true; // the army changed since its copy was written
        document::FileChange state = document::FileChange::Unchanged;
        document::FileStamp seen; // the stamp whose change was told or acknowledged
    };
    Tracked* find(const document::CDoc& doc);
    const Tracked* find(const document::CDoc& doc) const;
    void forgetClosed();
    void removeCopy(unsigned long long key);
    bool hasCopy(unsigned long long key) const;

    QString m_folder;
    std::unique_ptr<document::RecoverySession> m_session;
    std::vector<Tracked> m_tracked;
    unsigned long long m_nextKey = 1;
    // Copies written and not removed, also of armies no longer open.
    std::vector<unsigned long long> m_copyKeys;
    QString m_lastFailure;
    QTimer m_autosave;
    QTimer m_fileCheck;
};

} // namespace brevane::gui
