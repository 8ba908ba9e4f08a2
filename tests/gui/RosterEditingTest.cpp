// SPDX-License-Identifier: GPL-3.0-or-later
// Editing through the real roster widget: every clipboard path, drops at every place of the roster, rows
// moved within an army and into another one, and the properties dialogs opened from the roster.
#include "GuiFixture.h"

#include "app/ArmyApp.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "catalog/CatalogView.h"
#include "catalog/NationTree.h"
#include "document/CDoc.h"
#include "model/ElementFactory.h"
#include "model/InfantryElement.h"
#include "model/LeaderElement.h"
#include "prompts/UserPrompts.h"
#include "roster/ArmyView.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>

#include <functional>
#include <set>

using namespace brevane;
using namespace brevane::gui;

namespace {

// The rows of army.bva by a letter each: a Napoleon, c Davout, d Friant, l Ligne, s Sapeurs, h Hussars,
// f Foot 12pdr; rows that came in from elsewhere show as their name with blanks as underscores, or as N
// when they are in `fresh`.
QString rows(const document::CDoc& doc, const std::set<const model::ArmyElement*>* old = nullptr) {
    static const std::vector<std::pair<std::string, QString>> letters{{"ArmyCommand: Napoleon", "a"},
                                                                      {"CorpCommand: Davout", "c"},
                                                                      {"DivisionCommand: Friant", "d"},
                                                                      {"Inf: Ligne & Légère \"33e\"", "l"},
                                                                      {"Inf: Sapeurs", "s"},
                                                                      {"Cav: Hussars", "h"},
                                                                      {"Ari: Foot 12pdr", "f"}};
    QStringList out;
    for (const model::ArmyElement& e : doc.elements()) {
        QString text = QString::fromStdString(e.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        if (old && !old->contains(&e))
            text = QStringLiteral("N");
        for (const auto& [name, letter] : letters)
            if (e.name == name && text != QLatin1String("N"))
                text = letter;
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

QString selection(const document::CDoc& doc) {
    QStringList out;
    const QStringList all = rows(doc).split(QLatin1Char(' '));
    int k = 0;
    for (const model::ArmyElement& e : doc.elements()) {
        if (e.selected)
            out << all[k];
        ++k;
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class RosterEditingTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        m_beeps = 0;
        m_messages.clear();
        UserPrompts::setHooks(test::recordingHooks(m_messages, &m_beeps));
        QVERIFY(test::startProgram(m_app));
        m_frame = test::showArmy(*m_app, test::fixture("document/army.bva"));
        QVERIFY(m_frame);
        m_view = m_frame->armyView();
        m_view->setFocus();
        m_doc = &m_frame->document();
        m_l = m_view->metrics().lineHeight;
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
    }
    void cleanup() { test::endProgram(m_app); }

    void copyCutAndPaste() {
        QAction* paste = action("actionEditPaste");
        // Copy with nothing selected leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QVERIFY(!action("actionEditCopy")->isEnabled());
        m_view->editCopy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(!paste->isEnabled());

        click(3);
        click(5, Qt::ControlModifier);
        QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(test::kArmyFormat));
        std::string l, h;
        model::ToXmlText(*m_doc->GetElementAt(3), l);
        model::ToXmlText(*m_doc->GetElementAt(5), h);
        QCOMPARE(data->data(test::kArmyFormat).toStdString(), "<BrevaneUnits>" + l + h + "</BrevaneUnits>");
        // The same rows for other programs: the heading and one tab-separated line per row.
        const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("1\t0\t")));
        QVERIFY(lines[1].contains(QStringLiteral("Ligne")));
        QVERIFY(lines[2].contains(QStringLiteral("Hussars")));
        QVERIFY(paste->isEnabled());
        QVERIFY(!m_doc->CanUndo());

        // Paste after the current row (h): the pasted rows follow it and the last one is current and alone
        // selected; one step.
        QTest::keyClick(m_view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h l h f"));
        QCOMPARE(selection(*m_doc), QStringLiteral("h"));
        QCOMPARE(m_doc->elements().indexOf(m_view->currentRow()), 7);
        QVERIFY(action("actionEditUndo")->isEnabled());
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
        QVERIFY(action("actionEditRedo")->isEnabled());

        // Cut: the clipboard takes the rows, the army loses them in one step.
        click(4);
        QTest::keyClick(m_view, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l h f"));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->data(test::kArmyFormat).contains("Inf: Sapeurs"));
        // Shift+Insert pastes too: after the current row, which the cut left on l.
        QTest::keyClick(m_view, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        m_doc->Undo();
        m_doc->Undo();
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
        QCOMPARE(m_beeps, 0);
        QVERIFY(m_messages.isEmpty());
    }

    // What other programs put on the clipboard: a payload ended by a NUL, one that does not parse,
    // rows of unknown kinds, and no army rows at all.
    void payloadsFromOutside() {
        const auto offer = [](const QByteArray& bytes) {
            auto* data = new QMimeData;
            data->setData(test::kArmyFormat, bytes);
            QGuiApplication::clipboard()->setMimeData(data);
        };
        m_view->setCurrentRow(m_doc->GetElementAt(0));
        offer(
            QByteArray("<BrevaneUnits><BV_INFANTRY NAME=\"From outside\" MORALE=\"Guard\"/></BrevaneUnits>") +
            QByteArray(1, '\0'));
        QVERIFY(action("actionEditPaste")->isEnabled());
        m_view->editPaste();
        QCOMPARE(rows(*m_doc), QStringLiteral("a From_outside c d l s h f"));
        QCOMPARE(selection(*m_doc), QStringLiteral("From_outside"));
        QVERIFY(m_messages.isEmpty());

        offer("<BrevaneUnits><BV_INFANTRY NAME=\"x\"</BrevaneUnits>");
        m_view->editPaste();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_messages[0].isEmpty());
        QCOMPARE(m_doc->elementCount(), std::size_t{8});
        m_doc->Undo(); // the malformed paste recorded nothing: this takes back the first one
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());

        offer("<BrevaneUnits><BV_WAGON NAME=\"w\"/></BrevaneUnits>");
        m_view->editPaste();
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));

        QGuiApplication::clipboard()->setText(QStringLiteral("<BrevaneUnits/>"));
        QVERIFY(!action("actionEditPaste")->isEnabled());
        m_view->editPaste();
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_messages.size(), 1);
    }

    // Army rows (moved) and catalog entries (a unit copied, a leader moved) land where the drop point
    // says; each drop is one step and changes neither the selection nor the current row.
    void dropsAtEveryPlace_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("expected"); // N stands for the new rows
        for (const char* payload : {"army", "unit", "leader"}) {
            const QString p = QLatin1String(payload);
            QTest::newRow(qPrintable(p + " on the heading")) << "heading" << p << "N a c d l s h f";
            QTest::newRow(qPrintable(p + " above the heading")) << "top" << p << "N a c d l s h f";
            QTest::newRow(qPrintable(p + " below the rows")) << "below" << p << "a c d l s h f N";
            QTest::newRow(qPrintable(p + " on an upper half")) << "upper" << p << "a c N d l s h f";
            QTest::newRow(qPrintable(p + " on a lower half")) << "lower" << p << "a c d N l s h f";
            QTest::newRow(qPrintable(p + " in the margin, upper"))
                << "margin upper" << p << "a c N d l s h f";
            QTest::newRow(qPrintable(p + " in the margin, lower"))
                << "margin lower" << p << "a c d N l s h f";
        }
    }
    void dropsAtEveryPlace() {
        QFETCH(QString, place);
        QFETCH(QString, payload);
        QFETCH(QString, expected);
        click(5);
        QPoint at;
        if (place == QLatin1String("heading"))
            at = QPoint(100, 20 + m_l / 2);
        else if (place == QLatin1String("top"))
            at = QPoint(100, 3);
        else if (place == QLatin1String("below"))
            at = QPoint(100, 20 + 9 * m_l);
        else
            at = rowPoint(2, place.endsWith(QLatin1String("lower")),
                          place.startsWith(QLatin1String("margin")));

        QMimeData data;
        Qt::DropActions allowed = Qt::MoveAction;
        if (payload == QLatin1String("army")) {
            data.setData(test::kArmyFormat,
                         "<BrevaneUnits><BV_INFANTRY NAME=\"N1\" MORALE=\"Guard\"/>"
                         "<BV_CAVALRY NAME=\"N2\" MORALE=\"Elite\" KIND=\"H\"/></BrevaneUnits>");
        } else {
            NationTree* tree = m_frame->catalogView()->tree();
            // The first infantry entry, or the "Army" echelon's random leader.
            QTreeWidgetItem* item = payload == QLatin1String("unit")
                                        ? tree->topLevelItem(0)->child(0)
                                        : tree->topLevelItem(4)->child(0)->child(0);
            QVERIFY(item);
            Qt::DropAction offered = Qt::IgnoreAction;
            std::unique_ptr<QMimeData> fromTree(tree->dragPayload(item, offered));
            QVERIFY(fromTree);
            QCOMPARE(offered, payload == QLatin1String("unit") ? Qt::CopyAction : Qt::MoveAction);
            data.setData(test::kNationFormat, fromTree->data(test::kNationFormat));
            allowed = offered;
        }
        const QString before = rows(*m_doc);
        std::set<const model::ArmyElement*> old;
        for (const model::ArmyElement& e : m_doc->elements())
            old.insert(&e);
        QCOMPARE(test::dropOn(m_view->viewport(), at, &data, allowed),
                 payload == QLatin1String("unit") ? Qt::CopyAction : Qt::MoveAction);
        if (payload == QLatin1String("army"))
            expected.replace(QStringLiteral("N"), QStringLiteral("N N"));
        QCOMPARE(rows(*m_doc, &old), expected);
        QCOMPARE(selection(*m_doc), QStringLiteral("h"));
        QCOMPARE(m_doc->elements().indexOf(m_view->currentRow()), rows(*m_doc).split(' ').indexOf("h"));
        QVERIFY(m_doc->Undo());
        QCOMPARE(rows(*m_doc), before);
        QVERIFY(!m_doc->CanUndo());
    }

    // Text, a broken payload and an empty one are refused, and the army stays as it was.
    void refusedDrops() {
        QMimeData text;
        text.setText(QStringLiteral("<BrevaneUnits/>"));
        QCOMPARE(test::dropOn(m_view->viewport(), rowPoint(2), &text, Qt::CopyAction | Qt::MoveAction),
                 Qt::IgnoreAction);
        QMimeData broken;
        broken.setData(test::kArmyFormat, "<BrevaneUnits><BV_INFANTRY");
        QCOMPARE(test::dropOn(m_view->viewport(), rowPoint(2), &broken, Qt::MoveAction), Qt::IgnoreAction);
        QCOMPARE(m_messages.size(), 1);
        QMimeData empty;
        empty.setData(test::kArmyFormat, "<BrevaneUnits/>");
        QCOMPARE(test::dropOn(m_view->viewport(), rowPoint(2), &empty, Qt::MoveAction), Qt::IgnoreAction);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
        QVERIFY(!m_doc->IsModified());
    }

    // A press on a selected row and a move of more than 5 pixels drag the selection; dropped on the same
    // roster the rows move, as one step that one Undo takes back.
    void moveWithinAnArmy() {
        click(3);
        click(4, Qt::ControlModifier);
        QPoint dropAt = rowPoint(1); // c's upper half: the rows go before c
        int runs = 0;
        ArmyView::setDragRunner([&](QDrag& drag, Qt::DropActions allowed) {
            ++runs;
            if (allowed != Qt::MoveAction)
                return Qt::IgnoreAction;
            // Undo is refused while the move is open.
            if (action("actionEditUndo")->isEnabled() || m_doc->CanUndo())
                return Qt::IgnoreAction;
            return test::dropOn(m_view->viewport(), dropAt, drag.mimeData(), allowed);
        });
        const QPoint press = rowPoint(3);
        test::sendMouse(m_view->viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        test::sendMouse(m_view->viewport(), QEvent::MouseMove, press + QPoint(3, 4),
                        Qt::LeftButton); // 5: a click yet
        QCOMPARE(runs, 0);
        test::sendMouse(m_view->viewport(), QEvent::MouseMove, press + QPoint(4, 4), Qt::LeftButton);
        test::sendMouse(m_view->viewport(), QEvent::MouseButtonRelease, press + QPoint(4, 4), Qt::NoButton);
        QCOMPARE(runs, 1);
        QCOMPARE(rows(*m_doc), QStringLiteral("a l s c d h f"));
        QCOMPARE(selection(*m_doc), QString());
        QVERIFY(action("actionEditUndo")->isEnabled());
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
        QTest::keyClick(m_view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rows(*m_doc), QStringLiteral("a l s c d h f"));

        // A drag that ends without a drop, and one dropped where nothing is inserted, change nothing.
        m_doc->Undo();
        click(5);
        for (const QPoint at : {QPoint(-50, -50), rowPoint(5)}) {
            dropAt = at;
            ArmyView::setDragRunner([&](QDrag& drag, Qt::DropActions allowed) {
                if (dropAt.x() < 0)
                    return Qt::IgnoreAction;
                QMimeData nothing;
                nothing.setData(test::kArmyFormat, "<BrevaneUnits/>");
                Q_UNUSED(drag);
                return test::dropOn(m_view->viewport(), dropAt, &nothing, allowed);
            });
            const QPoint p = rowPoint(5);
            test::sendMouse(m_view->viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
            test::sendMouse(m_view->viewport(), QEvent::MouseMove, p + QPoint(0, 8), Qt::LeftButton);
            test::sendMouse(m_view->viewport(), QEvent::MouseButtonRelease, p + QPoint(0, 8), Qt::NoButton);
            QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
            QCOMPARE(selection(*m_doc), QStringLiteral("h"));
        }
        QVERIFY(!m_doc->CanUndo());
        QVERIFY(m_doc->CanRedo()); // an aborted move keeps what can be redone
    }

    // Rows dragged into another army window arrive there and only then leave the source: one step on
    // each side.
    void moveIntoAnotherArmy() {
        CChildFrame* other = m_app->mainFrame()->OnFileNew();
        QVERIFY(other);
        ArmyView* target = other->armyView();
        document::CDoc& targetDoc = other->document();
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(m_frame);
        m_view->setFocus();
        click(0);
        click(1, Qt::ShiftModifier);
        ArmyView::setDragRunner([&](QDrag& drag, Qt::DropActions allowed) {
            return test::dropOn(target->viewport(), QPoint(100, 200), drag.mimeData(), allowed);
        });
        const QPoint press = rowPoint(0);
        test::sendMouse(m_view->viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        test::sendMouse(m_view->viewport(), QEvent::MouseMove, press + QPoint(10, 0), Qt::LeftButton);
        QCOMPARE(rows(*m_doc), QStringLiteral("d l s h f"));
        QCOMPARE(rows(targetDoc), QStringLiteral("a c"));
        QCOMPARE(selection(targetDoc), QString());
        QVERIFY(targetDoc.Undo());
        QVERIFY(!targetDoc.CanUndo());
        QVERIFY(m_doc->Undo());
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
    }

    // Dropped on a second window of the same army, the rows move as they do within one window: one step.
    void moveIntoASecondWindowOfTheArmy() {
        CChildFrame* second = m_app->mainFrame()->OnWindowNew();
        QVERIFY(second);
        ArmyView* other = second->armyView();
        QCOMPARE(&second->document(), m_doc);
        m_app->mainFrame()->mdiArea()->setActiveSubWindow(m_frame);
        m_view->setFocus();
        click(5);
        ArmyView::setDragRunner([&](QDrag& drag, Qt::DropActions allowed) {
            return test::dropOn(other->viewport(), QPoint(100, 5), drag.mimeData(),
                                allowed); // on the heading
        });
        const QPoint press = rowPoint(5);
        test::sendMouse(m_view->viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        test::sendMouse(m_view->viewport(), QEvent::MouseMove, press + QPoint(0, 9), Qt::LeftButton);
        QCOMPARE(rows(*m_doc), QStringLiteral("h a c d l s f"));
        QVERIFY(m_doc->Undo());
        QCOMPARE(rows(*m_doc), QStringLiteral("a c d l s h f"));
        QVERIFY(!m_doc->CanUndo());
    }

    // Double-click and Return open the row's dialog; OK with a change is one step, Cancel and OK without
    // a change record none.
    // Up and Down, a paste, an undo or redo that moves the current row and a drop above it keep the current
    // row in view; a drop elsewhere leaves the roster where the player scrolled it.
    void theCurrentRowStaysInView() {
        m_app->mainFrame()->resize(900, 420);
        roster::RosterController& controller = m_view->controller();
        controller.SelectRange(m_doc->GetElementAt(0), m_doc->GetElementAt(6));
        m_view->editCopy();
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(m_view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_doc->elementCount(), std::size_t{49});
        QScrollBar* bar = m_view->verticalScrollBar();
        QTRY_VERIFY2(m_view->viewport()->height() < 30 * m_l, "the window shows most of the roster");
        const int height = m_view->viewport()->height();
        const auto index = [this] { return m_doc->elements().indexOf(m_view->currentRow()); };
        const auto inView = [&] {
            QCoreApplication::processEvents();
            const long long top = roster::layout::rowTop(m_view->metrics(), index()) - bar->value();
            return top >= 0 && top + m_l + 1 <= height;
        };
        QVERIFY(inView()); // the last pasted row, at the end

        m_view->setCurrentRow(m_doc->GetElementAt(0));
        QVERIFY(inView());
        QCOMPARE(bar->value(), 0);
        for (int i = 1; i <= 40; ++i) {
            QTest::keyClick(m_view, Qt::Key_Down);
            QCOMPARE(index(), i);
            QVERIFY2(inView(), qPrintable(QStringLiteral("row %1 at %2").arg(i).arg(bar->value())));
        }
        for (int i = 39; i >= 0; --i) {
            QTest::keyClick(m_view, Qt::Key_Up);
            QVERIFY2(inView(), qPrintable(QStringLiteral("row %1 at %2").arg(i).arg(bar->value())));
        }
        // Keys bring back a row the player scrolled away from, even at the first row.
        bar->setValue(bar->maximum());
        QTest::keyClick(m_view, Qt::Key_Up);
        QVERIFY(inView());

        // A paste after the first row, with the roster scrolled to its end.
        bar->setValue(bar->maximum());
        QTest::keyClick(m_view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(index(), 7);
        QVERIFY(inView());
        // Undo takes the pasted rows and the current row with them; redo brings them back.
        m_view->setCurrentRow(m_doc->GetElementAt(40));
        QVERIFY(inView());
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_doc->elementCount(), std::size_t{49});
        QVERIFY(inView());
        QTest::keyClick(m_view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m_doc->elementCount(), std::size_t{56});
        QVERIFY(inView());

        // Rows dropped above the current row at the window's bottom edge push it down: it stays in view.
        m_view->setCurrentRow(m_doc->GetElementAt(30));
        bar->setValue(roster::layout::scrollToShowRow(m_view->metrics(), 30, 0, height));
        QVERIFY(inView());
        QMimeData data;
        data.setData(test::kArmyFormat, QGuiApplication::clipboard()->mimeData()->data(test::kArmyFormat));
        const int scroll = bar->value();
        QCOMPARE(
            test::dropOn(m_view->viewport(), QPoint(100, height / 2), &data, Qt::CopyAction | Qt::MoveAction),
            Qt::MoveAction);
        QCOMPARE(index(), 37);
        QVERIFY(inView());
        QVERIFY(bar->value() > scroll);
        // A row scrolled out of view stays there when a drop lands elsewhere.
        bar->setValue(bar->maximum());
        QVERIFY(!inView());
        const int away = bar->value();
        QCOMPARE(
            test::dropOn(m_view->viewport(), QPoint(100, height / 2), &data, Qt::CopyAction | Qt::MoveAction),
            Qt::MoveAction);
        QVERIFY(!inView());
        QCOMPARE(bar->value(), away);
    }

    void propertiesFromTheRoster() {
        model::ArmyElement* ligne = m_doc->GetElementAt(3);
        const double total = static_cast<model::LeaderElement*>(m_doc->GetElementAt(2))->CommandTotal;
        QString pointsShown;
        test::whenModal([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Infantry Properties"));
            auto* points = dialog->findChild<QLineEdit*>(QStringLiteral("points"));
            const QString before = points->text();
            QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
            pointsShown = before + QStringLiteral(">") + points->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        });
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowPoint(3));
        QCOMPARE(pointsShown, QStringLiteral("9>15"));
        QCOMPARE(static_cast<model::InfantryElement*>(ligne)->fanatic, 0);
        QVERIFY(!m_doc->CanUndo());
        QVERIFY(!m_doc->IsModified());
        QCOMPARE(m_view->currentRow(), ligne);

        test::whenModal([](QDialog* dialog) { dialog->accept(); });
        QTest::keyClick(m_view, Qt::Key_Return);
        QVERIFY(!m_doc->CanUndo());

        test::whenModal([](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("fanatic")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        QTest::keyClick(m_view, Qt::Key_Return);
        QCOMPARE(static_cast<model::InfantryElement*>(ligne)->fanatic, 1);
        QCOMPARE(static_cast<model::LeaderElement*>(m_doc->GetElementAt(2))->CommandTotal, total + 6);
        QVERIFY(m_doc->IsModified());
        QVERIFY(m_doc->Undo());
        QCOMPARE(static_cast<model::InfantryElement*>(ligne)->fanatic, 0);
        QVERIFY(!m_doc->CanUndo());

        // A leader rated 'C' opens its dialog on "Inspirational" and the rating's points.
        QString shown;
        test::whenModal([&](QDialog* dialog) {
            shown = dialog->windowTitle() + QStringLiteral("|") +
                    dialog->findChild<QComboBox*>(QStringLiteral("rating"))->currentText() +
                    QStringLiteral("|") + dialog->findChild<QLineEdit*>(QStringLiteral("points"))->text();
            dialog->reject();
        });
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rowPoint(2));
        QCOMPARE(shown, QStringLiteral("Leader Properties|Inspirational|16"));
    }

  private:
    QAction* action(const char* name) const { return test::action(*m_app, name); }
    QPoint rowPoint(int row, bool lower = false, bool margin = false) const {
        return QPoint(margin ? 5 : 100, 20 + (row + 1) * m_l + (lower ? m_l - 2 : 2));
    }
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers, rowPoint(row));
    }

    std::unique_ptr<ArmyApp> m_app;
    CChildFrame* m_frame = nullptr;
    ArmyView* m_view = nullptr;
    document::CDoc* m_doc = nullptr;
    int m_l = 0;
    int m_beeps = 0;
    QStringList m_messages;
};

BREVANE_GUI_TEST_MAIN(RosterEditingTest)
#include "RosterEditingTest.moc"
