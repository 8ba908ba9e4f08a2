// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/LeaderDialog.h"

#include "model/LeaderElement.h"
#include "model/LeaderRating.h"

#include <QCheckBox>
#include <QComboBox>

namespace brevane::gui {

namespace {

// Lets the user edit the name, rating and two flags of one leader working copy. The rating list is
// filled from kLeaderRatings, and the base class converts between list index and rating letter by
// position in that same table. The constructor ends with finish(), which loads the controls and
// then saves them back to show the points, so it needs all of them in place.
QStringList ratingEntries() {
    QStringList entries;
    // Table order must be kept, without skipping or sorting, or a list index would stand for
    // another rating's letter.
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
    m_cavalry = addCheck(tr("Cavalry"), "cavalry", 0, 0);
    m_fanatic = addCheck(tr("Fanatic"), "fanatic", 0, 1);
    finish();
}

void LeaderDialog::loadControls() {
    loadName(m_leader.name);
    m_rating->setCurrentIndex(ratingListIndex(m_leader.rating));
    m_cavalry->setChecked(m_leader.cavalry != 0);
    m_fanatic->setChecked(m_leader.fanatic != 0);
}

void LeaderDialog::saveControls() {
    saveName(m_leader.name);
    m_leader.rating = ratingFromList(m_rating->currentIndex(), m_leader.rating);
    m_leader.cavalry = m_cavalry->isChecked() ? 1 : 0;
    m_leader.fanatic = m_fanatic->isChecked() ? 1 : 0;
}

} // namespace brevane::gui
