// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExportFiles.h"

#include <gtest/gtest.h>

namespace brevane::roster {
namespace {

TEST(ExportFiles, AnExtensionNamesItsKindInAnyCase) {
    struct Case {
        const char* suffix;
        std::optional<ExportFileType> type;
    };
    const Case cases[] = {
        {"pdf", ExportFileType::Pdf},
        {"HTML", ExportFileType::Html},
        {"htm", ExportFileType::Html},
        {"csv", ExportFileType::Csv},
        {"txt", ExportFileType::Text},
        {"md", ExportFileType::Markdown},
        {"Markdown", ExportFileType::Markdown},
        {"bva", std::nullopt},
        {"", std::nullopt},
        {"tsv", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const ExportFileEntry* entry = exportFileForExtension(c.suffix);
        ASSERT_EQ(entry != nullptr, c.type.has_value());
        if (entry) {
            EXPECT_EQ(entry->type, *c.type);
        }
    }
}

TEST(ExportFiles, EveryTextKindHasItsWriterAndThePdfNone) {
    ASSERT_EQ(exportFileTypes().size(), 5u);
    for (const ExportFileEntry& entry : exportFileTypes()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(&exportFileOf(entry.type), &entry);
        EXPECT_EQ(entry.format.has_value(), entry.type != ExportFileType::Pdf);
        ASSERT_NE(entry.extensions[0], nullptr);
    }
    EXPECT_EQ(exportFileOf(ExportFileType::Markdown).format, ExportFormat::Markdown);
}

} // namespace
} // namespace brevane::roster
