// make_splash FILE: paints the splash window's background (the version line is painted at
// start-up) in the application's font and writes it to FILE, which start-up reads.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "shell/application_font.h"
#include "shell/splash_picture.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_splash FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    QImage picture(qiv::splash_width, qiv::splash_height, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        qiv::paint_splash_background(p, qiv::application_font(QGuiApplication::font()));
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !qiv::write_splash_background(picture, file)) {
        std::fprintf(stderr, "make_splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
