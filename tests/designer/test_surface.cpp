// The design surface driven with the mouse and the keys as a user designs a window: drawing,
// selecting, dragging, resizing the controls and the window, the component menu, stacking, the
// arrow keys and the double click that reaches the event's handler. The stored geometry is read
// back from the window tree, where the write-back puts what the controls hold.
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>

#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "common/xml_tree.h"
#include "designer/component_factory.h"
#include "designer/component_menu.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/palette_view.h"
#include "designer/surface_marks.h"
#include "designer/z_order.h"
#include "editor/editor_component.h"
#include "editor/event_handler_generator.h"

using namespace qiv;

namespace {

const QString kWindow = QStringLiteral("主窗口");
const QString kList = QStringLiteral("窗口/主窗口/组件");

// For example 按钮1 gives 窗口/主窗口/组件/按钮1.
QString node_of(const QString& name) { return kList + u'/' + name; }

}  // namespace

// Each test drives one DesignSurface that init() builds over plain widgets nested as page, pane,
// container, then the two bars and the surface, with the grid inside the surface. Gestures go in
// as mouse and key events; results come back through the hooks' counters, the views' geometry and
// the window tree. One object of this class serves all the tests, so the counters carry over
// unless init() clears them.
class TestSurface : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> page;
    // These raw pointers are children of page, directly or through each other, and are deleted
    // with it; they must not be used after page.reset().
    QWidget* pane = nullptr;
    QWidget* container = nullptr;
    QWidget* status = nullptr;
    QWidget* title = nullptr;
    QWidget* surface = nullptr;
    QWidget* grid = nullptr;
    std::unique_ptr<Project> project;
    std::unique_ptr<Designer> designer;
    std::unique_ptr<DesignSurface> ds;
    std::unique_ptr<QTemporaryDir> program;
    int write_backs = 0;
    int combo_item = -1;
    QList<int> chosen_events;
    int go_to_calls = 0;
    int popups = 0;
    QStringList commands;

    // The stand-in of the write-back: the selected control's place and size into its node.
    void write_back()
    {
        // Counted before the control is looked up, so a call with nothing to store shows up in the
        // count too.
        ++write_backs;
        DesignControl* c = designer->control(designer->selected_component_hwnd);
        if (!c)
            return;
        const QRect g = c->geometry();
        const QString n = node_of(c->name());
        project->window_tree.put_attribute(n, QStringLiteral("左边"), QString::number(g.x()));
        project->window_tree.put_attribute(n, QStringLiteral("顶边"), QString::number(g.y()));
        project->window_tree.put_attribute(n, QStringLiteral("宽度"), QString::number(g.width()));
        project->window_tree.put_attribute(n, QStringLiteral("高度"), QString::number(g.height()));
    }

    // Reads the tree and not the control, so a change that was never written back makes the
    // comparison fail. Text that is no number reads as 0.
    QRect stored(const QString& name) const
    {
        const auto v = [&](const char* a) { return project->window_tree.attribute(node_of(name), QString::fromUtf8(a)).toInt(); };
        return QRect(v("左边"), v("顶边"), v("宽度"), v("高度"));
    }

    // Places a component without a mouse gesture, so the band may lie off the 8-pixel grid, as the
    // dragging row at x = 13 needs. The view is a child of surface and has to be attached to the
    // current ds to take part in its gestures. A refused creation returns nullptr.
    ComponentView* add(int kind, const QRect& band)
    {
        CreationRequest r;
        r.window_name = kWindow;
        r.kind = kind;
        r.band = band;
        const CreationResult made = create_component(*project, *designer, r, CreationSettings{}, CreationSinks{});
        if (!made.created)
            return nullptr;
        auto* view = new ComponentView(*designer->control(made.control_id), surface);
        view->show();
        ds->attach_view(view);
        return view;
    }

    // The hooks only count or note their calls, apart from write_back_selection, which stores
    // geometry. A test that needs more, such as a real event handler, takes this set, replaces
    // single hooks and builds a new surface with it.
    SurfaceHooks hooks()
    {
        SurfaceHooks h;
        h.write_back_selection = [this] { write_back(); };
        h.select_combo_item = [this](int id) { combo_item = id; };
        h.choose_event = [this](int p) { chosen_events.append(p); };
        h.go_to_event_handler = [this] { ++go_to_calls; };
        h.popup_menu = [this](const QPoint&) { ++popups; };
        h.copy_component = [this] { commands << "copy"; };
        h.delete_component = [this] { commands << "delete"; };
        h.paste_component = [this] { commands << "paste"; };
        h.compile_command = [this] { commands << "compile"; };
        // Lets F7 through, so the compile command can be seen in commands.
        h.compile_enabled = [] { return true; };
        return h;
    }

    // Press on a widget at a point, move by delta in steps, release: one mouse gesture.
    void drag(QWidget* w, const QPoint& at, const QPoint& delta)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseMove(w, at + delta / 2);
        QTest::mouseMove(w, at + delta);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + delta);
    }

    // A double click as the window system delivers it: press, release, double click, release.
    static void double_click(QWidget* w, const QPoint& at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        // The second press arrives as a double-click event and not as a plain press, so the widget
        // sees one ordinary press and two releases in the whole gesture.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }

    // Saves a picture of the page only when the environment variable names a folder; otherwise the
    // tests run without writing any.
    void shot(const char* name)
    {
        const QByteArray dir = qgetenv("QIV_SURFACE_SHOTS");
        if (!dir.isEmpty())
            page->grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
    }

private slots:
    void init();
    void cleanup();
    void drawing_snaps_the_band_data();
    void drawing_snaps_the_band();
    void right_press_cancels_drawing();
    void press_selects_and_arms_the_drag();
    void dragging_data();
    void dragging();
    void resizing_data();
    void resizing();
    void window_resize_keeps_a_surface();
    void menu_enabling_follows_the_press();
    void stacking_on_screen_matches_the_tree();
    void arrow_keys_nudge_and_other_keys_follow_the_selection();
    void double_click_reaches_the_handler_skeleton();
    void progress_bar_is_pressed_through_its_overlay();
    void one_frame_however_many_presses();
    void palette_arms_and_folds();
    void scroll_bars_and_wheel();
    void a_new_surface_replaces_the_marks();
};

