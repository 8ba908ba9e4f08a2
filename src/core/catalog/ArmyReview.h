// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/CatalogTree.h"
#include "catalog/NationsFolder.h"
#include "document/ArmyCheck.h"
#include "document/CDoc.h"

#include <string>
#include <vector>

namespace brevane::catalog {

// The rows whose unit or historical leader the nation's file knows but does not offer in the army's
// year (a leader also where it offers him in that year at other echelons only): tree holds the nation's
// file filled for that year, nation names it in the findings. Rows whose name the file does not know at
// all (a renamed unit, a random leader) are not questioned: nothing says what they stand for.
std::vector<document::ArmyFinding> checkFielded(const document::CDoc& doc, const CatalogTree& tree,
                                                const std::string& nation);

// Everything that is questioned in an army, in roster order: checkArmy's findings, each row's before
// the fielded finding of that row (when the file of the army's nation can be read from nationsFolder;
// else none of those, as with an empty nationsFolder), and last the army over its points limit (row 0).
std::vector<document::ArmyFinding> reviewArmy(const document::CDoc& doc, const std::string& nationsFolder);

// The same, the army's nation read from the folder of the folders that it is read from (folderOfNation).
std::vector<document::ArmyFinding> reviewArmy(const document::CDoc& doc, const NationFolders& folders);

} // namespace brevane::catalog
