// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecoveryKeeper.h"

#include "app/CChildFrame.h"
#include "document/CDoc.h"

#include <QStandardPaths>

#include <algorithm>
#include <ctime>

namespace brevane::gui {

namespace {

// How often the army files are looked at on disk: a stat each, cheap enough to do often.
constexpr int kFileCheckMs = 2000;

} // namespace

// Neither timer runs until start has opened a session. The armies themselves report edits and
// saves through onChange.
RecoveryKeeper::RecoveryKeeper(QObject* parent)
    : QObject(parent) {
    m_autosave.setObjectName(QStringLiteral("autosaveTimer"));
    connect(&m_autosave, &QTimer::timeout, this, &RecoveryKeeper::writeModified);
    m_fileCheck.setInterval(kFileCheckMs);
    connect(&m_fileCheck, &QTimer::timeout, this, &RecoveryKeeper::checkFiles);
}

// Armies can outlive the keeper, which holds them only weakly, so it takes itself off their
// observer lists first. If finish has run before, the session is already null and there is nothing
// left to end.
RecoveryKeeper::~RecoveryKeeper() {
    for (Tracked& tracked : m_tracked)
        if (std::shared_ptr<document::CDoc> doc = tracked.doc.lock())
            doc->removeObserver(this);
    finish();
}

// Named as the settings are (QSettings("Quillmere", "Brevane")), whatever the application calls itself.
QString RecoveryKeeper::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quillmere/Brevane/recovery");
}

// A failed start returns before either timer is started; a later setInterval then finds no session
// and keeps the autosave off.
bool RecoveryKeeper::start(const QString& folder, int seconds, QString& reason) {
    m_folder = folder;
    std::string why;
    m_session = document::RecoverySession::start(folder.toStdString(), why);
    if (!m_session) {
        reason = QString::fromStdString(why);
        return false;
    }
    setInterval(seconds);
    m_fileCheck.start();
    return true;
}

// Without a session the timer stays off whatever the seconds. With one, 300 gives 300000 ms and
// the wait begins afresh.
void RecoveryKeeper::setInterval(int seconds) {
    if (seconds > 0 && m_session)
        m_autosave.start(seconds * 1000);
    else
        m_autosave.stop();
}

std::unique_ptr<document::StaleRecoveries> RecoveryKeeper::claimStale() const {
    return document::StaleRecoveries::claim(m_folder.toStdString(),
                                            m_session ? m_session->path() : std::string());
}

void RecoveryKeeper::track(CChildFrame* frame) {
    const std::shared_ptr<document::CDoc>& doc = frame->sharedDocument();
    // A window closes after its army may have gone with it: look once it is destroyed.
    connect(
        frame, &QObject::destroyed, this, [this] { forgetClosed(); }, Qt::QueuedConnection);
    // A second window on the same army adds no entry; it only needs its destroyed signal,
    // connected above.
    if (find(*doc))
        return;
    Tracked tracked;
    tracked.doc = doc;
    // Keys are not reused, so an army opened later cannot overwrite the copy of one already
    // closed.
    tracked.key = m_nextKey++;
    tracked.seen = doc->fileStamp();
    m_tracked.push_back(tracked);
    doc->addObserver(this);
}

// An army that is gone locks to null and matches nothing. The pointer returned holds only until
// track adds an entry or forgetClosed erases some.
RecoveryKeeper::Tracked* RecoveryKeeper::find(const document::CDoc& doc) {
    for (Tracked& tracked : m_tracked)
        if (tracked.doc.lock().get() == &doc)
            return &tracked;
    return nullptr;
}

const RecoveryKeeper::Tracked* RecoveryKeeper::find(const document::CDoc& doc) const {
    return const_cast<RecoveryKeeper*>(this)->find(doc);
}

void RecoveryKeeper::removeCopy(unsigned long long key) {
    const auto found = std::find(m_copyKeys.begin(), m_copyKeys.end(), key);
    if (found == m_copyKeys.end())
        return;
    if (m_session)
        m_session->remove(key);
    m_copyKeys.erase(found);
}

bool RecoveryKeeper::hasCopy(unsigned long long key) const {
    return std::find(m_copyKeys.begin(), m_copyKeys.end(), key) != m_copyKeys.end();
}

void RecoveryKeeper::discard(const document::CDoc& doc) {
    if (Tracked* tracked = find(doc))
        removeCopy(tracked->key);
}

// An army whose last window closed is no longer followed; its copy, if it has one, stays (it was closed
// without the player being asked).
void RecoveryKeeper::forgetClosed() {
    m_tracked.erase(std::remove_if(m_tracked.begin(), m_tracked.end(),
                                   [](const Tracked& tracked) { return tracked.doc.expired(); }),
                    m_tracked.end());
}

