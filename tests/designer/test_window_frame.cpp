/*
 * Checks how a project's stored look becomes the geometry of the designer's window frame. Settings
 * are written to an ini file and read back as a ProjectLook, which compute_frame_layout turns into
 * rectangles for the container, bars, caption, surface and grid. Separate tests cover the grid
 * dots due for an exposed rectangle and the scroll bars for a given pane. Much of the data sits at
 * the edges: unknown styles, sizes out of range, and dots exactly on a border.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_file.h"
#include "common/project_settings.h"
#include "designer/designer_frame.h"

using namespace qiv;

class TestWindowFrame : public QObject {
    Q_OBJECT
private slots:
    void project_look_data();
    void project_look();
    void frame_layout_data();
    void frame_layout();
    void title_bar_dress_data();
    void title_bar_dress();
    void grid_dots();
    void grid_dots_of_an_exposed_rectangle_data();
    void grid_dots_of_an_exposed_rectangle();
    void damaged_sizes_are_laid_out_in_range_data();
    void damaged_sizes_are_laid_out_in_range();
    void scroll_bars_data();
    void scroll_bars();
    void scroll_position_places_the_container();
};

// The look read from 工程.ini; a project without the keys looks as a look made without a file.
void TestWindowFrame::project_look_data()
{
    QTest::addColumn<QStringList>("stored");  // 界面风格, 窗口方向, 窗口风格; empty: none stored
    QTest::addColumn<QStringList>("read");
    const ProjectLook none;
    // The expected values come from a default-made ProjectLook, so this row still holds if the
    // defaults change.
    QTest::newRow("none stored") << QStringList() << QStringList{none.interface_style, none.orientation, none.window_style};
    QTest::newRow("stored") << QStringList{"5", "0", "2"} << QStringList{"5", "0", "2"};
}

void TestWindowFrame::project_look()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, read);
    QTemporaryDir dir;
    IniFile ini(project_ini_path(dir.path()));
    // An unrelated key gives the file its section even when no look is stored, so the first row
    // tests absent keys and not an absent file.
    ini.write(QStringLiteral("工程属性"), QStringLiteral("应用名称"), QStringLiteral("演示"));
    // The order must match that of the stored column, because the loop pairs the two by index. An
    // empty list writes none of them.
    const ProjectKey keys[] = {ProjectKey::Theme, ProjectKey::Orientation, ProjectKey::WindowStyle};
    for (qsizetype i = 0; i < stored.size(); ++i) write_project_setting(ini, keys[i], stored[i]);
    // read_project_look takes only the path, so the settings must be on disk before it is called.
    QVERIFY(ini.save());
    const ProjectLook look = read_project_look(project_ini_path(dir.path()));
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE((QStringList{look.interface_style, look.orientation, look.window_style}), read);
}

void TestWindowFrame::frame_layout_data()
{
    QTest::addColumn<QString>("interface_style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("window_style");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("surface");
    QTest::addColumn<int>("container_height");
    QTest::addColumn<bool>("status_shown");
    QTest::addColumn<bool>("title_shown");
    // The status bar takes 25 and this title bar 50, so the surface starts at 75 and keeps 480 -
    // 75 = 405. The classic title bar in the next row takes 25, which gives 50 and 430.
    QTest::newRow("holo, bars") << "1" << "1" << "0" << 480 << QRect(0, 75, 320, 405) << 480 << true << true;
    QTest::newRow("classic, bars") << "3" << "1" << "0" << 480 << QRect(0, 50, 320, 430) << 480 << true << true;
    QTest::newRow("full screen") << "1" << "1" << "2" << 480 << QRect(0, 0, 320, 480) << 480 << false << false;
    // Only the status bar's 25 is taken off: 480 - 25 = 455.
    QTest::newRow("no title bar") << "4" << "1" << "1" << 480 << QRect(0, 25, 320, 455) << 480 << true << false;
    QTest::newRow("immersive") << "3" << "1" << "3" << 480 << QRect(0, 25, 320, 455) << 480 << true << false;
    QTest::newRow("unknown style lays out bars") << "1" << "1" << "9" << 480 << QRect(0, 75, 320, 405) << 480 << true << true;
    // A portrait window is laid out at least 480 high, so 320 becomes 480 and the surface 480 - 50
    // = 430. In landscape the least height is 320, so 240 leaves 270. A taller window keeps its
    // own height, as the last row shows.
    QTest::newRow("portrait 320 shown 480") << "3" << "1" << "0" << 320 << QRect(0, 50, 320, 430) << 480 << true << true;
    QTest::newRow("landscape 240 shown 320") << "3" << "0" << "0" << 240 << QRect(0, 50, 320, 270) << 320 << true << true;
    QTest::newRow("tall window kept") << "3" << "1" << "0" << 900 << QRect(0, 50, 320, 850) << 900 << true << true;
}

void TestWindowFrame::frame_layout()
{
    QFETCH(QString, interface_style);
    QFETCH(QString, orientation);
    QFETCH(QString, window_style);
    QFETCH(int, height);
    ProjectLook look;
    look.interface_style = interface_style;
    look.orientation = orientation;
    look.window_style = window_style;
    const FrameLayout f = compute_frame_layout(look, 320, height, 320);
    QTEST(f.surface, "surface");
    // The grid is placed relative to the surface, so it starts at 0, 0 wherever the bars push the
    // surface.
    QCOMPARE(f.grid, QRect(0, 0, 320, f.surface.height()));
    // The height is compared with itself here, so this checks only the position and width; the
    // next line checks the height.
    QCOMPARE(f.container, QRect(8, 8, 320, f.container.height()));
    QTEST(f.container.height(), "container_height");
    QTEST(f.status_bar_shown, "status_shown");
    QTEST(f.title_bar_shown, "title_shown");
    QCOMPARE(f.status_bar.width(), 320);
    QCOMPARE(f.title_bar.width(), 320);
}

void TestWindowFrame::title_bar_dress_data()
{
    QTest::addColumn<QString>("interface_style");
    QTest::addColumn<int>("title_height");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<int>("icon_height");
    QTest::addColumn<int>("title_picture");
    // The caption starts at 50, right of the icon, and ends 5 short of the 320 wide bar: 50 + 265
    // = 315. The material rows have an icon height of 0 and let the caption span the full width.
    QTest::newRow("white holo") << "1" << 50 << QRect(50, 5, 265, 40) << 40 << int(FramePicture::LightTitleBar);
    QTest::newRow("black holo") << "2" << 50 << QRect(50, 5, 265, 40) << 40 << int(FramePicture::DarkTitleBar);
    QTest::newRow("classic") << "3" << 25 << QRect(0, 0, 320, 25) << 0 << int(FramePicture::ClassicTitleBar);
    QTest::newRow("white material") << "4" << 50 << QRect(0, 0, 320, 40) << 0 << int(FramePicture::LightTitleBar);
    QTest::newRow("black material") << "5" << 50 << QRect(0, 0, 320, 40) << 0 << int(FramePicture::DarkTitleBar);
    QTest::newRow("unknown is classic") << "7" << 25 << QRect(0, 0, 320, 25) << 0 << int(FramePicture::ClassicTitleBar);
    QTest::newRow("empty is classic") << "" << 25 << QRect(0, 0, 320, 25) << 0 << int(FramePicture::ClassicTitleBar);
}

void TestWindowFrame::title_bar_dress()
{
    QFETCH(QString, interface_style);
    ProjectLook look;
    look.interface_style = interface_style;
    const FrameLayout f = compute_frame_layout(look, 320, 480, 320);
    QTEST(f.title_height, "title_height");
    QTEST(f.caption, "caption");
    QTEST(f.icon.height(), "icon_height");
    QTEST(int(f.title_picture), "title_picture");
}

void TestWindowFrame::grid_dots()
{
    // Exposed up to and including the far edges: the dots at x = 320 lie just outside the grid.
    const QList<QPoint> dots = grid_dot_positions(QSize(320, 405), QRect(0, 0, 321, 406));
    // Dots stand 8 apart from 0. The exposed columns 0 to 320 hold 320 / 8 + 1 = 41 of them, and
    // the rows 0 to 405 hold 51, the last at 400.
    QCOMPARE(dots.size(), 41 * 51);
    QCOMPARE(dots.first(), QPoint(0, 0));
    QCOMPARE(dots.at(1), QPoint(8, 0));  // row by row
    QCOMPARE(dots.at(41), QPoint(0, 8));
    QCOMPARE(dots.last(), QPoint(320, 400));
    // The far edge counts as part of the range, so even an empty grid has the dot at its origin.
    QCOMPARE(grid_dot_positions(QSize(0, 0), QRect(0, 0, 1, 1)), QList<QPoint>{QPoint(0, 0)});
}

void TestWindowFrame::grid_dots_of_an_exposed_rectangle_data()
{
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QRect>("exposed");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<int>("count");
    // This rectangle ends at column 319, so the dots at 320 drop out and 40 columns remain.
    QTest::newRow("whole grid") << QSize(320, 405) << QRect(0, 0, 320, 405) << QPoint(0, 0) << QPoint(312, 400) << 40 * 51;
    // The rectangle covers 8 to 24 across and 16 to 24 down, both ends included: columns 8, 16 and
    // 24, rows 16 and 24.
    QTest::newRow("dots on the exposed edges") << QSize(320, 405) << QRect(8, 16, 17, 9) << QPoint(8, 16) << QPoint(24, 24) << 3 * 2;
    // Columns and rows 9 to 14 hold no multiple of 8. The two points are placeholders that the
    // test does not read when the count is 0.
    QTest::newRow("between dots") << QSize(320, 405) << QRect(9, 9, 6, 6) << QPoint() << QPoint() << 0;
    // The grid bounds the result here: 0, 8 and 16 fit into 20 in each direction, which makes nine
    // dots.
    QTest::newRow("reaching past the grid") << QSize(20, 20) << QRect(-50, -50, 500, 500) << QPoint(0, 0) << QPoint(16, 16) << 9;
    // A window 32767 high: one screenful of dots, not four million.
    QTest::newRow("a strip of a tall grid") << QSize(320, 32767) << QRect(0, 30000, 320, 16) << QPoint(0, 30000)
                                            << QPoint(312, 30008) << 40 * 2;
    QTest::newRow("nothing exposed") << QSize(320, 405) << QRect() << QPoint() << QPoint() << 0;
}

void TestWindowFrame::grid_dots_of_an_exposed_rectangle()
{
    QFETCH(QSize, grid);
    QFETCH(QRect, exposed);
    const QList<QPoint> dots = grid_dot_positions(grid, exposed);
    QTEST(int(dots.size()), "count");
    // first() and last() need a list that is not empty; the count has already been compared.
    if (dots.isEmpty())
        return;
    QTEST(dots.first(), "first");
    QTEST(dots.last(), "last");
    for (const QPoint& dot : dots)
        QVERIFY(exposed.contains(dot) && dot.x() % 8 == 0 && dot.y() % 8 == 0);
}

void TestWindowFrame::damaged_sizes_are_laid_out_in_range_data()
{
    QTest::addColumn<QString>("window_style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("container");
    QTest::addColumn<QRect>("surface");
    // Both sizes are cut to 32767, and the two bars then take 50 off the surface: 32767 - 50 =
    // 32717.
    QTest::newRow("largest int, bars") << "0" << 2147483647 << 2147483647 << QRect(8, 8, 32767, 32767)
                                       << QRect(0, 50, 32767, 32717);
    QTest::newRow("largest int, full screen") << "2" << 2147483647 << 2147483647 << QRect(8, 8, 32767, 32767)
                                              << QRect(0, 0, 32767, 32767);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // value must have the column's type. A negative width becomes 0.
    QTest::newRow("negative width") << "0" << -2147483647 - 1 << 480 << QRect(8, 8, 0, 480) << QRect(0, 50, 0, 430);
    // The height is raised to the portrait minimum of 480, from which the status bar takes 25.
    QTest::newRow("negative height gets the minimum") << "1" << 320 << -5 << QRect(8, 8, 320, 480)
                                                      << QRect(0, 25, 320, 455);
}

void TestWindowFrame::damaged_sizes_are_laid_out_in_range()
{
    QFETCH(QString, window_style);
    QFETCH(int, width);
    QFETCH(int, height);
    ProjectLook look;
    look.window_style = window_style;
    const FrameLayout f = compute_frame_layout(look, width, height, width);
    QTEST(f.container, "container");
    QTEST(f.surface, "surface");
    // The parts must follow the corrected sizes and not the stored ones, or they would no longer
    // fit the container.
    QCOMPARE(f.grid.size(), f.surface.size());
    QCOMPARE(f.status_bar.width(), f.container.width());
    QCOMPARE(f.caption.width(), f.container.width());  // the classic caption spans the title bar
}

void TestWindowFrame::scroll_bars_data()
{
    QTest::addColumn<QSize>("container");
    QTest::addColumn<int>("surface_height");
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("horizontal_maximum");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("vertical_maximum");
    QTest::newRow("fits") << QSize(320, 480) << 405 << QSize(600, 700) << false << 0 << false << 0;
    // The maximum is the container's size plus 80 less the pane's: 320 + 80 - 350 = 50. The bar is
    // needed although 320 is less than 350, so room around the container counts too.
    QTest::newRow("narrow pane") << QSize(320, 480) << 405 << QSize(350, 700) << true << 50 << false << 0;
    // The test uses the surface's height, the range the container's.
    QTest::newRow("surface fits, container does not") << QSize(320, 480) << 455 << QSize(600, 540) << false << 0 << false << 0;
    // The surface at 470 no longer fits, and the range then comes from the container: 480 + 80 -
    // 540 = 20. The row above would reach the same 20, but its bar stays off and its maximum 0.
    QTest::newRow("surface too tall") << QSize(320, 480) << 470 << QSize(600, 540) << false << 0 << true << 20;
}

void TestWindowFrame::scroll_bars()
{
    QFETCH(QSize, container);
    QFETCH(int, surface_height);
    QFETCH(QSize, pane);
    const DesignerScrollState s = update_designer_scrollbars(container, surface_height, pane);
    QTEST(s.horizontal.enabled, "horizontal");
    QTEST(s.horizontal.maximum, "horizontal_maximum");
    QTEST(s.vertical.enabled, "vertical");
    QTEST(s.vertical.maximum, "vertical_maximum");
    QCOMPARE(s.horizontal.position, 0);
    QCOMPARE(s.vertical.position, 0);
    // An enabled bar puts the container at -1 although its position is 0. That is the edge
    // container_edge_for_scroll gives for position 1, so the two cannot be swapped for each other.
    QCOMPARE(s.container_left, s.horizontal.enabled ? -1 : 8);
    QCOMPARE(s.container_top, s.vertical.enabled ? -1 : 8);
}

void TestWindowFrame::scroll_position_places_the_container()
{
    // Position 0 keeps the margin of 8, and the other positions give their own negative. The first
    // step therefore moves the container by 9 pixels, from 8 to -1, and later ones by 1 each.
    QCOMPARE(container_edge_for_scroll(0), 8);
    QCOMPARE(container_edge_for_scroll(1), -1);
    QCOMPARE(container_edge_for_scroll(50), -50);
}

QTEST_MAIN(TestWindowFrame)
#include "test_window_frame.moc"
