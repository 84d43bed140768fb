// make_pictures PROGRAM_FOLDER: draws the start-up pictures into the program folder, in the
// application's font: the splash window's background (its version line is painted at start-up)
// the toolbar's pictures and the built-in pictures of the design controls, in the files
// start-up reads.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "shell/application_font.h"
#include "shell/builtin_pictures.h"
#include "shell/splash_picture.h"
#include "shell/toolbar_glyphs.h"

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
    for (const QString& file : {splash, glyphs, builtin}) {
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            std::fprintf(stderr, "make_pictures: cannot make the folder of %s\n", qPrintable(file));
            return 1;
        }
    }
    if (!qiv::write_splash_background(picture, splash) || !qiv::write_glyph_pictures(glyphs) ||
        !qiv::write_builtin_pictures(builtin)) {
        std::fprintf(stderr, "make_pictures: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
