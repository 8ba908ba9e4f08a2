// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ArmyElement.h"

#include "model/AttributeIO.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace brevane::model {

std::string FormatPointsValue(double points) {
    // std::to_chars ignores the process locale: a GUI toolkit may switch to the user's, in which "%.1f" would
    // print 0,5. Points always show with a decimal point.
    const double whole = std::trunc(points);
    char text[512]; // room for any double printed in fixed notation
    std::to_chars_result result{};
    if (points - whole > 0.001) {
        result = std::to_chars(text, text + sizeof text, points, std::chars_format::fixed, 1);
    } else if (whole > -2147483648.0 && whole < 2147483648.0) {
        result = std::to_chars(text, text + sizeof text, static_cast<int>(whole));
    } else {
        // Beyond the int range (or not a number) the cast would be undefined; print the value itself.
        result = std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0);
    }
    return std::string(text, result.ec == std::errc() ? result.ptr : text);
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
    name.clear();
    for (const xml::Attribute a : element.attributes())
        readAttribute(a.name, a.value);
    return true;
}

bool ArmyElement::readAttribute(std::string_view attributeName, std::string_view value) {
    if (attributeName == "NAME") {
        name.assign(value);
        return true;
    }
    if (attributeName == "FormFeed") {
        FormFeed = ParseYesNo(value);
        return true;
    }
    return false;
}

bool ArmyElement::WriteXml(xml::Element parent, xml::Element& element) const {
    const std::string_view tag = ArmyTag();
    if (tag.empty())
        return false;
    const xml::Element e = parent.appendChild(tag);
    if (!e)
        return false;
    ElementSink out(e);
    WriteAttributes(out);
    element = e;
    return true;
}

void ArmyElement::WriteAttributes(AttributeSink& out) const {
    out.add("NAME", name);
    WriteYesNo("FormFeed", FormFeed, out);
}

} // namespace brevane::model
