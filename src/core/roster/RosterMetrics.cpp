// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterMetrics.h"

#include "model/GroundScale.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace brevane::roster {

namespace {

// Column sample texts, measured in the normal font, leading and trailing blanks included. Each widens the
// column after the previous edge; column 9 also gets the line height for its tally strip.
constexpr std::string_view kUnitNameSample = "Cav: Carabineers du Corps und so (Shock) ";
constexpr std::string_view kMoraleSample = " Unt. Militia ";
constexpr std::string_view kPointsSample = " 9999 ";
constexpr std::string_view kLoaSample = " LoA ";
constexpr std::string_view kSmallArmsSample = " <9=120% / <9=105% / <13=90% / <18=65% ";
constexpr std::string_view kMoraleValueSample = " 99 ";
constexpr std::string_view kLastMoraleSample = " 99+ ";
constexpr std::string_view kTallySample = "_____";
constexpr std::string_view kRemarkSample = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

// Beyond any device: left-aligned text runs on to here.
constexpr int kFarRight = 20000;

// Largest character height taken from the settings, in pixels; keeps every derived size in range.
constexpr int kMaxCharacterHeight = 16384;

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result does not fit, as the
// platform's own MulDiv does.
int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient < std::numeric_limits<int>::min() || quotient > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(quotient);
}

// The settings hold the character height as a negative number. A zero or positive height (a damaged
// setting) would give a line height of zero or less, and the view divides by it; it becomes the default
// character height, or the same magnitude as a character height.
int characterHeight(int height) {
    if (height == 0)
        return FontSettings{}.height;
    if (height > 0)
        height = -height;
    return height < -kMaxCharacterHeight ? -kMaxCharacterHeight : height;
}

} // namespace

RosterMetrics::RosterMetrics(const RosterCanvas& screen)
    : m_screen(screen) {}

void RosterMetrics::SetupFonts(const RosterCanvas* target, const FontSettings& settings) {
    FontSettings font = settings;
    font.height = characterHeight(font.height);
    if (target) {
        // Same point size on the target as on the screen.
        const int points = -mulDiv(font.height, 72, m_screen.dpiY());
        font.height = characterHeight(-mulDiv(points, target->dpiY(), 72));
    }
    normalFont = font;
    boldFont = font;
    boldFont.weight = kBoldWeight;

    const int h = font.height;
    lineHeight = -h - (h / 3);
    cellMargin = -(h / 4);
    MeasureColumns(target);
}

void RosterMetrics::MeasureColumns(const RosterCanvas* target) {
    const RosterCanvas& device = target ? *target : m_screen;
    thickPen = Pen{{0, 0, 0}, device.dpiX() / 61 + 1, false};

    auto width = [&](std::string_view sample) { return device.textWidth(sample, normalFont); };
    columnX[0] = kLeftMargin;
    // The leader steps are one line height each; the unit name starts after the deepest.
    for (int i = kFirstLeaderColumn; i <= kNameColumn; ++i)
        columnX[i] = kLeftMargin + (i - kFirstLeaderColumn) * lineHeight;
    columnX[kMoraleColumn] = columnX[kNameColumn] + width(kUnitNameSample);
    columnX[kPointsColumn] = columnX[kMoraleColumn] + width(kMoraleSample);
    columnX[kLoaColumn] = columnX[kPointsColumn] + width(kPointsSample);
    columnX[kSmallArmsColumn] = columnX[kLoaColumn] + width(kLoaSample);
    columnX[kTallyColumn] = columnX[kSmallArmsColumn] + width(kSmallArmsSample);
    columnX[kThickRuleColumn] = columnX[kTallyColumn] + lineHeight + width(kMoraleValueSample);
    for (int i = kThickRuleColumn + 1; i <= kLastMoraleColumn; ++i)
        columnX[i] = columnX[i - 1] + width(kMoraleValueSample);
    columnX[kOverColumn] = columnX[kLastMoraleColumn] + width(kLastMoraleSample);
    columnX[kRemarkColumn] = columnX[kOverColumn] + width(kTallySample);
    columnX[kRightEdge] = columnX[kRemarkColumn] + width(kRemarkSample);
}

