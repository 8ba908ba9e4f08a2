// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ArmyElement.h"

#include "model/AttributeIO.h"

#include <cmath>
#include <cstdio>

namespace brevane::model {

std::string FormatPointsValue(double points) {
    const double whole = std::trunc(points);
    char text[512]; // room for any double printed with "%.0f"
    if (points - whole > 0.001) {
        std::snprintf(text, sizeof text, "%.1f", points);
    } else if (whole > -2147483648.0 && whole < 2147483648.0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(whole));
    } else {
        // Beyond the int range (or not a number) the cast would be undefined; print the value itself.
        std::snprintf(text, sizeof text, "%.0f", whole);
    }
    return text;
}

std::string ArmyElement::FormatPoints() const {
    return FormatPointsValue(GetPoints());
}

bool ArmyElement::ReadFromCatalog(xml::Element) {
    return true;
}

bool ArmyElement::EditProperties(PropertyEditor&) {
    return false;
}

bool ArmyElement::ReadAttributes(xml::Element element) {
    ReadYesNo("FormFeed", FormFeed, element);
    name = element.attribute("NAME").value_or(std::string());
    return true;
}

bool ArmyElement::WriteXml(xml::Element, xml::Element& element) const {
    element.setAttribute("NAME", name);
    WriteYesNo("FormFeed", FormFeed, element);
    return true;
}

} // namespace brevane::model
