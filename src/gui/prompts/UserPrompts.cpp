// SPDX-License-Identifier: GPL-3.0-or-later
#include "prompts/UserPrompts.h"

#include "document/ArmyFileName.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace brevane::gui {

// Puts each prompt to the user or, where its hook is set, hands it to the hook and opens no
// window. All functions share one set of hooks, made on first use and replaced as a whole by
// setHooks, so a hook left out of the new set is cleared. The shown hook gives no answer: it is
// told of a message box just before the box opens.
UserPrompts::Hooks& UserPrompts::hooks() {
    static Hooks instance;
    return instance;
}

void UserPrompts::setHooks(Hooks newHooks) {
    hooks() = std::move(newHooks);
}

QString UserPrompts::armyFilter() {
    // translate reads up to a terminating null, so the constant's characters must end with one.
    return QCoreApplication::translate("UserPrompts", document::kArmyFilter.data());
}

void UserPrompts::showMessage(QWidget* parent, const QString& text) {
    if (hooks().message) {
        hooks().message(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Brevane"), text, QMessageBox::Ok, parent);
    // Told before exec, which blocks until the box is closed.
    if (hooks().shown)
        hooks().shown(box.windowTitle(), box.text());
    box.exec();
}

Reporter UserPrompts::reporter(QWidget* parent) {
    // The parent is captured as a plain pointer, so the reporter must not be called after that
    // widget is gone.
    return [parent](const std::string& message) { showMessage(parent, QString::fromStdString(message)); };
}

UserPrompts::Answer UserPrompts::askSaveChanges(QWidget* parent, const QString& title) {
    const QString text = QCoreApplication::translate("UserPrompts", "Save changes to %1?").arg(title);
    if (hooks().saveChanges)
        return hooks().saveChanges(text);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Brevane"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    if (hooks().shown)
        hooks().shown(box.windowTitle(), box.text());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Escape and the window's close button arrive here as Cancel.
    default:
        return Answer::Cancel;
    }
}

bool UserPrompts::askReplaceChangedFile(QWidget* parent, const QString& title) {
    const QString text =
        QCoreApplication::translate("UserPrompts",
                                    "%1 was changed by another program since it was opened. Replace it?")
            .arg(title);
    if (hooks().replaceChanged)
        return hooks().replaceChanged(text);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Brevane"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Return pressed without reading keeps the changed file.
    box.setDefaultButton(QMessageBox::No);
    if (hooks().shown)
        hooks().shown(box.windowTitle(), box.text());
    return box.exec() == QMessageBox::Yes;
}

QString UserPrompts::openFileName(QWidget* parent) {
    if (hooks().openFile)
        return hooks().openFile();
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("UserPrompts", "Open"), QString(),
                                        armyFilter());
}

QString UserPrompts::saveFileName(QWidget* parent, const QString& suggestion) {
    const QString name =
        hooks().saveFile
            ? hooks().saveFile(suggestion)
            : QFileDialog::getSaveFileName(parent, QCoreApplication::translate("UserPrompts", "Save As"),
                                           suggestion, armyFilter());
    // The answers of hook and dialog both pass through here, as does the empty name of a cancel,
    // which must stay empty for the caller to notice it.
    return QString::fromStdString(document::withArmyExtension(name.toStdString()));
}

void UserPrompts::beep() {
    if (hooks().beep)
        hooks().beep();
    else
        QApplication::beep();
}

} // namespace brevane::gui
