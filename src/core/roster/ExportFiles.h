// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/RosterExport.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brevane::roster {

// The kinds of file File > Export writes: the printed roster as PDF, and the text exports.
enum class ExportFileType { Pdf, Html, Csv, Text, Markdown };

struct ExportFileEntry {
    ExportFileType type;
    // The name in the file dialog's filter ("Web page (*.html *.htm)").
    const char* name;
    // The first extension is the one added to a name without any.
    std::array<const char*, 2> extensions;
    // The core's writer of the file; none for the PDF, which is the printed roster.
    std::optional<ExportFormat> format;
};

// Every kind, in the order of the file dialog's filters.
std::span<const ExportFileEntry> exportFileTypes();
// The kind whose extension (without the dot, in any case) suffix is; none for another.
const ExportFileEntry* exportFileForExtension(std::string_view suffix);
const ExportFileEntry& exportFileOf(ExportFileType type);

// The name of a PDF file of the army named `title` (UTF-8): the title with '/', backslash and control
// characters replaced by '_', cut to at most kMaxPdfTitleCharacters characters (a title may be as long as
// the army file holds, a file name may not), then ".pdf".
inline constexpr std::size_t kMaxPdfTitleCharacters = 100;
std::string pdfFileName(std::string_view title);

} // namespace brevane::roster