// Qt Test calls this before each test function and again for each data row, so a row never meets
// controls or files of the row before it.
void TestSurface::init()
{
    write_backs = 0;
    combo_item = -1;
    chosen_events.clear();
    go_to_calls = 0;
    popups = 0;
    commands.clear();
    // Assigning the new folder deletes the one of the previous test with its clipboard files,
    // which would otherwise enable paste entries.
    program = std::make_unique<QTemporaryDir>();
    QDir(program->path()).mkpath(QStringLiteral("workspace"));
    project = std::make_unique<Project>();
    project->project_open = true;
    project->current_window_name = kWindow;
    project->project_work_folder = program->path();
    XmlTree& t = project->window_tree;
    t.create(QStringLiteral("窗口"));
    t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    t.add_child(QStringLiteral("窗口"), kWindow);
    t.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    // This entry bears the list's own name and is no component: stacking_order() is still empty
    // for a window with nothing else in its list.
    t.add_child(kList, QStringLiteral("组件"));
    designer = std::make_unique<Designer>();

    page = std::make_unique<QWidget>();
    page->resize(600, 640);
    pane = new QWidget(page.get());
    pane->setObjectName(QStringLiteral("画板_MDI容器"));
    pane->setGeometry(0, 0, 600, 640);
    pane->setAutoFillBackground(true);
    QPalette grey = pane->palette();
    grey.setColor(QPalette::Window, QColor(160, 160, 160));
    pane->setPalette(grey);
    container = new QWidget(pane);
    // The numbers expected below rest on this layout. The bars take 25 + 25 of the 480 pixels and
    // leave the surface 430; the surface's origin lies at (8, 58) in the pane, and its size is 320
    // x 430.
    container->setGeometry(8, 8, 320, 480);
    status = new QWidget(container);
    status->setGeometry(0, 0, 320, 25);
    title = new QWidget(container);
    title->setGeometry(0, 25, 320, 25);
    surface = new QWidget(container);
    surface->setObjectName(QStringLiteral("design_surface"));
    surface->setGeometry(0, 50, 320, 430);
    // The key tests call setFocus() on the surface and send their keys there, so it must accept
    // focus.
    surface->setFocusPolicy(Qt::StrongFocus);
    // Covers the whole surface, so a press on the empty background lands on the grid and not on
    // the surface itself.
    grid = new QWidget(surface);
    grid->setObjectName(QStringLiteral("画板_网格"));
    grid->setGeometry(0, 0, 320, 430);
    grid->setAutoFillBackground(true);
    QPalette white = grid->palette();
    white.setColor(QPalette::Window, Qt::white);
    grid->setPalette(white);
    // The two scroll bars stay unset here; only the scrolling test supplies them.
    SurfaceWidgets w;
    w.pane = pane;
    w.container = container;
    w.surface = surface;
    w.grid = grid;
    w.status_bar = status;
    w.title_bar = title;
    w.design_page = page.get();
    ds = std::make_unique<DesignSurface>(*project, *designer, w, hooks(), program->path());
    page->show();
    // Keyboard focus needs an active window, and the visibility checks need the page to be on
    // screen before a test starts.
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

// The order matters: ds holds references to the project, the designer and the widgets, so it goes
// first. The page goes before the designer because its component views refer to controls that the
// designer owns. After a test that has already reset some of them, the calls do nothing.
void TestSurface::cleanup()
{
    ds.reset();
    pane = nullptr;
    page.reset();
    designer.reset();
    project.reset();
}

// Both ends of the band are rounded down to multiples of 8, and each side is at least 8. The press
// (13, 21) becomes (8, 16); moved by (17, 40) the other end is (30, 61), rounded to (24, 56),
// which leaves 16 x 40.
void TestSurface::drawing_snaps_the_band_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("placed");
    // Without movement there is no band to measure, so the component gets the default size.
    QTest::newRow("click: 80 x 32 at the snapped press") << QPoint(13, 21) << QPoint(0, 0) << QRect(8, 16, 80, 32);
    QTest::newRow("5 right 3 down: 8 x 8") << QPoint(13, 21) << QPoint(5, 3) << QRect(8, 16, 8, 8);
    QTest::newRow("17 right, 40 down") << QPoint(13, 21) << QPoint(17, 40) << QRect(8, 16, 16, 40);
    // The end (0, 30) rounds to (0, 24) and lies left of the start, so the rectangle runs from x =
    // 0 to the snapped press at 8.
    QTest::newRow("13 left") << QPoint(13, 21) << QPoint(-13, 9) << QRect(0, 16, 8, 8);
    // The end is held at (328, 438), 8 past the surface, and rounds to (328, 432); less the
    // snapped press (296, 400) this gives 32 x 32.
    QTest::newRow("far beyond: held 8 past the surface") << QPoint(300, 400) << QPoint(900, 900) << QRect(296, 400, 32, 32);
}

