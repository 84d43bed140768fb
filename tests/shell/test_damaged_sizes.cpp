#include "test_wiring_fixture.h"

#include <QScrollBar>

using namespace qiv;

// A project whose stored sizes are damaged (2147483647, large negatives, a huge font size) opens
// in the running main window, is painted, and is saved with its stored texts as they were.
class TestDamagedSizes : public QObject {
    Q_OBJECT
private slots:
    void a_damaged_window_opens_paints_and_saves_unchanged() {
        DesignerSession s;
        QVERIFY(s.new_project());
        QVERIFY(s.draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56)) > 0);
        XmlTree& tree = s.project().window_tree;
        const QString window = QStringLiteral("窗口/主窗口");
        const QString button = window + QStringLiteral("/组件/按钮1");
        const QStringList damaged = {window, "宽度", "2147483647", window, "高度", "2147483647",
                                     button, "左边", "-2147483648", button, "顶边", "2147483647",
                                     button, "宽度", "2147483647", button, "高度", "-7",
                                     button, "字体大小", "2147483647"};
        for (int i = 0; i < damaged.size(); i += 3) QVERIFY(tree.set_attribute(damaged[i], damaged[i + 1], damaged[i + 2]));
        const auto stored_texts = [&] {
            QStringList texts;
            for (int i = 0; i < damaged.size(); i += 3)
                texts << s.project().window_tree.attribute(damaged[i], damaged[i + 1]);
            return texts;
        };
        s.project().project_modified = true;
        s.window().action("保存(&S)")->trigger();
        s.reopen();  // opened in the designer from the saved file

        s.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
        QVERIFY(!s.window().grab().isNull());
        DesignerSurfaceView* view = s.window().surface_view();
        QCOMPARE(view->size(), QSize(32767, 32767));
        const int id = s.control_named(QStringLiteral("按钮1"));
        QVERIFY(id > 0);
        QCOMPARE(s.designer().control(id)->geometry(), QRect(-32767, 32767, 32767, 0));
        QCOMPARE(s.view_of(id)->geometry(), QRect(-32767, 32767, 32767, 0));
        QVERIFY(s.designer().control(id)->font().pixelSize() <= 1000 * 96 / 72);
        // The wheel over the designer scrolls a window that tall without wrapping around.
        auto* bar = s.window().findChild<QScrollBar*>(QStringLiteral("纵向滚动条"));
        QVERIFY(bar && bar->isEnabled());
        QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->design_surface(), &wheel);
        QCOMPARE(bar->value(), 50);

        const QStringList expected = {"2147483647", "2147483647", "-2147483648", "2147483647", "2147483647", "-7", "2147483647"};
        QCOMPARE(stored_texts(), expected);
        s.project().project_modified = true;
        s.window().action("保存(&S)")->trigger();
        QVERIFY(!s.project().project_modified);
        s.reopen();
        QCOMPARE(stored_texts(), expected);
    }

    // A size typed into the grid beyond what the designer shows is shown, painted and stored
    // at the bound, as a drag to that size would store it.
    void a_huge_size_typed_into_the_grid_is_bounded() {
        DesignerSession s;
        QVERIFY(s.new_project());
        const int id = s.draw_component(QStringLiteral("按钮"), QPoint(16, 16), QPoint(112, 56));
        QVERIFY(id > 0);
        QVERIFY(s.edit_grid("左边", "100"));
        QVERIFY(s.edit_grid("宽度", "2147483647"));
        QVERIFY(s.edit_grid("字体大小", "2147483647"));
        QVERIFY(!s.window().grab().isNull());
        QCOMPARE(s.designer().control(id)->geometry(), QRect(100, 16, 32767, 40));
        QCOMPARE(s.view_of(id)->width(), 32767);
        QCOMPARE(s.component_attribute("按钮1", "宽度"), QStringLiteral("32767"));
        QCOMPARE(s.grid_value("宽度"), QStringLiteral("32767"));
    }
};

QTEST_MAIN(TestDamagedSizes)
#include "test_damaged_sizes.moc"
