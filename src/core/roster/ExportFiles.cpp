// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/ExportFiles.h"

#include <algorithm>
#include <cctype>

namespace brevane::roster {

namespace {

// Looks up export file types by extension or by type, and makes PDF file names from army titles.
// The lookups hand out pointers and references into this one constant table, so they stay valid
// for the whole run. Each ExportFileType needs a row here, since exportFileOf counts on finding
// one.
constexpr std::array<ExportFileEntry, 5> kExportFiles{{
    {ExportFileType::Pdf, "PDF", {"pdf", nullptr}, std::nullopt},
    {ExportFileType::Html, "Web page", {"html", "htm"}, ExportFormat::Html},
    {ExportFileType::Csv, "CSV", {"csv", nullptr}, ExportFormat::Csv},
    {ExportFileType::Text, "Text", {"txt", nullptr}, ExportFormat::Text},
    {ExportFileType::Markdown, "Markdown", {"md", "markdown"}, ExportFormat::Markdown},
}};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for the full length of a. The casts
    // keep bytes above 0x7F from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::span<const ExportFileEntry> exportFileTypes() {
    return kExportFiles;
}

const ExportFileEntry* exportFileForExtension(std::string_view suffix) {
    for (const ExportFileEntry& entry : kExportFiles)
        for (const char* extension : entry.extensions)
            if (extension && sameIgnoringCase(suffix, extension))
                return &entry;
    return nullptr;
}

const ExportFileEntry& exportFileOf(ExportFileType type) {
    return *std::find_if(kExportFiles.begin(), kExportFiles.end(),
                         [type](const ExportFileEntry& entry) { return entry.type == type; });
}

std::string pdfFileName(std::string_view title) {
    std::string name;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto byte = static_cast<unsigned char>(title[i]);
        const bool lead = (byte & 0xC0) != 0x80;
        // Continuation bytes are not counted, so the cut falls between UTF-8 characters: the 101st
        // lead byte ends the loop once the 100th character is complete.
        if (lead && characters++ == kMaxPdfTitleCharacters)
            break;
        // C0 controls and DEL; C1 controls are the two bytes C2 80..9F.
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F) {
            name += '_';
        } else if (byte == 0xC2 && i + 1 < title.size() && static_cast<unsigned char>(title[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(title[i + 1]) <= 0x9F) {
            name += '_';
            // The second byte goes too, so C2 85 becomes a single '_' with no stray continuation
            // byte.
            ++i;
        } else {
            name += title[i];
        }
    }
    return name + ".pdf";
}

} // namespace brevane::roster
