// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"
#include "model/ElementFactory.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace brevane::model::test {

// A parsed XML text that keeps its document alive for the element handles taken from it.
struct ParsedXml {
    explicit ParsedXml(std::string_view text) {
        const bool parsed = doc.parse(text);
        EXPECT_TRUE(parsed) << text << ": " << doc.error().reason;
    }
    xml::Element root() const { return doc.root(); }
    xml::Document doc;
};

// The army form of an element as text; fails the test when it cannot be written.
inline std::string armyForm(const ArmyElement& e) {
    std::string text;
    EXPECT_TRUE(ToXmlText(e, text));
    return text;
}

} // namespace brevane::model::test