void RecoveryKeeper::onChange(const document::CDoc& doc, const document::DocumentChange& change) {
    Tracked* tracked = find(doc);
    if (!tracked)
        return;
    if (change.has(document::DocumentChange::kRows | document::DocumentChange::kNationYear |
                   document::DocumentChange::kModified | document::DocumentChange::kTitle))
        tracked->stale = true;
    // This asks the army rather than the flags: any report from an unmodified army drops its copy,
    // and removeCopy ignores a key that has none.
    if (!doc.IsModified())
        removeCopy(tracked->key);
    // A save or an open notes the file anew: what was on disk before is no longer a change.
    if (change.has(document::DocumentChange::kTitle | document::DocumentChange::kArmyReplaced) ||
        (change.has(document::DocumentChange::kModified) && !doc.IsModified())) {
        tracked->seen = doc.fileStamp();
        // Listeners hear of it only if a change had been told, so that they can take it back.
        if (tracked->state != document::FileChange::Unchanged) {
            tracked->state = document::FileChange::Unchanged;
            emit fileStateChanged(&doc);
        }
    }
}

void RecoveryKeeper::writeModified() {
    forgetClosed();
    if (!m_session)
        return;
    for (Tracked& tracked : m_tracked) {
        std::shared_ptr<document::CDoc> doc = tracked.doc.lock();
        // An army is due when it is modified and has no copy or an outdated one. The hasCopy test
        // matters after discard: stale may still be false from the last write, yet the copy is
        // gone.
        if (!doc || !doc->IsModified() || (hasCopy(tracked.key) && !tracked.stale))
            continue;
        const document::ArmyFileText text = doc->fileText();
        // This starts with the reason fileText gave, because a text that was not written skips the
        // write call and that reason is the one to report.
        std::string reason = text.reason;
        const document::RecoveryEntry about{
            {}, doc->pathName(), doc->title(), static_cast<long long>(std::time(nullptr))};
        if (text.written && m_session->write(tracked.key, about, text.text, reason)) {
            // A rewrite uses the same key, which must stand in the list once: copies counts the
            // entries and removeCopy erases a single one.
            if (!hasCopy(tracked.key))
                m_copyKeys.push_back(tracked.key);
            tracked.stale = false;
            m_lastFailure.clear();
        } else if (QString::fromStdString(reason) != m_lastFailure) {
            m_lastFailure = QString::fromStdString(reason);
            emit copyFailed(m_lastFailure);
        }
    }
}

void RecoveryKeeper::finish() {
    m_autosave.stop();
    m_fileCheck.stop();
    if (m_session && m_copyKeys.empty())
        m_session->finish();
    m_session.reset();
}

void RecoveryKeeper::checkFiles() {
    for (Tracked& tracked : m_tracked) {
        std::shared_ptr<document::CDoc> doc = tracked.doc.lock();
        if (!doc || doc->pathName().empty())
            continue;
        const document::FileStamp now = document::FileStamp::of(doc->pathName());
        // When a file changes, the first tick finds a difference from the army's own stamp, stores
        // now in seen and tells it. On the next tick now equals seen, so state falls back to
        // tracked.state and nothing is sent. After acknowledge that stored state is Unchanged, and
        // stays so until the file's stamp moves again.
        document::FileChange state = document::compareStamps(doc->fileStamp(), now);
        // A change the player has seen is not told again; a further one is.
        if (state != document::FileChange::Unchanged &&
            document::compareStamps(tracked.seen, now) == document::FileChange::Unchanged)
            state = tracked.state;
        if (state == tracked.state)
            continue;
        // The state is stored before the signal, so a slot that calls fileState gets the new one.
        // A directly connected slot runs inside this loop and must not call track, which would
        // grow m_tracked under it.
        tracked.state = state;
        tracked.seen = now;
        emit fileStateChanged(doc.get());
    }
}

document::FileChange RecoveryKeeper::fileState(const document::CDoc& doc) const {
    const Tracked* tracked = find(doc);
    return tracked ? tracked->state : document::FileChange::Unchanged;
}

void RecoveryKeeper::acknowledge(const document::CDoc& doc) {
    if (Tracked* tracked = find(doc)) {
        // Only seen moves. The army's own stamp still differs from the disk, and checkFiles relies
        // on seen to keep quiet about it.
        tracked->seen = document::FileStamp::of(doc.pathName());
        if (tracked->state != document::FileChange::Unchanged) {
            tracked->state = document::FileChange::Unchanged;
            emit fileStateChanged(&doc);
        }
    }
}

} // namespace brevane::gui
