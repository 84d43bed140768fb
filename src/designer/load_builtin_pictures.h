#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>

#include "designer/designer_frame.h"

namespace qiv {

// The pictures the designer draws itself (their sizes and forms are fixed; the pixels are ours).
// Each is made once and then handed out as encoded picture bytes, the way a picture read from a
// file reaches a design control.

// 176 x 56, 24-bit, a plain light-grey (#D6D7D6) button face inside a one-pixel darker border
// (#A0A0A0): a 按钮 whose 图片 is empty.
inline const QColor kButtonFaceColour{0xD6, 0xD7, 0xD6};
inline const QColor kButtonBorderColour{0xA0, 0xA0, 0xA0};
QByteArray default_button_face();
// 99 x 48 JPEG: a switch that is on (blue track, white knob at the right) or off (light-grey
// track with a thin blue outline, knob at the left).
QByteArray switch_design_picture(bool on);
// 34 x 34, 24-bit, on a magenta (#FF00FF) ground: a green ring, with a blue dot when selected;
// a green square, with a blue tick when selected.
QImage radio_mark_image(bool selected);
QImage checkbox_mark_image(bool selected);
// The frame's bars: 320 x 25 status bars, 320 x 50 Holo/Material title bars, 320 x 25 classic
// title bar. FramePicture::None gives a null image.
QImage frame_picture(FramePicture picture);

}  // namespace qiv
