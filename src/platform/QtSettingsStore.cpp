// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSettingsStore.h"

namespace brevane::platform {

namespace {

// Stores integers and strings in QSettings under a section and a name. Each access goes through
// key(), which joins the two as "section/name", the form QSettings reads as a group and a key in
// it. Written values may stay pending in QSettings until sync() or its own later write.
QString key(std::string_view section, std::string_view name) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + QLatin1Char('/') +
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QStringLiteral("Quillmere"), QStringLiteral("Brevane")) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : m_settings(iniFile, QSettings::IniFormat) {}

std::optional<int> QtSettingsStore::readInt(std::string_view section, std::string_view name) const {
    const QVariant value = m_settings.value(key(section, name));
    if (!value.isValid())
        return std::nullopt;
    // An INI file holds numbers as text, so toInt() may have to parse: "12" gives 12, while "abc"
    // gives nullopt, just like a missing entry.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<std::string> QtSettingsStore::readString(std::string_view section,
                                                       std::string_view name) const {
    const QVariant value = m_settings.value(key(section, name));
    // Tested before the conversion, since toString() turns a missing value into an empty string,
    // which would look like a stored one.
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    m_settings.setValue(key(section, name), value);
}

void QtSettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    m_settings.setValue(key(section, name),
                        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::remove(std::string_view section, std::string_view name) {
    // QSettings::remove() also drops any settings nested below this key.
    m_settings.remove(key(section, name));
}

bool QtSettingsStore::sync() {
    m_settings.sync();
    // The status is asked after sync(), because a failed write shows up only once it has been
    // tried.
    return m_settings.status() == QSettings::NoError;
}

} // namespace brevane::platform
