#include "shell/splash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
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
    // The 45-degree hatching needs no smoothing: its pixels fall on the diagonal.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 40));
    for (int x = -232; x < 424; x += 24) p.drawLine(x, 232, x + 232, 0);
    p.setRenderHint(QPainter::Antialiasing);
    // Every text is in the application's own font, the one the main window loads next: the
    // title is its outline scaled up, so the splash loads no font of its own.
    const QFont font = QApplication::font();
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
    // Latin text only: the splash must not wait for the CJK fonts the main window loads.
    p.setFont(font);
    p.setPen(QColor(0xd0, 0xdc, 0xf0));
    p.drawText(QRect(36, 128, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
               version.isEmpty() ? QStringLiteral("Android IDE") : QStringLiteral("Version ") + version);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

}  // namespace qiv
