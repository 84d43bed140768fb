// The one event filter of the design surface: presses on design controls select them and arm a
// drag, the moves of a gesture redraw the focus frame, the release changes the design. Design
// controls never react like live controls: every mouse event that reaches them is consumed.
#include <QContextMenuEvent>
#include <QFile>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "designer/component_menu.h"
#include "designer/component_view.h"
#include "designer/design_surface.h"
#include "designer/surface_marks.h"

namespace qiv {

namespace {

bool is_mouse_event(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove
           || t == QEvent::MouseButtonDblClick;
}

QPoint global_of(QEvent* event)
{
    // The cast is unchecked: call this and button_of with mouse events only.
    return static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
}

Qt::MouseButton button_of(QEvent* event)
{
    return static_cast<QMouseEvent*>(event)->button();
}

}  // namespace

// Climbs from the watched object through its parents, so a widget inside a component counts as
// that component. The climb stops at the surface, for which the result is null.
ComponentView* DesignSurface::view_under(QObject* watched) const
{
    for (QObject* o = watched; o && o != m_w.surface; o = o->parent())
        if (auto* view = qobject_cast<ComponentView*>(o))
            return view;
    return nullptr;
}

// Sorts events by kind first and then by the widget they reached. Returning true consumes the
// event; false lets the widget handle it as usual.
bool DesignSurface::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // When a child is merely added, its ComponentView part is not constructed yet and the cast
    // would fail; by the time it is polished the object is complete.
    if (type == QEvent::ChildPolished && watched == m_w.surface) {
        if (auto* view = qobject_cast<ComponentView*>(static_cast<QChildEvent*>(event)->child()))
            attach_view(view);
        return false;
    }
    if (type == QEvent::Wheel && (watched == m_w.surface || watched == m_w.pane || view_under(watched)
                                  || watched == m_w.grid)) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // On the pane a delta of 240 scrolls 2 steps and -120 scrolls -1, while 60 still gives 1.
        // On the other widgets a delta other than 0 gives one step by its sign. A delta of 0 is
        // consumed without scrolling.
        if (watched == m_w.pane && qAbs(dy) >= 120)
            scroll_designer_by_wheel(dy / 120);
        else if (dy != 0)
            scroll_designer_by_wheel(dy > 0 ? 1 : -1);
        return true;
    }
    if (type == QEvent::ContextMenu)
        return watched != m_w.pane;  // the right press has opened the component menu already
    if (!is_mouse_event(type))
        return false;
    // The order matters: the overlay, the handles and the views are widgets too, so the general
    // widget case has to come last or it would take their events.
    if (watched == m_overlay)
        return on_overlay_event(event);
    if (auto* handle = qobject_cast<SurfaceHandle*>(watched))
        return on_handle_event(handle, event);
    if (ComponentView* view = view_under(watched))
        return on_view_event(view, event);
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return on_window_surface_event(widget, event);
    return false;
}

bool DesignSurface::on_view_event(ComponentView* view, QEvent* event)
{
    DesignControl* control = view->control();
    if (!control)
        return true;
    const int id = control->control_id();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press is consumed, so the toolkit gives no focus: the design area takes it, so that
        // the designer keys act on the selection instead of the tab bar or the grid.
        m_w.surface->setFocus(Qt::MouseFocusReason);
        if (button_of(event) == Qt::LeftButton) {
            // Stored before the selection, because on_move measures the drag as the distance from
            // this point.
            m_press = surface_point(global_of(event));
            select_design_control(id, true);
        } else if (button_of(event) == Qt::RightButton) {
            right_press_on_control(id);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        if (button_of(event) == Qt::LeftButton) {
            erase_focus_rect();
            m_gesture = Gesture::None;  // the view changes: no drag outlives the double click
            m_drag_armed = false;
            open_event(double_click_event_position(m_designer.kind_of(id)));
        }
        return true;
    default:
        // Moves and releases arrive here, as a pressed widget keeps receiving the mouse until the
        // button is let go.
        follow_gesture(event);
        return true;
    }
}

