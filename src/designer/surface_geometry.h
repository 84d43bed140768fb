#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

namespace qiv {

// The arithmetic of the design surface: snapping, the drag and resize frames, the selection
// handles, the rubber band, centring, nudges and the designed window's marks. Everything is in
// the client co-ordinates of the design surface (or of the designer pane for the window's
// marks), with rectangles in the edge form the designer reasons in: right and bottom lie just
// past the last pixel, so width = right - left.
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect to_rect() const { return QRect(left, top, right - left, bottom - top); }
    static Edges of(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    friend bool operator==(const Edges&, const Edges&) = default;
};

inline constexpr int kGridStep = 8;
inline constexpr int kHandleSize = 8;

// The distance moved, truncated toward zero to a multiple of 8.
int snap_mouse_delta(int d);

// The frame of a dragged control: moved by the snapped mouse delta, its top-left corner kept
// on the grid (the left edge at least 8 pixels inside the grid's right edge, the top edge no
// lower than the last row of grid dots). Its size never changes.
Edges compute_drag_rect(const Edges& control, const QPoint& mouse_delta, const Edges& grid);

// The handles in place order: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left,
// 5 left middle, 6 top middle, 7 right middle, 8 bottom middle.
enum HandlePlace { kTopLeft = 1, kTopRight, kBottomRight, kBottomLeft, kLeftMiddle, kTopMiddle, kRightMiddle, kBottomMiddle };

// The frame of a control resized with handle 1 to 8 by the snapped mouse delta; a side that
// becomes 0 or less becomes 8, keeping the opposite edge. Any other index changes nothing.
Edges compute_resize_rect(const Edges& control, int handle, const QPoint& mouse_delta);

// Top-left corners of the eight 8 x 8 component handles around a control, index 0 = place 1.
std::array<QPoint, 8> component_handle_positions(const Edges& control);

// The designed window's marks around its container (designer-pane co-ordinates): its eight
// handles (index 0 = place 1, as above) and the three boxes of its drop shadow.
struct WindowMarks {
    std::array<QRect, 8> handles;
    QRect shadow_right;
    QRect shadow_bottom;
    QRect shadow_corner;
};
WindowMarks window_mark_geometry(const QRect& container);
// Only these window handles resize the window; the others mark the selection.
constexpr bool is_window_resize_handle(int place)
{
    return place == kBottomRight || place == kRightMiddle || place == kBottomMiddle;
}

// The rubber band of a new component: the press snapped down to the grid, and the band from it
// to the mouse, at least 8 x 8 with sides in whole steps of 8 (a delta of 0 counts as leftward
// or upward).
QPoint snapped_press_point(const QPoint& press);
Edges rubber_band_rect(const QPoint& snapped_press, const QPoint& mouse);

// The paste point a right press on the window's background records: rounded down to 8.
QPoint paste_point_for(const QPoint& press);

// Centring in the design surface, truncated toward zero (a control larger than the surface
// gets a negative place); the other coordinate is kept.
enum class CentreDirection { Horizontal = 1, Vertical = 2 };
Edges centred_rect(const Edges& control, const QSize& surface, CentreDirection direction);

// One-pixel moves of the arrow keys: no snap, no clamp.
enum class NudgeDirection { Left, Right, Up, Down };
Edges nudged_rect(const Edges& control, NudgeDirection direction);

// The designed window's design surface inside its container for a window of width x height:
// the space above it follows 窗口风格 (title bar height 25 for 界面风格 "3", else 50).
QRect designed_surface_rect(const QString& window_style, const QString& interface_style, int width, int height);
// The smallest window height that leaves the design surface 8 pixels high.
int minimum_window_height(const QString& window_style, const QString& interface_style);

// The vertical bar after a wheel turn of distance units (positive: away from the user); changed
// is false when nothing moves (bar disabled, or already at the end the turn goes to). A target
// up to 8 beyond the maximum is kept as it is.
struct WheelTarget {
    bool changed = false;
    int position = 0;
};
WheelTarget wheel_scroll_target(bool enabled, int position, int maximum, int distance);
inline constexpr int kWheelStep = 50;

}  // namespace qiv
