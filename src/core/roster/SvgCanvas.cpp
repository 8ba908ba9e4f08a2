// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/SvgCanvas.h"

#include <cstdio>
#include <cstdlib>

namespace brevane::roster {

namespace {

// The estimate in textWidth and the font-size written by drawText both come from here, so they
// stay in step. It agrees with the chart's character height at 96 dpi: 0 is taken as 10, -12 as
// 12.
int pixelHeight(const FontSettings& font) {
    return font.height == 0 ? 10 : std::abs(font.height);
}

// Eight characters hold the hash, six digits and the terminating zero, which is enough while each
// channel is at most 255. {40, 70, 120} becomes #284678.
std::string color(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Text and attribute values: the five characters XML gives a meaning, and control characters (which no
// XML file may hold) as blanks.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names,
            // would otherwise compare as negative and turn into blanks.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

} // namespace

int SvgCanvas::textWidth(std::string_view text, const FontSettings& font) const {
    int characters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a letter stored in two bytes counts
    // once.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    const int tenths = font.weight >= 700 ? 66 : 60;
    // The factor is in hundredths of the height, and adding 99 rounds up: 7 characters at height
    // 11 come to 46.2 and give 47.
    return (characters * pixelHeight(font) * tenths + 99) / 100;
}

// Elements are appended in the order of the calls, and SVG paints in that order, so later drawing
// covers earlier drawing.
void SvgCanvas::drawLine(int x1, int y1, int x2, int y2, const Pen& pen) {
    m_body += "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" +
              std::to_string(x2) + "\" y2=\"" + std::to_string(y2) + "\" stroke=\"" + color(pen.color) +
              "\" stroke-width=\"" + std::to_string(pen.width) + "\"" +
              (pen.dotted ? " stroke-dasharray=\"1,1\"" : "") + "/>\n";
}

void SvgCanvas::fillRect(const Rect& rect, Rgb c) {
    m_body += "<rect x=\"" + std::to_string(rect.left) + "\" y=\"" + std::to_string(rect.top) +
              "\" width=\"" + std::to_string(rect.right - rect.left) + "\" height=\"" +
              std::to_string(rect.bottom - rect.top) + "\" fill=\"" + color(c) + "\"/>\n";
}

// The rectangle only gives the anchor point: the text is neither clipped nor wrapped to it.
void SvgCanvas::drawText(const Rect& rect, HAlign align, std::string_view text, const FontSettings& font) {
    // The point and text-anchor below must follow the same alignment: right-aligned text ends at
    // rect.right, centred text has its middle halfway.
    const int x = align == HAlign::Left    ? rect.left
                  : align == HAlign::Right ? rect.right
                                           : (rect.left + rect.right) / 2;
    const char* anchor = align == HAlign::Left ? "start" : align == HAlign::Right ? "end" : "middle";
    // y is the middle of the rectangle, which fits the central baseline. The face name is escaped
    // too, as a quote in it would end the attribute.
    m_body += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string((rect.top + rect.bottom) / 2) +
              "\" dominant-baseline=\"central\" text-anchor=\"" + anchor + "\" font-family=\"" +
              escaped(font.faceName) + "\" font-size=\"" + std::to_string(pixelHeight(font)) + "\"" +
              (font.weight >= 700 ? " font-weight=\"bold\"" : "") + ">" + escaped(text) + "</text>\n";
}

// White blended by difference turns each channel into 255 minus itself, so what was drawn earlier
// under the rectangle appears inverted.
void SvgCanvas::invertRect(const Rect& rect) {
    m_body += "<rect x=\"" + std::to_string(rect.left) + "\" y=\"" + std::to_string(rect.top) +
              "\" width=\"" + std::to_string(rect.right - rect.left) + "\" height=\"" +
              std::to_string(rect.bottom - rect.top) +
              "\" fill=\"#ffffff\" style=\"mix-blend-mode:difference\"/>\n";
}

// Icons add nothing to the picture.
void SvgCanvas::drawIcon(int, int, int, int, Icon) {}

// The white ground comes before m_body so that it lies beneath everything drawn. The body is left
// as it is, so the picture can be asked for again; the caller must pass a size that covers the
// drawing.
std::string SvgCanvas::svg(int width, int height) const {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"#ffffff\"/>\n" + m_body + "</svg>\n";
}

} // namespace brevane::roster
