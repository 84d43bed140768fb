/*
 * Checks the main window's layout arithmetic without creating a window. layout_main_window() turns
 * a window size and the pane state into rectangles looked up by control name, and the drop
 * functions turn a splitter's position into the stored size of a pane; some cases run a drop and
 * then a layout to see where the splitter returns. The other cases cover the grid's columns, a
 * centred label and the window's first placement. Expected values are exact to the pixel, overlaps
 * included.
 */
#include <QtTest>

#include "shell/layout.h"

using namespace qiv;

namespace {
// Leaves the panes and the palette flag at their defaults, on which the expected rectangles rest.
// S is a height taken off the bottom: with H = 720 and S = 22 the project tabs, at 64 and 634
// high, end at 698.
LayoutInput input(int W, int H, int S = 22) {
    LayoutInput in;
    in.W = W;
    in.H = H;
    in.S = S;
    return in;
}
}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // Window sizes with the default panes: the splitters, the side panes and the centre.
    void places_the_panes_data() {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<bool>("palette");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected");
        // Neighbours overlap a splitter by a pixel on either side: the left panes are 212 wide
        // although it starts at 211, and the centre starts at 217, the last of its 7 columns.
        QTest::newRow("1024 left splitter") << 1024 << 720 << false << "分隔条_左边" << QRect(211, 41, 7, 659);
        QTest::newRow("1024 right splitter") << 1024 << 720 << false << "分隔条_右边" << QRect(849, 41, 7, 659);
        // Without the palette the splitter ends at 217 + 808 = 1025, one pixel past the window.
        // With it, it stops at 217 + 633 = 850, one pixel into the right splitter at 849.
        QTest::newRow("1024 bottom splitter") << 1024 << 720 << false << "分隔条_下边" << QRect(217, 552, 808, 8);
        QTest::newRow("1024 bottom splitter, palette") << 1024 << 720 << true << "分隔条_下边" << QRect(217, 552, 633, 8);
        QTest::newRow("1024 output tabs") << 1024 << 720 << false << "选择夹_输出夹" << QRect(217, 580, 808, 118);
        // Controls inside a pane are given in that pane's own coordinates: this box at (1, 23),
        // 806 x 93, sits within the output tabs of 808 x 118.
        QTest::newRow("1024 output box") << 1024 << 720 << false << "编辑框_输出内容" << QRect(1, 23, 806, 93);
        QTest::newRow("1024 queue box") << 1024 << 720 << false << "超级列表框_加密队列" << QRect(1, 23, 806, 93);
        QTest::newRow("1024 output caption") << 1024 << 720 << false << "标签_输出区" << QRect(217, 559, 808, 22);
        QTest::newRow("1024 output hide label") << 1024 << 720 << false << "标签_输出区按钮" << QRect(976, 562, 46, 16);
        QTest::newRow("1024 output hide button") << 1024 << 720 << false << "图形按钮_输出区" << QRect(1007, 562, 15, 15);
        QTest::newRow("1024 property caption") << 1024 << 720 << false << "标签_属性区" << QRect(0, 43, 212, 22);
        QTest::newRow("1024 project tabs") << 1024 << 720 << false << "选择夹_工程夹" << QRect(0, 64, 212, 634);
        QTest::newRow("1024 project tree") << 1024 << 720 << false << "树型框_工程" << QRect(1, 23, 210, 586);
        QTest::newRow("1024 library tree") << 1024 << 720 << false << "树型框_类库" << QRect(1, 47, 210, 563);
        QTest::newRow("1024 search button") << 1024 << 720 << false << "按钮_搜索" << QRect(148, 24, 63, 22);
        QTest::newRow("1024 grid") << 1024 << 720 << false << "高级表格_属性" << QRect(1, 129, 210, 480);
        QTest::newRow("1024 component combo host") << 1024 << 720 << false << "标签_高级组合框_组件名" << QRect(1, 43, 210, 26);
        QTest::newRow("1024 hint 5") << 1024 << 720 << false << "标签_提示5" << QRect(0, 610, 212, 24);
        QTest::newRow("1024 palette tabs") << 1024 << 720 << true << "选择夹_组件夹" << QRect(855, 64, 169, 634);
        QTest::newRow("1024 palette list") << 1024 << 720 << true << "列表框_基本组件" << QRect(1, 23, 167, 586);
        QTest::newRow("1024 designer strip") << 1024 << 720 << false << "选择夹_设计器" << QRect(217, 43, 807, 22);
        QTest::newRow("1024 designer strip, palette") << 1024 << 720 << true << "选择夹_设计器" << QRect(217, 43, 633, 22);
        QTest::newRow("1024 centre") << 1024 << 720 << false << "选择夹_浏览与设计" << QRect(217, 43, 807, 510);
        QTest::newRow("1024 mdi") << 1024 << 720 << false << "画板_MDI容器" << QRect(1, 1, 805, 486);
        // The bars and the corner fill the edges of the 805 x 486 container above: 788 + 17 = 805
        // across and 469 + 17 = 486 down.
        QTest::newRow("1024 vertical bar") << 1024 << 720 << false << "纵向滚动条" << QRect(788, 0, 17, 469);
        QTest::newRow("1024 horizontal bar") << 1024 << 720 << false << "横向滚动条" << QRect(0, 469, 788, 17);
        QTest::newRow("1024 corner") << 1024 << 720 << false << "标签_MDI容器右下角" << QRect(788, 469, 17, 17);
        QTest::newRow("1024 routine host") << 1024 << 720 << false << "标签_高级组合框_子程序" << QRect(1, 1, 805, 26);
        QTest::newRow("1024 code canvas") << 1024 << 720 << false << "画板_脚本编辑框" << QRect(1, 27, 805, 460);
        // The side panes keep their widths as the window grows. The right splitter stays 175 from
        // the right edge (1600 - 1425, as 1024 - 849), and the centre takes the rest.
        QTest::newRow("1600 right splitter") << 1600 << 860 << false << "分隔条_右边" << QRect(1425, 41, 7, 799);
        QTest::newRow("1600 centre") << 1600 << 860 << false << "选择夹_浏览与设计" << QRect(217, 43, 1383, 650);
        QTest::newRow("1600 toolbar") << 1600 << 860 << false << "标签_工具条" << QRect(0, 0, 1600, 41);
        QTest::newRow("1600 line") << 1600 << 860 << false << "图片框_线" << QRect(0, 41, 1600, 2);
        // Too small a window is placed all the same, with negative sizes.
        QTest::newRow("tiny grid") << 120 << 100 << false << "高级表格_属性" << QRect(1, 129, 210, -140);
    }
    void places_the_panes() {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(bool, palette);
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        LayoutInput in = input(W, H);
        in.palette_shown = palette;
        const Placement p = layout_main_window(in);
        // value() would give an empty rectangle for a missing name, so a missing control is
        // reported by its name first.
        QVERIFY2(p.contains(control), qPrintable(control));
        QCOMPARE(p.value(control), expected);
    }

    void pane_switches_move_the_splitters() {
        LayoutInput in = input(1024, 720);
        in.panes.property_pane_visible = false;
        in.panes.component_pane_visible = false;
        in.panes.output_pane_visible = false;
        const Placement p = layout_main_window(in);
        // A hidden property pane puts its splitter just outside the window, its 7 columns ending
        // at x = 0. The centre keeps its offset of 6 from the splitter, hence -7 + 6 = -1 below.
        QCOMPARE(p.value("分隔条_左边").left(), -7);
        QCOMPARE(p.value("选择夹_浏览与设计").left(), -1);  // the centre starts at x = -1
        QCOMPARE(p.value("分隔条_右边").left(), 1024);
        QCOMPARE(p.value("选择夹_设计器").width(), 1024 + 7 - 6);  // reaches the right edge
        QCOMPARE(p.value("分隔条_下边").top(), 720 - 22);
        // From the panes' top at 43 down to the splitter at 698, which is 655. The one-pixel
        // overlap seen with the output pane shown (552 - 43 + 1 = 510) is absent here.
        QCOMPARE(p.value("选择夹_浏览与设计").height(), 720 - 41 - 2 - 22);
    }

    void splitter_drops_data() {
        QTest::addColumn<int>("splitter");  // 0 left, 1 right, 2 bottom
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("stored");
        // Each splitter is clamped only towards its own window edge, 43 pixels from it. The right
        // one dropped at 1010 is taken as 1024 - 43 = 981 and stores a width of 36; the bottom one
        // at 700 becomes 720 - 43 = 677 and stores 13.
        QTest::newRow("left at 10 clamps to 43") << 0 << 10 << 43;
        QTest::newRow("left far right has no clamp") << 0 << 900 << 900;
        QTest::newRow("right beyond W - 43 clamps") << 1 << 1010 << 1024 - 981 - 7;
        QTest::newRow("right far left has no clamp") << 1 << 5 << 1024 - 5 - 7;
        QTest::newRow("bottom near the bottom clamps") << 2 << 700 << 720 - 677 - 8 - 22;
        QTest::newRow("bottom at 400") << 2 << 400 << 720 - 400 - 8 - 22;
    }
    void splitter_drops() {
        QFETCH(int, splitter);
        QFETCH(int, dropped);
        QFETCH(int, stored);
        PaneState panes;
        if (splitter == 0) drop_left_splitter(panes, dropped);
        if (splitter == 1) drop_right_splitter(panes, dropped, 1024);
        if (splitter == 2) drop_bottom_splitter(panes, dropped, 720, 22);
        // Each drop function writes one field of the pane state; this picks the one that belongs
        // to the splitter under test.
        const int value = splitter == 0 ? panes.property_pane_width
                          : splitter == 1 ? panes.component_pane_width : panes.output_pane_height;
        QCOMPARE(value, stored);
    }

    void a_left_drop_at_10_leaves_a_44_pixel_pane() {
        LayoutInput in = input(1024, 720);
        drop_left_splitter(in.panes, 10);
        const Placement p = layout_main_window(in);
        QCOMPARE(p.value("分隔条_左边").left(), 43);
        // The pane is one pixel wider than the stored 43, because it reaches under the splitter's
        // first column.
        QCOMPARE(p.value("选择夹_工程夹").width(), 44);
    }

    // The bottom splitter comes back one pixel below its drop; vertical splitters stay put.
    void dropped_splitters_come_back_where_the_rule_puts_them() {
        LayoutInput in = input(1024, 720);
        drop_bottom_splitter(in.panes, 400, in.H, in.S);
        drop_right_splitter(in.panes, 700, in.W);
        drop_left_splitter(in.panes, 300);
        const Placement p = layout_main_window(in);
        // The drop stores 720 - 400 - 8 - 22 = 290, while the layout places the splitter at 720 -
        // 22 - 290 - 7 = 401. The right splitter uses 7 both ways: 1024 - 700 - 7 = 317 is stored,
        // and 1024 - 317 - 7 gives 700 again.
        QCOMPARE(p.value("分隔条_下边").top(), 401);
        QCOMPARE(p.value("分隔条_右边").left(), 700);
        QCOMPARE(p.value("分隔条_左边").left(), 300);
        // Clamped near the bottom: the output pane is 35 - S high.
        drop_bottom_splitter(in.panes, 719, in.H, in.S);
        QCOMPARE(in.panes.output_pane_height, 35 - in.S);
    }

    void grid_columns_share_the_width() {
        // The values fit (width - 20) / 2 in whole numbers: 190 and 191 both give 95. A grid
        // narrower than 20 gives a negative width, which is not raised to zero.
        QCOMPARE(grid_column_width(210), 95);
        QCOMPARE(grid_column_width(211), 95);
        QCOMPARE(grid_column_width(10), -5);
    }

    void the_information_label_is_centred() {
        QCOMPARE(info_label_position(QSize(1024, 768), QSize(288, 48)), QPoint(368, 360));
        // An odd remainder is rounded down: (1025 - 288) / 2 = 368 and (769 - 48) / 2 = 360, the
        // same point as for the even size.
        QCOMPARE(info_label_position(QSize(1025, 769), QSize(288, 48)), QPoint(368, 360));
    }

    // The designed size where the screen holds it with the frame; smaller, centred, where not.
    void the_first_placement_fits_the_available_area_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("top_left");
        QTest::addColumn<QSize>("size");
        // The frame adds 8 to the width and 38 to the height, so 1024 x 768 needs 1032 x 806. The
        // position is that of the frame: (1920 - 1032) / 2 = 444 and (1050 - 806) / 2 = 122.
        QTest::newRow("1920 x 1050") << QRect(0, 0, 1920, 1050) << QPoint(444, 122) << QSize(1024, 768);
        // Width and height are fitted separately. Only the height is short here, so it shrinks to
        // 738 - 38 = 700 and the frame starts at the area's own top, 30, while the width stays
        // 1024 and is centred.
        QTest::newRow("1366 x 738 below a panel") << QRect(0, 30, 1366, 738) << QPoint(167, 30) << QSize(1024, 700);
        QTest::newRow("800 x 600 at an offset") << QRect(100, 0, 800, 600) << QPoint(100, 0) << QSize(792, 562);
        QTest::newRow("exactly fits") << QRect(0, 0, 1032, 806) << QPoint(0, 0) << QSize(1024, 768);
        // Taking the frame off an empty area would give negative sizes; the result is held at 1 x
        // 1.
        QTest::newRow("a degenerate area") << QRect(0, 0, 0, 0) << QPoint(0, 0) << QSize(1, 1);
    }
    void the_first_placement_fits_the_available_area() {
        QFETCH(QRect, available);
        QFETCH(QPoint, top_left);
        QFETCH(QSize, size);
        const FirstPlacement p = first_window_placement(QSize(1024, 768), available, 4, 30);
        // The last two arguments are the frame's measures: 4 counts on both sides, and 30 is added
        // once to the height, giving 2 * 4 = 8 and 30 + 8 = 38.
        QCOMPARE(p.size, size);
        QCOMPARE(p.frame_top_left, top_left);
    }
};

// No application object is created; the cases need only plain geometry values, so they run without
// a display.
QTEST_APPLESS_MAIN(TestLayout)
#include "test_layout.moc"
