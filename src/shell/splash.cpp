#include "shell/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace qiv {

SplashWindow::SplashWindow(const QString& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashWindow"));
    setFixedSize(424, 232);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("图片框1"));
    picture->setGeometry(0, 0, 424, 232);
    picture->setPixmap(draw_picture(version));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap SplashWindow::draw_picture(const QString& version) {
    QPixmap pixmap(424, 232);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 232);
    back.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    back.setColorAt(1, QColor(0x0f, 0x2a, 0x52));
    p.fillRect(pixmap.rect(), back);
    p.setPen(QColor(255, 255, 255, 40));
    for (int x = -232; x < 424; x += 24) p.drawLine(x, 232, x + 232, 0);
    QFont title = p.font();
    title.setPixelSize(56);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(32, 48, 360, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Qiv"));
    // Latin text only: the splash must not wait for the CJK fonts the main window loads.
    QFont small = p.font();
    small.setPixelSize(14);
    small.setBold(false);
    p.setFont(small);
    p.setPen(QColor(0xd0, 0xdc, 0xf0));
    p.drawText(QRect(36, 128, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
               version.isEmpty() ? QStringLiteral("Android IDE") : QStringLiteral("Version ") + version);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

}  // namespace qiv
