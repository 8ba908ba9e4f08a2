// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/UnitFlags.h"
#include "model/UnitType.h"

#include <QDialog>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace brevane::model {
class ArmyElement;
}

namespace brevane::gui {

// The common frame of the four properties dialogs: a grid of columns with a label row over a row of
// controls (the name, the lists, the read-only Points box), rows of check boxes below (one for each flag
// the kind's flag table gives a dialog label), a sunken line and
// OK and Cancel. The dialog edits a working copy: every click of a check box and every change of a list
// saves the controls into it and shows its points, so the player sees the price of each option before
// confirming. OK saves the controls once more; what the element then takes over is the caller's concern.
class PropertyDialog : public QDialog {
    Q_OBJECT
  public:
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* pointsBox() const { return m_points; }

    // The morale list shows the classes from the highest ("Old Guard") down to the lowest, so a class is
    // 9 minus its list index. A class outside the scale shows no entry.
    static int moraleListIndex(int moraleClass);
    // No entry chosen keeps the previous class.
    static int moraleFromList(int index, int previous);
    // The position of a type letter in its kind's list; -1 for a letter not there.
    static int typeListIndex(std::span<const model::UnitType> types, char letter);
    static char typeFromList(std::span<const model::UnitType> types, int index, char previous);
    // Ratings 'A'..'H' are the list's entries in order.
    static int ratingListIndex(char rating);
    static char ratingFromList(int index, char previous);

  public slots:
    void accept() override;

  protected:
    PropertyDialog(model::ArmyElement& workingCopy, const QString& title, QWidget* parent);

    // The name label and edit in column 0.
    void addName();
    // A labelled drop-down list in the given column, as wide as widthUnits dialog units.
    QComboBox* addList(const QString& label, const char* objectName, const QStringList& entries, int column,
                       int widthUnits);
    void addPoints(int column);
    // The check boxes of the working copy's flags that the table gives one, in the table's dialog order,
    // filling rows of `columns` below the controls from the left. The dialog loads and saves them itself.
    template <typename Unit, std::size_t N>
    void addFlagChecks(Unit& workingCopy, const model::UnitFlagTable<Unit, N>& table, int columns) {
        int k = 0;
        for (const std::size_t i : table.dialogOrder) {
            const model::UnitFlag<Unit>& flag = table.flags[i];
            if (flag.dialogLabel.empty())
                continue;
            addFlagCheck(flag.dialogLabel, flag.controlName, workingCopy.*flag.member, k / columns,
                         k % columns);
            ++k;
        }
    }
    // Adds the line and the buttons, sets the tab order to the order the controls were added in, loads
    // the controls from the working copy and shows its points. Called once, at the end of the derived
    // constructor.
    void finish();

    // The working copy's values into the controls, and back (the flag check boxes apart).
    virtual void loadControls() = 0;
    virtual void saveControls() = 0;
    // The name into its edit, and back. A name the user did not change keeps its bytes, even where they
    // are not valid UTF-8 or longer than an edit usually holds.
    void loadName(const std::string& name);
    void saveName(std::string& name) const;

    static QStringList moraleEntries();
    static QStringList typeEntries(std::span<const model::UnitType> types);

  private:
    // A check box of one flag in a row below the controls (0 is the first such row).
    void addFlagCheck(std::string_view text, std::string_view objectName, int& flag, int row, int column);
    void load();
    void save();
    void refreshPoints();
    int dialogUnitsX(int units) const;

    model::ArmyElement& m_copy;
    QGridLayout* m_grid;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_points = nullptr;
    QString m_loadedName;
    std::vector<QComboBox*> m_lists;
    // The flag check boxes and the flags of the working copy they show.
    struct FlagCheck {
        QCheckBox* box;
        int* flag;
    };
    std::vector<FlagCheck> m_flagChecks;
    // The focusable controls in the order they were added: the tab order.
    std::vector<QWidget*> m_tabChain;
    int m_checkRows = 0;
    int m_columns = 0;
};

} // namespace brevane::gui