void TestSurface::drawing_snaps_the_band()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QRect, placed);
    QSignalSpy cleared(ds.get(), &DesignSurface::palette_selection_cleared);
    QVERIFY(ds->arm_drawing(1));
    // While armed, the overlay takes the mouse, so the gesture goes to it and not to the surface
    // or grid below.
    QVERIFY(ds->draw_overlay()->isVisible());
    QTest::mousePress(ds->draw_overlay(), Qt::LeftButton, {}, press);
    // The click row sends no move at all, since even a move of no distance is an event the surface
    // would handle.
    if (delta != QPoint(0, 0))
        QTest::mouseMove(ds->draw_overlay(), press + delta);
    shot("drawing_band");
    QTest::mouseRelease(ds->draw_overlay(), Qt::LeftButton, {}, press + delta);
    // A single entry shows that one gesture made one component.
    QCOMPARE(stacking_order(project->window_tree, kWindow), QStringList{QStringLiteral("按钮1")});
    QCOMPARE(designer->control(designer->selected_component_hwnd)->geometry(), placed);
    // The tree has to agree with the control straight after drawing, without a later write-back
    // from the test.
    QCOMPARE(project->window_tree.attribute(node_of(QStringLiteral("按钮1")), QStringLiteral("左边")), QString::number(placed.x()));
    QVERIFY(!ds->draw_overlay()->isVisible());
    QVERIFY(!ds->focus_frame()->isVisible());
    QVERIFY(!designer->palette_draw_mode);
    QCOMPARE(cleared.count(), 1);
    // The surface made and attached the view itself here; add() was not involved.
    QVERIFY(ds->view_of(designer->selected_component_hwnd));
    QVERIFY(ds->component_handles()[0]->isVisible());
}

void TestSurface::right_press_cancels_drawing()
{
    QVERIFY(ds->arm_drawing(1));
    QTest::mousePress(ds->draw_overlay(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(ds->draw_overlay(), QPoint(60, 60));
    QVERIFY(ds->focus_frame()->isVisible());
    // The left button is still down at this point. Its release arrives after the cancelling and
    // must not create a component from the abandoned band.
    QTest::mousePress(ds->draw_overlay(), Qt::RightButton, {}, QPoint(60, 60));
    QVERIFY(!ds->focus_frame()->isVisible());
    QVERIFY(!ds->draw_overlay()->isVisible());
    QTest::mouseRelease(ds->draw_overlay(), Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(stacking_order(project->window_tree, kWindow).isEmpty());
    // A right press on the designer pane also cancels, and clears both palettes.
    QSignalSpy cleared(ds.get(), &DesignSurface::palette_selection_cleared);
    QVERIFY(ds->arm_drawing(1));
    // The point lies outside the container, which ends at (328, 488), so the press reaches the
    // bare pane.
    QTest::mousePress(pane, Qt::RightButton, {}, QPoint(500, 600));
    QVERIFY(!designer->palette_draw_mode);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.first().first().toBool(), true);
    // A kind allowed once per window is refused the second time.
    QVERIFY(add(27, QRect(0, 0, 80, 32)));
    QVERIFY(!ds->arm_drawing(27));
    QVERIFY(!designer->palette_draw_mode);
}

// A left press selects at once and arms the drag, so the frame and handles are checked while the
// button is still down. The release disarms the drag but leaves the selection.
void TestSurface::press_selects_and_arms_the_drag()
{
    ComponentView* b = add(1, QRect(40, 80, 80, 32));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    const int id = b->control()->control_id();
    QCOMPARE(designer->selected_component_kind, 1);
    QCOMPARE(designer->selected_component_hwnd, id);
    QCOMPARE(combo_item, id);
    QVERIFY(ds->drag_armed());
    QVERIFY(ds->focus_frame()->isVisible());
    QCOMPARE(ds->focus_frame()->frame_rect(), QRect(surface->mapTo(pane, QPoint(40, 80)), QSize(80, 32)));
    // Handle positions are in surface coordinates, each 4 pixels up and left of its point on the
    // border: the right edge 40 + 80 gives 116, the middle of the top edge 40 + 40 gives 76. The
    // order is the four corners clockwise from the top left, then left, top, right and bottom
    // middle.
    const QPoint corners[] = {{36, 76}, {116, 76}, {116, 108}, {36, 108}, {36, 92}, {76, 76}, {116, 92}, {76, 108}};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(ds->component_handles()[i]->pos(), corners[i]);
        QVERIFY(ds->component_handles()[i]->isVisible());
        QVERIFY(!ds->window_handles()[i]->isVisible());
    }
    shot("selected_button");
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!ds->drag_armed());
    // A press on the title bar selects the window and keeps the last control's id.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
    // Kind 0 stands for the window. The control id is not cleared, so the id alone does not tell
    // whether a component is selected; the kind has to be looked at first.
    QCOMPARE(designer->selected_component_kind, 0);
    QCOMPARE(designer->selected_component_hwnd, id);
    QCOMPARE(combo_item, 0);
    QVERIFY(ds->window_handles()[0]->isVisible());
    QVERIFY(!ds->component_handles()[0]->isVisible());
    // Window handles stand outside the window: 8 + 320 / 2 - 4 = 164 across and 8 - 8 = 0 down.
    // The constants count from 1, hence the - 1.
    QCOMPARE(ds->window_handles()[kTopMiddle - 1]->pos(), QPoint(164, 0));
    QVERIFY(pane->findChild<QWidget*>(QStringLiteral("图片框_模板窗口右边"))->isVisible());
    shot("window_selected");
    // A press and release on the grid moves nothing and marks nothing modified.
    project->project_modified = false;
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(200, 200));
    QVERIFY(!project->project_modified);
}

