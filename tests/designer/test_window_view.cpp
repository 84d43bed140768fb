#include <QLabel>
#include <QtTest>

#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "test_loading_bench.h"

using namespace qiv;
using namespace qiv::test;

// The design surface built from a loaded window: frame, grid and views stacked in node order.
// With QIV_LOADING_SCREENSHOT set, the fixture window is also saved there as a PNG.
class TestWindowView : public QObject {
    Q_OBJECT
private slots:
    void every_control_has_its_view_in_node_order();
    void presses_find_the_topmost_control();
    void frame_follows_the_layout();
    void screenshot();
};

void TestWindowView::every_control_has_its_view_in_node_order()
{
    LoadingBench bench;
    const WindowDesign w = bench.open(QStringLiteral("全部组件"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    const QObjectList children = view.design_surface()->children();
    QCOMPARE(children.first(), view.grid());  // the grid lies below every design control
    int previous = 0;
    for (const DesignControlRecord& record : bench.designer.design_control_kinds()) {
        ComponentView* v = view.view_of(record.control_id);
        QVERIFY(v);
        QCOMPARE(v->objectName(), record.control->name());
        QCOMPARE(v->geometry(), record.control->geometry());
        const int place = int(children.indexOf(v));
        QVERIFY(place > previous);
        previous = place;
        QCOMPARE(v->overlay() != nullptr, record.kind_id == 14 || record.kind_id == 25 || record.kind_id == 26);
    }
}

void TestWindowView::presses_find_the_topmost_control()
{
    LoadingBench bench;
    // Two buttons overlapping: the later node lies on top.
    bench.project.window_tree.set_attribute(QStringLiteral("窗口/旧窗口/组件/按钮2"), QStringLiteral("顶边"), QStringLiteral("10"));
    const WindowDesign w = bench.open(QStringLiteral("旧窗口"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    QCOMPARE(view.control_id_at(QPoint(20, 20)), bench.control_named(QStringLiteral("按钮2"))->control_id());
    QCOMPARE(view.control_id_at(QPoint(4, 4)), bench.control_named(QStringLiteral("按钮1"))->control_id());
    // A press on the progress bar's overlay finds the bar.
    QCOMPARE(view.control_id_at(QPoint(20, 90)), bench.control_named(QStringLiteral("进度条1"))->control_id());
    QCOMPARE(view.control_id_at(QPoint(300, 300)), 0);
}

void TestWindowView::frame_follows_the_layout()
{
    LoadingBench bench;
    const WindowDesign w = bench.open(QStringLiteral("旧窗口"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    QCOMPARE(view.size(), QSize(320, 480));
    QCOMPARE(view.design_surface()->geometry(), QRect(0, 75, 320, 405));
    QCOMPARE(view.grid()->geometry(), QRect(0, 0, 320, 405));
    QCOMPARE(view.caption_label()->text(), QStringLiteral("旧"));
    QCOMPARE(view.caption_label()->geometry(), QRect(50, 5, 265, 40));
    QCOMPARE(view.status_bar()->objectName(), QStringLiteral("图片框_状态栏"));
}

void TestWindowView::screenshot()
{
    const QString path = qEnvironmentVariable("QIV_LOADING_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("set QIV_LOADING_SCREENSHOT to save the fixture window");
    LoadingBench bench;
    const WindowDesign w = bench.open(QStringLiteral("全部组件"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.grab().save(path));
}

QTEST_MAIN(TestWindowView)
#include "test_window_view.moc"
