// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/LeaderDialog.h"

#include "model/LeaderElement.h"
#include "model/LeaderRating.h"

#include <QComboBox>

namespace brevane::gui {

namespace {

// Edits a leader's working copy with one list for the rating, while PropertyDialog runs the
// loading, saving and points display. The entries keep the order of kLeaderRatings, because
// ratingListIndex and ratingFromList treat a list index as a position in that table.
QStringList ratingEntries() {
    QStringList entries;
    for (const model::LeaderRating& rating : model::kLeaderRatings)
        entries << QString::fromUtf8(rating.dialogName.data(),
                                     static_cast<qsizetype>(rating.dialogName.size()));
    return entries;
}

} // namespace

LeaderDialog::LeaderDialog(model::LeaderElement& workingCopy, QWidget* parent)
    : PropertyDialog(workingCopy, tr("Leader Properties"), parent)
    , m_leader(workingCopy) {
    setObjectName(QStringLiteral("leaderDialog"));
    addName();
    m_rating = addList(tr("Rating"), "rating", ratingEntries(), 1, 76);
    addPoints(2);
    addFlagChecks(m_leader, model::kLeaderFlags, 2);
    // Runs loadControls, so m_rating has to exist by now.
    finish();
}

void LeaderDialog::loadControls() {
    loadName(m_leader.name);
    m_rating->setCurrentIndex(ratingListIndex(m_leader.rating));
}

void LeaderDialog::saveControls() {
    saveName(m_leader.name);
    // Index -1 keeps the previous rating.
    m_leader.rating = ratingFromList(m_rating->currentIndex(), m_leader.rating);
}

} // namespace brevane::gui
