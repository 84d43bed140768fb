/*
 * Builds the splash as a frameless window kept on top, holding one label whose pixmap is composed
 * once in the constructor. The background is read from the prepared file or, failing that, painted
 * here; the version line goes over it either way.
 */
#include "shell/splash.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "shell/splash_picture.h"

namespace qiv {

SplashWindow::SplashWindow(const QString& version, const QString& picture_file)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashWindow"));
    setFixedSize(splash_width, splash_height);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("图片框1"));
    picture->setGeometry(0, 0, splash_width, splash_height);
    picture->setPixmap(draw_picture(version, picture_file));
    // An available area of 1920 × 1080 at the origin gives (959, 539) - (211, 115), a top-left
    // corner of (748, 424).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap SplashWindow::draw_picture(const QString& version, const QString& picture_file) {
    // The text is in the application's own font, the one the main window loads next.
    const QFont font = QApplication::font();
    QImage made = picture_file.isEmpty() ? QImage() : read_splash_background(picture_file);
    // Taken before the move below, after which made no longer tells whether the file was read.
    const bool usable = !made.isNull();
    QPixmap pixmap = usable ? QPixmap::fromImage(std::move(made)) : QPixmap(splash_width, splash_height);
    QPainter p(&pixmap);
    if (!usable) paint_splash_background(p, font);
    paint_splash_version(p, font, version);
    return pixmap;
}

}  // namespace qiv
