// SPDX-License-Identifier: GPL-3.0-or-later
// The four properties dialogs: titles, lists and tab order; what each list entry stores; the live Points
// box; a list left without a choice; attributes without a control passing through an edit.
#include "GuiFixture.h"

#include "model/ArtilleryElement.h"
#include "model/CavalryElement.h"
#include "model/DivisionLeaderElement.h"
#include "model/InfantryElement.h"
#include "model/LeaderElement.h"
#include "roster/ArtilleryDialog.h"
#include "roster/CavalryDialog.h"
#include "roster/InfantryDialog.h"
#include "roster/LeaderDialog.h"
#include "roster/PropertyDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace brevane;
using namespace brevane::gui;

namespace {

// One working copy of each kind and its dialog, made by the name the tables use.
struct Subject {
    // Declared before the dialog, so it is destroyed after it: members go in reverse order, and
    // the dialog works on a reference to this element. The element sits on the heap, so moving a
    // Subject does not move it and the reference stays good.
    std::unique_ptr<model::ArmyElement> copy;
    std::unique_ptr<PropertyDialog> dialog;
};

// Builds the element with values its lists can show, lets prepare change them, and only then
// builds the dialog, so the dialog opens on the prepared values. A kind other than the three unit
// names gives a leader, so a misspelt kind does not fail here.
Subject open(const QString& kind, const std::function<void(model::ArmyElement&)>& prepare = {}) {
    Subject s;
    if (kind == QLatin1String("infantry")) {
        auto unit = std::make_unique<model::InfantryElement>();
        // Class 4 is Veteran in the morale list, the starting point for the prices the infantry
        // tests expect.
        unit->moraleClass = 4;
        s.copy = std::move(unit);
    } else if (kind == QLatin1String("cavalry")) {
        auto unit = std::make_unique<model::CavalryElement>();
        unit->moraleClass = 4;
        unit->typeLetter = 'L';
        s.copy = std::move(unit);
    } else if (kind == QLatin1String("artillery")) {
        auto unit = std::make_unique<model::ArtilleryElement>();
        unit->moraleClass = 4;
        unit->typeLetter = 'L';
        s.copy = std::move(unit);
    } else {
        auto leader = std::make_unique<model::LeaderElement>(model::kDivisionLeader);
        // Rating A is the first entry of the rating list, Superior.
        leader->rating = 'A';
        s.copy = std::move(leader);
    }
    // An empty std::function tests false; calling one would throw std::bad_function_call.
    if (prepare)
        prepare(*s.copy);
    // The dialog is picked by the element's real class, not by the kind string. The last branch
    // may use static_cast because what is left after the three unit classes can only be the leader
    // made above.
    if (auto* i = dynamic_cast<model::InfantryElement*>(s.copy.get()))
        s.dialog = std::make_unique<InfantryDialog>(*i);
    else if (auto* c = dynamic_cast<model::CavalryElement*>(s.copy.get()))
        s.dialog = std::make_unique<CavalryDialog>(*c);
    else if (auto* a = dynamic_cast<model::ArtilleryElement*>(s.copy.get()))
        s.dialog = std::make_unique<ArtilleryDialog>(*a);
    else
        s.dialog = std::make_unique<LeaderDialog>(*static_cast<model::LeaderElement*>(s.copy.get()));
    // show() does not block as exec() would, so the test gets the open dialog back and drives it
    // itself. The widgets must be visible for simulated clicks and focus to work as they do for a
    // user.
    s.dialog->show();
    return s;
}

// Reads the texts in list order, so comparing the result checks the order of the entries as well
// as their wording.
QStringList entries(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// The object names of the controls that Tab visits, from the first one on.
QStringList tabOrder(QWidget* dialog) {
    QStringList names;
    // The walk starts at the name field, which every dialog here must have: without it the pointer
    // is null and the loop would dereference it.
    QWidget* first = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
    QWidget* w = first;
    do {
        // The focus chain also runs through widgets that Tab skips, such as labels and the dialog
        // itself. Testing the TabFocus bit keeps the real stops, including widgets with
        // StrongFocus, which contains that bit.
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && names.size() < 30);
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per row of
// that table. The class has no fields; each test opens its own subjects, so no test depends on
// what another left behind.
class PropertyDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void titlesListsAndTabOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("texts");
        // Both buttons come last in the tab order of every dialog, after the check boxes.
        const QStringList buttons{"ok", "cancel"};
        // Infantry has no type list, so its only combo box is the morale one. The points field is
        // listed as a tab stop although it is read-only.
        QTest::newRow("infantry") << "infantry"
                                  << "Infantry Properties" << QStringList{"moral"}
                                  << QStringList{"name",    "moral",    "points",      "skirmish",
                                                 "fanatic", "engineer", "holyStandard"} +
                                         buttons
                                  << QStringList{"Skirmish", "Fanatic", "Engineer", "Holy Standard"};
        QTest::newRow("cavalry") << "cavalry"
                                 << "Cavalry Properties" << QStringList{"type", "moral"}
                                 << QStringList{"name",  "type",    "moral", "points",    "skirmish",
                                                "shock", "fanatic", "lance", "carabines", "bow"} +
                                        buttons
                                 << QStringList{"Skirmish", "Shock", "Fanatic", "Lance", "Carabines", "Bow"};
        QTest::newRow("artillery") << "artillery"
                                   << "Artillery Properties" << QStringList{"type", "moral"}
                                   << QStringList{"name",  "type",    "moral",  "points",
                                                  "horse", "licorne", "fanatic"} +
                                          buttons
                                   << QStringList{"Horse", "Licorne", "Fanatic"};
        QTest::newRow("leader") << "leader"
                                << "Leader Properties" << QStringList{"rating"}
                                << QStringList{"name", "rating", "points", "cavalry", "fanatic"} + buttons
                                << QStringList{"Cavalry", "Fanatic"};
    }
    // The check boxes, in the rows below the lists, fill each row from the left under the controls above.
    void checkBoxesStandInRowsUnderTheControls_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("cells");
        // Each cell reads object name, grid row, grid column: "engineer 3 0" is the first box of
        // the second check box row. Infantry places two boxes per row, so the third one starts row
        // 3.
        QTest::newRow("infantry") << "infantry"
                                  << QStringList{"skirmish 2 0", "fanatic 2 1", "engineer 3 0",
                                                 "holyStandard 3 1"};
        // Cavalry places three boxes per row: the fourth, lance, starts row 3 at column 0.
        QTest::newRow("cavalry") << "cavalry" << QStringList{"skirmish 2 0", "shock 2 1",     "fanatic 2 2",
                                                             "lance 3 0",    "carabines 3 1", "bow 3 2"};
        QTest::newRow("artillery") << "artillery" << QStringList{"horse 2 0", "licorne 2 1", "fanatic 2 2"};
        QTest::newRow("leader") << "leader" << QStringList{"cavalry 2 0", "fanatic 2 1"};
    }
    void checkBoxesStandInRowsUnderTheControls() {
        QFETCH(QString, kind);
        QFETCH(QStringList, cells);
        Subject s = open(kind);
        auto* grid = qobject_cast<QGridLayout*>(s.dialog->layout());
        QVERIFY(grid);
        QStringList found;
        // findChildren returns direct children in the order they were added to the dialog, so the
        // comparison below also fixes the order in which the boxes are created.
        for (const QCheckBox* check : s.dialog->findChildren<QCheckBox*>()) {
            int row = 0, column = 0, rows = 0, columns = 0;
            // A box that is not in this grid has index -1, and getItemPosition then leaves the
            // four numbers alone. They start at 0, so the span check that follows fails instead of
            // accepting a made-up position.
            grid->getItemPosition(grid->indexOf(check), &row, &column, &rows, &columns);
            QCOMPARE(rows, 1);
            QCOMPARE(columns, 1);
            found << QStringLiteral("%1 %2 %3").arg(check->objectName()).arg(row).arg(column);
        }
        QCOMPARE(found, cells);
    }

