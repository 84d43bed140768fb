#include "test_wiring_fixture.h"

#include <QSet>

#include "designer/component_kinds.h"
#include "designer/surface_geometry.h"
#include "designer/surface_marks.h"

using namespace qiv;

// Opening one window after another in the running main window: the designer takes the widgets
// of the window before for the new one's components. What the user sees must be the new window
// alone, painted, in node order, with its combo items, overlays and selection marks.
class TestDesignerReopen : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> m_s;
    DesignerSession& s() { return *m_s; }

    // Counts the paints each widget receives.
    struct PaintCounter : QObject {
        QHash<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints[watched];
            return false;
        }
    };

    QList<ComponentView*> views() {
        return s().window().surface_view()->design_surface()->findChildren<ComponentView*>(Qt::FindDirectChildrenOnly);
    }
    void open_window(const QString& name) {
        s().project().current_window_name = name;
        s().commands().model().open_window_in_designer(0, 0);
        QCoreApplication::processEvents();
    }
    // A component node as a saved project holds it (loading adds the other attributes).
    void add_component(const QString& window, const QString& kind, int top) {
        XmlTree& tree = s().project().window_tree;
        const QString list = QStringLiteral("窗口/%1/组件").arg(window);
        const QString name = kind + QStringLiteral("1");
        QVERIFY(tree.add_child(list, name, component_kinds().by_type_name(kind)->node_text.toString()));
        const QString node = list + QLatin1Char('/') + name;
        for (const auto& [attribute, value] : {std::pair{QStringLiteral("类型"), kind}, {QStringLiteral("左边"), QStringLiteral("16")},
                                               {QStringLiteral("顶边"), QString::number(top)},
                                               {QStringLiteral("宽度"), QStringLiteral("192")},
                                               {QStringLiteral("高度"), QStringLiteral("40")}})
            QVERIFY(tree.add_attribute(node, attribute, value));
    }
    // 主窗口: a button, a progress bar (with its overlay) and a label, one below the other;
    // 窗口1: other kinds at the same places, and one more component. 主窗口 is open.
    void make_two_windows() {
        QVERIFY(s().new_project());
        s().window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s().window()));
        s().commands().model().insert_new_window();
        QCOMPARE(s().project().current_window_name, QStringLiteral("窗口1"));
        int top = 16;
        for (const char* kind : {"按钮", "进度条", "标签"}) {
            add_component(QStringLiteral("主窗口"), QString::fromUtf8(kind), top);
            top += 56;
        }
        top = 16;
        for (const char* kind : {"标签", "按钮", "进度条", "编辑框"}) {
            add_component(QStringLiteral("窗口1"), QString::fromUtf8(kind), top);
            top += 56;
        }
        open_window(QStringLiteral("主窗口"));
    }
    // The views are exactly the open window's components: one each, stacked in node order,
    // placed and named as the controls, an overlay for the kinds that have one.
    void check_views_show_the_open_window() {
        const QStringList nodes = s().project().window_tree.child_names(
            QStringLiteral("窗口/%1/组件").arg(s().project().current_window_name)).mid(1);
        const auto& records = s().designer().design_control_kinds();
        QCOMPARE(int(records.size()), int(nodes.size()));
        QCOMPARE(views().size(), qsizetype(records.size()));
        const QObjectList stack = s().window().surface_view()->design_surface()->children();
        qsizetype previous = -1;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const DesignControlRecord& r = records[i];
            QCOMPARE(r.control->name(), nodes.at(qsizetype(i)));
            ComponentView* view = s().window().surface_view()->view_of(r.control_id);
            QVERIFY(view);
            QCOMPARE(view->control(), r.control.get());
            QCOMPARE(view->objectName(), r.control->name());
            QCOMPARE(view->geometry(), r.control->geometry());
            QVERIFY(view->isVisible());
            const KindRow* row = component_kinds().by_id(r.kind_id);
            QVERIFY(row);
            QCOMPARE(view->overlay() != nullptr, !row->overlay.isEmpty());
            if (view->overlay()) {
                QCOMPARE(view->overlay()->objectName(), row->overlay.toString());
                QVERIFY(view->overlay()->isVisible());
            }
            QVERIFY(stack.indexOf(view) > previous);
            previous = stack.indexOf(view);
        }
        // The combo: the window first, then each component in node order.
        ImageComboBox& combo = s().window().component_combo();
        QCOMPARE(combo.get_count(), int(records.size()) + 1);
        QCOMPARE(combo.item_text(0), s().project().current_window_name);
        QCOMPARE(combo.item_data(0), 0);
        for (std::size_t i = 0; i < records.size(); ++i) {
            QCOMPARE(combo.item_text(int(i) + 1), records[i].control->name());
            QCOMPARE(combo.item_data(int(i) + 1), records[i].control_id);
            QCOMPARE(combo.item_image(int(i) + 1), records[i].kind_id);
        }
        QCOMPARE(combo.get_cur_sel(), 0);
    }

