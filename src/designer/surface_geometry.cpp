/*
 * Turns stored rectangles and mouse movements into new rectangles by arithmetic alone; nothing
 * here touches a widget or keeps state, so a result depends only on the arguments. Dragging,
 * resizing and the rubber band first pass their deltas through snap_mouse_delta, so a control that
 * starts off the grid keeps its offset unless a clamp catches it. The designed surface and the
 * minimum window height both rest on space_above_surface, which keeps the two in agreement.
 */
#include "designer/surface_geometry.h"

#include <cmath>
#include <cstdlib>

namespace qiv {

int snap_mouse_delta(int d)
{
    // Both branches take the remainder of a non-negative number: 13 gives 8, -13 gives -8, and -7
    // to 7 give 0.
    return d > 0 ? d - d % kGridStep : -(std::abs(d) - std::abs(d) % kGridStep);
}

Edges compute_drag_rect(const Edges& control, const QPoint& mouse_delta, const Edges& grid)
{
    const int dx = snap_mouse_delta(mouse_delta.x());
    const int dy = snap_mouse_delta(mouse_delta.y());
    const int w = control.width();
    const int h = control.height();
    Edges r = control;
    r.left += dx;
    // The clamp looks at the left edge alone: in a grid from 0 to 400 it stops at 392, and the
    // rest of the control may hang out on the right.
    if (r.left < grid.left)
        r.left = grid.left;
    else if (r.left > grid.right - kGridStep)
        r.left = grid.right - kGridStep;
    // Rebuilt from the width saved before the move, so a clamped left edge cannot squeeze the
    // control.
    r.right = r.left + w;
    // The top edge may reach the last row of grid dots, which lies H mod 8 above the bottom.
    const int last_dot_row = grid.bottom - grid.height() % kGridStep;
    // With a grid from 0 to 100 the remainder is 4, so the top edge may go down to 96, while the
    // left edge's rule would stop it at 92.
    r.top += dy;
    if (r.top < grid.top)
        r.top = grid.top;
    else if (r.top > last_dot_row)
        r.top = last_dot_row;
    r.bottom = r.top + h;
    return r;
}

namespace {

void move_left(Edges& r, int dx)
{
    r.left += dx;
    // Tested after the move: left 0, right 24 and dx 24 give width 0, so left becomes 16. A width
    // of 1 to 7 stays as it is.
    if (r.width() <= 0)
        r.left = r.right - kGridStep;
}
void move_right(Edges& r, int dx)
{
    r.right += dx;
    if (r.width() <= 0)
        r.right = r.left + kGridStep;
}
void move_top(Edges& r, int dy)
{
    r.top += dy;
    if (r.height() <= 0)
        r.top = r.bottom - kGridStep;
}
void move_bottom(Edges& r, int dy)
{
    r.bottom += dy;
    if (r.height() <= 0)
        r.bottom = r.top + kGridStep;
}

}  // namespace

Edges compute_resize_rect(const Edges& control, int handle, const QPoint& mouse_delta)
{
    const int dx = snap_mouse_delta(mouse_delta.x());
    const int dy = snap_mouse_delta(mouse_delta.y());
    Edges r = control;
    // A corner handle moves two independent sides; a middle handle ignores the delta of the other
    // axis.
    switch (handle) {
    case kTopLeft: move_left(r, dx); move_top(r, dy); break;
    case kTopRight: move_right(r, dx); move_top(r, dy); break;
    case kBottomRight: move_right(r, dx); move_bottom(r, dy); break;
    case kBottomLeft: move_left(r, dx); move_bottom(r, dy); break;
    case kLeftMiddle: move_left(r, dx); break;
    case kTopMiddle: move_top(r, dy); break;
    case kRightMiddle: move_right(r, dx); break;
    case kBottomMiddle: move_bottom(r, dy); break;
    default: break;
    }
    return r;
}

std::array<QPoint, 8> component_handle_positions(const Edges& c)
{
    // Starting one handle size outside makes the handles straddle the edges. For left 80 and right
    // 160, l is 72 and w2 is 44: the handles start at 76, 116 and 156, and the middle one is
    // centred on 120.
    const int l = c.left - kHandleSize;
    const int t = c.top - kHandleSize;
    const int w2 = (c.right - l) / 2;
    const int h2 = (c.bottom - t) / 2;
    return {QPoint(l + 4, t + 4), QPoint(c.right - 4, t + 4), QPoint(c.right - 4, c.bottom - 4),
            QPoint(l + 4, c.bottom - 4), QPoint(l + 4, t + h2), QPoint(l + w2, t + 4),
            QPoint(c.right - 4, t + h2), QPoint(l + w2, c.bottom - 4)};
}

WindowMarks window_mark_geometry(const QRect& container)
{
    const int lc = container.x();
    const int tc = container.y();
    const int wc = container.width();
    const int hc = container.height();
    // The middles are worked out in floating point and the sum truncated.
    const int mid_x = int(std::trunc(lc + wc / 2.0 - 4));
    // A container at 10 with height 101 gives 10 + 50.5 - 4 = 56.5, so the handle starts at 56.
    const int mid_y = int(std::trunc(tc + hc / 2.0 - 4));
    const QSize s(kHandleSize, kHandleSize);
    WindowMarks m;
    // These handles lie wholly outside the container, unlike those of a component, which overlap
    // its edges.
    m.handles = {QRect(QPoint(lc - 8, tc - 8), s),  QRect(QPoint(lc + wc, tc - 8), s),
                 QRect(QPoint(lc + wc, tc + hc), s), QRect(QPoint(lc - 8, tc + hc), s),
                 QRect(QPoint(lc - 8, mid_y), s),    QRect(QPoint(mid_x, tc - 8), s),
                 QRect(QPoint(lc + wc, mid_y), s),   QRect(QPoint(mid_x, tc + hc), s)};
    // Right and bottom strips start 4 pixels in, and the corner box fills the square between their
    // ends, so the three join without overlapping.
    m.shadow_right = QRect(lc + wc, tc + 4, 4, hc - 4);
    m.shadow_bottom = QRect(lc + 4, tc + hc, wc - 4, 4);
    m.shadow_corner = QRect(lc + wc, tc + hc, 4, 4);
    return m;
}

QPoint snapped_press_point(const QPoint& press)
{
    return QPoint(press.x() - press.x() % kGridStep, press.y() - press.y() % kGridStep);
}

Edges rubber_band_rect(const QPoint& p, const QPoint& mouse)
{
    const int dx = mouse.x() - p.x();
    const int dy = mouse.y() - p.y();
    // The size comes from the snapped delta but the side from the raw one: dx 5 snaps to 0,
    // becomes 8 wide and still opens to the right of p.
    int w = std::abs(snap_mouse_delta(dx));
    int h = std::abs(snap_mouse_delta(dy));
    if (w == 0)
        w = kGridStep;
    if (h == 0)
        h = kGridStep;
    Edges r;
    r.left = dx > 0 ? p.x() : p.x() - w;
    r.right = dx > 0 ? p.x() + w : p.x();
    r.top = dy > 0 ? p.y() : p.y() - h;
    r.bottom = dy > 0 ? p.y() + h : p.y();
    return r;
}

QPoint paste_point_for(const QPoint& press)
{
    // floor rounds down below zero as well: -3 goes to -8, where integer division would give 0.
    const auto floor8 = [](int v) { return int(std::floor(v / double(kGridStep))) * kGridStep; };
    return QPoint(floor8(press.x()), floor8(press.y()));
}

Edges centred_rect(const Edges& c, const QSize& surface, CentreDirection direction)
{
    Edges r = c;
    if (direction == CentreDirection::Horizontal) {
        // The numerator is the surface width less the control width: 101 - 40 gives 30.5 and so
        // 30, while 101 - 120 gives -9.5 and so -9.
        r.left = int(std::trunc((surface.width() - c.right + c.left) / 2.0));
        r.right = r.left + c.width();
    } else {
        r.top = int(std::trunc((surface.height() - c.bottom + c.top) / 2.0));
        r.bottom = r.top + c.height();
    }
    return r;
}

Edges nudged_rect(const Edges& c, NudgeDirection direction)
{
    const int dx = direction == NudgeDirection::Left ? -1 : direction == NudgeDirection::Right ? 1 : 0;
    const int dy = direction == NudgeDirection::Up ? -1 : direction == NudgeDirection::Down ? 1 : 0;
    return {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
}

namespace {

int space_above_surface(const QString& window_style, const QString& interface_style)
{
    const int status = 25;
    // The title height counts only for window style "0", giving 50 or 75 in total; styles "1" and
    // "3" give 25, any other 0.
    const int title = interface_style == QLatin1String("3") ? 25 : 50;
    if (window_style == QLatin1String("0"))
        return status + title;
    if (window_style == QLatin1String("1") || window_style == QLatin1String("3"))
        return status;
    return 0;
}

}  // namespace

QRect designed_surface_rect(const QString& window_style, const QString& interface_style, int width, int height)
{
    const int top = space_above_surface(window_style, interface_style);
    // Taking top off the height keeps the lower edge at the window's own height: 600 with top 50
    // leaves 550.
    return QRect(0, top, width, height - top);
}

int minimum_window_height(const QString& window_style, const QString& interface_style)
{
    return space_above_surface(window_style, interface_style) + kGridStep;
}

WheelTarget wheel_scroll_target(bool enabled, int position, int maximum, int distance)
{
    if (!enabled)
        return {};
    // In 64 bits: a large distance or maximum must not wrap around.
    const qint64 p = position - qint64(kWheelStep) * distance;
    qint64 target = p;
    // The slack of 8 decides whether to clamp, not where to: with maximum 505 a target of 510
    // stays, but 514 goes back to 505.
    if (p > qint64(maximum) + 8)
        target = maximum;
    else if (p < 0)
        target = 0;
    // Only a clamped target can count as no move: at position 0 a turn away from the user gives p
    // = -50, target 0, and nothing changes.
    if (target != p && target == position)
        return {};
    return {true, int(target)};
}

}  // namespace qiv
