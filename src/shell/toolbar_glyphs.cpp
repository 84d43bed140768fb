/*
 * Draws the toolbar pictures and keeps them in a raw pixel file, from which icons can be made
 * without drawing. The writer and GlyphPictures share one layout: a text header, then for each
 * glyph in enum order its stored sizes as premultiplied 32-bit pixels without padding.
 * picture_offset walks that same order to find a picture. A file whose header or length differs is
 * refused, and an icon that cannot come from the file is painted instead.
 */
#include "shell/toolbar_glyphs.h"

#include "common/file_write.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace qiv {

namespace {

// table has to stay the last enumerator: a glyph placed after it would get no stored picture and
// be painted each time.
constexpr int glyph_count = int(Glyph::table) + 1;
// The header text repeats these sizes and pictures_size relies on 22 being the last, so the three
// change together.
constexpr int stored_sizes[] = {11, 16, 22};

// A different number of glyphs changes the header, so a file with another count is refused. A new
// order or a changed drawing leaves it the same, and the file must then be written anew.
QByteArray pictures_header() { return QByteArrayLiteral("QIVGLYPHS ") + QByteArray::number(glyph_count) + " 11 16 22 ARGB32P\n"; }

// Where the picture of g at size starts after the header, or -1 for a size not stored.
qsizetype picture_offset(Glyph g, int size) {
    // One glyph takes 484 + 1024 + 1936 = 3444 bytes for its three sizes, so the second glyph at
    // size 16 starts at 3444 + 484 = 3928.
    qsizetype at = 0;
    for (int i = 0; i < glyph_count; ++i)
        for (int s : stored_sizes) {
            if (i == int(g) && s == size) return at;
            at += qsizetype(s) * s * 4;
        }
    return -1;
}

// The last glyph at the last size ends the file, so its start plus its own bytes is the length of
// all the pictures.
qsizetype pictures_size() { return picture_offset(Glyph(glyph_count - 1), 22) + 22 * 22 * 4; }

QPixmap paint_glyph(Glyph g, int size) {
    QPixmap pm(size, size);
    // A new pixmap's content is undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are given on a 22 × 22 grid. At size 11 the scale is 0.5, which also halves
    // the pens: a width of 1.6 becomes 0.8 pixels.
    p.scale(size / 22.0, size / 22.0);
    const QColor ink(0x3a, 0x4a, 0x5c), blue(0x2f, 0x6f, 0xc5), green(0x2e, 0x9a, 0x4a), red(0xc8, 0x3a, 0x32),
        amber(0xe0, 0xa0, 0x30);
    // This sets the pen alone. The brush stays from the call before, so a case that draws a closed
    // shape or an arc sets it as well.
    const auto pen = [&p](const QColor& c, double w = 1.6) { p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
    switch (g) {
    case Glyph::page:
        pen(ink); p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5, 2.5), QPointF(13, 2.5), QPointF(17.5, 7), QPointF(17.5, 19.5), QPointF(5, 19.5)}));
        p.drawPolyline(QPolygonF({QPointF(13, 2.5), QPointF(13, 7), QPointF(17.5, 7)}));
        break;
    case Glyph::folder:
        pen(QColor(0xa0, 0x70, 0x10)); p.setBrush(amber);
        p.drawPolygon(QPolygonF({QPointF(2.5, 5), QPointF(8, 5), QPointF(10, 7), QPointF(19.5, 7), QPointF(19.5, 18), QPointF(2.5, 18)}));
        break;
    case Glyph::disk:
        pen(ink); p.setBrush(blue);
        p.drawRoundedRect(QRectF(3, 3, 16, 16), 2, 2);
        p.setBrush(Qt::white); p.drawRect(QRectF(6.5, 3, 9, 6)); p.drawRect(QRectF(6, 12.5, 10, 6.5));
        break;
    case Glyph::info:
        pen(ink); p.setBrush(Qt::white); p.drawRoundedRect(QRectF(3, 4, 16, 14), 2, 2);
        pen(blue, 2); p.drawLine(QPointF(7, 9), QPointF(15, 9)); p.drawLine(QPointF(7, 13), QPointF(13, 13));
        break;
    case Glyph::build:
        // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock: this
        // starts at 30 degrees and runs for 280, leaving a gap for the arrowhead.
        pen(blue, 2.2); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(4, 4, 14, 14), 30 * 16, 280 * 16);
        p.setBrush(blue); p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(14, 2.5), QPointF(19.5, 6), QPointF(14, 9)}));
        break;
    case Glyph::run:
        p.setPen(Qt::NoPen); p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(6, 4), QPointF(18, 11), QPointF(6, 18)}));
        break;
    case Glyph::stop:
        p.setPen(Qt::NoPen); p.setBrush(red); p.drawRoundedRect(QRectF(5, 5, 12, 12), 2, 2);
        break;
    case Glyph::install:
        pen(green, 2.2); p.drawLine(QPointF(11, 3), QPointF(11, 13));
        p.drawPolyline(QPolygonF({QPointF(6.5, 9), QPointF(11, 13.5), QPointF(15.5, 9)}));
        pen(ink); p.drawPolyline(QPolygonF({QPointF(3.5, 14), QPointF(3.5, 18.5), QPointF(18.5, 18.5), QPointF(18.5, 14)}));
        break;
    case Glyph::trash:
        pen(ink); p.setBrush(QColor(0xd8, 0xdc, 0xe2));
        p.drawRect(QRectF(6, 7, 10, 12)); p.drawLine(QPointF(4, 6), QPointF(18, 6)); p.drawLine(QPointF(9, 4), QPointF(13, 4));
        break;
    case Glyph::phone:
        pen(ink); p.setBrush(QColor(0x3c, 0x44, 0x50)); p.drawRoundedRect(QRectF(6, 2.5, 10, 17), 2, 2);
        p.setPen(Qt::NoPen); p.setBrush(QColor(0x7f, 0xc8, 0x6a)); p.drawRect(QRectF(7.5, 5, 7, 10.5));
        break;
    case Glyph::find: case Glyph::find_all:
        // The sheet goes down first, so that the lens shared with find lies over it.
        if (g == Glyph::find_all) { pen(ink, 1.2); p.setBrush(Qt::white); p.drawRect(QRectF(2.5, 2.5, 12, 15)); }
        pen(blue, 2.2); p.setBrush(QColor(255, 255, 255, 200)); p.drawEllipse(QRectF(7, 6, 9, 9));
        p.drawLine(QPointF(15, 14.5), QPointF(19, 18.5));
        break;
    case Glyph::badge:
        p.setPen(Qt::NoPen); p.setBrush(red);
        // The two ribbon ends come before the disc, which then covers their upper edges.
        p.drawPolygon(QPolygonF({QPointF(7, 12), QPointF(5, 20), QPointF(8.5, 18), QPointF(11, 20), QPointF(11, 12)}));
        p.drawPolygon(QPolygonF({QPointF(11, 12), QPointF(11, 20), QPointF(13.5, 18), QPointF(17, 20), QPointF(15, 12)}));
        pen(QColor(0xa0, 0x70, 0x10)); p.setBrush(amber); p.drawEllipse(QRectF(5, 2.5, 12, 12));
        break;
    case Glyph::database:
        pen(ink); p.setBrush(QColor(0x9f, 0xc4, 0xea));
        // The second rectangle has no outline and lies over the upper half of the bottom ellipse,
        // which leaves the lower curve as the visible edge.
        p.drawRect(QRectF(4, 5, 14, 12)); p.drawEllipse(QRectF(4, 14, 14, 5)); p.setPen(Qt::NoPen); p.drawRect(QRectF(4.8, 5, 12.4, 12));
        pen(ink); p.drawEllipse(QRectF(4, 2.5, 14, 5));
        break;
    case Glyph::dropper:
        pen(ink, 2); p.drawLine(QPointF(5, 17), QPointF(14, 8));
        p.setPen(Qt::NoPen); p.setBrush(blue); p.drawEllipse(QRectF(12, 3, 7, 7));
        p.setBrush(red); p.drawEllipse(QRectF(3, 15, 4, 4));
        break;
    case Glyph::grid:
        pen(ink, 1.2); p.setBrush(Qt::white); p.drawRect(QRectF(3, 3, 16, 16));
        p.drawLine(QPointF(8.5, 3), QPointF(8.5, 19)); p.drawLine(QPointF(13.5, 3), QPointF(13.5, 19));
        p.drawLine(QPointF(3, 8.5), QPointF(19, 8.5)); p.drawLine(QPointF(3, 13.5), QPointF(19, 13.5));
        break;
    case Glyph::books:
        p.setPen(Qt::NoPen);
        p.setBrush(blue); p.drawRect(QRectF(3, 5, 4.5, 14));
        p.setBrush(green); p.drawRect(QRectF(8.5, 3, 4.5, 16));
        p.setBrush(red); p.drawRect(QRectF(14, 6, 4.5, 13));
        break;
    case Glyph::help:
        p.setPen(Qt::NoPen); p.setBrush(blue); p.drawEllipse(QRectF(2.5, 2.5, 17, 17));
        pen(Qt::white, 2.2); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(7.5, 5.5, 7, 6.5), -60 * 16, 240 * 16);
        p.drawLine(QPointF(11, 12), QPointF(11, 13.5)); p.drawPoint(QPointF(11, 16.5));
        break;
    case Glyph::close:
        pen(ink, 2.4); p.drawLine(QPointF(6, 6), QPointF(16, 16)); p.drawLine(QPointF(16, 6), QPointF(6, 16));
        break;
    case Glyph::list: case Glyph::events: case Glyph::table:
        // The three glyphs share one drawing; events differs by its green lines.
        pen(g == Glyph::events ? green : blue, 2.4);
        for (int y : {6, 11, 16}) p.drawLine(QPointF(4, y), QPointF(18, y));
        break;
    }
    return pm;
}

}  // namespace

