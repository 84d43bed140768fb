/*
 * Shows a modal about box of fixed size, laid out in pixels. The constructor builds the widgets as
 * children of the dialog, which deletes them with itself; the banner is painted in code by a
 * static method, so it can also be had without a dialog.
 */
#include "dialogs/about_dialog.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/about_texts.h"

namespace qiv {

AboutDialog::AboutDialog(const QString& ide_version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("关于"));
    setWindowTitle(QStringLiteral("关于"));
    setModal(true);
    setFixedSize(381, 262);
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("图片框1"));
    banner->setPixmap(QPixmap::fromImage(banner_picture()));
    // The 375 wide banner with a margin of 3 on both sides makes up the dialog's width of 381.
    banner->setGeometry(3, 3, 375, 63);
    auto* version = new QLabel(about_version_line(ide_version), this);
    version->setObjectName(QStringLiteral("标签3"));
    version->setGeometry(10, 76, 361, 24);
    auto* text = new QPlainTextEdit(about_text(), this);
    text->setObjectName(QStringLiteral("编辑框1"));
    text->setReadOnly(true);
    text->setGeometry(10, 108, 361, 58);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    ok->setGeometry(281, 222, 90, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QImage AboutDialog::banner_picture() {
    QImage picture(375, 63, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 375, 0);
    sky.setColorAt(0, QColor(0, 102, 204));
    sky.setColorAt(1, QColor(0, 170, 255));
    // Must cover the whole picture, since a new QImage starts with undefined pixels.
    p.fillRect(picture.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The disc is 45 high in a banner of 63, so a top of 9 centres it; the letter uses the same
    // rectangle.
    p.drawEllipse(QRect(12, 9, 45, 45));
    QFont logo = p.font();
    logo.setBold(true);
    logo.setPixelSize(26);
    p.setFont(logo);
    p.setPen(QColor(0, 102, 204));
    p.drawText(QRect(12, 9, 45, 45), Qt::AlignCenter, QStringLiteral("Q"));
    p.setPen(Qt::white);
    p.drawText(QRect(70, 0, 300, 63), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Qiv中文编程"));
    return picture;
}

}  // namespace qiv