    void titlesListsAndTabOrder() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, texts);
        Subject s = open(kind);
        QCOMPARE(s.dialog->windowTitle(), title);
        QCOMPARE(tabOrder(s.dialog.get()), tabs);
        // The default button is the one that Enter presses in a dialog.
        QVERIFY(s.dialog->findChild<QPushButton*>(QStringLiteral("ok"))->isDefault());
        QCOMPARE(s.dialog->findChild<QPushButton*>(QStringLiteral("ok"))->text(), QStringLiteral("OK"));
        QCOMPARE(s.dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->text(),
                 QStringLiteral("Cancel"));
        QVERIFY(s.dialog->pointsBox()->isReadOnly());
        // alignment() is a set of flags, so only the horizontal bit is tested and a vertical flag
        // beside it does no harm.
        QVERIFY(s.dialog->pointsBox()->alignment() & Qt::AlignRight);
        QStringList found;
        for (const QComboBox* list : s.dialog->findChildren<QComboBox*>()) {
            found << list->objectName();
            // Without free text, a list can only hold one of its entries or no choice at all.
            QVERIFY(!list->isEditable());
        }
        QCOMPARE(found, lists);

        // The order carries meaning: the stored morale class is 9 minus the index. Old Guard at
        // index 0 is 9, Conscript at index 6 is 3, and Untr. Militia at index 9 is 0.
        const QStringList morale{"Old Guard", "Guard",     "Grenadier", "Elite",   "Crack",
                                 "Veteran",   "Conscript", "Landwehr",  "Militia", "Untr. Militia"};
        // findChild gives null where a dialog lacks the list, and the check is skipped. Nothing is
        // missed by that, because the names of the lists were compared just above.
        if (auto* moral = s.dialog->findChild<QComboBox*>(QStringLiteral("moral")))
            QCOMPARE(entries(moral), morale);
        // Both type lists begin with the same three entries and differ in the last two. The
        // parentheses around each braced list keep its commas from being read as separate macro
        // arguments.
        if (auto* type = s.dialog->findChild<QComboBox*>(QStringLiteral("type")))
            QCOMPARE(entries(type), kind == QLatin1String("cavalry")
                                        ? (QStringList{"Light", "Medium", "Heavy", "Camel", "Elephant"})
                                        : (QStringList{"Light", "Medium", "Heavy", "Siege", "Rockets"}));
        // The ratings are stored as letters in list order, from A for Superior through E for
        // Career at index 4 to H for Unreliable at index 7.
        if (auto* rating = s.dialog->findChild<QComboBox*>(QStringLiteral("rating")))
            QCOMPARE(entries(rating), (QStringList{"Superior", "Exceptional", "Inspirational", "Gallant",
                                                   "Career", "Despicable", "Apathetic", "Unreliable"}));
        // The labels above the controls, left to right.
        QStringList labels;
        for (const QLabel* label : s.dialog->findChildren<QLabel*>())
            labels << label->text();
        // The expected row is put together from the kind: Name, Type, Moral, Points where there
        // are two lists; Name, Moral, Points for infantry; Name, Rating, Points for a leader.
        QCOMPARE(labels, QStringList{"Name"} +
                             QStringList(lists.size() == 2 ? QStringList{"Type", "Moral"}
                                                           : QStringList{kind == QLatin1String("leader")
                                                                             ? QStringLiteral("Rating")
                                                                             : QStringLiteral("Moral")}) +
                             QStringList{"Points"});
        // The check boxes' texts.
        QStringList checks;
        for (const QCheckBox* check : s.dialog->findChildren<QCheckBox*>())
            checks << check->text();
        QCOMPARE(checks, texts);
    }

    // Choosing an entry and confirming stores the converted value in the working copy.
    void listEntriesStore_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        // One int column serves both sorts of value: the morale class is a number, while types and
        // ratings are characters widened to int.
        QTest::addColumn<int>("stored");
        QTest::newRow("Untr. Militia") << "infantry"
                                       << "moral"
                                       << "Untr. Militia" << 0;
        QTest::newRow("Old Guard") << "infantry"
                                   << "moral"
                                   << "Old Guard" << 9;
        // Guard is also the tail of "Old Guard", so this row shows that the exact entry is found:
        // index 1, stored as 9 - 1 = 8.
        QTest::newRow("cavalry Guard") << "cavalry"
                                       << "moral"
                                       << "Guard" << 8;
        QTest::newRow("artillery Conscript") << "artillery"
                                             << "moral"
                                             << "Conscript" << 3;
        // Camel and Elephant exist only in the cavalry list, Siege and Rockets only in the
        // artillery one, so these rows cover the part where the two lists differ.
        QTest::newRow("Camel") << "cavalry"
                               << "type"
                               << "Camel" << int('C');
        QTest::newRow("Elephant") << "cavalry"
                                  << "type"
                                  << "Elephant" << int('E');
        QTest::newRow("Rockets") << "artillery"
                                 << "type"
                                 << "Rockets" << int('R');
        QTest::newRow("Siege") << "artillery"
                               << "type"
                               << "Siege" << int('S');
        QTest::newRow("Superior") << "leader"
                                  << "rating"
                                  << "Superior" << int('A');
        QTest::newRow("Unreliable") << "leader"
                                    << "rating"
                                    << "Unreliable" << int('H');
    }
    void listEntriesStore() {
        QFETCH(QString, kind);
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(int, stored);
        Subject s = open(kind);
        auto* box = s.dialog->findChild<QComboBox*>(list);
        QVERIFY(box);
        const int index = box->findText(entry);
        // findText returns -1 for an unknown entry. Passing that on would clear the choice, and
        // the test would then compare a value that was never chosen.
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        QTest::mouseClick(s.dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        // Confirms that the click really closed the dialog through OK before the stored value is
        // looked at.
        QCOMPARE(s.dialog->result(), int(QDialog::Accepted));
        int value = 0;
        // The morale test comes first because three kinds share that field through UnitElement. A
        // type list needs the kind as well, since cavalry and artillery each have their own
        // typeLetter. The casts hold because open() made the element from the same kind.
        if (list == QLatin1String("moral"))
            value = static_cast<model::UnitElement&>(*s.copy).moraleClass;
        else if (list == QLatin1String("rating"))
            value = static_cast<model::LeaderElement&>(*s.copy).rating;
        else if (kind == QLatin1String("cavalry"))
            value = static_cast<model::CavalryElement&>(*s.copy).typeLetter;
        else
            value = static_cast<model::ArtilleryElement&>(*s.copy).typeLetter;
        QCOMPARE(value, stored);
    }

    // The dialog opens on the element's values, the points those of the working copy.
    void opensOnTheElementsValues() {
        Subject leader = open(QStringLiteral("leader"), [](model::ArmyElement& e) {
            auto& l = static_cast<model::LeaderElement&>(e);
            l.rating = 'E';
            l.name = "DivisionCommand: Friant";
            l.cavalry = 1;
            // Set far from the 12 points of rating E, so a Points box showing the command's total
            // would be noticed.
            l.CommandTotal = 99.0;
        });
        QCOMPARE(leader.dialog->findChild<QComboBox*>(QStringLiteral("rating"))->currentText(),
                 QStringLiteral("Career"));
        QCOMPARE(leader.dialog->pointsBox()->text(), QStringLiteral("12")); // the rating's, not the command's
        QCOMPARE(leader.dialog->nameEdit()->text(), QStringLiteral("DivisionCommand: Friant"));
        QVERIFY(leader.dialog->findChild<QCheckBox*>(QStringLiteral("cavalry"))->isChecked());
        QVERIFY(!leader.dialog->findChild<QCheckBox*>(QStringLiteral("fanatic"))->isChecked());

        Subject cavalry = open(QStringLiteral("cavalry"), [](model::ArmyElement& e) {
            auto& c = static_cast<model::CavalryElement&>(e);
            c.typeLetter = 'H';
            // Class 0 is a real entry, the last in the list, and must not be mistaken for a
            // missing value.
            c.moraleClass = 0;
            c.lance = 1;
        });
        QCOMPARE(cavalry.dialog->findChild<QComboBox*>(QStringLiteral("type"))->currentText(),
                 QStringLiteral("Heavy"));
        QCOMPARE(cavalry.dialog->findChild<QComboBox*>(QStringLiteral("moral"))->currentText(),
                 QStringLiteral("Untr. Militia"));
        QVERIFY(cavalry.dialog->findChild<QCheckBox*>(QStringLiteral("lance"))->isChecked());
        // Compares with the element's own formatting instead of a fixed number, so a change in
        // cavalry prices does not break this check.
        QCOMPARE(cavalry.dialog->pointsBox()->text(), QString::fromStdString(cavalry.copy->FormatPoints()));
        // A widget has focus only while its window is active, and some platforms do not activate a
        // test window. The focus is therefore checked only when the dialog is active.
        QVERIFY(cavalry.dialog->nameEdit()->hasFocus() || !cavalry.dialog->isActiveWindow());
    }

    // Every click of a check box and change of a list shows the new price at once; name edits do not
    // touch the Points box.
    void thePointsBoxFollowsEveryOption() {
        Subject s = open(QStringLiteral("infantry")); // a Veteran: 4 points
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("4"));
        QTest::mouseClick(s.dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("10")); // the fanatic surcharge of 6
        // The holy standard adds 10 to the 10 already shown.
        QTest::mouseClick(s.dialog->findChild<QCheckBox*>(QStringLiteral("holyStandard")), Qt::LeftButton);
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("20"));
        auto* moral = s.dialog->findChild<QComboBox*>(QStringLiteral("moral"));
        // Untr. Militia costs 0.5 where Veteran cost 4, and both surcharges stay: 20 - 4 + 0.5 =
        // 16.5.
        moral->setCurrentIndex(moral->findText(QStringLiteral("Untr. Militia")));
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("16.5"));
        // Clearing the box takes its 6 points off again: 16.5 - 6 = 10.5. The price has to follow
        // in both directions.
        QTest::mouseClick(s.dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("10.5"));

        // Read-only blocks typing, not setText. The marker is a text no price can produce, so any
        // refresh caused by the typing below would overwrite it and show up.
        s.dialog->pointsBox()->setText(QStringLiteral("marker"));
        QTest::keyClicks(s.dialog->nameEdit(), QStringLiteral("Grenadiers"));
        QCOMPARE(s.dialog->pointsBox()->text(), QStringLiteral("marker"));

        Subject leader = open(QStringLiteral("leader"));
        QCOMPARE(leader.dialog->pointsBox()->text(), QStringLiteral("20"));
        auto* rating = leader.dialog->findChild<QComboBox*>(QStringLiteral("rating"));
        // The leader opens at rating A for 20 points; Apathetic brings the price down to 8.
        rating->setCurrentIndex(rating->findText(QStringLiteral("Apathetic")));
        QCOMPARE(leader.dialog->pointsBox()->text(), QStringLiteral("8"));
    }

    // An element whose value is not in its list opens with no entry chosen; confirmed that way, the
    // value stays what it was.
    void aListWithoutAChoiceKeepsTheValue() {
        Subject cavalry = open(QStringLiteral("cavalry"), [](model::ArmyElement& e) {
            auto& c = static_cast<model::CavalryElement&>(e);
            c.typeLetter = 'X';
            // The list covers classes 0 to 9, so -1 has no entry.
            c.moraleClass = -1;
        });
        QCOMPARE(cavalry.dialog->findChild<QComboBox*>(QStringLiteral("type"))->currentIndex(), -1);
        QCOMPARE(cavalry.dialog->findChild<QComboBox*>(QStringLiteral("moral"))->currentIndex(), -1);
        // One real change goes along with the two missing choices. The bow must be stored while
        // type and morale stay, which shows that the confirmed dialog did write to the copy.
        QTest::mouseClick(cavalry.dialog->findChild<QCheckBox*>(QStringLiteral("bow")), Qt::LeftButton);
        cavalry.dialog->accept();
        const auto& c = static_cast<const model::CavalryElement&>(*cavalry.copy);
        QCOMPARE(c.typeLetter, 'X');
        QCOMPARE(c.moraleClass, -1);
        QCOMPARE(c.bow, 1);

        Subject artillery = open(QStringLiteral("artillery"), [](model::ArmyElement& e) {
            // A zero letter is another value outside the list. Here nothing is clicked, so a plain
            // confirmation must not put the first entry in its place.
            static_cast<model::ArtilleryElement&>(e).typeLetter = 0;
        });
        artillery.dialog->accept();
        QCOMPARE(static_cast<const model::ArtilleryElement&>(*artillery.copy).typeLetter, '\0');

        Subject leader = open(QStringLiteral("leader"), [](model::ArmyElement& e) {
            // A blank rating has no entry either, and must come back as a blank after another
            // option was edited.
            static_cast<model::LeaderElement&>(e).rating = ' ';
        });
        QCOMPARE(leader.dialog->findChild<QComboBox*>(QStringLiteral("rating"))->currentIndex(), -1);
        QTest::mouseClick(leader.dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
        leader.dialog->accept();
        QCOMPARE(static_cast<const model::LeaderElement&>(*leader.copy).rating, ' ');
    }

    // A name the player leaves alone keeps every byte through an edit of the other fields: bytes that are
    // not UTF-8 (an army written in an 8-bit code page), control characters, a very long name.
    void untouchedNamesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("name");
        // E9 opens a multi-byte sequence in UTF-8, but a plain g follows, so the text does not
        // decode. A round trip through QString would put a replacement character there and lose
        // the byte.
        QTest::newRow("8-bit") << QByteArray("Inf: L\xe9g\xe8re");
        // Holds a real tab and line feed next to a literal backslash and b, so a scheme that shows
        // control characters as escapes must not confuse the two.
        QTest::newRow("tab and line break") << QByteArray("Cav: Chasseurs\ta\\b\nc");
        // QLineEdit takes at most 32767 characters by default, so a name read back from the field
        // would lose the last 7233 of these 40000.
        QTest::newRow("long") << QByteArray(40000, 'x');
    }
    void untouchedNamesKeepTheirBytes() {
        QFETCH(QByteArray, name);
        Subject s =
            open(QStringLiteral("infantry"), [&](model::ArmyElement& e) { e.name = name.toStdString(); });
        // Changes another field, so the name is carried through an edit that really alters the
        // element.
        QTest::mouseClick(s.dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
        s.dialog->accept();
        QCOMPARE(QByteArray::fromStdString(s.copy->name), name);

        Subject renamed =
            open(QStringLiteral("infantry"), [&](model::ArmyElement& e) { e.name = name.toStdString(); });
        // The counterpart: once the text is changed, the new name replaces the old bytes
        // completely and is stored as UTF-8, whatever the old name contained.
        renamed.dialog->nameEdit()->setText(QStringLiteral("Inf: Légère"));
        renamed.dialog->accept();
        QCOMPARE(renamed.copy->name, std::string("Inf: Légère"));
    }

    // The real dialogs behind EditProperties: OK takes the edited fields over, the attributes without a
    // control stay, Cancel changes nothing.
    void editPropertiesThroughTheDialogs() {
        // Declared before the dialogs object that is given its address, so it outlives that
        // object.
        QWidget owner;
        PropertyDialogs dialogs(&owner);

        model::InfantryElement infantry;
        infantry.name = "Inf: Grenadiers";
        infantry.moraleClass = 7;
        // The infantry dialog has no control for shock or FormFeed. Both are set to 1 so that
        // losing them on the way back from the edited copy would show.
        infantry.shock = 1;
        infantry.FormFeed = 1;
        // The handler must be set up before EditProperties is called, because that call returns
        // only once the dialog is closed. Each edit below gets its own handler in the same order.
        test::whenModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Infantry Properties"));
            QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("engineer")), Qt::LeftButton);
            dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Inf: Sapeurs"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        QVERIFY(infantry.EditProperties(dialogs));
        QCOMPARE(infantry.name, std::string("Inf: Sapeurs"));
        QCOMPARE(infantry.engineer, 1);
        QCOMPARE(infantry.shock, 1);
        QCOMPARE(infantry.FormFeed, 1);
        QCOMPARE(infantry.moraleClass, 7);

        // Ticks a box and then cancels: the element must still have fanatic at 0 and keep what the
        // first edit stored.
        test::whenModal([](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        });
        QVERIFY(!infantry.EditProperties(dialogs));
        QCOMPARE(infantry.fanatic, 0);

        model::CavalryElement cavalry;
        // Holy Standard is a check box for infantry but not for cavalry, so here it counts as an
        // attribute without a control.
        cavalry.holyStandard = 1;
        cavalry.typeLetter = 'M';
        test::whenModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cavalry Properties"));
            auto* type = dialog->findChild<QComboBox*>(QStringLiteral("type"));
            type->setCurrentIndex(type->findText(QStringLiteral("Camel")));
            dialog->accept();
        });
        QVERIFY(cavalry.EditProperties(dialogs));
        QCOMPARE(cavalry.typeLetter, 'C');
        QCOMPARE(cavalry.holyStandard, 1);

        model::DivisionLeaderElement leader;
        leader.rating = 'B';
        // Neither level nor normalMorale appears in the leader dialog; the values differ from each
        // other so that a mix-up would be seen.
        leader.level = 2;
        leader.normalMorale = 55;
        test::whenModal([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Leader Properties"));
            // Escape rejects a QDialog, so it has to count as Cancel and make EditProperties
            // return false.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!leader.EditProperties(dialogs));
        // The same element is edited again after the rejected attempt, which must not stand in the
        // way of a later confirmed edit.
        test::whenModal([](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
            dialog->accept();
        });
        QVERIFY(leader.EditProperties(dialogs));
        QCOMPARE(leader.fanatic, 1);
        // The rating was shown in its list but not touched, so confirming must give back the same
        // letter.
        QCOMPARE(leader.rating, 'B');
        QCOMPARE(leader.level, 2);
        QCOMPARE(leader.normalMorale, 55);
    }
};

// The moc output included below is needed because the Q_OBJECT class is defined in a .cpp file. It
// has to follow the class, whose full definition it uses.
BREVANE_GUI_TEST_MAIN(PropertyDialogsTest)
#include "PropertyDialogsTest.moc"
