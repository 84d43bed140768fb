/*
 * Draws four small radio and check box pictures, stores them as one tall image and cuts that image
 * apart again. Writing and reading share the table and side length below, so a slot means the same
 * picture in both; a null image from reading leads to fresh drawing.
 */
#include "shell/builtin_pictures.h"

#include <QPainter>

#include "shell/splash_picture.h"

namespace qiv {

namespace {

constexpr int side = 34;
// The index is the slot in the stored strip: slot 2, the unselected check box, starts at y = 68.
constexpr bool kinds[4][2] = {{true, false}, {true, true}, {false, false}, {false, true}};  // radio, selected

}  // namespace

QImage draw_builtin_picture(bool radio, bool selected) {
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.setBrush(Qt::white);
    const QRectF box(5, 5, 24, 24);
    radio ? p.drawEllipse(box) : p.drawRoundedRect(box, 3, 3);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x6f, 0xc5));
        if (radio) {
            p.drawEllipse(QRectF(11, 11, 12, 12));
        } else {
            // The tick is a line, so it needs a pen again after NoPen.
            p.setPen(QPen(QColor(0x1f, 0x6f, 0xc5), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(10, 17), QPointF(15, 22), QPointF(24, 11)}));
        }
    }
    return image;
}

QString builtin_pictures_file(const QString& program_folder) { return program_folder + QStringLiteral("/icons/builtin.ppm"); }

bool write_builtin_pictures(const QString& file) {
    // The four one below the other.
    QImage all(side, 4 * side, QImage::Format_RGB888);
    // The new image is uninitialised; the four pictures cover all 34 × 136 pixels.
    QPainter p(&all);
    for (int i = 0; i < 4; ++i) p.drawImage(0, i * side, draw_builtin_picture(kinds[i][0], kinds[i][1]));
    p.end();
    return write_ppm(all, file);
}

std::array<QImage, 4> builtin_pictures(const QString& file) {
    const QImage all = read_ppm(file, QSize(side, 4 * side));
    std::array<QImage, 4> pictures;
    for (int i = 0; i < 4; ++i)
        pictures[i] = all.isNull() ? draw_builtin_picture(kinds[i][0], kinds[i][1]) : all.copy(0, i * side, side, side);
    return pictures;
}

}  // namespace qiv
