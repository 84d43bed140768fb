/*
 * Checks the rectangles that layout_library_tool_window works out from the size of the window's
 * client area and the height of the output box. The table holds three sizes, among them one
 * smaller than the fixed parts. panes() compares the listed rectangles directly and derives the
 * remaining ones from them.
 */
#include <QTest>

#include "libsmith/library_layout.h"

using namespace qiv;

// The pane rule of the main window, worked out by hand for a few window sizes.
class TestLibraryLayout : public QObject {
    Q_OBJECT
private slots:
    void panes_data()
    {
        // With the pane height known, other values follow: the class list is 60 lower than the
        // pane, the search box starts at the pane height less 53, and the canvas is 23 lower. For
        // 415 this gives 355, 362 and 392. The canvas is as wide as the client less 232.
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("project_tabs");
        QTest::addColumn<QRect>("class_list");
        QTest::addColumn<int>("search_top");
        QTest::addColumn<QRect>("code_tabs");
        QTest::addColumn<QRect>("canvas");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("output");
        // 782×585 as designed: pane 585-26-144 = 415, the output box ends at the bottom.
        QTest::newRow("design size") << QSize(782, 585) << QRect(0, 26, 232, 415) << QRect(1, 1, 230, 355)
                                     << 362 << QRect(232, 27, 550, 22) << QRect(232, 49, 550, 392)
                                     << QRect(185, 71, 180, 55) << QRect(0, 441, 782, 144);
        // An odd canvas width: (551 - 180) / 2 truncates to 185.
        QTest::newRow("odd canvas width") << QSize(783, 600) << QRect(0, 26, 232, 430) << QRect(1, 1, 230, 370)
                                          << 377 << QRect(232, 27, 551, 22) << QRect(232, 49, 551, 407)
                                          << QRect(185, 71, 180, 55) << QRect(0, 456, 783, 144);
        // Smaller than the fixed parts: the rule gives negative sizes; -(50)/2 truncates towards 0.
        QTest::newRow("too small") << QSize(362, 150) << QRect(0, 26, 232, -20) << QRect(1, 1, 230, -80)
                                   << -73 << QRect(232, 27, 130, 22) << QRect(232, 49, 130, -43)
                                   << QRect(-25, 71, 180, 55) << QRect(0, 6, 362, 144);
    }
    void panes()
    {
        QFETCH(QSize, client);
        // 144 is the height of the output box, which the expected values in the table already
        // include.
        const LibraryWindowLayout l = layout_library_tool_window(client.width(), client.height(), 144);
        QFETCH(QRect, project_tabs);
        QFETCH(QRect, class_list);
        QFETCH(int, search_top);
        QFETCH(QRect, code_tabs);
        QFETCH(QRect, canvas);
        QFETCH(QRect, picture);
        QFETCH(QRect, output);
        QCOMPARE(l.project_tabs, project_tabs);
        QCOMPARE(l.class_list, class_list);
        // The column is 30 narrower than its list, so 200 for a list of 230.
        QCOMPARE(l.class_column_width, class_list.width() - 30);
        QCOMPARE(l.search_top, search_top);
        QCOMPARE(l.command_list, QRect(1, 1, 199, project_tabs.height() - 24));
        QCOMPARE(l.project_tree, QRect(1, 1, 230, project_tabs.height() - 24));
        QCOMPARE(l.code_tabs, code_tabs);
        QCOMPARE(l.canvas, canvas);
        // The editor's position counts from the canvas's own corner, not from the window's, hence
        // 0, 0.
        QCOMPARE(l.editor, QRect(0, 0, canvas.width(), canvas.height()));
        QCOMPARE(l.welcome_picture, picture);
        // The line sits directly under the picture, 71 + 55 = 126, and shares its left edge, even
        // a negative one.
        QCOMPARE(l.welcome_line, QRect(picture.left(), 126, 180, 24));
        QCOMPARE(l.output, output);
    }
};

// The layout is plain arithmetic on numbers, so no application object is needed.
QTEST_APPLESS_MAIN(TestLibraryLayout)
#include "test_library_layout.moc"
