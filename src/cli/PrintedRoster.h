// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/CDoc.h"
#include "roster/FontSettings.h"

#include <string>

namespace brevane::cli {

enum class Paper { A4, Letter };

// The printed roster of doc as PDF bytes: the pages a print job on that paper gives, landscape unless
// portrait, with the roster font and the ground scale (FigureScale index), and the footer line on every
// page when footer is set. Runs Qt Gui on the offscreen
// platform unless the caller chose a platform (QT_QPA_PLATFORM): no display is needed. False with the
// reason when the PDF could not be made.
bool printedRosterPdf(const document::CDoc& doc, const roster::FontSettings& font, int scale, Paper paper,
                      bool portrait, bool footer, std::string& pdf, std::string& reason);

} // namespace brevane::cli