private slots:
    void init() { m_s = std::make_unique<DesignerSession>(); }
    void cleanup() { m_s.reset(); }

    void each_window_shows_its_own_components_only() {
        make_two_windows();
        check_views_show_the_open_window();
        for (const QString& name : {QStringLiteral("主窗口"), QStringLiteral("窗口1"), QStringLiteral("主窗口"),
                                    QStringLiteral("主窗口")}) {
            open_window(name);
            check_views_show_the_open_window();
        }
        QSet<QString> shown;
        for (ComponentView* view : views()) shown.insert(view->objectName());
        QCOMPARE(shown, QSet<QString>({"按钮1", "进度条1", "标签1"}));
        // Closing the project leaves no view behind.
        s().window().action(QStringLiteral("关闭(&C)"))->trigger();
        QVERIFY(views().isEmpty());
    }

    // Every component that looks different from what its widget showed before is painted again.
    void a_window_opened_after_another_is_painted() {
        make_two_windows();
        open_window(QStringLiteral("主窗口"));
        PaintCounter counter;
        qApp->installEventFilter(&counter);
        open_window(QStringLiteral("窗口1"));
        QCOMPARE(views().size(), 4);
        for (ComponentView* view : views())
            QVERIFY2(counter.paints.value(view) > 0, qPrintable(view->objectName()));
        counter.paints.clear();
        open_window(QStringLiteral("主窗口"));
        for (ComponentView* view : views())
            QVERIFY2(counter.paints.value(view) > 0, qPrintable(view->objectName()));
    }

    // The progress bar's widget showed the button of 窗口1 before: its overlay, made for it now,
    // takes the presses; the selection marks surround it and follow a drag.
    void marks_surround_a_component_of_the_reopened_window_and_follow_a_drag() {
        make_two_windows();
        open_window(QStringLiteral("主窗口"));
        const int bar = s().control_named(QStringLiteral("进度条1"));
        ComponentView* view = s().window().surface_view()->view_of(bar);
        QVERIFY(view && view->overlay());
        s().click(view->overlay(), QPoint(6, 6));
        QCOMPARE(s().designer().selected_component_hwnd, bar);
        const auto& handles = s().window().design_surface()->component_handles();
        const auto expect_around = [&](const QRect& r) {
            const auto at = component_handle_positions(Edges::of(r));
            for (int i = 0; i < 8; ++i) {
                QVERIFY(handles[i]->isVisible());
                QCOMPARE(handles[i]->pos(), at[i]);
            }
        };
        expect_around(s().designer().control(bar)->geometry());
        s().drag(view->overlay(), QPoint(6, 6), QPoint(24, 16));
        const QRect moved = s().designer().control(bar)->geometry();
        QCOMPARE(moved.topLeft(), QPoint(16 + 24, 72 + 16));
        QCOMPARE(view->geometry(), moved);
        expect_around(moved);
        QCOMPARE(s().component_attribute(QStringLiteral("进度条1"), QStringLiteral("左边")), QStringLiteral("40"));
    }
};

QTEST_MAIN(TestDesignerReopen)
#include "test_designer_reopen.moc"
