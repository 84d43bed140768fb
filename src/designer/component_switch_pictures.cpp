/*
 * Paints the switch's track and knob in code and stores them as PNG files in a project's resource
 * folder. Each file name picks one painter, whose picture goes through png_bytes() to become a
 * palette PNG when its colours allow. Writing starts from the list of names, so a new picture
 * needs both a name there and a branch in switch_picture_png().
 */
#include "designer/component_switch_pictures.h"
#include "common/file_write.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace qiv {

namespace {

const QString kOn = QStringLiteral("switch_on.png");
const QString kOff = QStringLiteral("switch_off.png");
const QString kSlider = QStringLiteral("switch_slider.png");

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage paint_track(const QColor& fill)
{
    QImage image = blank(99, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF track(5, 6, 89, 36);
    // A radius of half the height, 36 / 2 = 18, turns both short ends into half circles.
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    return image;
}

QImage paint_knob()
{
    QImage image = blank(63, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF knob(10, 10, 43, 27);
    // The shadow: a few widening grey rings below the knob, fading outwards.
    for (int i = 3; i >= 1; --i) {
        // The widest ring comes first and is the faintest: i = 3 has alpha 28 and reaches 1.5
        // pixels out at each side, i = 1 has alpha 84 and reaches 0.5. The knob painted afterwards
        // covers their middle.
        p.setBrush(QColor(80, 80, 80, 28 * (4 - i)));
        p.drawEllipse(knob.adjusted(-i * 0.5, i * 0.8, i * 0.5, i * 1.2));
    }
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(knob);
    return image;
}

// The picture as a palette image with one entry per distinct colour (alpha included), so the
// anti-aliased edges keep their exact values; a null image when it has more than 256 colours.
QImage exact_palette_image(const QImage& image)
{
    QHash<QRgb, int> index;
    QList<QRgb> table;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (index.contains(c))
                continue;
            // Tested only for a colour not yet in the table, so exactly 256 colours still fit and
            // the 257th gives up.
            if (table.size() == 256)
                return {};
            index.insert(c, int(table.size()));
            table.append(c);
        }
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexed.setPixel(x, y, uint(index.value(image.pixel(x, y))));
    return indexed;
}

QByteArray png_bytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage indexed = exact_palette_image(image);
    (indexed.isNull() ? image : indexed).save(&buffer, "PNG");
    return bytes;
}

}  // namespace

QStringList switch_picture_file_names() { return {kOn, kOff, kSlider}; }

QByteArray switch_picture_png(const QString& file_name)
{
    if (file_name == kOn)
        return png_bytes(paint_track(QColor(96, 160, 211)));
    if (file_name == kOff)
        return png_bytes(paint_track(QColor(219, 219, 219)));
    if (file_name == kSlider)
        return png_bytes(paint_knob());
    return {};
}

QStringList write_missing_switch_pictures(const QString& work_folder)
{
    const QString folder = work_folder + QStringLiteral("/res/drawable-hdpi");
    // The result is not looked at: without the folder the writes below fail and the returned list
    // stays empty.
    QDir().mkpath(folder);
    QStringList written;
    for (const QString& name : switch_picture_file_names()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            continue;
        if (write_file_atomically(path, switch_picture_png(name)))
            written.append(name);
    }
    return written;
}

}  // namespace qiv
