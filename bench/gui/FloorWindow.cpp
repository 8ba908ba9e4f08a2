// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the desktop program's first window built the plainest way with Qt
// Widgets alone, from a description of it (StartupBench.cpp writes it from the real window): a main window
// with the same menus, toolbar (with its icons) and status bar, an MDI area with one child window
// maximized, in it a splitter with the catalog form (the Nation and Year boxes with their entries, the
// find field, a tree holding the same catalog items) and a scroll area that paints the roster's heading
// (its texts, rules and fills). Like the benchmark's build of the program (FirstPaintProgram.cpp) it ends
// once its main window's first frame is painted and the event loop runs again, ready for input.
//
// The description: one item a line, fields separated by tabs (see StartupBench.cpp, writeFloorData).
#include "ExitAfterFirstPaint.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using brevane::bench::ExitAfterFirstPaint;

struct HeadingText {
    QRect rect;
    int align;
    bool bold;
    QString text;
};
struct HeadingLine {
    QLine line;
    QPen pen;
};
struct HeadingFill {
    QRect rect;
    QColor color;
};

// The roster: a scroll area whose viewport paints the heading's fills, rules and texts.
class HeadingArea final : public QAbstractScrollArea {
  public:
    QFont font;
    std::vector<HeadingFill> fills;
    std::vector<HeadingLine> lines;
    std::vector<HeadingText> texts;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
        for (const HeadingFill& f : fills)
            painter.fillRect(f.rect, f.color);
        for (const HeadingLine& l : lines) {
            painter.setPen(l.pen);
            painter.drawLine(l.line);
        }
        painter.setPen(palette().color(QPalette::Text));
        QFont bold = font;
        bold.setBold(true);
        for (const HeadingText& t : texts) {
            painter.setFont(t.bold ? bold : font);
            painter.drawText(t.rect, t.align | Qt::AlignVCenter | Qt::TextDontClip, t.text);
        }
    }
};

