#include "shell/splash_picture.h"

#include "common/file_write.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qiv {

void paint_splash_background(QPainter& p, const QFont& font) {
    const QRect all(0, 0, splash_width, splash_height);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, splash_height);
    back.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    back.setColorAt(1, QColor(0x0f, 0x2a, 0x52));
    p.fillRect(all, back);
    // The 45-degree hatching needs no smoothing: its pixels fall on the diagonal.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 40));
    for (int x = -splash_height; x < splash_width; x += 24) p.drawLine(x, splash_height, x + splash_height, 0);
    p.setRenderHint(QPainter::Antialiasing);
    // The title is the font's outline scaled up, so the splash loads no font of its own.
    QPainterPath title;
    title.addText(0, 0, font, QStringLiteral("Qiv"));
    const QRectF box = title.boundingRect();
    const qreal scale = box.height() > 0 ? 44.0 / box.height() : 1.0;
    p.save();
    p.translate(32 - box.left() * scale, 88 - (box.top() + box.height() / 2) * scale);
    p.scale(scale, scale);
    // Heavy: the outline filled twice, the second a little to the right.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(title);
    p.translate(2.0 / scale, 0);
    p.drawPath(title);
    p.restore();
    p.setPen(QColor(255, 255, 255, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0, 0, -1, -1));
}

void paint_splash_version(QPainter& p, const QFont& font, const QString& version) {
    // Latin text only: the splash must not wait for the CJK fonts the main window loads.
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(QColor(0xd0, 0xdc, 0xf0));
    p.drawText(QRect(36, 128, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
               version.isEmpty() ? QStringLiteral("Android IDE") : QStringLiteral("Version ") + version);
}

namespace {

QByteArray ppm_header(QSize size) {
    return QByteArrayLiteral("P6\n") + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) + "\n255\n";
}

}  // namespace

bool write_ppm(const QImage& picture, const QString& file) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    const qsizetype row = qsizetype(rgb.width()) * 3;
    QByteArray bytes = ppm_header(rgb.size());
    for (int y = 0; y < rgb.height(); ++y) bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), row);
    return write_file_atomically(file, bytes);
}

QImage read_ppm(const QString& file, QSize size) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray header = ppm_header(size);
    const qsizetype row = qsizetype(size.width()) * 3;
    if (in.size() != header.size() + row * size.height() || in.read(header.size()) != header) return {};
    QImage picture(size, QImage::Format_RGB888);
    if (picture.bytesPerLine() == row) {  // rows without padding: the picture is read in one go
        const qsizetype all = row * size.height();
        return in.read(reinterpret_cast<char*>(picture.bits()), all) == all ? picture : QImage();
    }
    for (int y = 0; y < size.height(); ++y)
        if (in.read(reinterpret_cast<char*>(picture.scanLine(y)), row) != row) return {};
    return picture;
}

QString splash_picture_file(const QString& program_folder) { return program_folder + QStringLiteral("/icons/splash.ppm"); }

bool write_splash_background(const QImage& picture, const QString& file) {
    return picture.size() == QSize(splash_width, splash_height) && write_ppm(picture, file);
}

QImage read_splash_background(const QString& file) { return read_ppm(file, QSize(splash_width, splash_height)); }

}  // namespace qiv
