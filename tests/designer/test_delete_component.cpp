/*
 * Runs component deletion against a LoadingBench and compares the project tree, the designer's
 * control lists and the combo with what should remain. Deletion reaches the interface through the
 * callbacks in DeleteSinks, which sinks_of ties to the bench's in-memory list and a counter owned
 * by the test. A window must be opened before select is called, because select searches the combo
 * items that opening creates. Each test builds its own bench, so no state passes between tests.
 */
#include <QtTest>

#include "designer/component_delete.h"
#include "designer/component_view.h"
#include "designer/designer_surface_view.h"
#include "test_loading_bench.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// The combo kept as the bench's list, as deleting reaches it.
DeleteSinks sinks_of(LoadingBench& bench, int* grid_fills)
{
    // The callbacks hold a reference to the bench and the counter's address, so both must outlive
    // the returned sinks.
    DeleteSinks s;
    s.current_combo_index = [&bench] { return bench.combo_current; };
    s.combo_item_text = [&bench](int i) { return bench.combo.at(i).text; };
    // Unlike a real combo box, removing an item here leaves combo_current alone; the index moves
    // only through select_combo_item.
    s.remove_combo_item = [&bench](int i) { bench.combo.removeAt(i); };
    s.select_combo_item = [&bench](int i) { bench.combo_current = i; };
    s.fill_property_grid = [grid_fills] { ++*grid_fills; };
    return s;
}

void select(LoadingBench& bench, const QString& name)
{
    // Item 0 is the window itself, so the search for a component starts at 1.
    for (int i = 1; i < bench.combo.size(); ++i) {
        if (bench.combo.at(i).text != name)
            continue;
        bench.combo_current = i;
        DesignControl* c = bench.designer.control(bench.combo.at(i).data);
        // The selection lives in the combo index, these three fields and the current control of
        // the kind; all are set so that they agree.
        bench.designer.selected_component_kind = c->kind_id();
        bench.designer.selected_component_hwnd = c->control_id();
        bench.designer.selected_component_name = name;
        bench.designer.set_current_design_control(c->kind_id(), c->control_id());
        return;
    }
    QFAIL("no such component");
}

}  // namespace

class TestDeleteComponent : public QObject {
    Q_OBJECT
private slots:
    void deleting_one_of_two_buttons();
    void deleting_a_progress_bar_takes_its_overlay();
    void deleted_one_per_window_kind_may_be_drawn_again();
    void nothing_happens_with_the_window_selected();
    void deleted_component_stays_away_after_reopening();
};

void TestDeleteComponent::deleting_one_of_two_buttons()
{
    LoadingBench bench;
    bench.open(QStringLiteral("旧窗口"));
    // Taken before deleting, since removing item 1 shifts 按钮2 from index 2 to 1.
    const int other = bench.combo.at(2).data;
    select(bench, QStringLiteral("按钮1"));
    int fills = 0;
    delete_component_command(bench.project, bench.designer, sinks_of(bench, &fills));
    QVERIFY(!bench.project.window_tree.exists(bench.node(QStringLiteral("按钮1"))));
    QVERIFY(bench.project.window_tree.exists(bench.node(QStringLiteral("按钮2"))));
    QCOMPARE(bench.designer.design_controls(1).size(), 1);
    QCOMPARE(bench.designer.design_controls(1).first()->control_id(), other);
    QCOMPARE(bench.combo.size(), 3);
    QCOMPARE(bench.combo.at(1).text, QStringLiteral("按钮2"));
    QCOMPARE(bench.combo_current, 0);
    QCOMPARE(bench.designer.selected_component_kind, 0);
    QCOMPARE(bench.designer.selected_component_hwnd, 0);
    QCOMPARE(fills, 1);
    QVERIFY(bench.project.project_modified);
    QCOMPARE(int(bench.designer.design_control_kinds().size()), 2);
}

void TestDeleteComponent::deleting_a_progress_bar_takes_its_overlay()
{
    LoadingBench bench;
    const WindowDesign w = bench.open(QStringLiteral("旧窗口"));
    DesignerSurfaceView view;
    view.show_window(w, bench.designer, bench.work());
    DesignControl* bar = bench.control_named(QStringLiteral("进度条1"));
    const int id = bar->control_id();
    // QPointer turns null when its widget is destroyed, so the checks after deletion never touch a
    // dangling pointer.
    QPointer<ComponentView> bar_view = view.view_of(id);
    QVERIFY(bar_view);
    QPointer<QWidget> overlay = bar_view->overlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->objectName(), QStringLiteral("透明标签_进度条"));
    QCOMPARE(bar_view->children().indexOf(overlay.data()), 0);  // the first child window
    select(bench, QStringLiteral("进度条1"));
    int fills = 0;
    delete_component(bench.project, bench.designer, sinks_of(bench, &fills));
    QTest::qWait(0);
    // A widget released with deleteLater lives until this event is delivered, so delivery is
    // forced before the pointers are tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar_view);
    QVERIFY(!overlay);
    QVERIFY(!view.view_of(id));
    QVERIFY(bench.designer.design_controls(14).isEmpty());
}

void TestDeleteComponent::deleted_one_per_window_kind_may_be_drawn_again()
{
    LoadingBench bench;
    bench.open(QStringLiteral("全部组件"));
    QVERIFY(bench.designer.has_design_control_of_kind(9));
    select(bench, QStringLiteral("手机1"));
    int fills = 0;
    delete_component_command(bench.project, bench.designer, sinks_of(bench, &fills));
    QVERIFY(!bench.designer.has_design_control_of_kind(9));
}

void TestDeleteComponent::nothing_happens_with_the_window_selected()
{
    LoadingBench bench;
    bench.open(QStringLiteral("旧窗口"));
    // Saved after opening, because loading itself adds missing attributes to the node.
    const QByteArray tree = bench.project.window_tree.save_bytes();
    bench.combo_current = 0;
    int fills = 0;
    delete_component_command(bench.project, bench.designer, sinks_of(bench, &fills));
    QCOMPARE(bench.project.window_tree.save_bytes(), tree);
    QCOMPARE(bench.combo.size(), 4);
    QVERIFY(!bench.project.project_modified);
}

void TestDeleteComponent::deleted_component_stays_away_after_reopening()
{
    LoadingBench bench;
    bench.open(QStringLiteral("旧窗口"));
    select(bench, QStringLiteral("按钮2"));
    int fills = 0;
    delete_component_command(bench.project, bench.designer, sinks_of(bench, &fills));
    // Opening refills the combo from the tree, so a node left behind by the deletion would bring
    // 按钮2 back here.
    bench.open(QStringLiteral("旧窗口"));
    QStringList names;
    for (const ComboItem& item : bench.combo)
        names << item.text;
    QCOMPARE(names, (QStringList{QStringLiteral("旧窗口"), QStringLiteral("按钮1"), QStringLiteral("进度条1")}));
    QCOMPARE(bench.designer.design_controls(1).size(), 1);
}

QTEST_MAIN(TestDeleteComponent)
#include "test_delete_component.moc"