// The movement, not the position, is cut to multiples of 8 towards zero: 7 and -7 give 0, 15 gives
// 8, -15 gives -8. A control off the grid therefore keeps its offset, as 13 + 16 = 29 shows.
void TestSurface::dragging_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("dropped");
    const QRect s(40, 80, 80, 32);
    QTest::newRow("click: unchanged") << s << QPoint(0, 0) << s;
    QTest::newRow("7 and -7: unchanged") << s << QPoint(7, -7) << s;
    QTest::newRow("15 and 8: by 8") << s << QPoint(15, 8) << QRect(48, 88, 80, 32);
    QTest::newRow("-15, -8: by -8") << s << QPoint(-15, -8) << QRect(32, 72, 80, 32);
    QTest::newRow("grid offset kept") << QRect(13, 80, 80, 32) << QPoint(20, 0) << QRect(29, 80, 80, 32);
    QTest::newRow("far up-left: grid edge") << s << QPoint(-400, -400) << QRect(0, 0, 80, 32);
    // The left edge stops at 320 - 8 = 312, so a strip of the control stays within reach of the
    // mouse.
    QTest::newRow("far right: 8 inside") << s << QPoint(600, 0) << QRect(312, 80, 80, 32);
    // The last multiple of 8 inside the height of 430 is 53 * 8 = 424.
    QTest::newRow("far down: last dot row") << s << QPoint(0, 600) << QRect(40, 424, 80, 32);
}

void TestSurface::dragging()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, delta);
    QFETCH(QRect, dropped);
    ComponentView* b = add(1, start);
    // A bystander of another kind; its unchanged geometry at the end shows that the drag moved the
    // pressed control alone.
    ComponentView* other = add(3, QRect(200, 300, 80, 32));
    project->project_modified = false;
    // Cleared after the set-up, so the count below belongs to the gesture only.
    write_backs = 0;
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(b, QPoint(10, 10) + delta);
    // During the drag only the frame moves.
    QCOMPARE(b->control()->geometry(), start);
    QCOMPARE(ds->focus_frame()->frame_rect().size(), start.size());
    if (delta == QPoint(600, 0))
        shot("dragging");
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10) + delta);
    QCOMPARE(b->geometry(), dropped);
    QCOMPARE(stored(QStringLiteral("按钮1")), dropped);
    // One write-back for the gesture, made on release. This holds for the rows without movement
    // too, and those also mark the project modified.
    QCOMPARE(write_backs, 1);
    QVERIFY(project->project_modified);
    QVERIFY(!ds->focus_frame()->isVisible());
    QCOMPARE(ds->component_handles()[0]->pos(), QPoint(dropped.x() - 4, dropped.y() - 4));
    QCOMPARE(other->geometry(), QRect(200, 300, 80, 32));
}

// The movement is cut to multiples of 8 as in a drag: 9 and 20 become 8 and 16, so 80 x 32 grows
// to 88 x 48. Handle numbers start at 1.
void TestSurface::resizing_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("resized");
    QTest::newRow("bottom-right 3: unchanged") << 3 << QPoint(3, 3) << QRect(40, 80, 80, 32);
    QTest::newRow("bottom-right 9, 20") << 3 << QPoint(9, 20) << QRect(40, 80, 88, 48);
    // The right edge stays at 120 and the width stops at 8, so the left edge ends at 112; the
    // control is not turned over.
    QTest::newRow("left middle past the right edge") << 5 << QPoint(300, 0) << QRect(112, 80, 8, 32);
    QTest::newRow("top middle past the bottom") << 6 << QPoint(0, 200) << QRect(40, 104, 80, 8);
    // Left and top move by -8 and -16 while the bottom-right corner stays at (120, 112), which
    // makes both sides longer.
    QTest::newRow("top-left -13, -21") << 1 << QPoint(-13, -21) << QRect(32, 64, 88, 48);
    // Growth to the right is not held at the surface's 320 pixels: 80 + 400 = 480.
    QTest::newRow("right middle beyond the grid") << 7 << QPoint(400, 0) << QRect(40, 80, 480, 32);
}

void TestSurface::resizing()
{
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    QFETCH(QRect, resized);
    ComponentView* b = add(1, QRect(40, 80, 80, 32));
    // Selects the control so that its handles appear. This click stores once by itself, which is
    // why the counter is cleared after it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    write_backs = 0;
    SurfaceHandle* h = ds->component_handles()[handle - 1];
    QTest::mousePress(h, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseMove(h, QPoint(4, 4) + delta);
    // The control keeps its size until the release; the new geometry is applied and stored there.
    QCOMPARE(b->control()->geometry(), QRect(40, 80, 80, 32));
    if (handle == 3 && delta == QPoint(9, 20))
        shot("resizing");
    QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(4, 4) + delta);
    QCOMPARE(b->geometry(), resized);
    QCOMPARE(stored(QStringLiteral("按钮1")), resized);
    QCOMPARE(write_backs, 1);
}

