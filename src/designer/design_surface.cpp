/*
 * Runs the design surface: it keeps the selection, the marks around it, the pop-up menu, the
 * hotkeys and the scroll bars in step. Centring and nudging change the DesignControl, mark the
 * project modified, move the handles and then call the write-back hook, while the view follows the
 * control's own signal. The selection lives in m_designer, where kind 0 stands for the designed
 * window itself. Selecting a component shows one set of eight handles and hides the other;
 * selecting the window does the reverse. m_w.surface must be present, while the other widgets are
 * tested before use.
 */
#include "designer/design_surface.h"

#include <QFile>
#include <QScrollBar>
#include <QWidget>

#include "common/ini_file.h"
#include "common/project_settings.h"
#include "designer/component_factory.h"
#include "designer/component_menu.h"
#include "designer/component_view.h"
#include "designer/designer_frame.h"
#include "designer/surface_marks.h"
#include "designer/z_order.h"

namespace qiv {

namespace {

// The designed window's handles by place 1 to 8.
const char* const kWindowHandleNames[8] = {
    "外形框_调节点_左上", "外形框_调节点_右上", "外形框_调节点_右下", "外形框_调节点_左下",
    "外形框_调节点_左中", "外形框_调节点_中上", "外形框_调节点_右中", "外形框_调节点_中下",
};
const char* const kShadowNames[3] = {"图片框_模板窗口右边", "图片框_模板窗口下边", "图片框_模板窗口右下角"};

}  // namespace

// The order matters: make_marks() comes before attach_view(), which raises the marks, and before
// show_window_handles(), which moves them. Views already on the surface are attached here; one
// added later needs its own attach_view() call.
DesignSurface::DesignSurface(Project& project, Designer& designer, const SurfaceWidgets& widgets,
                             const SurfaceHooks& hooks, const QString& program_folder, QObject* parent)
    : QObject(parent), m_project(project), m_designer(designer), m_w(widgets), m_hooks(hooks),
      m_program_folder(program_folder)
{
    if (!m_hooks.create_component_from_drawing)
        m_hooks.create_component_from_drawing = [this] { return create_built_in_from_drawing(); };
    make_marks();
    m_menu = new ComponentMenu(m_w.pane ? m_w.pane : m_w.surface);
    m_outer_marks.append(m_menu);
    m_outer_marks.append(m_menu->menu());
    bind_menu();
    for (QWidget* w : {m_w.surface, m_w.grid, m_w.status_bar, m_w.title_bar, m_w.container, m_w.pane})
        watch(w);
    for (ComponentView* view : m_w.surface->findChildren<ComponentView*>(Qt::FindDirectChildrenOnly))
        attach_view(view);
    if (m_w.design_page) {
        m_shortcuts = DesignerShortcuts::of_page(m_w.design_page);
        m_shortcuts->set_target([this](DesignerHotkey key) { dispatch_designer_hotkey(key); });
    }
    if (m_w.horizontal_bar)
        connect(m_w.horizontal_bar, &QScrollBar::valueChanged, this, [this](int v) { follow_scroll(Qt::Horizontal, v); });
    if (m_w.vertical_bar)
        connect(m_w.vertical_bar, &QScrollBar::valueChanged, this, [this](int v) { follow_scroll(Qt::Vertical, v); });
    m_designer.selected_component_kind = 0;
    show_window_handles();
}

DesignSurface::~DesignSurface()
{
    // The target set in the constructor captures this object, so it is taken away before the
    // object goes.
    if (m_shortcuts)
        m_shortcuts->set_target({});
    // These marks are children of widgets that may live longer than this object, so they are
    // deleted here. A mark that its parent has already deleted reads as null through the QPointer,
    // and deleting null does nothing.
    for (const QPointer<QObject>& mark : m_outer_marks)
        delete mark.data();
}

// Without the shell's creation (which knows the class libraries) the built-in kinds are made
// with the IDE's default settings.
int DesignSurface::create_built_in_from_drawing()
{
    CreationSinks sinks;
    sinks.message_box = m_hooks.message_box;
    sinks.fill_property_grid = m_hooks.fill_property_grid;
    const CreationResult r = create_component_from_drawing(m_project, m_designer, nullptr, CreationSettings{}, sinks);
    return r.created ? r.control_id : 0;
}

// The views of the selection are cleared while the controls still exist, and the selected handle
// is zeroed before clear_controls(), so nothing run from there finds a selection pointing at a
// control that is going. Ending the gesture and disarming the drag keeps a half-finished drag from
// carrying on with the old edges.
void DesignSurface::clear_design_surface()
{
    if (m_hooks.clear_selection_views)
        m_hooks.clear_selection_views();
    if (m_shortcuts)
        m_shortcuts->set_target({});
    m_designer.selected_component_hwnd = 0;
    m_designer.clear_controls();
    m_gesture = Gesture::None;
    m_drag_armed = false;
    erase_focus_rect();
    for (SurfaceHandle* h : m_window_handles)
        h->hide();
    for (SurfaceHandle* h : m_handles)
        h->hide();
}

void DesignSurface::make_marks()
{
    // Handles are numbered 1 to 8 but stored from 0, so handle 1 is m_handles[0]. They are
    // children of the surface and share its co-ordinates with the components.
    for (int i = 0; i < 8; ++i) {
        m_handles[i] = new SurfaceHandle(i + 1, true, m_w.surface);
        m_handles[i]->setObjectName(QStringLiteral("外形框_调节点"));
        watch(m_handles[i]);
    }
    // The window's marks stand beside the designed window, in the widget that holds it.
    QWidget* outer = m_w.container && m_w.container->parentWidget() ? m_w.container->parentWidget()
                     : m_w.pane                                       ? m_w.pane
                                                                      : m_w.surface;
    for (int i = 0; i < 8; ++i) {
        // All eight window handles are made, but the second argument tells which of them can
        // resize the window.
        m_window_handles[i] = new SurfaceHandle(i + 1, is_window_resize_handle(i + 1), outer);
        m_window_handles[i]->setObjectName(QString::fromUtf8(kWindowHandleNames[i]));
        watch(m_window_handles[i]);
    }
    for (int i = 0; i < 3; ++i) {
        m_shadow[i] = new QWidget(outer);
        m_shadow[i]->setObjectName(QString::fromUtf8(kShadowNames[i]));
        m_shadow[i]->setAutoFillBackground(true);
        QPalette p = m_shadow[i]->palette();
        p.setColor(QPalette::Window, QColor(96, 96, 96));
        m_shadow[i]->setPalette(p);
    }
    m_frame = new SurfaceFocusFrame(outer);
    for (QObject* mark : std::initializer_list<QObject*>{m_frame, m_shadow[0], m_shadow[1], m_shadow[2]})
        m_outer_marks.append(mark);
    for (SurfaceHandle* h : m_window_handles)
        m_outer_marks.append(h);
    m_overlay = new SurfaceDrawOverlay(m_w.surface);
    watch(m_overlay);
}

void DesignSurface::bind_menu()
{
    using E = ComponentMenuEntry;
    // The returned lambda holds its own copy of the hook, taken when the menu is bound. A hook
    // replaced in m_hooks later would reach the hotkeys, which read m_hooks at each key press, but
    // not these menu entries.
    const auto hook = [](const std::function<void()>& f) { return [f] { if (f) f(); }; };
    m_menu->bind(E::ViewCode, [this] { view_code_command(); });
    m_menu->bind(E::ViewCommands, hook(m_hooks.view_component_commands));
    m_menu->bind(E::SearchExamples, hook(m_hooks.search_component_examples));
    m_menu->bind(E::DeleteComponent, hook(m_hooks.delete_component));
    m_menu->bind(E::CopyComponent, hook(m_hooks.copy_component));
    m_menu->bind(E::PasteComponent, hook(m_hooks.paste_component));
    m_menu->bind(E::BringToTop, [this] { bring_to_top_command(); });
    m_menu->bind(E::SendToBottom, [this] { send_to_bottom_command(); });
    m_menu->bind(E::CentreHorizontally, [this] { center_selected_component(CentreDirection::Horizontal); });
    m_menu->bind(E::CentreVertically, [this] { center_selected_component(CentreDirection::Vertical); });
    m_menu->bind(E::InsertWindow, hook(m_hooks.insert_new_window));
    m_menu->bind(E::CopyWindow, hook(m_hooks.copy_window));
    m_menu->bind(E::PasteWindow, hook(m_hooks.paste_window));
}

void DesignSurface::watch(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

// Only the widgets inside the view at this moment are watched. A view that is bound to another
// control can get a new overlay, and that one receives the filter only when the view is attached
// again.
void DesignSurface::attach_view(ComponentView* view)
{
    if (!view)
        return;
    watch(view);  // installing the filter again is harmless: Qt keeps one entry per filter
    // The overlay label of a bar (and anything else inside a view) receives the presses.
    for (QWidget* inner : view->findChildren<QWidget*>())
        watch(inner);
    raise_marks();
}

// A view whose control was destroyed stays a child until its deleteLater() runs, so control() can
// be null here and is tested first. Views nested deeper than direct children are not found.
ComponentView* DesignSurface::view_of(int control_id) const
{
    for (ComponentView* view : m_w.surface->findChildren<ComponentView*>(Qt::FindDirectChildrenOnly))
        if (view->control() && view->control()->control_id() == control_id)
            return view;
    return nullptr;
}

// The kind has to be tested as well as the handle: select_designed_window() sets the kind to 0 but
// leaves the last component's handle in place.
DesignControl* DesignSurface::selected_control() const
{
    if (m_designer.selected_component_kind == 0 || m_designer.selected_component_hwnd <= 0)
        return nullptr;
    return m_designer.control(m_designer.selected_component_hwnd);
}

QPoint DesignSurface::surface_point(const QPoint& global) const
{
    return m_w.surface->mapFromGlobal(global);
}

// The frame may stand in a widget further out than the surface, so only the corner is mapped and
// the size is kept. mapTo() needs that widget to be the surface or one of its ancestors.
QRect DesignSurface::surface_to_pane(const Edges& r) const
{
    QWidget* outer = m_frame->parentWidget();
    return QRect(m_w.surface->mapTo(outer, QPoint(r.left, r.top)), QSize(r.width(), r.height()));
}

void DesignSurface::draw_focus_rect(const QRect& pane_rect)
{
    m_frame->show_at(pane_rect);
}

void DesignSurface::erase_focus_rect()
{
    m_frame->hide();
}

// Hidden handles are raised when they are placed: raising them for every view a window load
// makes would cost a reorder of all the surface's children each time.
void DesignSurface::raise_marks()
{
    // isHidden() asks whether the handle itself was hidden, so handles on a page that is not in
    // sight at the moment are still raised.
    for (SurfaceHandle* h : m_handles)
        if (!h->isHidden())
            h->raise();
    if (m_overlay->isVisible())
        m_overlay->raise();
    // Views are children of the surface, so they can only cover the frame when it is a child of
    // the surface too.
    if (m_frame->isVisible() && m_frame->parentWidget() == m_w.surface)
        m_frame->show_at(m_frame->frame_rect());
}

// ---- selection ----

void DesignSurface::select_design_control(int control_id, bool arm_drag)
{
    const int kind = m_designer.kind_of(control_id);
    DesignControl* control = m_designer.control(control_id);
    // An unknown id leaves the earlier selection and its handles as they were.
    if (kind < 0 || !control)
        return;
    // Kind and handle are stored before the hooks run: fill_property_grid gets no argument, so
    // whatever it reads from the designer must already be the new selection.
    m_designer.selected_component_kind = kind;
    m_designer.set_current_design_control(kind, control_id);
    m_designer.selected_component_hwnd = control_id;
    const Edges r = Edges::of(control->geometry());
    if (arm_drag)
        draw_focus_rect(surface_to_pane(r));
    place_selection_handles(r);
    if (m_hooks.select_combo_item)
        m_hooks.select_combo_item(control_id);
    if (m_hooks.fill_property_grid)
        m_hooks.fill_property_grid();
    // The start edges and the frame edges begin equal, so a press without any movement describes
    // no change. Arming comes after the hooks, so the drag starts from the state they leave
    // behind.
    if (arm_drag) {
        m_drag_armed = true;
        m_gesture = Gesture::Drag;
        m_gesture_start = r;
        m_frame_edges = r;
    }
}

void DesignSurface::select_designed_window()
{
    show_window_handles();
    if (m_hooks.select_combo_item)
        m_hooks.select_combo_item(0);
    // The kind must be 0 before the grid is filled, or a grid that reads it would still show the
    // component.
    m_designer.selected_component_kind = 0;
    if (m_hooks.fill_property_grid)
        m_hooks.fill_property_grid();
}

// Takes edges in the surface's co-ordinates. The handles are moved and raised before they are
// shown, so they do not flash up at the previous component's place, and raise_marks() does not
// have to care for hidden ones.
void DesignSurface::place_selection_handles(const Edges& control)
{
    const auto at = component_handle_positions(control);
    for (int i = 0; i < 8; ++i) {
        m_handles[i]->move(at[i]);
        m_handles[i]->raise();
    }
    for (SurfaceHandle* h : m_window_handles)
        h->hide();
    for (SurfaceHandle* h : m_handles)
        h->show();
}

// The container's corner is mapped into the marks' parent first, since all eleven marks are placed
// in that widget's co-ordinates. The handles are only moved and keep their size; the shadows are
// given a size as well, because they run along the window's edges.
void DesignSurface::position_window_handles()
{
    if (!m_w.container)
        return;
    QWidget* outer = m_window_handles[0]->parentWidget();
    const QRect c(m_w.container->mapTo(outer, QPoint(0, 0)), m_w.container->size());
    const WindowMarks marks = window_mark_geometry(c);
    for (int i = 0; i < 8; ++i)
        m_window_handles[i]->move(marks.handles[i].topLeft());
    m_shadow[0]->setGeometry(marks.shadow_right);
    m_shadow[1]->setGeometry(marks.shadow_bottom);
    m_shadow[2]->setGeometry(marks.shadow_corner);
}

void DesignSurface::show_window_handles()
{
    position_window_handles();
    for (SurfaceHandle* h : m_handles)
        h->hide();
    // Without a container there is nothing to put marks around, so the same calls hide them.
    const bool marks = m_w.container != nullptr;
    for (SurfaceHandle* h : m_window_handles) {
        h->setVisible(marks);
        h->raise();
    }
    for (QWidget* s : m_shadow) {
        s->setVisible(marks);
        // Lowered so that the shadows lie beneath the designed window and not over it.
        s->lower();
    }
    m_overlay->hide();
    m_w.surface->setFocus(Qt::OtherFocusReason);
}

// ---- commands ----

void DesignSurface::apply_to_selected(const Edges& r)
{
    DesignControl* control = selected_control();
    if (!control)
        return;
    control->set_geometry(r.to_rect());
    if (control->has_overlay())
        control->set_overlay(QRect(0, 0, r.width(), r.height()));
}

void DesignSurface::center_selected_component(CentreDirection direction)
{
    DesignControl* control = selected_control();
    if (!control)
        return;
    const Edges r = centred_rect(Edges::of(control->geometry()), m_w.surface->size(), direction);
    apply_to_selected(r);
    m_project.project_modified = true;
    place_selection_handles(r);
    if (m_hooks.write_back_selection)
        m_hooks.write_back_selection();
}

void DesignSurface::bring_to_top_command()
{
    DesignControl* control = selected_control();
    // The window tree decides: when it reports no move, the views keep their order and the project
    // is not marked as modified, so the surface and the tree stay in the same order.
    if (!control || !bring_component_to_top(m_project.window_tree, m_project.current_window_name, control->name()))
        return;
    if (ComponentView* view = view_of(control->control_id())) {
        view->raise();
        view->show();
    }
    // raise() has put the view above the selection handles, so these have to be raised again after
    // it.
    raise_marks();
    m_project.project_modified = true;
}

void DesignSurface::send_to_bottom_command()
{
    DesignControl* control = selected_control();
    if (!control || !send_component_to_bottom(m_project.window_tree, m_project.current_window_name, control->name()))
        return;
    if (ComponentView* view = view_of(control->control_id())) {
        view->lower();
        view->show();
    }
    if (m_w.grid)
        m_w.grid->lower();  // the background stays below every design control
    m_project.project_modified = true;
}

void DesignSurface::view_code_command()
{
    // Selecting with a drag armed leaves the focus frame drawn, so it is taken away before the
    // handler is shown.
    erase_focus_rect();
    if (m_hooks.go_to_event_handler)
        m_hooks.go_to_event_handler();
}

// Without a hook to ask, the design page counts as shown and the three build commands as disabled.
// Every action but the nudge ends inside the switch; the code after it runs for the nudge alone.
void DesignSurface::dispatch_designer_hotkey(DesignerHotkey key)
{
    const auto flag = [](const std::function<bool()>& f, bool fallback) { return f ? f() : fallback; };
    HotkeyContext c;
    c.design_page_shown = flag(m_hooks.design_page_shown, true);
    c.selected_component_kind = m_designer.selected_component_kind;
    c.selected_component_hwnd = m_designer.selected_component_hwnd;
    c.compile_enabled = flag(m_hooks.compile_enabled, false);
    c.compile_and_run_enabled = flag(m_hooks.compile_and_run_enabled, false);
    c.stop_enabled = flag(m_hooks.stop_enabled, false);
    const auto run = [](const std::function<void()>& f) { if (f) f(); };
    switch (designer_hotkey_action(key, c)) {
    case HotkeyAction::None: return;
    case HotkeyAction::Compile: return run(m_hooks.compile_command);
    case HotkeyAction::CompileAndRun: return run(m_hooks.compile_and_run_command);
    case HotkeyAction::Stop: return run(m_hooks.stop_and_uninstall);
    case HotkeyAction::CopyComponent: return run(m_hooks.copy_component);
    case HotkeyAction::DeleteComponent: return run(m_hooks.delete_component);
    case HotkeyAction::PasteComponent: return run(m_hooks.paste_component);
    case HotkeyAction::Nudge: break;
    }
    DesignControl* control = selected_control();
    if (!control)
        return;
    const Edges r = nudged_rect(Edges::of(control->geometry()), nudge_direction(key));
    apply_to_selected(r);
    m_project.project_modified = true;
    place_selection_handles(r);
    if (m_hooks.write_back_selection)
        m_hooks.write_back_selection();
}

// ---- the designed window's size and the scroll bars ----

void DesignSurface::set_designed_window_size(int width, int height)
{
    const IniFile ini(m_project.project_ini_path());
    const QString window_style = read_project_setting(ini, ProjectKey::WindowStyle);
    const QString interface_style = read_project_setting(ini, ProjectKey::Theme);
    // A window never becomes so small that its design surface vanishes.
    height = qMax(height, minimum_window_height(window_style, interface_style));
    // Both sizes are limited before they are stored, so the tree holds what the surface really
    // shows: a width below kGridStep is written as kGridStep.
    width = qMax(width, kGridStep);
    const QString node = QStringLiteral("窗口/") + m_project.current_window_name;
    m_project.window_tree.put_attribute(node, QStringLiteral("宽度"), QString::number(width));
    m_project.window_tree.put_attribute(node, QStringLiteral("高度"), QString::number(height));
    for (QWidget* bar : {m_w.status_bar, m_w.title_bar})
        if (bar)
            bar->resize(width, bar->height());
    // The container returns to the margin, whatever the scroll position was. The scroll bars are
    // not adjusted here; update_designer_scrollbars() does that from the new sizes.
    if (m_w.container)
        m_w.container->setGeometry(FrameLayout::kContainerMargin, FrameLayout::kContainerMargin, width, height);
    const QRect surface = designed_surface_rect(window_style, interface_style, width, height);
    m_w.surface->setGeometry(surface);
    if (m_w.grid)
        m_w.grid->setGeometry(0, 0, surface.width(), surface.height());
    m_overlay->setGeometry(0, 0, surface.width(), surface.height());
}

void DesignSurface::update_designer_scrollbars()
{
    if (!m_w.container || !m_w.pane)
        return;
    // The qualified name is needed: inside the class the plain name would find this method and not
    // the free function that does the calculation.
    const DesignerScrollState s = qiv::update_designer_scrollbars(m_w.container->size(), m_w.surface->height(), m_w.pane->size());
    const auto set_bar = [](QScrollBar* bar, const ScrollBarState& state) {
        if (!bar)
            return;
        // Without the blocker, setting the range or the value could call follow_scroll() and move
        // the container before its new place is worked out below.
        const QSignalBlocker block(bar);
        bar->setRange(0, state.maximum);
        bar->setValue(0);
        bar->setEnabled(state.enabled);
    };
    set_bar(m_w.horizontal_bar, s.horizontal);
    set_bar(m_w.vertical_bar, s.vertical);
    QPoint at = m_w.container->pos();
    // A negative edge means that the container keeps its place in that direction.
    if (s.container_left >= 0)
        at.setX(s.container_left);
    if (s.container_top >= 0)
        at.setY(s.container_top);
    m_w.container->move(at);
}

// Only the edge along the given orientation changes. The window's marks are not children of the
// container, so they do not move with it and are placed anew each time.
void DesignSurface::follow_scroll(Qt::Orientation orientation, int position)
{
    if (!m_w.container)
        return;
    const int edge = container_edge_for_scroll(position);
    QPoint at = m_w.container->pos();
    orientation == Qt::Horizontal ? at.setX(edge) : at.setY(edge);
    m_w.container->move(at);
    position_window_handles();
}

void DesignSurface::scroll_designer_by_wheel(int distance)
{
    QScrollBar* bar = m_w.vertical_bar;
    if (!bar)
        return;
    const WheelTarget t = wheel_scroll_target(bar->isEnabled(), bar->value(), bar->maximum(), distance);
    if (!t.changed)
        return;
    // A target a little past the maximum is written as it is; the bar keeps what it can hold.
    bar->setValue(t.position);
    // The bar's own value is used and not the target, so the container stops where the bar does:
    // with a maximum of 100, a target of 110 leaves both at 100. The call is made directly because
    // the bar sends no signal when its value stays the same.
    follow_scroll(Qt::Vertical, bar->value());
}

}  // namespace qiv