QIcon glyph_icon(Glyph g, int size) { return QIcon(paint_glyph(g, size)); }

QString glyph_pictures_file(const QString& program_folder) { return program_folder + QStringLiteral("/icons/glyphs.bin"); }

// Painting uses pixmaps, so a QGuiApplication must exist when this is called.
bool write_glyph_pictures(const QString& file) {
    QByteArray bytes = pictures_header();
    for (int i = 0; i < glyph_count; ++i)
        for (int size : stored_sizes) {
            // The fixed format makes the bytes independent of the pixmap's own. Its pixels are in
            // the machine's byte order, so the file suits readers with the same order.
            const QImage picture = paint_glyph(Glyph(i), size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < size; ++y) bytes.append(reinterpret_cast<const char*>(picture.constScanLine(y)), size * 4);
        }
    return write_file_atomically(file, bytes);
}

GlyphPictures::GlyphPictures(const QString& file) {
    QFile in(file);
    const QByteArray header = pictures_header();
    // The length is compared before anything is read. On any mismatch m_pixels stays empty, which
    // icon takes as the sign to paint.
    if (!in.open(QIODevice::ReadOnly) || in.size() != header.size() + pictures_size() || in.read(header.size()) != header) return;
    m_pixels = in.readAll();
    // A short read is dropped whole, so m_pixels is either empty or complete and icon needs no
    // range check.
    if (m_pixels.size() != pictures_size()) m_pixels.clear();
}

QIcon GlyphPictures::icon(Glyph g, int size) const {
    const qsizetype at = picture_offset(g, size);
    // A size that is not stored, such as 24, has offset -1 and is painted at that size.
    if (m_pixels.isEmpty() || at < 0) return glyph_icon(g, size);
    const QImage stored(reinterpret_cast<const uchar*>(m_pixels.constData() + at), size, size, size * 4,
                        QImage::Format_ARGB32_Premultiplied);
    // A copy: the pixmap would otherwise keep pointing into the pixels read, which go with this.
    return QIcon(QPixmap::fromImage(stored.copy()));
}

}  // namespace qiv