// These handles resize the window itself. The new size goes into the window's own node, and the
// container, surface and grid follow it.
void TestSurface::window_resize_keeps_a_surface()
{
    SurfaceHandle* right = pane->findChild<SurfaceHandle*>(QStringLiteral("外形框_调节点_右中"));
    SurfaceHandle* corner = pane->findChild<SurfaceHandle*>(QStringLiteral("外形框_调节点_右下"));
    SurfaceHandle* marker = pane->findChild<SurfaceHandle*>(QStringLiteral("外形框_调节点_左上"));
    QVERIFY(right && corner && marker);
    const QString node = QStringLiteral("窗口/主窗口");
    // The right-middle handle changes only the width.
    drag(right, QPoint(4, 4), QPoint(-20, 50));
    QCOMPARE(project->window_tree.attribute(node, QStringLiteral("宽度")), QStringLiteral("304"));
    // Both sizes are in the tree after the drag, although only the width changed and init() put
    // neither there.
    QCOMPARE(project->window_tree.attribute(node, QStringLiteral("高度")), QStringLiteral("480"));
    QCOMPARE(container->geometry(), QRect(8, 8, 304, 480));
    QCOMPARE(surface->geometry(), QRect(0, 50, 304, 430));
    QCOMPARE(grid->size(), QSize(304, 430));
    QVERIFY(project->project_modified);
    QCOMPARE(corner->pos(), QPoint(8 + 304, 8 + 480));
    // Dragged far up, the height stops where the surface keeps 8 pixels below the two bars.
    drag(corner, QPoint(4, 4), QPoint(16, -2000));
    QCOMPARE(project->window_tree.attribute(node, QStringLiteral("宽度")), QStringLiteral("320"));
    // 25 + 25 for the bars plus the 8 pixels left to the surface make 58.
    QCOMPARE(project->window_tree.attribute(node, QStringLiteral("高度")), QStringLiteral("58"));
    QCOMPARE(surface->geometry(), QRect(0, 50, 320, 8));
    shot("window_small");
    // The marking handles do nothing.
    drag(marker, QPoint(4, 4), QPoint(100, 100));
    QCOMPARE(container->size(), QSize(320, 58));
}

void TestSurface::menu_enabling_follows_the_press()
{
    using E = ComponentMenuEntry;
    ComponentView* b = add(23, QRect(40, 80, 80, 32));  // 视频播放器: 查看代码 opens its first event
    ComponentMenu* menu = ds->component_menu();
    QFile window_clip(window_clipboard_path(program->path()));
    // An empty file is enough: the paste entries depend on the clipboard file being there. The
    // component's file is not made until later, so its entry stays disabled at first.
    QVERIFY(window_clip.open(QIODevice::WriteOnly));
    window_clip.close();
    // On the status bar: component entries off, paste entries after the files.
    QTest::mousePress(status, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(popups, 1);
    QVERIFY(!menu->action(E::SendToBottom)->isEnabled());
    QVERIFY(!menu->action(E::DeleteComponent)->isEnabled());
    QVERIFY(!menu->action(E::PasteComponent)->isEnabled());
    QVERIFY(menu->action(E::PasteWindow)->isEnabled());
    // Event number 0 is the first in the list; selecting the window chooses it.
    QCOMPARE(chosen_events.last(), 0);
    QCOMPARE(designer->selected_component_kind, 0);
    // On the control: selects it without a frame or a drag.
    project->project_modified = false;
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(designer->selected_component_kind, 23);
    QVERIFY(!ds->drag_armed());
    QVERIFY(!ds->focus_frame()->isVisible());
    QVERIFY(menu->action(E::SendToBottom)->isEnabled());
    // The component clipboard has no file yet, so this entry would be off wherever the press fell.
    QVERIFY(!menu->action(E::PasteComponent)->isEnabled());
    QVERIFY(menu->action(E::PasteWindow)->isEnabled());
    QCOMPARE(chosen_events.last(), 0);
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(5, 5));
    // The whole right-button gesture leaves the project unmodified, unlike a left click on a
    // control, which stores on release.
    QVERIFY(!project->project_modified);
    // Its double click opens the second event.
    double_click(b, QPoint(5, 5));
    QCOMPARE(chosen_events.last(), 1);
    // On the background: the paste point, rounded down to 8.
    QFile component_clip(component_clipboard_path(program->path()));
    QVERIFY(component_clip.open(QIODevice::WriteOnly));
    component_clip.close();
    QTest::mousePress(grid, Qt::RightButton, {}, QPoint(13, 21));
    // 13 and 21 round down to 8 and 16, as for the start of a drawn band.
    QCOMPARE(ds->paste_point(), QPoint(8, 16));
    QVERIFY(menu->action(E::PasteComponent)->isEnabled());
    // The press on the grid selected the window, and centring needs a component.
    QVERIFY(!menu->action(E::CentreHorizontally)->isEnabled());
    QVERIFY(menu->action(E::ViewCode)->isEnabled());
    // A right press on a control leaves the paste point as it was.
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(ds->paste_point(), QPoint(8, 16));
}

void TestSurface::stacking_on_screen_matches_the_tree()
{
    ComponentView* b1 = add(1, QRect(0, 0, 80, 32));
    ComponentView* b2 = add(1, QRect(16, 16, 80, 32));
    ComponentView* b3 = add(1, QRect(32, 32, 80, 32));
    // For child widgets Qt keeps the order of children equal to the stacking order, bottom first,
    // so this list can be compared directly with the tree's.
    const auto screen = [this] {
        QStringList names;
        for (ComponentView* v : surface->findChildren<ComponentView*>(Qt::FindDirectChildrenOnly))
            names << v->control()->name();
        return names;
    };
    // The event is sent straight to b1, so the controls that overlap it do not get in the way. The
    // press selects it for the menu action.
    QTest::mouseClick(b1, Qt::RightButton, {}, QPoint(2, 2));
    ds->component_menu()->action(ComponentMenuEntry::BringToTop)->trigger();
    // The last in the list is the topmost, so 按钮1 moves from the front to the end.
    QCOMPARE(stacking_order(project->window_tree, kWindow), (QStringList{"按钮2", "按钮3", "按钮1"}));
    QCOMPARE(screen(), stacking_order(project->window_tree, kWindow));
    QTest::mouseClick(b2, Qt::RightButton, {}, QPoint(2, 2));
    project->project_modified = false;
    // 按钮2 is at the bottom already, so the order stays the same, yet the project is still marked
    // modified.
    ds->component_menu()->action(ComponentMenuEntry::SendToBottom)->trigger();
    QVERIFY(project->project_modified);
    // Reading the saved bytes into a fresh tree shows that the order survives saving and not only
    // in memory.
    XmlTree reloaded;
    QVERIFY(reloaded.load_bytes(project->window_tree.save_bytes()));
    QCOMPARE(stacking_order(reloaded, kWindow), (QStringList{"按钮2", "按钮3", "按钮1"}));
    QCOMPARE(screen(), stacking_order(reloaded, kWindow));
    // The grid stays below every control, the handles above.
    QCOMPARE(surface->children().indexOf(grid), 0);
    QVERIFY(surface->children().indexOf(ds->component_handles()[0]) > surface->children().indexOf(b1));
    Q_UNUSED(b3);
    // Centring keeps the other coordinate and stores at once.
    write_backs = 0;
    ds->component_menu()->action(ComponentMenuEntry::CentreHorizontally)->trigger();
    // (320 - 80) / 2 = 120. 按钮2 is still the selected component from the right click above.
    QCOMPARE(stored(QStringLiteral("按钮2")), QRect(120, 16, 80, 32));
    QCOMPARE(write_backs, 1);
}

