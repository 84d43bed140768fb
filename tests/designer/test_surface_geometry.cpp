/*
 * Pins the pixel arithmetic behind the design surface: snapping mouse movement, dragging,
 * resizing, marking, centring and nudging rectangles, cutting the window bars off the surface and
 * turning the wheel. Each group calls plain functions with numbers and compares the result, so no
 * widget is shown. Where a slot has a partner ending in _data, Qt Test runs the partner first and
 * then calls the slot once per row, which fetches its columns by name. The expected values fix
 * rounding and limits to the pixel, so a changed number here means changed behaviour on the
 * surface.
 */
#include <QtTest>

#include "designer/surface_geometry.h"

using namespace qiv;

// Lets Edges travel through addColumn and QFETCH, which store values as meta types. The macro has
// to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(qiv::Edges)

namespace {
// Arguments are left, top, right, bottom and not a width and height: E(40, 80, 120, 112) is 80
// wide and 32 high.
Edges E(int l, int t, int r, int b) { return {l, t, r, b}; }
}

class TestSurfaceGeometry : public QObject {
    Q_OBJECT
private slots:
    void snap_data();
    void snap();
    void drag_data();
    void drag();
    void resize_data();
    void resize();
    void handles_around_a_control();
    void window_marks();
    void rubber_band_data();
    void rubber_band();
    void press_and_paste_points();
    void centring_data();
    void centring();
    void nudge_moves_one_pixel_without_snap();
    void designed_surface_by_window_style_data();
    void designed_surface_by_window_style();
    void minimum_window_height_keeps_eight_pixels();
    void wheel_data();
    void wheel();
};

void TestSurfaceGeometry::snap_data()
{
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("snapped");
    // The distance is cut to a multiple of 8 toward zero, so both signs behave alike: 15 gives 8
    // and -15 gives -8. Rounding down instead would turn -7 into -8 and make a control jump on a
    // tiny move to the left.
    const int cases[][2] = {{13, 8}, {7, 0}, {-7, 0}, {-13, -8}, {16, 16}, {0, 0}, {8, 8}, {15, 8}, {-8, -8}, {-15, -8}, {-16, -16}, {1, 0}};
    for (const auto& c : cases)
        QTest::addRow("%d", c[0]) << c[0] << c[1];
}

void TestSurfaceGeometry::snap()
{
    QFETCH(int, d);
    QFETCH(int, snapped);
    QCOMPARE(snap_mouse_delta(d), snapped);
}

// The movement is snapped, not the resulting position, and the top-left corner is then held within
// limits taken from the grid. The size stays the same in every row.
void TestSurfaceGeometry::drag_data()
{
    QTest::addColumn<Edges>("control");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Edges>("grid");
    QTest::addColumn<Edges>("frame");
    const Edges grid = E(0, 0, 320, 455);
    QTest::newRow("small moves keep the frame") << E(40, 80, 120, 112) << QPoint(7, -7) << grid << E(40, 80, 120, 112);
    QTest::newRow("8 to 15 move by 8") << E(40, 80, 120, 112) << QPoint(15, 8) << grid << E(48, 88, 128, 120);
    QTest::newRow("-8 to -15 move by -8") << E(40, 80, 120, 112) << QPoint(-15, -8) << grid << E(32, 72, 112, 104);
    // 20 snaps to 16 and 13 + 16 = 29, so a control that started off the grid keeps its offset of
    // 5 from the dots.
    QTest::newRow("offset from the grid stays") << E(13, 0, 93, 32) << QPoint(20, 0) << grid << E(29, 0, 109, 32);
    QTest::newRow("far left and up stop at the grid") << E(40, 80, 120, 112) << QPoint(-500, -500) << grid << E(0, 0, 80, 32);
    // The limit applies to the left edge: 320 - 8 = 312, which leaves 8 pixels of the control
    // inside the grid while the rest sticks out.
    QTest::newRow("far right stops 8 inside") << E(40, 80, 120, 112) << QPoint(900, 0) << grid << E(312, 80, 392, 112);
    // The vertical limit follows another rule than the horizontal one: the top may reach the last
    // multiple of 8 within the height, 448 for 455. With a height of 480 that is 480 itself, as
    // the next row shows.
    QTest::newRow("far down stops at the last dot row") << E(40, 80, 120, 112) << QPoint(0, 900) << grid << E(40, 448, 120, 480);
    QTest::newRow("height a multiple of 8: the bottom edge") << E(40, 80, 120, 112) << QPoint(0, 900) << E(0, 0, 320, 480) << E(40, 480, 120, 512);
    QTest::newRow("wider than the grid sticks out") << E(0, 0, 400, 32) << QPoint(0, 0) << grid << E(0, 0, 400, 32);
}

