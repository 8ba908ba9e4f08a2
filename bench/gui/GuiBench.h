// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the desktop program's benchmarks share: a home and settings folder of their own (the user's
// settings are never read or written), the offscreen platform, the application object made before any
// benchmark runs, and generated army files of every size, written once per run.

#include "GeneratedArmy.h"
#include "Goals.h"
#include "TempFolder.h"

#include "document/CDoc.h"

#include "IsolatedHome.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brevane::bench::gui {

// What goes before the application does (widgets kept for the repetitions of a size).
inline std::vector<std::function<void()>>& exitCalls() {
    static std::vector<std::function<void()>> calls;
    return calls;
}
inline void atExit(std::function<void()> call) {
    exitCalls().push_back(std::move(call));
}
inline void runExitCalls() {
    for (auto it = exitCalls().rbegin(); it != exitCalls().rend(); ++it)
        (*it)();
    exitCalls().clear();
}

// The army file of a generated army of that many rows (the armies of GeneratedArmy.h), written once.
inline const std::string& armyFile(std::size_t rows) {
    static TempFolder folder;
    static std::map<std::size_t, std::string> files;
    std::string& path = files[rows];
    if (path.empty()) {
        document::CDoc doc;
        doc.setNation("France");
        doc.setYear(1809);
        fillDocument(doc, rows);
        path = folder.file("army-" + std::to_string(rows) + ".bva");
        if (!doc.OnSaveDocument(path, {})) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    return path;
}

inline std::uintmax_t fileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The floor of the edits and of the start-up with an army: the document opening the same rows' file.
inline double openSeconds(const std::string& path) {
    document::CDoc doc;
    return secondsOf([&] { doc.OnOpenDocument(path, {}); });
}

} // namespace brevane::bench::gui

// BREVANE_BENCH_MAIN with the isolated home and the application made first.
#define BREVANE_GUI_BENCH_MAIN(checkGoals)                                                                   \
    int main(int argc, char** argv) {                                                                        \
        const char* jsonPath = brevane::bench::takeJsonFlag(argc, argv);                                     \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        brevane::test::IsolatedHome home;                                                                    \
        QApplication application(argc, argv);                                                                \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                              \
            return 1;                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        brevane::bench::gui::runExitCalls();                                                                 \
        checkGoals();                                                                                        \
        return brevane::bench::reportGoals(jsonPath);                                                        \
    }
