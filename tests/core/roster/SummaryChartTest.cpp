// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/SummaryChart.h"
#include "document/ArmySummary.h"
#include "roster/RecordingCanvas.h"
#include "roster/SvgCanvas.h"

#include <gtest/gtest.h>

using namespace brevane;
using namespace brevane::roster;

namespace {

// Checks the bar chart of an army's points by drawing it on two canvases: one records the filled
// rectangles, so that bars can be measured, the other gives the drawing as SVG text. The summaries
// come from a helper that adds a corps line per command, then a nameless line with the total, and
// works out the shares last, when the total is known. The points must not add up to zero, as the
// shares are divided by their sum.
document::ArmySummary summaryOf(const std::vector<std::pair<std::string, double>>& commands) {
    document::ArmySummary summary;
    double total = 0;
    for (const auto& [name, points] : commands) {
        document::CommandSummary line;
        line.level = document::CommandSummary::Level::Corps;
        line.name = name;
        line.points = points;
        summary.lines.push_back(line);
        total += points;
    }
    document::CommandSummary whole;
    whole.points = total;
    summary.lines.push_back(whole);
    for (document::CommandSummary& line : summary.lines)
        line.share = line.points * 100 / total;
    return summary;
}

} // namespace

TEST(SummaryChart, OneBarPerCommandAsLongAsItsPointsAgainstTheLargest) {
    RecordingCanvas canvas;
    const FontSettings font;
    const document::ArmySummary summary = summaryOf({{"Big", 200}, {"Half", 100}, {"None", 0}});
    SummaryChart::draw(canvas, summary, 800, font);
    const std::vector<RecordingCanvas::Fill> bars = canvas.fills();
    // The total line has no bar either: four lines, two bars. The test stops on another count
    // because both bars are indexed below.
    ASSERT_EQ(bars.size(), 2u) << "a command without points has no bar";
    const int big = bars[0].rect.right - bars[0].rect.left;
    const int half = bars[1].rect.right - bars[1].rect.left;
    EXPECT_GT(big, 0);
    // 100 points against 200 give half the length; the margin of 2 allows for rounding to whole
    // pixels.
    EXPECT_NEAR(half * 2, big, 2);
    EXPECT_EQ(bars[0].rect.left, bars[1].rect.left);
    // Everything within the width, the bars one line apart.
    EXPECT_LE(bars[0].rect.right, 800);
    EXPECT_EQ(bars[1].rect.top - bars[0].rect.top, SummaryChart::lineHeight(canvas, font));
    // "None" and the total still take a line each, which makes four.
    EXPECT_EQ(SummaryChart::height(summary, canvas, font), 4 * SummaryChart::lineHeight(canvas, font));
}

TEST(SummaryChart, TheSvgHoldsTheSameDrawingWithItsTextsEscaped) {
    SvgCanvas canvas;
    const FontSettings font;
    SummaryChart::draw(canvas, summaryOf({{"<Ney & \"Co\">", 10}}), 400, font);
    const std::string svg = canvas.svg(400, 40);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"40\""));
    EXPECT_NE(svg.find(">&lt;Ney &amp; &quot;Co&quot;&gt;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">10 (100.0%)</text>"), std::string::npos) << svg;
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}
