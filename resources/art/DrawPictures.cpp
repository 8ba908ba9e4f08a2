// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the program's resources: the application and army-file icons, the toolbar's
// fallback icons, the page-break marker, the splash and the About picture. Run by scripts/draw-pictures:
//   draw-pictures RESOURCES_DIR
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// Paints each picture with vector strokes and writes 38 image files below the folder given as the
// argument. Icon painters work on a 16 by 16 unit grid and know nothing of pixels: the painter
// they receive is already scaled, so one function serves each size. The emblem is reused that way
// inside the army-file icon, the splash and the About picture. Painters leave their pen and brush
// behind, so each sets its own before it draws. The entry point creates the Qt application first,
// as text drawing needs it, then collects the result of each write into the exit code.
const QColor kNavy(24, 44, 92);
const QColor kGold(212, 170, 60);
const QColor kRed(196, 32, 38);
const QColor kPaper(250, 250, 246);
const QColor kInk(40, 40, 40);

using Drawing = std::function<void(QPainter&)>;

// Draws on a 16x16 design grid scaled to size pixels.
QImage drawIcon(int size, const Drawing& draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // At 16 pixels one grid unit is one pixel, and edges stay hard; larger sizes are smoothed.
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    // For 32 pixels the factor is 2, so a pen of width 1 becomes two pixels wide: line widths grow
    // with the picture.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return image;
}

// Reports a failure and returns false instead of ending the program, so the caller can go on with
// the remaining pictures.
bool save(const QImage& image, const QString& path, const char* format = "PNG") {
    if (!image.save(path, format)) {
        std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Mitred joins keep the corners of rectangles and polygons sharp; Qt's default join is bevelled.
QPen pen(const QColor& color, double width) {
    QPen result(color, width);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// A sheet of paper with a folded corner.
void sheet(QPainter& p, const QRectF& r) {
    // The outline cuts three units off the top right corner, and the two lines below complete the
    // fold. For a right edge of 13.5 and a top of 0.5 the fold runs from (10.5, 0.5) over (10.5,
    // 3.5) to (13.5, 3.5). The rectangle must be larger than 3 units each way.
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - 3, r.top()) << QPointF(r.right(), r.top() + 3)
            << r.bottomRight() << r.bottomLeft();
    p.setPen(pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// The program's emblem: a blue shield with a golden chevron and three stars, the army's banner.
void emblem(QPainter& p) {
    QPainterPath shield;
    shield.moveTo(2, 1.5);
    shield.lineTo(14, 1.5);
    shield.lineTo(14, 8);
    // The two curves mirror each other about x = 8 and meet in the tip at (8, 14.8).
    shield.cubicTo(14, 11.5, 11, 13.5, 8, 14.8);
    shield.cubicTo(5, 13.5, 2, 11.5, 2, 8);
    shield.closeSubpath();
    // The gradient is in grid units like the path, so it scales with the shield when a caller
    // enlarges or shrinks the emblem.
    QLinearGradient fill(0, 0, 16, 16);
    fill.setColorAt(0, kNavy.lighter(140));
    fill.setColorAt(1, kNavy);
    p.setPen(pen(kGold.darker(130), 0.8));
    p.setBrush(fill);
    p.drawPath(shield);
    p.setPen(pen(kGold, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(4, 10) << QPointF(8, 6.2) << QPointF(12, 10));
    // Without this the dots would get an outline in the chevron's wide pen.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (const QPointF& c : {QPointF(5, 4), QPointF(8, 3.6), QPointF(11, 4)})
        p.drawEllipse(c, 0.9, 0.9);
}

void armyFile(QPainter& p) {
    sheet(p, QRectF(2.5, 0.5, 11, 15));
    p.setPen(pen(QColor(150, 150, 150), 0.6));
    // Gives four lines, at 9, 10.6, 12.2 and 13.8; the next, 15.4, would lie on the sheet's lower
    // edge.
    for (double y = 9; y < 15; y += 1.6)
        p.drawLine(QPointF(4, y), QPointF(12, y));
    // The emblem shrinks to 0.42 and moves into the upper half: its tip lands at 1.8 + 14.8 *
    // 0.42, about 8.0, just above the first text line at 9. Restoring afterwards keeps the smaller
    // scale from the caller.
    p.save();
    p.translate(4.5, 1.8);
    p.scale(0.42, 0.42);
    emblem(p);
    p.restore();
}

void newIcon(QPainter& p) {
    sheet(p, QRectF(3.5, 1.5, 9, 13));
    // The plus sign is centred on (11, 12) with arms of 3 units, so it reaches over the sheet's
    // right and lower edges. It must be drawn after the sheet, which would cover it.
    p.setPen(pen(kGold.darker(110), 1.2));
    p.drawLine(QPointF(11, 9), QPointF(11, 15));
    p.drawLine(QPointF(8, 12), QPointF(14, 12));
}

void openIcon(QPainter& p) {
    p.setPen(pen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(230, 190, 90));
    p.drawPolygon(QPolygonF() << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7, 5) << QPointF(13.5, 5)
                              << QPointF(13.5, 13.5) << QPointF(1.5, 13.5));
    // The lighter front flap is painted over the back of the folder, and its slanted sides make
    // the folder look open.
    p.setBrush(QColor(245, 215, 120));
    p.drawPolygon(QPolygonF() << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5)
                              << QPointF(1.5, 13.5));
}

void saveIcon(QPainter& p) {
    p.setPen(pen(kInk, 1));
    p.setBrush(kNavy.lighter(130));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4, 9.5, 8, 5));
    p.setBrush(kInk);
    p.drawRect(QRectF(9.5, 2.5, 1.5, 3));
}

void cutIcon(QPainter& p) {
    // The blades cross near (8, 7.6), and each ends by the ring on the opposite side.
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(4.5, 1.5), QPointF(10, 11));
    p.drawLine(QPointF(11.5, 1.5), QPointF(6, 11));
    // An empty brush keeps the rings open, so the blade ends show through them.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kRed, 1.3));
    p.drawEllipse(QPointF(5, 12.5), 2.2, 2.2);
    p.drawEllipse(QPointF(11, 12.5), 2.2, 2.2);
}

