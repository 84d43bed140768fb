/*
 * Paints the designer's stock pictures with QPainter instead of reading them from image files. The
 * button face and both switch states are encoded once and kept as bytes in function-local statics,
 * while the phone's bars are kept as images in a map keyed by FramePicture. Radio and checkbox
 * marks are drawn afresh on each call. The status bars contain text, so a QGuiApplication must
 * exist before one is first requested.
 */
#include "designer/load_builtin_pictures.h"

#include <map>

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace qiv {

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kMarkGreen(0, 160, 60);
const QColor kMarkBlue(20, 90, 220);
const QColor kSwitchBlue(33, 150, 243);
const QColor kSwitchOffTrack(224, 224, 224);

QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The quality of 92 matters for JPG, which is lossy: colours decoded from the switch bytes may
    // differ slightly from those painted.
    image.save(&buffer, format, 92);
    return bytes;
}

QImage make_button_face()
{
    QImage image(176, 56, QImage::Format_RGB888);
    image.fill(kButtonFaceColour);
    QPainter p(&image);
    p.setPen(kButtonBorderColour);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size.
    // Shrinking it by one puts them on column 175 and row 55, the last of the 176 by 56 image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QImage make_switch(bool on)
{
    QImage image(99, 48, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // On: a blue track; off: a light-grey track inside a thin blue outline.
    if (on)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(kSwitchBlue, 1.5));
    p.setBrush(on ? kSwitchBlue : kSwitchOffTrack);
    // The radius is half the track's height of 27, which makes both ends full half circles.
    p.drawRoundedRect(QRectF(4.5, 10.5, 90, 27), 13.5, 13.5);
    p.setPen(Qt::NoPen);
    // Half-transparent and painted before the knob, so only a thin shadow remains visible at its
    // right and lower edge.
    p.setBrush(QColor(120, 120, 120, 70));
    // The knob is 42 wide: it spans 53 to 95 when on and 3 to 45 when off, about flush with either
    // end of the track.
    const qreal knob_x = on ? 53 : 3;
    p.drawEllipse(QRectF(knob_x + 1, 3, 43, 43));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(knob_x, 2, 42, 42));
    return image;
}

QImage mark_ground()
{
    // Whatever the mark drawn on top does not cover keeps this magenta, the corners included.
    QImage image(34, 34, QImage::Format_RGB888);
    image.fill(kMagenta);
    return image;
}

QImage make_radio(bool selected)
{
    QImage image = mark_ground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarkGreen, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5, 5, 24, 24));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkBlue);
        // Ring and dot share the centre (17, 17): 5 + 24 / 2 and 11 + 12 / 2.
        p.drawEllipse(QRectF(11, 11, 12, 12));
    }
    return image;
}

QImage make_checkbox(bool selected)
{
    QImage image = mark_ground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarkGreen, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 5, 24, 24));
    if (selected) {
        p.setPen(QPen(kMarkBlue, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(10, 17);
        tick.lineTo(15, 23);
        tick.lineTo(25, 11);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

void draw_status_icons(QPainter& p, int width, const QColor& ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Each bar starts 3 pixels higher and is 3 taller than the one before, so all end on the same
    // line: 17 + 4 and 8 + 13 are both 21.
    for (int i = 0; i < 4; ++i)  // signal bars
        p.drawRect(QRect(width - 110 + i * 5, 17 - i * 3, 3, 4 + i * 3));
    p.drawRect(QRect(width - 80, 8, 18, 10));  // battery
    p.drawRect(QRect(width - 62, 11, 2, 4));
    // The fills above need no pen, but drawText takes its colour from the pen, so it is set again
    // here.
    p.setPen(ink);
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRect(width - 55, 0, 50, 25), Qt::AlignCenter, QStringLiteral("12:00"));
}

QImage make_status_bar(bool classic)
{
    QImage image(320, 25, QImage::Format_RGB888);
    image.fill(classic ? QColor(40, 40, 40) : QColor(0, 0, 0));
    QPainter p(&image);
    draw_status_icons(p, 320, classic ? QColor(200, 200, 200) : QColor(255, 255, 255));
    return image;
}

QImage make_title_bar(bool dark)
{
    QImage image(320, 50, QImage::Format_RGB888);
    image.fill(dark ? QColor(0, 0, 0) : QColor(222, 222, 222));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 60));
    // The app icon at the left, inside the part that both the Holo icon (0, 5, 40, 40) and the
    // Material caption (0, 0, width, 40) cover: no edge of it peeps out below either.
    p.drawRoundedRect(QRectF(8, 7, 30, 30), 6, 6);
    p.setBrush(dark ? QColor(60, 60, 60) : QColor(190, 190, 190));
    p.drawRect(QRect(0, 48, 320, 2));
    return image;
}

QImage make_classic_title_bar()
{
    QImage image(320, 25, QImage::Format_RGB888);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, 25);
    gradient.setColorAt(0, QColor(90, 90, 90));
    gradient.setColorAt(1, QColor(40, 40, 40));
    // A new QImage has undefined pixels; this fill needs no prior one because the gradient covers
    // the whole picture.
    p.fillRect(image.rect(), gradient);
    return image;
}

QImage make_frame_picture(FramePicture picture)
{
    switch (picture) {
    case FramePicture::None:
        // A null image stands for no picture; dress_frame tests for it and paints the caption in
        // its plain colour instead.
        return {};
    case FramePicture::StatusBar:
        return make_status_bar(false);
    case FramePicture::ClassicStatusBar:
        return make_status_bar(true);
    case FramePicture::LightTitleBar:
        return make_title_bar(false);
    case FramePicture::DarkTitleBar:
        return make_title_bar(true);
    case FramePicture::ClassicTitleBar:
        return make_classic_title_bar();
    }
    return {};
}

}  // namespace

QByteArray default_button_face()
{
    static const QByteArray bytes = encode(make_button_face(), "BMP");
    return bytes;
}

QByteArray switch_design_picture(bool on)
{
    // Both states are encoded on the first call, whichever is asked for; later calls only share
    // the stored bytes.
    static const QByteArray on_bytes = encode(make_switch(true), "JPG");
    static const QByteArray off_bytes = encode(make_switch(false), "JPG");
    return on ? on_bytes : off_bytes;
}

QImage radio_mark_image(bool selected) { return make_radio(selected); }
QImage checkbox_mark_image(bool selected) { return make_checkbox(selected); }

QImage frame_picture(FramePicture picture)
{
    // The bars are the same for every window: drawn once, then shared (an image is copied by
    // reference). The designer draws on the GUI thread only.
    static std::map<FramePicture, QImage> made;
    // The null image of None is stored like the others. A caller that changes its returned image
    // detaches from the stored one, which stays intact.
    auto it = made.find(picture);
    if (it == made.end())
        it = made.emplace(picture, make_frame_picture(picture)).first;
    return it->second;
}

}  // namespace qiv
