#pragma once
#include <QRect>
#include <QtGlobal>

namespace qiv {

// Sizes and places stored in design files are the user's (or another program's) texts; a
// damaged file may hold 2147483647 or a large negative number. The designer shows them within
// bounds that the toolkit's pixmaps and plain int arithmetic (an edge plus a size, a size times
// a factor) carry without overflow. Only what is shown is bounded: the stored texts stay as
// they are and are saved unchanged.

// Positions shown on the design surface lie in [-32767, 32767], sizes in [0, 32767].
inline constexpr int kDisplayedCoordinateLimit = 32767;
int displayed_coordinate(qint64 value);
int displayed_size(qint64 value);
// A stored rectangle (left, top, width, height) as the design surface shows it.
QRect displayed_geometry(qint64 left, qint64 top, qint64 width, qint64 height);

// A stored font size in points as a design control paints it: 0 and below mean the default
// 9 points (a node without 字体大小), larger sizes stop at 1000 points.
inline constexpr int kDefaultFontPoints = 9;
inline constexpr int kDisplayedFontPointsLimit = 1000;
int displayed_font_points(qint64 points);

}  // namespace qiv
