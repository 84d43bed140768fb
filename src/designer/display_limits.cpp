/*
 * Clamps stored 64-bit numbers to the ranges the designer draws with, so a value is narrowed to
 * int only once it is known to fit.
 */
#include "designer/display_limits.h"

namespace qiv {

int displayed_coordinate(qint64 value)
{
    return int(qBound(-qint64(kDisplayedCoordinateLimit), value, qint64(kDisplayedCoordinateLimit)));
}

int displayed_size(qint64 value) { return int(qBound(qint64(0), value, qint64(kDisplayedCoordinateLimit))); }

QRect displayed_geometry(qint64 left, qint64 top, qint64 width, qint64 height)
{
    return QRect(displayed_coordinate(left), displayed_coordinate(top), displayed_size(width),
                 displayed_size(height));
}

int displayed_font_points(qint64 points)
{
    // Caught before qMin, which would let zero and negatives through; 5000 points, by contrast,
    // come out as 1000.
    if (points <= 0)
        return kDefaultFontPoints;
    return int(qMin<qint64>(points, kDisplayedFontPointsLimit));
}

}  // namespace qiv