void RosterMetrics::ExtendToPageWidth(int pageWidth) {
    if (columnX[kColumns] < pageWidth - 5)
        columnX[kColumns] = pageWidth - 5;
}

void RosterMetrics::DrawRowFrame() {
    if (!dc || !drawsRules)
        return;
    const int left = columnX[0];
    const int right = columnX[kColumns];
    if (ruleWeights && left != right) {
        // Its sides are thin rules at the roster's left and right edges; its top and bottom are no rules.
        keepRuleWeight(0, thinPen);
        keepRuleWeight(kColumns, thinPen);
        return;
    }
    const int top = rowBottom - lineHeight;
    dc->drawLine(left, rowBottom, left, top, thinPen);
    dc->drawLine(left, top, right, top, thinPen);
    dc->drawLine(right, top, right, rowBottom, thinPen);
    dc->drawLine(right, rowBottom, left, rowBottom, thinPen);
}

void RosterMetrics::drawRuleLine(int column, const Pen& pen) {
    if (!dc || !drawsRules || !isEdge(column) || cellTexts)
        return;
    dc->drawLine(columnX[column], rowBottom, columnX[column], rowBottom - lineHeight - 1, pen);
}

void RosterMetrics::DrawTallyBoxes() {
    // While rules are kept, the grey strip is none of them.
    if (!dc || !drawsRules || (ruleWeights && greyPen.color != thinPen.color))
        return;
    const int x = columnX[kTallyColumn];
    const int half = lineHeight / 2;
    dc->drawLine(x + half, rowBottom, x + half, rowBottom - lineHeight - 1, greyPen);
    dc->drawLine(x + lineHeight, rowBottom, x + lineHeight, rowBottom - lineHeight - 1, greyPen);
    dc->drawLine(x, rowBottom - half, x + lineHeight, rowBottom - half, greyPen);
}

void RosterMetrics::ShadeCell(int column) {
    if (!dc || column < 0 || column >= kColumns)
        return;
    if (cellObserver)
        cellObserver->cellShaded(column);
    dc->fillRect(Rect{columnX[column] + 1, rowBottom - lineHeight + 1, columnX[column + 1], rowBottom},
                 shadeBrush);
}

namespace {

// An alignment code of 1..3 as it is, any other the column's default.
int alignmentCode(int column, int alignment) {
    return alignment < kLeft || alignment > kRight ? kDefaultAlignment[static_cast<std::size_t>(column)]
                                                   : alignment;
}

} // namespace

Rect RosterMetrics::GetCellRect(int column, int alignment, HAlign& align) const {
    Rect rect{0, rowBottom - lineHeight - 1, 0, rowBottom};
    align = HAlign::Left;
    if (!isEdge(column))
        return rect;
    alignment = alignmentCode(column, alignment);
    // The roster's right edge has no column after it; its cell ends where it starts.
    const int right = column < kColumns ? columnX[column + 1] : columnX[column];
    switch (alignment) {
    case kLeft:
        rect.left = columnX[column] + cellMargin;
        rect.right = kFarRight;
        align = HAlign::Left;
        break;
    case kCentred:
        rect.left = columnX[column];
        rect.right = right;
        align = HAlign::Center;
        break;
    default:
        rect.left = 0;
        rect.right = right - cellMargin;
        align = HAlign::Right;
        break;
    }
    // The tally strip at the start of the "<=4" column stays free of text.
    if (column == kTallyColumn)
        rect.left += lineHeight;
    return rect;
}

void RosterMetrics::drawCellText(int column, std::string_view text, int alignment, const FontSettings& font) {
    if (!dc || !isEdge(column))
        return;
    HAlign align = HAlign::Left;
    const Rect rect = GetCellRect(column, alignment, align);
    if (cellObserver)
        cellObserver->cellText(column);
    dc->drawText(rect, align, text, font);
}

int RosterMetrics::ScaleDistance(int distance) const {
    return model::ScaleDistance(scale, distance);
}

std::string RosterMetrics::DistanceUnit() const {
    return std::string(model::DistanceUnit(scale));
}

} // namespace brevane::roster
