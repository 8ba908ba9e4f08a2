// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NationFile.h"

namespace brevane::catalog {

bool LoadNationDocument(xml::Document& doc, const std::string& path, const Reporter& reporter) {
    // root() is asked only once loadFile has succeeded, so a caller that gets true can use the
    // root unchecked.
    if (doc.loadFile(path) && doc.root())
        return true;
    report(reporter, doc.error().datafileMessage());
    return false;
}

} // namespace brevane::catalog
