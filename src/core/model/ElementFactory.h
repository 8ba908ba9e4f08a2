// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Reporter.h"
#include "model/ArmyElement.h"
#include "xml/Document.h"
#include "xml/Element.h"

#include <memory>
#include <string>
#include <string_view>

namespace brevane::model {

enum class ReadMode { Load, Paste };

// Builds an element from the root of a catalog fragment (INFANTRY, CAVALRY, ARTILLERY, ARMYLEADER,
// CORPLEADER, DIVISIONLEADER); none for any other name.
std::unique_ptr<ArmyElement> CreateElementFromCatalog(xml::Element node);

// Builds an element from one army-form element (BV_INFANTRY ...). Load mode reports an unknown tag through
// the reporter ("unbekannter Knoten "%s" wird ignoriert"); paste mode skips it silently.
// A unit whose MORALE is not one of the ten roster names is still returned, with its morale class unset, in
// both modes; in load mode *moraleUnrecognised (when given) is set so that the caller can tell the user once.
std::unique_ptr<ArmyElement> CreateElementFromArmyXml(xml::Element node, ReadMode mode,
                                                      const Reporter& reporter,
                                                      bool* moraleUnrecognised = nullptr);

// The element's army form as text (no namespace declarations).
bool ToXmlText(const ArmyElement& element, std::string& text);
// The same, written through `scratch`, a document kept for many elements in turn (it holds nothing
// afterwards but a root of its own), which saves making a document for each.
bool ToXmlText(const ArmyElement& element, std::string& text, xml::Document& scratch);
// Gives an existing element the attributes found in army-form text; false (element unchanged) when the
// text does not parse.
bool LoadFromXmlText(ArmyElement& element, std::string_view text);

} // namespace brevane::model
