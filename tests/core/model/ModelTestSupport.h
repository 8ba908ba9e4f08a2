// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ArmyElement.h"
#include "model/ElementFactory.h"
#include "roster/RosterCanvas.h"
#include "roster/RosterMetrics.h"
#include "xml/Document.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace brevane::model::test {

// A canvas that draws nothing: the model only needs RosterMetrics for its ground-scale conversion.
class NullCanvas final : public roster::RosterCanvas {
  public:
    int dpiX() const override { return 96; }
    int dpiY() const override { return 96; }
    int textWidth(std::string_view text, const roster::FontSettings&) const override {
        return static_cast<int>(text.size()) * 7;
    }
    void drawLine(int, int, int, int, const roster::Pen&) override {}
    void fillRect(const roster::Rect&, roster::Rgb) override {}
    void drawText(const roster::Rect&, roster::HAlign, std::string_view,
                  const roster::FontSettings&) override {}
    void invertRect(const roster::Rect&) override {}
    void drawIcon(int, int, int, int, roster::Icon) override {}
};

// Metrics at one ground scale (0..4).
struct ScaledMetrics {
    explicit ScaledMetrics(unsigned short scale)
        : metrics(canvas) {
        metrics.scale = scale;
    }
    NullCanvas canvas;
    roster::RosterMetrics metrics;
};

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