int field(const QList<QByteArray>& f, int i) {
    return i < f.size() ? f[i].toInt() : 0;
}
// The fields from i on: the text a line ends with, which may hold tabs itself.
QString rest(const QList<QByteArray>& f, int i) {
    QByteArray joined;
    for (int k = i; k < f.size(); ++k)
        joined += (k > i ? "\t" : "") + f[k];
    return QString::fromUtf8(joined);
}
QRect rectOf(const QList<QByteArray>& f, int i) {
    return QRect(QPoint(field(f, i), field(f, i + 1)), QPoint(field(f, i + 2) - 1, field(f, i + 3) - 1));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_gui_floor_window DESCRIPTION\n", stderr);
        return 2;
    }
    QFile description(QString::fromLocal8Bit(argv[1]));
    if (!description.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }

    QMainWindow window;
    QToolBar* tools = nullptr;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* content = new QWidget;
    auto* splitter = new QSplitter(Qt::Horizontal, content);
    auto* catalog = new QWidget(splitter);
    auto* form = new QGridLayout(catalog);
    auto* nation = new QComboBox(catalog);
    nation->setEditable(true);
    auto* year = new QComboBox(catalog);
    year->setEditable(true);
    auto* find = new QLineEdit(catalog);
    find->setClearButtonEnabled(true);
    auto* tree = new QTreeWidget(catalog);
    tree->setHeaderHidden(true);
    auto* roster = new HeadingArea;
    splitter->addWidget(catalog);
    splitter->addWidget(roster);
    auto* column = new QGridLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter, 0, 0);
    QString childTitle;
    QList<int> sizes;
    std::vector<QMenu*> menus;             // the open menus, innermost last
    std::vector<QTreeWidgetItem*> parents; // the item of each depth above the next
    std::vector<QTreeWidgetItem*> expanded;
    int formRow = 0;

    while (!description.atEnd()) {
        QByteArray line = description.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        const QList<QByteArray> f = line.split('\t');
        const QByteArray& kind = f[0];
        if (kind == "title") {
            window.setWindowTitle(rest(f, 1));
        } else if (kind == "menu") {
            QMenu* menu =
                menus.empty() ? window.menuBar()->addMenu(rest(f, 1)) : menus.back()->addMenu(rest(f, 1));
            menus.push_back(menu);
        } else if (kind == "end") {
            menus.pop_back();
        } else if (kind == "item" || kind == "tool") {
            QAction* action =
                kind == "item" ? menus.back()->addAction(rest(f, 5)) : tools->addAction(rest(f, 5));
            action->setEnabled(field(f, 1) != 0);
            if (field(f, 2) != 0) {
                action->setCheckable(true);
                action->setChecked(field(f, 3) != 0);
            }
            if (!f[4].isEmpty())
                action->setIcon(QIcon(QString::fromUtf8(f[4])));
        } else if (kind == "separator") {
            menus.back()->addSeparator();
        } else if (kind == "toolbar") {
            tools = window.addToolBar(rest(f, 2));
            tools->setIconSize(QSize(field(f, 1), field(f, 1)));
        } else if (kind == "toolsep") {
            tools->addSeparator();
        } else if (kind == "message") {
            window.statusBar()->showMessage(rest(f, 1));
        } else if (kind == "indicator") {
            auto* label = new QLabel(rest(f, 2));
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setEnabled(field(f, 1) != 0);
            window.statusBar()->addPermanentWidget(label);
        } else if (kind == "child") {
            childTitle = rest(f, 1);
        } else if (kind == "label") {
            form->addWidget(new QLabel(rest(f, 1), catalog), formRow, 0);
            form->addWidget(formRow == 0 ? nation : year, formRow, 1);
            ++formRow;
        } else if (kind == "nation") {
            nation->addItem(rest(f, 1));
        } else if (kind == "year") {
            year->addItem(rest(f, 1));
        } else if (kind == "nationtext") {
            nation->setCurrentText(rest(f, 1));
        } else if (kind == "yeartext") {
            year->setCurrentText(rest(f, 1));
        } else if (kind == "find") {
            find->setPlaceholderText(rest(f, 1));
        } else if (kind == "tree") {
            const auto depth = static_cast<std::size_t>(field(f, 1));
            parents.resize(std::min(depth, parents.size()));
            auto* item = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
            item->setText(0, rest(f, 3));
            parents.push_back(item);
            if (field(f, 2) != 0)
                expanded.push_back(item);
        } else if (kind == "font") {
            roster->font = QFont(rest(f, 2));
            roster->font.setPixelSize(field(f, 1));
        } else if (kind == "fill") {
            roster->fills.push_back({rectOf(f, 1), QColor(field(f, 5), field(f, 6), field(f, 7))});
        } else if (kind == "line") {
            QPen pen(QColor(field(f, 6), field(f, 7), field(f, 8)), field(f, 5));
            if (field(f, 9) != 0)
                pen.setStyle(Qt::DotLine);
            roster->lines.push_back({QLine(field(f, 1), field(f, 2), field(f, 3), field(f, 4)), pen});
        } else if (kind == "text") {
            const int align = field(f, 5) == 1   ? Qt::AlignHCenter
                              : field(f, 5) == 2 ? Qt::AlignRight
                                                 : Qt::AlignLeft;
            roster->texts.push_back({rectOf(f, 1), align, field(f, 6) != 0, rest(f, 7)});
        } else if (kind == "icon") {
            QApplication::setWindowIcon(QIcon(rest(f, 1)));
        } else if (kind == "scrollbars") {
            if (field(f, 1) != 0)
                roster->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            if (field(f, 2) != 0)
                roster->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else if (kind == "panes") {
            sizes = {field(f, 1), field(f, 2)};
        }
    }
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    form->addWidget(find, formRow++, 0, 1, 2);
    form->addWidget(tree, formRow, 0, 1, 2);
    form->setRowStretch(formRow, 1);
    splitter->setStretchFactor(1, 1);
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);

    // The size the desktop program's main window takes on a first start.
    const QRect available = window.screen()->availableGeometry();
    window.resize(std::min(1280, available.width()), std::min(820, available.height()));
    window.move(available.center() - window.rect().center());
    QMdiSubWindow* child = area->addSubWindow(content);
    child->setWindowTitle(childTitle);
    child->showMaximized();
    ExitAfterFirstPaint exit;
    window.installEventFilter(&exit);
    window.show();
    return QApplication::exec();
}
