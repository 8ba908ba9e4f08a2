// SPDX-License-Identifier: GPL-3.0-or-later
#include "Theme.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace brevane::gui {

namespace {

// Holds the style by name, not by pointer, because QApplication deletes the old style object when
// another is set.
struct SystemLook {
    QString style;
    QPalette palette;
};

// What the program looked like before any theme was put on it.
const SystemLook& systemLook() {
    // Filled on the first call and never again, so that call must come before any style or palette
    // is set. applyTheme sees to this by asking for it before its switch.
    static const SystemLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QPalette darkPalette() {
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor disabled(127, 127, 127);
    QPalette p;
    // Without a colour group, setColor fills the active, inactive and disabled groups alike.
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(100, 160, 240));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // The bevel shades keep their order around the button's 53: Light 80 and Midlight 66 are
    // brighter, Mid 45, Dark 30 and Shadow 10 darker. Raised and sunken edges depend on that
    // order.
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    // This has to follow the calls above, which would otherwise overwrite the disabled group with
    // the normal text colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

} // namespace

void applyTheme(roster::Theme theme) {
    const SystemLook& system = systemLook();
    switch (theme) {
    case roster::Theme::System:
        // Going from System to System leaves the style object in place; only the palette is set
        // again.
        if (QApplication::style()->name() != system.style)
            QApplication::setStyle(system.style);
        QApplication::setPalette(system.palette);
        break;
    case roster::Theme::Light:
        // The style comes first, because the palette on the next line is read from the style now
        // in force. QApplication takes ownership of the object made here.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    case roster::Theme::Dark:
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        break;
    }
}

QMenu* makeThemeMenu(QWidget* parent, roster::Theme current, std::function<void(roster::Theme)> chosen) {
    auto* menu = new QMenu(QMenu::tr("T&heme"), parent);
    menu->setObjectName(QStringLiteral("menuViewTheme"));
    // The group is exclusive by default, so checking one action clears the others. The menu owns
    // it.
    auto* group = new QActionGroup(menu);
    const struct {
        roster::Theme theme;
        const char* name;
        const char* text;
    } choices[] = {
        {roster::Theme::System, "actionThemeSystem", QT_TRANSLATE_NOOP("QMenu", "&System")},
        {roster::Theme::Light, "actionThemeLight", QT_TRANSLATE_NOOP("QMenu", "&Light")},
        {roster::Theme::Dark, "actionThemeDark", QT_TRANSLATE_NOOP("QMenu", "&Dark")},
    };
    for (const auto& choice : choices) {
        // The texts were marked for translation in the context QMenu, so they must be looked up
        // through QMenu::tr to be found.
        QAction* action = menu->addAction(QMenu::tr(choice.text));
        action->setObjectName(QLatin1String(choice.name));
        action->setCheckable(true);
        action->setChecked(choice.theme == current);
        group->addAction(action);
        // Only triggered is connected, which setChecked does not emit, so building the menu calls
        // nothing. Each action keeps its own copy of chosen, which may therefore outlive the
        // caller's.
        QObject::connect(action, &QAction::triggered, menu,
                         [chosen, theme = choice.theme] { chosen(theme); });
    }
    return menu;
}

} // namespace brevane::gui
