#include "test_wiring_fixture.h"

#include <QCursor>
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

    // Records the events of interest in the order they come.
    struct EventLog : QObject {
        QList<std::pair<QObject*, QEvent::Type>> events;
        bool eventFilter(QObject* watched, QEvent* event) override {
            switch (event->type()) {
            case QEvent::Show: case QEvent::Enter: case QEvent::Leave: case QEvent::FocusIn: case QEvent::FocusOut:
            case QEvent::Paint:
                events.append({watched, event->type()});
                break;
            default:
                break;
            }
            return false;
        }
        qsizetype first(QObject* o, QEvent::Type type) const { return events.indexOf(std::pair{o, type}); }
        bool has(QObject* o, QEvent::Type type) const { return first(o, type) >= 0; }
    };

    QWidget* surface() { return s().window().surface_view()->design_surface(); }
    // The pointer moved by the window system to a point of the design surface, and the toolkit
    // told of it.
    void point_at(const QPoint& surface_point) {
        QCursor::setPos(surface()->mapToGlobal(surface_point));
        QCoreApplication::processEvents();
    }
    // The widget under the pointer, as the toolkit finds it, and the pointer's shape there.
    QWidget* under_pointer() { return QApplication::widgetAt(QCursor::pos()); }
    Qt::CursorShape shape_under_pointer() {
        QWidget* w = under_pointer();
        return w ? w->cursor().shape() : Qt::BlankCursor;
    }
    // The active handle at that place of the window's (or the selection's) marks.
    SurfaceHandle* handle(bool window_handles, int place) {
        DesignSurface* ds = s().window().designer_host().design_surface();
        for (SurfaceHandle* h : window_handles ? ds->window_handles() : ds->component_handles())
            if (h->place() == place) return h;
        return nullptr;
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

    // A window whose views are all new, opened with the pointer over the designed window and
    // the keyboard focus on the design surface (where a press on a component puts it).
    void a_window_opened_under_the_pointer_data() {
        QTest::addColumn<bool>("after_empty_window");
        QTest::newRow("the designer emptied before") << false;
        QTest::newRow("after a window without components") << true;
    }
    void a_window_opened_under_the_pointer() {
        QFETCH(bool, after_empty_window);
        make_two_windows();
        if (after_empty_window) {
            s().commands().model().insert_new_window();
            QCoreApplication::processEvents();
            QVERIFY(views().isEmpty());
        } else {
            s().window().designer_host().clear_designer();
        }
        s().window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s().window()));
        surface()->setFocus(Qt::MouseFocusReason);
        QVERIFY(surface()->hasFocus());
        // Over the grid now, over 按钮1 once 主窗口 is open.
        point_at(QPoint(30, 30));
        QVERIFY(s().window().surface_view()->grid()->underMouse());
        EventLog log;
        qApp->installEventFilter(&log);
        open_window(QStringLiteral("主窗口"));
        qApp->removeEventFilter(&log);
        check_views_show_the_open_window();
        // The views come into sight with the surface, not one by one: each one's show comes
        // before the surface's own, so that the toolkit finds what lies under the pointer once
        // for the window rather than once for each view.
        const qsizetype surface_shown = log.first(surface(), QEvent::Show);
        QVERIFY(surface_shown >= 0);
        for (ComponentView* view : views()) {
            QVERIFY2(log.has(view, QEvent::Show), qPrintable(view->objectName()));
            QVERIFY2(log.first(view, QEvent::Show) < surface_shown, qPrintable(view->objectName()));
        }
        // The focus stayed on the design surface: it never left it.
        QCOMPARE(QApplication::focusWidget(), surface());
        QVERIFY(!log.has(surface(), QEvent::FocusOut));
        // The pointer is over the button: it has entered it, left the grid, and has the
        // arrow's shape.
        ComponentView* button = s().window().surface_view()->view_of(s().control_named(QStringLiteral("按钮1")));
        QCOMPARE(under_pointer(), button);
        QVERIFY(button->underMouse());
        QVERIFY(log.has(button, QEvent::Enter));
        QVERIFY(!s().window().surface_view()->grid()->underMouse());
        QCOMPARE(shape_under_pointer(), Qt::ArrowCursor);
    }

    // The pointer's shape over what the opened window shows, the pointer standing there as
    // the window opens (the window's handles) or moved there (the selection's handles, drawing).
    void the_pointer_has_its_shapes_over_the_opened_window_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("shape");
        QTest::newRow("a component") << "按钮1" << 0 << int(Qt::ArrowCursor);
        QTest::newRow("a progress bar's overlay") << "进度条1" << 0 << int(Qt::ArrowCursor);
        QTest::newRow("the grid") << "grid" << 0 << int(Qt::ArrowCursor);
        // (The window's bottom handles lie below the pane's visible part at this size.)
        QTest::newRow("the window's right handle") << "window" << int(kRightMiddle) << int(Qt::SizeHorCursor);
        QTest::newRow("a selected component's top-left handle") << "selection" << int(kTopLeft) << int(Qt::SizeFDiagCursor);
        QTest::newRow("its top-right handle") << "selection" << int(kTopRight) << int(Qt::SizeBDiagCursor);
        QTest::newRow("its bottom-right handle") << "selection" << int(kBottomRight) << int(Qt::SizeFDiagCursor);
        QTest::newRow("its bottom-left handle") << "selection" << int(kBottomLeft) << int(Qt::SizeBDiagCursor);
        QTest::newRow("its left handle") << "selection" << int(kLeftMiddle) << int(Qt::SizeHorCursor);
        QTest::newRow("its top handle") << "selection" << int(kTopMiddle) << int(Qt::SizeVerCursor);
        QTest::newRow("its right handle") << "selection" << int(kRightMiddle) << int(Qt::SizeHorCursor);
        QTest::newRow("its bottom handle") << "selection" << int(kBottomMiddle) << int(Qt::SizeVerCursor);
        QTest::newRow("drawing a component") << "drawing" << 0 << int(Qt::CrossCursor);
    }
    void the_pointer_has_its_shapes_over_the_opened_window() {
        QFETCH(QString, target);
        QFETCH(int, place);
        QFETCH(int, shape);
        make_two_windows();
        const auto global_of = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
        // Where the pointer stands while the window opens: the handles are where this window
        // shows them.
        QPoint at = surface()->mapToGlobal(QPoint(300, 300));
        if (target == QLatin1String("window")) at = global_of(handle(true, place));
        else if (target != QLatin1String("grid") && target != QLatin1String("selection") && target != QLatin1String("drawing"))
            at = global_of(s().window().surface_view()->view_of(s().control_named(target)));
        s().window().designer_host().clear_designer();
        QCursor::setPos(at);
        QCoreApplication::processEvents();
        open_window(QStringLiteral("主窗口"));
        if (target == QLatin1String("selection")) {
            s().click(s().window().surface_view()->view_of(s().control_named(QStringLiteral("按钮1"))));
            QCursor::setPos(global_of(handle(false, place)));
            QCoreApplication::processEvents();
        } else if (target == QLatin1String("drawing")) {
            QVERIFY(s().pick_palette_kind(QStringLiteral("按钮")));
            QCursor::setPos(surface()->mapToGlobal(QPoint(300, 300)));
            QCoreApplication::processEvents();
            QCOMPARE(under_pointer(), s().overlay());
        }
        QWidget* under = under_pointer();
        QVERIFY(under);
        QVERIFY(under->underMouse());
        if (target == QLatin1String("window") || target == QLatin1String("selection"))
            QCOMPARE(under, handle(target == QLatin1String("window"), place));
        QCOMPARE(int(shape_under_pointer()), shape);
    }

    // Design controls do not react to hovering: the pointer passing over them paints nothing.
    void hovering_over_components_paints_none_of_them() {
        make_two_windows();
        s().window().designer_host().clear_designer();
        point_at(QPoint(300, 300));
        open_window(QStringLiteral("主窗口"));
        QCoreApplication::processEvents();
        EventLog log;
        qApp->installEventFilter(&log);
        for (const char* name : {"按钮1", "进度条1", "标签1", "按钮1"}) {
            ComponentView* view = s().window().surface_view()->view_of(s().control_named(QString::fromUtf8(name)));
            QCursor::setPos(view->mapToGlobal(view->rect().center()));
            QTRY_VERIFY(view->underMouse());
        }
        point_at(QPoint(300, 300));
        qApp->removeEventFilter(&log);
        for (ComponentView* view : views()) {
            QVERIFY(log.has(view, QEvent::Enter) || log.has(view->overlay(), QEvent::Enter));
            QVERIFY2(!log.has(view, QEvent::Paint), qPrintable(view->objectName()));
            QVERIFY(!view->overlay() || !log.has(view->overlay(), QEvent::Paint));
        }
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
        const auto& handles = s().window().designer_host().design_surface()->component_handles();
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