void TestSurfaceGeometry::drag()
{
    QFETCH(Edges, control);
    QFETCH(QPoint, delta);
    QFETCH(Edges, grid);
    QFETCH(Edges, frame);
    QCOMPARE(compute_drag_rect(control, delta, grid), frame);
}

// Handles are numbered from 1: the corners clockwise from the top left are 1 to 4, then left, top,
// right and bottom middle are 5 to 8. A handle moves just the edges it touches, each by the
// snapped delta.
void TestSurfaceGeometry::resize_data()
{
    QTest::addColumn<Edges>("control");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Edges>("frame");
    const Edges c = E(40, 80, 120, 112);
    QTest::newRow("3 pixels: no change") << c << 3 << QPoint(3, 3) << c;
    QTest::newRow("bottom-right 9, 20") << c << 3 << QPoint(9, 20) << E(40, 80, 128, 128);
    // The left edge would land at 40 + 200 = 240, beyond the right edge at 120, so it is put 8
    // pixels before that edge, at 112. The edge opposite the handle stays where it is.
    QTest::newRow("left middle past the right edge") << c << 5 << QPoint(200, 0) << E(112, 80, 120, 112);
    QTest::newRow("top middle past the bottom") << c << 6 << QPoint(0, 200) << E(40, 104, 120, 112);
    // 8 is the width given to a control dragged past its opposite edge, not a general minimum: 12
    // - 8 = 4 is still positive and is kept.
    QTest::newRow("12 wide less 8 stays 4") << E(40, 80, 52, 112) << 7 << QPoint(-8, 0) << E(40, 80, 44, 112);
    // 900 snaps to 896 and 120 + 896 = 1016. Unlike dragging, resizing takes no grid argument.
    QTest::newRow("not bounded by the grid") << c << 7 << QPoint(900, 0) << E(40, 80, 1016, 112);
    QTest::newRow("top-left moves both") << c << 1 << QPoint(-16, -8) << E(24, 72, 120, 112);
    QTest::newRow("top-right collapses both") << c << 2 << QPoint(-200, 200) << E(40, 104, 48, 112);
    QTest::newRow("bottom-left") << c << 4 << QPoint(8, 8) << E(48, 80, 120, 120);
    QTest::newRow("bottom middle only the height") << c << 8 << QPoint(50, -40) << E(40, 80, 120, 88);
    QTest::newRow("index 0 changes nothing") << c << 0 << QPoint(50, 50) << c;
}

void TestSurfaceGeometry::resize()
{
    QFETCH(Edges, control);
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    QFETCH(Edges, frame);
    QCOMPARE(compute_resize_rect(control, handle, delta), frame);
}

// Each point is the handle's top-left corner, 4 pixels up and left of the spot it marks: the
// corner (40, 80) gives (36, 76). The array starts at 0 while handle numbers start at 1, hence the
// - 1 in the lookups.
void TestSurfaceGeometry::handles_around_a_control()
{
    const auto h = component_handle_positions(E(40, 80, 120, 112));
    const QPoint expected[] = {{36, 76}, {116, 76}, {116, 108}, {36, 108}, {36, 92}, {76, 76}, {116, 92}, {76, 108}};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(h[i], expected[i]);
    // Odd sizes are halved with truncation: 81 / 2 = 40, less 4 is 36, and 33 / 2 = 16, less 4 is
    // 12.
    const auto odd = component_handle_positions(E(0, 0, 81, 33));
    QCOMPARE(odd[kTopMiddle - 1], QPoint(36, -4));
    QCOMPARE(odd[kLeftMiddle - 1], QPoint(-4, 12));
}

