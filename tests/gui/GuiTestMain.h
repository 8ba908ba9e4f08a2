// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IsolatedHome.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace brevane::test {

// Points to the home that main holds on its stack; null until main sets it, then valid for the
// whole run.
inline IsolatedHome* g_home = nullptr;

// The folder is a string literal joined at compile time, so the relative path takes no leading
// slash.
inline QString fixture(const char* relative) {
    return QStringLiteral(BREVANE_FIXTURES_DIR "/") + QLatin1String(relative);
}

inline std::string nationsFolder() {
    return BREVANE_DATA_DIR "/Nations";
}

} // namespace brevane::test

// The home must come before QApplication, which reads the platform and folders from the
// environment. Locals are destroyed in reverse order, so the temporary folder goes last.
#define BREVANE_GUI_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv) {                                                                        \
        brevane::test::IsolatedHome home;                                                                    \
        brevane::test::g_home = &home;                                                                       \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
