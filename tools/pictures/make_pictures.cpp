// make_pictures PROGRAM_FOLDER: draws the start-up pictures into the program folder, in the
// application's font: the splash window's background (its version line is painted at start-up)
// the toolbar's pictures and the built-in pictures of the design controls, in the files
// start-up reads; and the core library's picture sdk/核心类库.bmp that the library lists show.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "common/file_write.h"
#include "shell/application_font.h"
#include "shell/builtin_pictures.h"
#include "shell/splash_picture.h"
#include "shell/toolbar_glyphs.h"

namespace {

// The core library's 24 × 24 picture: a green pomelo with its leaf, on the magenta that the
// library lists make transparent. Drawn without smoothing, so that no edge pixel is a mix of
// magenta that would stay visible.
QImage core_library_picture() {
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter p(&picture);
    p.setPen(QColor(0x2E, 0x6B, 0x1F));
    p.setBrush(QColor(0x6C, 0xB8, 0x3A));
    p.drawEllipse(2, 5, 19, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB5, 0xE0, 0x8A));
    p.drawEllipse(6, 9, 5, 4);
    p.setPen(QColor(0x6B, 0x4A, 0x1E));
    p.drawLine(12, 5, 12, 2);
    p.setPen(QColor(0x2E, 0x6B, 0x1F));
    p.setBrush(QColor(0x3F, 0x8F, 0x2A));
    p.drawPolygon(QPolygon({QPoint(13, 3), QPoint(17, 0), QPoint(21, 1), QPoint(17, 4)}));
    return picture;
}

bool write_core_library_picture(const QString& file) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && core_library_picture().save(&buffer, "BMP") &&
           qiv::write_file_atomically(file, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures PROGRAM_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString splash = qiv::splash_picture_file(folder), glyphs = qiv::glyph_pictures_file(folder),
                  builtin = qiv::builtin_pictures_file(folder);
    QImage picture(qiv::splash_width, qiv::splash_height, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        qiv::paint_splash_background(p, qiv::application_font(QGuiApplication::font()));
    }
    const QString core_library = folder + QStringLiteral("/sdk/核心类库.bmp");
    for (const QString& file : {splash, glyphs, builtin, core_library}) {
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            std::fprintf(stderr, "make_pictures: cannot make the folder of %s\n", qPrintable(file));
            return 1;
        }
    }
    if (!qiv::write_splash_background(picture, splash) || !qiv::write_glyph_pictures(glyphs) ||
        !qiv::write_builtin_pictures(builtin) || !write_core_library_picture(core_library)) {
        std::fprintf(stderr, "make_pictures: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