// A move or a left release goes on with the gesture under way, whichever widget reports it.
bool DesignSurface::follow_gesture(QEvent* event)
{
    // Consumed even when no gesture is under way; on_move then changes nothing. Releases of other
    // buttons are swallowed without ending the gesture.
    if (event->type() == QEvent::MouseMove) {
        on_move(global_of(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (button_of(event) == Qt::LeftButton)
            on_release(global_of(event));
        return true;
    }
    return false;
}

// The event list shows the event at position and its handler is opened in the code.
void DesignSurface::open_event(int position)
{
    // The second hook is not told the position, so the event has to be chosen before its handler
    // is opened.
    if (m_hooks.choose_event)
        m_hooks.choose_event(position);
    if (m_hooks.go_to_event_handler)
        m_hooks.go_to_event_handler();
}

bool DesignSurface::on_window_surface_event(QWidget* widget, QEvent* event)
{
    const bool window_surface = widget == m_w.grid || widget == m_w.status_bar || widget == m_w.title_bar
                                || widget == m_w.container || widget == m_w.surface;
    // The pane keeps its normal handling. A right press on it also ends drawing, with the
    // extension palette's selection cleared as well.
    if (widget == m_w.pane) {
        if (event->type() == QEvent::MouseButtonPress && button_of(event) == Qt::RightButton)
            cancel_draw_mode(true);
        return false;
    }
    if (!window_surface)
        return false;
    // A gesture that started on a control still reports to the surface widgets it crosses.
    if (follow_gesture(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress && button_of(event) == Qt::LeftButton) {
        select_designed_window();
    } else if (event->type() == QEvent::MouseButtonPress && button_of(event) == Qt::RightButton) {
        const QPoint at = surface_point(global_of(event));
        // Only the grid and the surface give a point for pasting; a press on the bars or the
        // container leaves the earlier paste point unchanged.
        right_press_on_window(widget == m_w.grid || widget == m_w.surface ? &at : nullptr);
    } else if (event->type() == QEvent::MouseButtonDblClick && button_of(event) == Qt::LeftButton) {
        open_event(0);
    }
    return true;
}

bool DesignSurface::on_handle_event(SurfaceHandle* handle, QEvent* event)
{
    // Handles of a component are children of the surface; those with another parent resize the
    // designed window.
    const bool window_handle = handle->parentWidget() != m_w.surface;
    if (!handle->is_active())
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (button_of(event) != Qt::LeftButton)
            return true;
        m_active_handle = handle->place();
        if (window_handle) {
            // The press point and the starting edges are both in the coordinates of the frame's
            // parent, since the container itself changes size. on_move maps the pointer into the
            // same widget for this gesture.
            QWidget* outer = m_frame->parentWidget();
            m_press = outer->mapFromGlobal(global_of(event));
            m_gesture_start = Edges::of(QRect(m_w.container->mapTo(outer, QPoint(0, 0)), m_w.container->size()));
            m_frame_edges = m_gesture_start;
            draw_focus_rect(m_gesture_start.to_rect());
            m_gesture = Gesture::WindowResize;
            return true;
        }
        // With nothing selected no gesture starts, and the following moves have no effect.
        DesignControl* control = selected_control();
        if (!control)
            return true;
        m_press = surface_point(global_of(event));
        m_gesture_start = Edges::of(control->geometry());
        m_frame_edges = m_gesture_start;
        draw_focus_rect(surface_to_pane(m_gesture_start));
        m_gesture = Gesture::ComponentResize;
        return true;
    }
    default:
        follow_gesture(event);
        return true;
    }
}

// Each move works out the frame anew from m_gesture_start and the whole distance since the press,
// so snapping errors do not add up. With a press at (50, 40), a move to (60, 45) gives the
// distance (10, 5), and a further one to (70, 45) gives (20, 5), not another (10, 0).
void DesignSurface::on_move(const QPoint& global)
{
    switch (m_gesture) {
    case Gesture::Drag:
        if (!m_drag_armed)
            return;
        // The grid's area bounds the drag, or the whole surface when there is no grid.
        m_frame_edges = compute_drag_rect(m_gesture_start, surface_point(global) - m_press,
                                          Edges::of(m_w.grid ? m_w.grid->geometry() : m_w.surface->rect()));
        draw_focus_rect(surface_to_pane(m_frame_edges));
        return;
    case Gesture::ComponentResize:
        m_frame_edges = compute_resize_rect(m_gesture_start, m_active_handle, surface_point(global) - m_press);
        draw_focus_rect(surface_to_pane(m_frame_edges));
        return;
    case Gesture::WindowResize:
        m_frame_edges = compute_resize_rect(m_gesture_start, m_active_handle,
                                            m_frame->parentWidget()->mapFromGlobal(global) - m_press);
        draw_focus_rect(m_frame_edges.to_rect());
        return;
    // The rubber band is drawn by on_overlay_event.
    case Gesture::Band:
    case Gesture::None:
        return;
    }
}

void DesignSurface::on_release(const QPoint& global)
{
    // The release point counts as a last move, so the result is right even if no move event was
    // reported there.
    on_move(global);
    if (m_gesture == Gesture::Drag && m_drag_armed)
        end_component_change();
    else if (m_gesture == Gesture::ComponentResize)
        end_component_change();
    else if (m_gesture == Gesture::WindowResize)
        end_window_resize();
    // Also ends a drag that was not armed, which changes nothing in the design.
    m_gesture = Gesture::None;
    m_drag_armed = false;
}

// The drop of a drag and the release of a component handle.
void DesignSurface::end_component_change()
{
    m_project.project_modified = true;
    m_drag_armed = false;
    m_gesture = Gesture::None;
    erase_focus_rect();
    place_selection_handles(m_frame_edges);
    // The control takes the final frame before the write-back hook runs, because that hook gets no
    // geometry passed to it.
    apply_to_selected(m_frame_edges);
    if (m_hooks.write_back_selection)
        m_hooks.write_back_selection();
}

void DesignSurface::end_window_resize()
{
    m_project.project_modified = true;
    m_gesture = Gesture::None;
    erase_focus_rect();
    // The size comes first: the scroll bars, the window handles and the property grid are then
    // brought up to date with it.
    set_designed_window_size(m_frame_edges.width(), m_frame_edges.height());
    update_designer_scrollbars();
    show_window_handles();
    if (m_hooks.fill_property_grid)
        m_hooks.fill_property_grid();
}

// Selects the control and its event before the menu opens, so that the menu's commands find the
// clicked component selected. The state is taken from the menu, adjusted and applied back before
// the popup.
void DesignSurface::right_press_on_control(int control_id)
{
    select_design_control(control_id, false);
    if (m_hooks.choose_event)
        m_hooks.choose_event(menu_event_position(m_designer.kind_of(control_id)));
    ComponentMenuState state = m_menu->state();
    enable_for_component(state);
    m_menu->apply(state);
    popup(QCursor::pos());
}

void DesignSurface::right_press_on_window(const QPoint* background_point)
{
    select_designed_window();
    if (m_hooks.choose_event)
        m_hooks.choose_event(0);
    if (background_point)
        m_paste_point = paste_point_for(*background_point);
    ComponentMenuState state = m_menu->state();
    // The two clipboard files are looked for on each right press, so one written since the last
    // press is noticed.
    enable_for_window(state, QFile::exists(component_clipboard_path(m_program_folder)),
                      QFile::exists(window_clipboard_path(m_program_folder)));
    m_menu->apply(state);
    popup(QCursor::pos());
}

// A popup hook takes the place of the menu's own popup.
void DesignSurface::popup(const QPoint& global)
{
    if (m_hooks.popup_menu)
        m_hooks.popup_menu(global);
    else
        m_menu->menu()->popup(global);
}

}  // namespace qiv
