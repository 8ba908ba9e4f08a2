// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace brevane::test {

// A fresh home, settings and runtime folder for one test run, set before the application exists, so that
// no test reads or writes the user's settings; the offscreen platform unless one is given.
class IsolatedHome {
  public:
    IsolatedHome() {
        if (!m_dir.isValid()) {
            std::fputs("cannot make a temporary home\n", stderr);
            std::exit(1);
        }
        const QByteArray home = QFile::encodeName(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/config");
        qputenv("XDG_RUNTIME_DIR", home + "/runtime");
        // The user's data folder (recovery copies, own nations) is the run's own too.
        qputenv("XDG_DATA_HOME", home + "/data");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QString path() const { return m_dir.path(); }
    // Where QSettings("Quillmere", "Brevane") keeps the settings during this run.
    QString settingsFile() const { return m_dir.path() + QStringLiteral("/config/Quillmere/Brevane.conf"); }
    // Where the recovery copies are kept during this run.
    QString recoveryFolder() const {
        return m_dir.path() + QStringLiteral("/data/Quillmere/Brevane/recovery");
    }

  private:
    QTemporaryDir m_dir;
};

} // namespace brevane::test