// Arrow keys move by one pixel and ignore the grid. What the other keys do depends on the
// selection: a component can be copied and deleted, the window can only receive a paste.
void TestSurface::arrow_keys_nudge_and_other_keys_follow_the_selection()
{
    ComponentView* b = add(1, QRect(40, 80, 80, 32));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    project->project_modified = false;
    write_backs = 0;
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_Left);
    QCOMPARE(b->geometry(), QRect(39, 80, 80, 32));
    QCOMPARE(stored(QStringLiteral("按钮1")), QRect(39, 80, 80, 32));
    QVERIFY(project->project_modified);
    // The handles follow the nudge: 39 - 4 = 35 and 80 - 4 = 76.
    QCOMPARE(ds->component_handles()[0]->pos(), QPoint(35, 76));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(surface, Qt::Key_Down);
    QCOMPARE(stored(QStringLiteral("按钮1")), QRect(39, 83, 80, 32));
    // Each key press stores on its own: one to the left and three down.
    QCOMPARE(write_backs, 4);
    QTest::keyClick(surface, Qt::Key_V, Qt::ControlModifier);  // a component is selected: nothing
    QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(surface, Qt::Key_Delete);
    QTest::keyClick(surface, Qt::Key_F7);
    QCOMPARE(commands, (QStringList{"copy", "delete", "compile"}));
    commands.clear();
    // Selects the window. From here copy and the arrow key do nothing, although the button's id is
    // still held, and paste takes effect.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(surface, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(surface, Qt::Key_Right);
    QCOMPARE(commands, QStringList{"paste"});
    QCOMPARE(b->geometry(), QRect(39, 83, 80, 32));
    // The keys belong to the page, made once however many surfaces it has seen.
    QCOMPARE(page->findChildren<DesignerShortcuts*>().size(), 1);
}

// Runs the path from a double click to the handler text with the real go_to_event_handler and
// editor in place of the counting hooks.
void TestSurface::double_click_reaches_the_handler_skeleton()
{
    // The event list of the selection and a code editor showing the window's module.
    XmlTree library;
    library.create(QStringLiteral("类库"));
    library.add_child(QStringLiteral("类库"), QStringLiteral("青柚核心类库"));
    library.add_child(QStringLiteral("类库/青柚核心类库"), QStringLiteral("按钮"));
    library.add_child(QStringLiteral("类库/青柚核心类库/按钮"), QStringLiteral("被按下"));
    library.add_attribute(QStringLiteral("类库/青柚核心类库/按钮/被按下"), QStringLiteral("说明"), QStringLiteral("事件：被按下()"));
    library.add_child(QStringLiteral("类库/青柚核心类库/按钮"), QStringLiteral("被单击"));
    library.add_attribute(QStringLiteral("类库/青柚核心类库/按钮/被单击"), QStringLiteral("说明"), QStringLiteral("事件：被单击()★"));
    project->code_tree.create(QStringLiteral("代码"));
    project->code_tree.add_child(QStringLiteral("代码"), QStringLiteral("主窗口代码"));
    project->current_code_module_name = QStringLiteral("主窗口代码");
    EditorComponent editor;
    QVERIFY(editor.create(page.get(), 340, 0, 250, 200));
    editor.set_utf8_mode(true);
    editor.set_text(gbk_encode(QStringLiteral("变量 甲 为 整数型")));
    // The surface reports an event by its number, and this list turns it into the name: 0 gives
    // 被按下, 1 gives 被单击.
    const QStringList events{QStringLiteral("  被按下"), QStringLiteral("  被单击")};
    int current = 0;
    int opened = 0;
    SurfaceHooks h = hooks();
    // go_to_event_handler reads current, so the surface has to choose the event before it asks for
    // the handler.
    h.choose_event = [&](int p) { current = p; };
    h.go_to_event_handler = [&] {
        ++opened;
        // The pointer is used without a check. It holds for the double click on the window as
        // well, because selecting the window keeps the button's id.
        DesignControl* c = designer->control(designer->selected_component_hwnd);
        go_to_event_handler(*project, library, c->name(), events.value(current), designer->selected_component_kind, editor);
    };
    // The old surface has to leave before another is built on the same widgets, and add() comes
    // after that so the view is attached to the new one.
    ds.reset();
    SurfaceWidgets w{pane, container, surface, grid, status, title, page.get()};
    ds = std::make_unique<DesignSurface>(*project, *designer, w, h, program->path());
    ComponentView* b = add(1, QRect(40, 80, 80, 32));
    project->project_modified = false;
    double_click(b, QPoint(5, 5));
    QCOMPARE(opened, 1);
    QVERIFY(project->project_modified);  // the first click ended a drag without movement
    // The skeleton goes after the existing text, set off by a blank line. The editor works in
    // bytes, so the text is decoded before it is compared.
    QCOMPARE(gbk_decode(editor.get_text_range(0, editor.get_length())),
             QStringLiteral("变量 甲 为 整数型\r\n\r\n事件 按钮1.被单击()\r\n\t\r\n结束 事件"));
    QCOMPARE(project->code_tree.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("位置")), QStringLiteral("3"));
    QVERIFY(!ds->focus_frame()->isVisible());
    // The window's own double click chooses its first event.
    project->project_modified = false;
    double_click(grid, QPoint(200, 300));
    QVERIFY(!project->project_modified);
    // The button's double click had left 1 here, so 0 shows that the window made its own choice.
    QCOMPARE(current, 0);
    QCOMPARE(opened, 2);
}