// Window handles sit outside the frame, unlike those of a control: the top-left one starts 8
// pixels before the frame's corner, the right ones at its right edge, 8 + 320 = 328. The shadow
// strips start 4 pixels in from the top and the left, at 12, and meet in the 4 x 4 corner piece.
void TestSurfaceGeometry::window_marks()
{
    const WindowMarks m = window_mark_geometry(QRect(8, 8, 320, 480));
    QCOMPARE(m.handles[kTopMiddle - 1].topLeft(), QPoint(164, 0));
    QCOMPARE(m.handles[kRightMiddle - 1].topLeft(), QPoint(328, 244));
    QCOMPARE(m.handles[kBottomRight - 1].topLeft(), QPoint(328, 488));
    QCOMPARE(m.handles[kTopLeft - 1].topLeft(), QPoint(0, 0));
    QCOMPARE(m.shadow_right, QRect(328, 12, 4, 476));
    QCOMPARE(m.shadow_bottom, QRect(12, 488, 316, 4));
    QCOMPARE(m.shadow_corner, QRect(328, 488, 4, 4));
    QCOMPARE(window_mark_geometry(QRect(8, 8, 321, 480)).handles[kTopMiddle - 1].x(), 164);
    // Handles exist on all sides of the window, but the right, bottom and bottom-right ones resize
    // it, while the top-left and left ones tested here do not.
    QVERIFY(is_window_resize_handle(kBottomRight) && is_window_resize_handle(kRightMiddle) && is_window_resize_handle(kBottomMiddle));
    QVERIFY(!is_window_resize_handle(kTopLeft) && !is_window_resize_handle(kLeftMiddle));
}

// The band starts at the fixed press point (8, 16) and grows by the snapped distance, with at
// least 8 pixels per side: 5 to the right snaps to 0 and becomes 8, 17 becomes 16.
void TestSurfaceGeometry::rubber_band_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<Edges>("band");
    const QPoint p(8, 16);
    QTest::newRow("5 right 3 down: 8 x 8") << QPoint(13, 19) << E(8, 16, 16, 24);
    QTest::newRow("17 right: width 16") << QPoint(25, 19) << E(8, 16, 24, 24);
    QTest::newRow("13 left") << QPoint(-5, 19) << E(0, 16, 8, 24);
    // A horizontal distance of 0 counts as leftward, so the band covers 0 to 8 and not 8 to 16.
    QTest::newRow("back to the press column") << QPoint(8, 40) << E(0, 16, 8, 40);
    QTest::newRow("up and left") << QPoint(-20, -20) << E(-16, -16, 8, 16);
}

void TestSurfaceGeometry::rubber_band()
{
    QFETCH(QPoint, mouse);
    QFETCH(Edges, band);
    QCOMPARE(rubber_band_rect(QPoint(8, 16), mouse), band);
}

void TestSurfaceGeometry::press_and_paste_points()
{
    QCOMPARE(snapped_press_point(QPoint(13, 21)), QPoint(8, 16));
    QCOMPARE(paste_point_for(QPoint(13, 21)), QPoint(8, 16));
    QCOMPARE(paste_point_for(QPoint(7, 7)), QPoint(0, 0));
    QCOMPARE(paste_point_for(QPoint(16, 24)), QPoint(16, 24));
}

// The position is half the free space, truncated toward zero, and the other axis is untouched.
// Direction 1 is horizontal and 2 vertical, cast to the enum in the test.
void TestSurfaceGeometry::centring_data()
{
    QTest::addColumn<Edges>("control");
    QTest::addColumn<int>("direction");
    QTest::addColumn<Edges>("centred");
    QTest::newRow("100 wide on 320") << E(3, 13, 103, 45) << 1 << E(110, 13, 210, 45);
    QTest::newRow("101 wide: 109.5 truncated") << E(3, 13, 104, 45) << 1 << E(109, 13, 210, 45);
    QTest::newRow("340 wide: -10") << E(0, 5, 340, 37) << 1 << E(-10, 5, 330, 37);
    // (320 - 341) / 2 is -10.5 and gives -10; rounding down would give -11.
    QTest::newRow("341 wide: -10.5 toward zero") << E(0, 5, 341, 37) << 1 << E(-10, 5, 331, 37);
    QTest::newRow("vertical keeps the left") << E(13, 3, 93, 35) << 2 << E(13, 211, 93, 243);
}

void TestSurfaceGeometry::centring()
{
    QFETCH(Edges, control);
    QFETCH(int, direction);
    QFETCH(Edges, centred);
    QCOMPARE(centred_rect(control, QSize(320, 455), CentreDirection(direction)), centred);
}

