// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of `brevane-cli roster ARMY --format pdf`: a plain Qt Gui process that parses the army file
// with pugixml and reads every attribute of every element (as process_floor_read does), then draws the
// prepared pages of its roster (PageList.h, made by pdf_page_list) with QPdfWriter and QPainter, in the
// list's order: every shading with fillRect, every gathering of rules of one pen with one drawLines, every
// text with drawText at the start of its baseline, the pen and the font set only when they change. As the
// tool, it frees the parsed file before it draws, makes the PDF in memory, writes it to standard output
// and ends without freeing the rest.
//
// usage: pdf_floor ARMY LIST > OUT.pdf   (exit 0 when written)
#include "PageList.h"
#include "ParseAndRead.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QLine>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace pl = brevane::bench::pagelist;

class Reader {
  public:
    explicit Reader(const std::string& bytes)
        : m_at(bytes.data())
        , m_end(bytes.data() + bytes.size()) {}
    bool has(std::size_t n) const { return static_cast<std::size_t>(m_end - m_at) >= n; }
    char byte() { return has(1) ? *m_at++ : static_cast<char>(pl::kEnd); }
    template <typename T> T value() {
        T v{};
        if (has(sizeof v)) {
            std::memcpy(&v, m_at, sizeof v);
            m_at += sizeof v;
        }
        return v;
    }
    QString text() {
        const auto n = value<std::uint32_t>();
        if (!has(n))
            return {};
        const QString s = QString::fromUtf8(m_at, static_cast<qsizetype>(n));
        m_at += n;
        return s;
    }
    QColor rgb() {
        const auto r = static_cast<unsigned char>(byte());
        const auto g = static_cast<unsigned char>(byte());
        const auto b = static_cast<unsigned char>(byte());
        return QColor(r, g, b);
    }

  private:
    const char* m_at;
    const char* m_end;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 1;
    auto* doc = new pugi::xml_document;
    if (!doc->load_file(argv[1]) || brevane::bench::readEveryAttribute(*doc) == 0) {
        std::fprintf(stderr, "cannot parse %s\n", argv[1]);
        return 2;
    }
    // Done with the army, as the tool is before it draws.
    delete doc;
    std::string list;
    if (!brevane::bench::readWholeFile(argv[2], list) ||
        list.compare(0, sizeof pl::kMagic, pl::kMagic, sizeof pl::kMagic) != 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    list.erase(0, sizeof pl::kMagic);
    Reader in(list);
    if (in.byte() != pl::kLayout)
        return 2;
    const auto paper = static_cast<QPageSize::PageSizeId>(in.value<std::int32_t>());
    const auto orientation = static_cast<QPageLayout::Orientation>(in.value<std::int32_t>());
    QMarginsF margins;
    margins.setLeft(in.value<double>());
    margins.setTop(in.value<double>());
    margins.setRight(in.value<double>());
    margins.setBottom(in.value<double>());
    const int resolution = in.value<std::int32_t>();
    const QString title = in.text();

    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QByteArray pdf;
    QBuffer out(&pdf);
    if (!out.open(QIODevice::WriteOnly))
        return 3;
    auto* writer = new QPdfWriter(&out);
    writer->setResolution(resolution);
    writer->setCreator(QStringLiteral("Brevane"));
    writer->setTitle(title);
    writer->setPageLayout(QPageLayout(QPageSize(paper), orientation, margins, QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(writer))
        return 3;
    std::vector<QFont> fonts;
    std::vector<QLine> lines;
    QPen black(Qt::black);
    black.setCapStyle(Qt::FlatCap);
    int font = -1;
    bool firstPage = true;
    for (char kind = in.byte(); kind != pl::kEnd; kind = in.byte()) {
        switch (kind) {
        case pl::kFont: {
            QFont f;
            f.setPixelSize(in.value<std::int32_t>());
            f.setWeight(static_cast<QFont::Weight>(in.value<std::int32_t>()));
            f.setItalic(in.byte() != 0);
            f.setUnderline(in.byte() != 0);
            f.setStrikeOut(in.byte() != 0);
            f.setFamily(in.text());
            f.setKerning(false);
            f.setHintingPreference(QFont::PreferFullHinting);
            fonts.push_back(f);
            break;
        }
        case pl::kPage:
            if (!firstPage && !writer->newPage())
                return 3;
            firstPage = false;
            break;
        case pl::kFill: {
            const int left = in.value<std::int32_t>();
            const int top = in.value<std::int32_t>();
            const int width = in.value<std::int32_t>();
            const int height = in.value<std::int32_t>();
            painter.fillRect(QRect(left, top, width, height), in.rgb());
            break;
        }
        case pl::kLines: {
            QPen pen(in.rgb());
            pen.setWidth(in.value<std::int32_t>());
            pen.setCapStyle(Qt::FlatCap);
            const auto count = in.value<std::uint32_t>();
            lines.resize(count);
            for (QLine& line : lines) {
                const int x1 = in.value<std::int32_t>();
                const int y1 = in.value<std::int32_t>();
                const int x2 = in.value<std::int32_t>();
                const int y2 = in.value<std::int32_t>();
                line.setLine(x1, y1, x2, y2);
            }
            if (painter.pen() != pen)
                painter.setPen(pen);
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
            break;
        }
        case pl::kText: {
            const int id = in.value<std::int32_t>();
            const double x = in.value<double>();
            const double y = in.value<double>();
            const QString text = in.text();
            if (id != font) {
                painter.setFont(fonts.at(static_cast<std::size_t>(id)));
                font = id;
            }
            // Text takes the pen's colour: black, whatever the rules' width; else the thin rules' pen.
            if (painter.pen().color() != Qt::black)
                painter.setPen(black);
            painter.drawText(QPointF(x, y), text);
            break;
        }
        default:
            std::fprintf(stderr, "bad record %d in %s\n", kind, argv[2]);
            return 2;
        }
    }
    if (!painter.end())
        return 3;
    for (qsizetype at = 0; at < pdf.size();) {
        const ssize_t n =
            ::write(STDOUT_FILENO, pdf.constData() + at, static_cast<std::size_t>(pdf.size() - at));
        if (n < 0 && errno != EINTR)
            return 3;
        at += n > 0 ? n : 0;
    }
    ::_exit(0);
}
