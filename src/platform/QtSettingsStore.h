// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/Settings.h"

#include <QSettings>

namespace brevane::platform {

// The settings store over QSettings("Quillmere", "Brevane"): on Linux ~/.config/Quillmere/Brevane.conf
// (or under XDG_CONFIG_HOME), sections as groups. Values are read and written at once, never cached here.
class QtSettingsStore final : public roster::SettingsStore {
  public:
    QtSettingsStore();
    // A store in a file of its own, for tests and for a settings file given on the command line.
    explicit QtSettingsStore(const QString& iniFile);

    std::optional<int> readInt(std::string_view section, std::string_view name) const override;
    std::optional<std::string> readString(std::string_view section, std::string_view name) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;
    void remove(std::string_view section, std::string_view name) override;

    // Writes what is pending to the file; false when it could not be written.
    bool sync();
    QSettings& settings() { return m_settings; }

  private:
    QSettings m_settings;
};

} // namespace brevane::platform