// Arrow keys bypass both the snap and the grid limits, so a control at top 0 may go to -1.
void TestSurfaceGeometry::nudge_moves_one_pixel_without_snap()
{
    const Edges c = E(40, 80, 120, 112);
    QCOMPARE(nudged_rect(c, NudgeDirection::Left), E(39, 80, 119, 112));
    QCOMPARE(nudged_rect(c, NudgeDirection::Right), E(41, 80, 121, 112));
    QCOMPARE(nudged_rect(c, NudgeDirection::Up), E(40, 79, 120, 111));
    QCOMPARE(nudged_rect(E(0, 0, 8, 8), NudgeDirection::Up), E(0, -1, 8, 7));
}

// The surface is what remains below the bars: 50 pixels go for style 0 with interface style 3, 75
// with 4, 25 for styles 1 and 3, none for 2 or an unknown style.
void TestSurfaceGeometry::designed_surface_by_window_style_data()
{
    QTest::addColumn<QString>("window_style");
    QTest::addColumn<QString>("interface_style");
    QTest::addColumn<QRect>("surface");
    QTest::newRow("0, classic") << "0" << "3" << QRect(0, 50, 320, 430);
    QTest::newRow("0, material") << "0" << "4" << QRect(0, 75, 320, 405);
    QTest::newRow("1") << "1" << "3" << QRect(0, 25, 320, 455);
    QTest::newRow("3") << "3" << "4" << QRect(0, 25, 320, 455);
    QTest::newRow("2") << "2" << "4" << QRect(0, 0, 320, 480);
    QTest::newRow("unknown style: full") << "9" << "3" << QRect(0, 0, 320, 480);
}

void TestSurfaceGeometry::designed_surface_by_window_style()
{
    QFETCH(QString, window_style);
    QFETCH(QString, interface_style);
    QFETCH(QRect, surface);
    QCOMPARE(designed_surface_rect(window_style, interface_style, 320, 480), surface);
}

// The minimum is the bar height plus 8: 50 + 8 = 58 and 75 + 8 = 83. The last check feeds the
// result back into designed_surface_rect, so the two functions must agree on the bars.
void TestSurfaceGeometry::minimum_window_height_keeps_eight_pixels()
{
    QCOMPARE(minimum_window_height("0", "3"), 58);
    QCOMPARE(minimum_window_height("0", "1"), 83);
    QCOMPARE(minimum_window_height("2", "3"), 8);
    const int h = minimum_window_height("1", "3");
    QCOMPARE(designed_surface_rect("1", "3", 320, h).height(), 8);
}

// A step is 50 pixels times the distance, and a positive distance scrolls toward 0. Rows without a
// change carry 0 as a filler target, which the test does not compare.
void TestSurfaceGeometry::wheel_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("target");
    QTest::newRow("away at 20: to 0") << true << 20 << 100 << 1 << true << 0;
    QTest::newRow("towards at 0, max 30: to 30") << true << 0 << 30 << -1 << true << 30;
    // The target may end slightly past the maximum: 50 is kept against 45, yet cut to 30 in the
    // row above. Clamping every target to the maximum would break this row.
    QTest::newRow("towards at 0, max 45: 50 kept") << true << 0 << 45 << -1 << true << 50;
    QTest::newRow("already at the top") << true << 0 << 45 << 1 << false << 0;
    QTest::newRow("already at the bottom") << true << 30 << 30 << -1 << false << 0;
    QTest::newRow("disabled bar") << false << 0 << 0 << -1 << false << 0;
    // 50 times the distance leaves the int range: the turn still goes its own way.
    QTest::newRow("huge turn away: to 0") << true << 20 << 100 << 50000000 << true << 0;
    // 50 times 50000000 is 2500000000, above the 32-bit limit of 2147483647. A wrapped product
    // would change sign and scroll the wrong way.
    QTest::newRow("huge turn towards: to the maximum") << true << 20 << 100 << -50000000 << true << 100;
}

void TestSurfaceGeometry::wheel()
{
    QFETCH(bool, enabled);
    QFETCH(int, position);
    QFETCH(int, maximum);
    QFETCH(int, distance);
    QFETCH(bool, changed);
    QFETCH(int, target);
    const WheelTarget t = wheel_scroll_target(enabled, position, maximum, distance);
    QCOMPARE(t.changed, changed);
    if (changed)
        QCOMPARE(t.position, target);
}

QTEST_GUILESS_MAIN(TestSurfaceGeometry)
#include "test_surface_geometry.moc"
