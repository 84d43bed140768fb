/*
 * Makes the small pictures of the library views, some loaded from bitmap files and some drawn in
 * code with QPainter. The drawing functions start from a transparent square and return it by
 * value, and a failed load ends in the same kind of blank square, so callers need no error path.
 */
#include "editor/library_icons.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "editor/class_library_catalogue.h"

namespace qiv {

namespace {

const QColor kMagenta(255, 0, 255);

// A new QPixmap has undefined contents, so it is filled before anything is painted on it.
QPixmap blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap lettered(const QString& letter, const QColor& colour) {
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The half-pixel inset centres the one-pixel outline on the outermost pixels, so it stays
    // sharp under antialiasing and is not cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return pixmap;
}

QPixmap class_picture() {
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x50, 0x00));
    painter.setBrush(QColor(0xF0, 0xB0, 0x30));
    painter.drawRect(2, 5, 11, 9);
    painter.drawPolygon(QPolygon({QPoint(2, 5), QPoint(5, 2), QPoint(15, 2), QPoint(13, 5)}));
    return pixmap;
}

QPixmap document_picture(bool two_windows) {
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    if (two_windows) {
        painter.drawRect(1, 1, 9, 8);
        painter.drawRect(5, 6, 9, 8);
    } else {
        painter.drawRect(3, 1, 10, 13);
        // Gives three lines, at y = 4, 7 and 10.
        for (int y = 4; y < 13; y += 3) painter.drawLine(5, y, 11, y);
    }
    return pixmap;
}

}  // namespace

QPixmap load_library_bitmap(const QString& path, int size) {
    QImage image(path);
    if (image.isNull()) return blank(size);
    // Fast scaling picks whole pixels; smoothing would blend magenta with its neighbours, and the
    // exact colour match below would miss those edges.
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // RGB32 drops any alpha channel of the file, leaving the mask as the only source of
    // transparency.
    QPixmap pixmap = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    pixmap.setMask(pixmap.createMaskFromColor(kMagenta, Qt::MaskInColor));
    return pixmap;
}

QPixmap library_node_kind_pixmap(int kind) {
    // Both tables are indexed by kind; slot 4 is a filler, since class_picture serves that kind
    // before the lookup.
    static const char16_t* letters[] = {u"局", u"系", u"函", u"过", nullptr, u"常", u"属", u"事", u"方", u"型"};
    static const QColor colours[] = {QColor(0x60, 0x60, 0x60), QColor(0x20, 0x60, 0xC0), QColor(0x20, 0x90, 0x40),
                                     QColor(0x80, 0x40, 0xB0), QColor(), QColor(0xC0, 0x60, 0x00),
                                     QColor(0x30, 0x80, 0xB0), QColor(0xD0, 0x30, 0x30), QColor(0x20, 0x70, 0x70),
                                     QColor(0x70, 0x50, 0x30)};
    if (kind == 4) return class_picture();
    if (kind == 10 || kind == 11) return document_picture(kind == 11);
    // Must come before the lookup, as the tables end at index 9.
    if (kind < 0 || kind > 9) return blank(16);
    return lettered(QString::fromUtf16(letters[kind]), colours[kind]);
}

QPixmap library_pointer_pixmap() {
    QPixmap pixmap = blank(24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(7, 3), QPoint(7, 19), QPoint(11, 15), QPoint(14, 21), QPoint(16, 20),
                                  QPoint(13, 14), QPoint(18, 14)}));
    return pixmap;
}

QList<QPixmap> library_kind_pixmaps(const ClassLibraryCatalogue& catalogue) {
    QList<QPixmap> pixmaps;
    for (const LibraryKind& library : catalogue.libraries())
        pixmaps.append(load_library_bitmap(library.kind_icon_path(), 16));
    return pixmaps;
}

}  // namespace qiv