void copyIcon(QPainter& p) {
    // The second sheet lies 5 units right and 3 down and is filled, so it hides part of the first;
    // the order decides which is in front.
    sheet(p, QRectF(1.5, 1.5, 8, 10));
    sheet(p, QRectF(6.5, 4.5, 8, 10));
}

void pasteIcon(QPainter& p) {
    p.setPen(pen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(190, 140, 70));
    // Board, clip and sheet are painted from back to front, each covering part of what is below.
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(4, 1, 5, 3));
    sheet(p, QRectF(7.5, 6.5, 7, 8.5));
}

void curvedArrow(QPainter& p, bool left) {
    p.save();
    if (!left) {
        // Mirrors the drawing about x = 8 by mapping x to 16 - x: the arrow head's point at (1, 4)
        // lands at (15, 4). The shift must come before the negative scale, or the arrow would fall
        // outside the picture.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(6, 3, 13, 3, 13.5, 9);
    arc.cubicTo(13.5, 12, 11, 13.5, 9, 13.5);
    p.setPen(pen(kNavy, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF() << QPointF(1, 4) << QPointF(7, 9) << QPointF(1.5, 10.5));
    p.restore();
}

void printIcon(QPainter& p) {
    sheet(p, QRectF(4.5, 0.5, 7, 6));
    p.setPen(pen(kInk, 1));
    // sheet() has left its paper colour in the brush, so the printer's body needs its own. The
    // second sheet follows the body so that it seems to come out of the front.
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    sheet(p, QRectF(4.5, 10.5, 7, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 60));
    p.drawRect(QRectF(11.5, 7.5, 1.5, 1.5));
}

void aboutIcon(QPainter& p) {
    p.setPen(pen(kNavy.darker(120), 1));
    p.setBrush(kNavy.lighter(150));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // The dot and the stem are filled without an outline; the circle's dark pen would thicken
    // them.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.drawRect(QRectF(7, 7, 2, 5.5));
}

void contextHelpIcon(QPainter& p) {
    p.setPen(pen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF() << QPointF(1, 1) << QPointF(1, 12) << QPointF(3.8, 9.5) << QPointF(5.8, 14)
                              << QPointF(7.5, 13.2) << QPointF(5.6, 8.8) << QPointF(9, 8.8));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The font size is in grid units and is scaled with the painter: 9 pixels in the small icon,
    // 18 in the double one.
    font.setPixelSize(9);
    p.setFont(font);
    // Text takes its colour from the pen, not the brush.
    p.setPen(kNavy);
    p.drawText(QRectF(8.5, 0, 8, 10), Qt::AlignCenter, QStringLiteral("?"));
}

// The page-break marker of a roster row: a red bar above a small white sheet.
void pageBreakIcon(QPainter& p) {
    // The bar has no outline so that it keeps its exact height of 3 units; the sheet below needs a
    // pen again.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(1, 1, 14, 3));
    p.setPen(pen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 5.5, 7, 9));
    p.setPen(pen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(6, 8.5), QPointF(10, 8.5));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
}

// A column of blocks in march formation, as the splash shows them.
void troops(QPainter& p, const QRectF& area, const QColor& colour, int columns) {
    // A block and the gap after it take 1.6 block widths. For 200 units and 8 columns w is 15.625
    // and the step 25, so the last block ends 9.375 short of the area's right edge. columns must
    // not be 0.
    const double w = area.width() / (columns * 1.6);
    for (int i = 0; i < columns; ++i) {
        const QRectF block(area.left() + i * w * 1.6, area.top(), w, area.height());
        p.setPen(pen(colour.darker(160), 1));
        p.setBrush(colour);
        p.drawRect(block);
        p.setPen(pen(colour.lighter(160), 1));
        // The highlight lies 3 units below the top edge and 2 in from each side, so blocks must
        // stay wider than 4 units.
        p.drawLine(block.topLeft() + QPointF(2, 3), block.topRight() + QPointF(-2, 3));
    }
}

QImage drawSplash() {
    // This format has no transparency, and the sky below covers every pixel, so the image needs no
    // clearing first.
    QImage image(520, 317, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 317);
    sky.setColorAt(0, QColor(232, 222, 196));
    sky.setColorAt(1, QColor(196, 178, 136));
    p.fillRect(image.rect(), sky);
    // rolling ground
    QPainterPath hills;
    hills.moveTo(0, 230);
    hills.cubicTo(120, 200, 260, 250, 520, 215);
    // Closing the path along the bottom corners fills everything under the curve as ground. The
    // troops are painted after it and so stand on it.
    hills.lineTo(520, 317);
    hills.lineTo(0, 317);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 136, 84));
    p.drawPath(hills);
    troops(p, QRectF(40, 248, 200, 14), kNavy, 8);
    troops(p, QRectF(290, 236, 190, 14), kRed.darker(110), 7);
    troops(p, QRectF(120, 278, 260, 12), QColor(230, 230, 230), 9);
    // emblem and title
    p.save();
    // At scale 8 the shield spans x from 50 to 146 and y from 46 to about 152, which leaves the
    // title free to start at 180. The restore puts the text back in plain pixels.
    p.translate(34, 34);
    p.scale(8, 8);
    emblem(p);
    p.restore();
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kNavy);
    p.drawText(QRectF(180, 40, 330, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevane"));
    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(18);
    p.setFont(subtitle);
    p.setPen(kInk);
    p.drawText(QRectF(184, 118, 330, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Army lists for Napoleonic wargames"));
    subtitle.setPixelSize(14);
    p.setFont(subtitle);
    p.drawText(QRectF(184, 150, 330, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 0.1"));
    p.setPen(pen(kNavy, 3));
    p.setBrush(Qt::NoBrush);
    // A pen of width 3 reaches 1.5 to each side of its line, so this rectangle puts the frame
    // exactly on the outer three pixels of the 520 by 317 picture. It is drawn last to lie over
    // sky and ground.
    p.drawRect(QRectF(1.5, 1.5, 517, 314));
    return image;
}

QImage drawAbout() {
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(48, 48, 48);
    glow.setColorAt(0, QColor(240, 230, 200));
    // The same colour with zero alpha at the rim lets the glow fade out without changing its tint.
    glow.setColorAt(1, QColor(240, 230, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(48, 48), 48, 48);
    // The emblem's 16 units times 6 fill the 96 pixels. The scale comes after the glow, which is
    // given in pixels.
    p.scale(6, 6);
    emblem(p);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, which chooses its platform then;
    // offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures RESOURCES_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates missing parents and accepts a folder that exists. Its result is not needed
    // here: if the folder is missing, the saves into it fail and are reported.
    QDir().mkpath(out.filePath(QStringLiteral("icons")));
    QDir().mkpath(out.filePath(QStringLiteral("pictures/toolbar")));
    bool ok = true;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // &= evaluates its right side even when ok is already false, so one failed write does not
        // stop the others; && would skip them.
        ok &= save(drawIcon(size, emblem), out.filePath(QStringLiteral("icons/brevane-%1.png").arg(size)));
        ok &= save(drawIcon(size, armyFile), out.filePath(QStringLiteral("icons/army-%1.png").arg(size)));
    }
    // The name becomes the file name, and a plain function pointer is enough because the two
    // lambdas capture nothing.
    const struct {
        const char* name;
        void (*draw)(QPainter&);
    } toolbar[] = {
        {"new", newIcon},
        {"open", openIcon},
        {"save", saveIcon},
        {"cut", cutIcon},
        {"copy", copyIcon},
        {"paste", pasteIcon},
        {"undo", [](QPainter& p) { curvedArrow(p, true); }},
        {"redo", [](QPainter& p) { curvedArrow(p, false); }},
        {"print", printIcon},
        {"about", aboutIcon},
        {"context-help", contextHelpIcon},
    };
    for (const auto& icon : toolbar) {
        const QString base =
            out.filePath(QStringLiteral("pictures/toolbar/%1").arg(QLatin1String(icon.name)));
        ok &= save(drawIcon(16, icon.draw), base + QStringLiteral(".png"));
        ok &= save(drawIcon(32, icon.draw), base + QStringLiteral("@2x.png"));
    }
    ok &= save(drawIcon(16, pageBreakIcon), out.filePath(QStringLiteral("pictures/pagebreak.png")));
    ok &= save(drawIcon(32, pageBreakIcon), out.filePath(QStringLiteral("pictures/pagebreak@2x.png")));
    // The splash shows at every start: its plain pixels load without decoding.
    ok &= save(drawSplash(), out.filePath(QStringLiteral("pictures/splash.ppm")), "PPM");
    ok &= save(drawAbout(), out.filePath(QStringLiteral("pictures/about.png")));
    // 1 tells the calling script that at least one picture could not be written; 2 is kept for
    // wrong usage.
    return ok ? 0 : 1;
}
