// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "xml/Document.h"

#include <string>

namespace brevane::catalog {

// Loads the nation file at path into doc, replacing what it held. True when the file was read and has a
// root element; otherwise the "Datafile Error" message (url, line, column, reason) goes to the reporter
// and doc is left empty. A file that cannot be opened or read is reported the same way.
bool LoadNationDocument(xml::Document& doc, const std::string& path, const Reporter& reporter);

} // namespace brevane::catalog
