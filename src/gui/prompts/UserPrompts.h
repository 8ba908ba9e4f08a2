// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"

#include <QString>

#include <functional>

class QWidget;

namespace brevane::gui {

// Every message box, question and file dialog of the program goes through here, so that a test can answer
// them instead of a person (the hooks); without a hook the user is asked.
class UserPrompts {
  public:
    enum class Answer { Yes, No, Cancel };

    // A message box titled "Brevane" with an OK button.
    static void showMessage(QWidget* parent, const QString& text);
    // The gui's Reporter: every message from core becomes such a message box.
    static Reporter reporter(QWidget* parent);
    // "Save changes to %1?" with Yes, No and Cancel.
    static Answer askSaveChanges(QWidget* parent, const QString& title);
    // "%1 was changed by another program since it was opened. Replace it?" with Yes and No (the default).
    static bool askReplaceChangedFile(QWidget* parent, const QString& title);
    // The army file to open or to save as; empty when the user cancelled.
    static QString openFileName(QWidget* parent);
    static QString saveFileName(QWidget* parent, const QString& suggestion);
    static void beep();

    struct Hooks {
        std::function<void(const QString&)> message;
        std::function<Answer(const QString&)> saveChanges;
        std::function<bool(const QString&)> replaceChanged;
        std::function<QString()> openFile;
        std::function<QString(const QString&)> saveFile;
        std::function<void()> beep;
        // Told the title and text of each message box as it opens for the user (no answer set above);
        // the end-to-end tests' program records them.
        std::function<void(const QString& title, const QString& text)> shown;
    };
    // Replaces the hooks (an empty function asks the user again).
    static void setHooks(Hooks hooks);

    // The file dialogs' filter: "BV Army (*.bva)".
    static QString armyFilter();

  private:
    static Hooks& hooks();
};

} // namespace brevane::gui
