// The surface attached to the phone frame that opening a window builds: presses on the loaded
// views select and drag, the frame's bars select the window.
#include <QtTest>

#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "designer/component_view.h"
#include "designer/designer_frame.h"
#include "designer/designer_surface_view.h"
#include "designer/surface_attach.h"
#include "designer/surface_marks.h"

using namespace qiv;

class TestSurfaceLoaded : public QObject {
    Q_OBJECT
private slots:
    void drag_on_the_loaded_frame();
};

// Runs one continuous gesture against real widgets, so the steps depend on each other: create the
// control, show the frame, attach the surface, then press, move and release.
void TestSurfaceLoaded::drag_on_the_loaded_frame()
{
    Project project;
    project.project_open = true;
    project.current_window_name = QStringLiteral("主窗口");
    // The tree is built down to 窗口/主窗口/组件/组件, parents first because each child is added by its
    // parent's path. The second level must match current_window_name.
    XmlTree& t = project.window_tree;
    t.create(QStringLiteral("窗口"));
    t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    t.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"));
    t.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    t.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("组件"));
    Designer designer;
    CreationRequest r;
    r.window_name = project.current_window_name;
    r.kind = 1;
    // Position and size, so the control covers 40 to 120 across and 80 to 112 down.
    r.band = QRect(40, 80, 80, 32);
    const CreationResult made = create_component(project, designer, r, CreationSettings{}, CreationSinks{});
    QVERIFY(made.created);

    QWidget pane;
    pane.resize(600, 640);
    auto* frame = new DesignerSurfaceView(&pane);
    WindowDesign window;
    window.loaded = true;
    window.window_name = project.current_window_name;
    window.back_colour = colour_from_rgb(255, 255, 255);
    window.frame = compute_frame_layout(ProjectLook{}, 320, 480, 320);
    frame->move(8, 8);
    frame->show_window(window, designer, QString());
    int write_backs = 0;
    SurfaceHooks hooks;
    hooks.write_back_selection = [&] { ++write_backs; };
    // Attached after show_window has filled the frame. Being declared after pane, it is also
    // destroyed before pane takes the frame down.
    DesignSurface ds(project, designer, surface_widgets_of(*frame), hooks, QString());
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));

    ComponentView* view = frame->view_of(made.control_id);
    QVERIFY(view);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    // The press alone must select the control, before any movement.
    QCOMPARE(designer.selected_component_hwnd, made.control_id);
    QTest::mouseMove(view, QPoint(5 + 17, 5 + 9));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5 + 17, 5 + 9));
    // The move of (17, 9) snaps to (16, 8), so (40, 80) becomes (56, 88). The model and the widget
    // are checked separately because both have to follow the drag.
    QCOMPARE(designer.control(made.control_id)->geometry(), QRect(56, 88, 80, 32));
    QCOMPARE(view->geometry(), QRect(56, 88, 80, 32));
    // One write-back for the whole gesture, not one for each mouse move.
    QCOMPARE(write_backs, 1);
    QVERIFY(project.project_modified);
    // Optional pictures: unless the variable names a directory, this block is skipped. The grab
    // comes before the release to catch the drag in progress.
    if (const QByteArray dir = qgetenv("QIV_SURFACE_SHOTS"); !dir.isEmpty()) {
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(view, QPoint(5 + 40, 5 + 100));
        pane.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/loaded_frame_drag.png"));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Pressing a bar of the frame moves the selection from the control to the window, which is
    // kind 0, and brings up the window's handles.
    QTest::mousePress(frame->status_bar(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(designer.selected_component_kind, 0);
    QVERIFY(ds.window_handles()[0]->isVisible());
}

QTEST_MAIN(TestSurfaceLoaded)
#include "test_surface_loaded.moc"