// The overlay lies over the bar and takes the mouse in its place. A press on it has to select and
// drag the bar as if the bar had been hit.
void TestSurface::progress_bar_is_pressed_through_its_overlay()
{
    ComponentView* bar = add(14, QRect(16, 200, 160, 16));
    QVERIFY(bar->overlay());
    QTest::mousePress(bar->overlay(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(designer->selected_component_kind, 14);
    QCOMPARE(designer->selected_component_hwnd, bar->control()->control_id());
    QCOMPARE(ds->component_handles()[0]->pos(), QPoint(12, 196));
    QTest::mouseMove(bar->overlay(), QPoint(3 + 16, 3));
    QTest::mouseRelease(bar->overlay(), Qt::LeftButton, {}, QPoint(3 + 16, 3));
    // A drag by 16 moves the bar from 16 to 32. The overlay is placed in the bar's own
    // coordinates, so it stays at (0, 0) and covers the full size.
    QCOMPARE(bar->geometry(), QRect(32, 200, 160, 16));
    QCOMPARE(bar->overlay()->geometry(), QRect(0, 0, 160, 16));
}

// A second press before a release moves the one frame; nothing of the first stays behind.
void TestSurface::one_frame_however_many_presses()
{
    ComponentView* a = add(1, QRect(0, 0, 80, 32));
    ComponentView* b = add(1, QRect(100, 200, 40, 40));
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
    // No release came for a, so its drag is dropped when b takes over the frame, and a keeps its
    // place.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pane->findChildren<SurfaceFocusFrame*>().size(), 1);
    // In the pane this is (108, 258), the surface's origin (8, 58) added to b's position.
    QCOMPARE(ds->focus_frame()->frame_rect(), QRect(surface->mapTo(pane, QPoint(100, 200)), QSize(40, 40)));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!ds->focus_frame()->isVisible());
    QCOMPARE(a->geometry(), QRect(0, 0, 80, 32));
}

void TestSurface::palette_arms_and_folds()
{
    // The lists belong to this function although page is their parent. The palette is declared
    // after them and is therefore destroyed before the lists it points to.
    QListWidget basic(page.get());
    QListWidget extension(page.get());
    extension.addItem(QStringLiteral("取消选中类库"));
    extension.addItem(QStringLiteral("地图"));
    // The palette asks for the surface through the callback at each pick, so it can start without
    // one and meet it later.
    DesignSurface* current = nullptr;
    PaletteView palette(&basic, &extension, {}, [&] { return current; });
    // The surface does not know the lists; this signal is how the end of drawing clears their
    // current rows.
    connect(ds.get(), &DesignSurface::palette_selection_cleared, &palette, &PaletteView::clear_selection);
    QCOMPARE(basic.count(), 19);
    // Group rows carry folder pictures: open on the unfolded group, closed on the folded ones.
    const QImage open = basic.item(0)->icon().pixmap(16, 16).toImage();
    const QImage closed = basic.item(18)->icon().pixmap(16, 16).toImage();
    QVERIFY(!open.isNull() && !closed.isNull());
    QVERIFY(open != closed);
    QCOMPARE(basic.item(17)->icon().pixmap(16, 16).toImage(), closed);
    // No window open: only folding happens.
    palette.pick_basic(2);
    // Row 2 is a kind row, but with no surface to draw on the pick must not arm anything.
    QVERIFY(!designer->palette_draw_mode);
    current = ds.get();
    palette.pick_basic(2);
    QVERIFY(designer->palette_draw_mode);
    QCOMPARE(designer->palette_kind, 1);
    QVERIFY(ds->draw_overlay()->isVisible());
    QCOMPARE(ds->draw_overlay()->cursor().shape(), Qt::CrossCursor);
    // Drawing ends with no current row, so the same row arms again.
    QTest::mouseClick(ds->draw_overlay(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(basic.currentRow(), -1);
    palette.pick_basic(2);
    QVERIFY(designer->palette_draw_mode);
    // The unfolded group folds and cancels drawing.
    palette.pick_basic(0);
    QVERIFY(!designer->palette_draw_mode);
    QVERIFY(!ds->draw_overlay()->isVisible());
    // Folding takes away the group's nine kind rows: 19 - 9 = 10.
    QCOMPARE(basic.count(), 10);
    palette.pick_extension(1);
    // The first library row gives kind 97, and the library's name is taken along with it. Row 0 is
    // the entry that cancels the choice.
    QCOMPARE(designer->palette_kind, 97);
    QCOMPARE(designer->palette_library_name, QStringLiteral("地图"));
    palette.pick_extension(0);
    QVERIFY(!designer->palette_draw_mode);
    // 组件箱 opens on kind rows and library rows only.
    int menus = 0;
    palette.set_palette_menu([&](const QPoint&) { ++menus; });
    // Group 1 is still folded here, so row 1 is no kind row and opens no menu. Once the group is
    // unfolded, row 2 is a kind again.
    palette.context_menu_basic(0, {});
    palette.context_menu_basic(1, {});
    palette.context_menu_extension(0, {});
    QCOMPARE(menus, 0);
    palette.pick_basic(0);  // unfold group 1 again
    palette.context_menu_basic(2, {});
    palette.context_menu_extension(1, {});
    QCOMPARE(menus, 2);
}

void TestSurface::scroll_bars_and_wheel()
{
    QScrollBar horizontal(Qt::Horizontal, page.get());
    QScrollBar vertical(Qt::Vertical, page.get());
    ds.reset();
    // The bars are the last two members, so they can be added to the list used elsewhere without
    // changing its order.
    SurfaceWidgets w{pane, container, surface, grid, status, title, page.get(), &horizontal, &vertical};
    ds = std::make_unique<DesignSurface>(*project, *designer, w, hooks(), program->path());
    pane->resize(350, 500);
    // Called after the pane's size is changed, so the ranges below are worked out from the new
    // size.
    ds->update_designer_scrollbars();
    QVERIFY(horizontal.isEnabled());
    // The window's 320 plus a margin of 80, less the pane's 350, leaves 50.
    QCOMPARE(horizontal.maximum(), 50);
    QVERIFY(vertical.isEnabled());  // 430 + 80 > 500
    QCOMPARE(vertical.maximum(), 480 + 80 - 500);
    horizontal.setValue(50);
    // The container's position is the negative of the bar's value. Only the value 0 differs: it
    // puts the container back at its margin of 8.
    QCOMPARE(container->x(), -50);
    horizontal.setValue(1);
    QCOMPARE(container->x(), -1);
    horizontal.setValue(0);
    QCOMPARE(container->x(), 8);
    // The window handles have to move with the container: 8 - 8 = 0 at the left.
    QCOMPARE(ds->window_handles()[kTopLeft - 1]->pos(), QPoint(0, container->y() - 8));
    // One wheel step towards the user over the design surface scrolls down, capped at the end.
    QWheelEvent towards(QPointF(5, 5), surface->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &towards);
    QCOMPARE(vertical.value(), 50);
    QCOMPARE(container->y(), -50);
    QWheelEvent away(QPointF(5, 5), surface->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &away);
    QCOMPARE(vertical.value(), 0);
    QCOMPARE(container->y(), 8);
    QApplication::sendEvent(surface, &away);  // already at the top
    QCOMPARE(vertical.value(), 0);
    // Rolled further than the end, the bar stops at its maximum.
    for (int i = 0; i < 3; ++i)
        QApplication::sendEvent(grid, &towards);
    QCOMPARE(vertical.value(), vertical.maximum());
    // A pane that holds the window with room to spare disables both bars.
    pane->resize(600, 640);
    ds->update_designer_scrollbars();
    QVERIFY(!horizontal.isEnabled() && !vertical.isEnabled());
    // The container was still scrolled to the end; disabling the bars has to bring it back to the
    // margin.
    QCOMPARE(container->pos(), QPoint(8, 8));
}

// Opening another window makes a new surface: one set of marks stays, the keys go to it.
void TestSurface::a_new_surface_replaces_the_marks()
{
    ComponentView* b = add(1, QRect(40, 80, 80, 32));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    // The view b is a child of the surface widget and outlives this DesignSurface, but the next
    // one knows nothing of it until attach_view().
    ds.reset();
    SurfaceWidgets w{pane, container, surface, grid, status, title, page.get()};
    ds = std::make_unique<DesignSurface>(*project, *designer, w, hooks(), program->path());
    QCOMPARE(pane->findChildren<SurfaceHandle*>(QStringLiteral("外形框_调节点_右下")).size(), 1);
    QCOMPARE(pane->findChildren<SurfaceFocusFrame*>().size(), 1);
    QCOMPARE(pane->findChildren<QMenu*>().size(), 1);
    QCOMPARE(page->findChildren<DesignerShortcuts*>().size(), 1);
    ds->attach_view(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    write_backs = 0;
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_Right);
    // Had the keys of the first surface still been at work, the one press would have stored twice.
    QCOMPARE(write_backs, 1);
    QCOMPARE(b->geometry(), QRect(41, 80, 80, 32));
    int cleared = 0;
    SurfaceHooks h = hooks();
    // The counting hooks leave this one unset, so it is supplied here to see that clearing calls
    // it.
    h.clear_selection_views = [&] { ++cleared; };
    ds.reset();
    ds = std::make_unique<DesignSurface>(*project, *designer, w, h, program->path());
    // Empties the designer's control records, b's control among them, so b must not be used from
    // here on.
    ds->clear_design_surface();
    QCOMPARE(cleared, 1);
    QVERIFY(designer->design_control_kinds().empty());
    QCOMPARE(designer->selected_component_hwnd, 0);
    QVERIFY(!ds->window_handles()[0]->isVisible());
    write_backs = 0;
    QTest::keyClick(surface, Qt::Key_Right);
    // write_back() counts even when it finds no control, so 0 shows that the key did not reach the
    // hook at all.
    QCOMPARE(write_backs, 0);
    // The page may go first; the surface then leaves without touching what went with it.
    page.reset();
    ds.reset();
}

QTEST_MAIN(TestSurface)
#include "test_surface.moc"
