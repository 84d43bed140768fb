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
    void damaged_sizes_open_and_paint();
    void the_caption_stands_off_the_edge_and_nothing_peeps_below_data();
    void the_caption_stands_off_the_edge_and_nothing_peeps_below();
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

// A window and components stored with sizes of 2147483647, negative places and font sizes of
// either sign: the designer opens and paints them within bounds and keeps the stored texts.
void TestWindowView::damaged_sizes_open_and_paint()
{
    LoadingBench bench;
    QString error;
    QVERIFY2(bench.project.window_tree.load_file(QStringLiteral(QIV_TEST_FIXTURES "/damaged_sizes.xml"), &error),
             qPrintable(error));
    XmlTree& tree = bench.project.window_tree;
    const QStringList sized = {QStringLiteral("左边"), QStringLiteral("顶边"), QStringLiteral("宽度"),
                               QStringLiteral("高度"), QStringLiteral("字体大小")};
    const auto stored_texts = [&] {
        QStringList texts{tree.attribute(QStringLiteral("窗口/破窗口"), QStringLiteral("宽度")),
                          tree.attribute(QStringLiteral("窗口/破窗口"), QStringLiteral("高度"))};
        for (const QString& name : tree.child_names(QStringLiteral("窗口/破窗口/组件")))
            for (const QString& attribute : sized)
                texts << tree.attribute(QStringLiteral("窗口/破窗口/组件/") + name, attribute);
        return texts;
    };
    const QStringList stored = stored_texts();
    QCOMPARE(stored.mid(0, 4), QStringList({"2147483647", "2147483647", QString(), QString()}));
    const WindowDesign w = bench.open(QStringLiteral("破窗口"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    // Painted as a screen shows it: the frame, the top of the grid and the controls there.
    const QImage shot = view.grab(QRect(0, 0, 400, 600)).toImage();
    QVERIFY(!shot.isNull());
    const QColor ground = shot.pixelColor(50, 150);  // the blue background picture (a JPEG), stretched
    QVERIFY(ground.blue() > 240 && ground.red() < 16 && ground.green() < 16);
    // Far down the grid the dots still stand every 8 pixels of the grid (which starts 75 below
    // the container's top): a strip painted on its own shows its own dots.
    const QImage far = view.grab(QRect(0, 32003 - 3, 64, 16)).toImage();
    QCOMPARE(far.pixelColor(48, 3), QColor(Qt::black));
    QVERIFY(far.pixelColor(48, 4) != QColor(Qt::black));
    QVERIFY(far.pixelColor(52, 3) != QColor(Qt::black));
    QCOMPARE(view.size(), QSize(32767, 32767));
    QCOMPARE(view.status_bar()->width(), 32767);
    QCOMPARE(bench.designer.design_control_kinds().size(), 3);
    const QRect limits(-32767, -32767, 2 * 32767 + 1, 2 * 32767 + 1);
    for (const DesignControlRecord& r : bench.designer.design_control_kinds()) {
        const QRect g = r.control->geometry();
        QVERIFY2(limits.contains(g.topLeft()) && g.width() >= 0 && g.width() <= 32767 && g.height() >= 0
                     && g.height() <= 32767,
                 qPrintable(r.control->name()));
        QCOMPARE(view.view_of(r.control_id)->geometry(), g);
    }
    QCOMPARE(bench.control_named(QStringLiteral("按钮1"))->geometry(), QRect(100, 100, 32767, 32767));
    QCOMPARE(bench.control_named(QStringLiteral("标签1"))->geometry(), QRect(-32767, -32767, 0, 0));
    QCOMPARE(bench.control_named(QStringLiteral("画板1"))->geometry(), QRect(32767, 32767, 32767, 32767));
    // The huge font paints at the largest size shown; the negative one at the default.
    QCOMPARE(bench.control_named(QStringLiteral("按钮1"))->font().pixelSize(), 1000 * 96 / 72);
    QCOMPARE(bench.control_named(QStringLiteral("标签1"))->font().pixelSize(), 9 * 96 / 72);
    QCOMPARE(stored_texts(), stored);
}

void TestWindowView::the_caption_stands_off_the_edge_and_nothing_peeps_below_data()
{
    QTest::addColumn<QString>("interface_style");
    QTest::addColumn<int>("text_from");   // the first column the caption's text may use
    QTest::addColumn<int>("bar_from");    // the bar's own ground from this row down to its edge line
    QTest::addColumn<QColor>("ground");
    const QColor light(222, 222, 222);
    QTest::newRow("white holo") << "1" << 0 << 45 << light;
    QTest::newRow("black holo") << "2" << 0 << 45 << QColor(Qt::black);
    QTest::newRow("white material") << "4" << 8 << 40 << light;
    QTest::newRow("black material") << "5" << 8 << 40 << QColor(Qt::black);
    QTest::newRow("classic") << "3" << 8 << -1 << QColor();
}

void TestWindowView::the_caption_stands_off_the_edge_and_nothing_peeps_below()
{
    QFETCH(QString, interface_style);
    QFETCH(int, text_from);
    QFETCH(int, bar_from);
    QFETCH(QColor, ground);
    LoadingBench bench;
    write_ini(bench.work() + QStringLiteral("/工程.ini"), {QStringLiteral("界面风格=") + interface_style});
    const WindowDesign w = bench.open(QStringLiteral("旧窗口"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    QLabel* caption = view.caption_label();
    const QImage with_text = caption->grab().toImage();
    caption->setText(QString());
    const QImage without = caption->grab().toImage();
    int first_ink = with_text.width();
    for (int y = 0; y < with_text.height(); ++y)
        for (int x = 0; x < with_text.width(); ++x)
            if (with_text.pixel(x, y) != without.pixel(x, y))
                first_ink = qMin(first_ink, x);
    QVERIFY(first_ink < with_text.width());  // the caption is shown
    QVERIFY2(first_ink >= text_from, qPrintable(QString::number(first_ink)));
    if (bar_from < 0)
        return;
    // Below the icon and the caption, the left of the title bar shows only its ground.
    const QImage bar = view.title_bar()->grab().toImage();
    for (int y = bar_from; y < 48; ++y)
        for (int x = 0; x < 60; ++x)
            QVERIFY2(bar.pixelColor(x, y) == ground, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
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
