#pragma once
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>

#include "common/project_state.h"
#include "designer/designer_hotkeys.h"
#include "designer/designer_state.h"
#include "designer/surface_geometry.h"
#include "designer/surface_menu_rules.h"

class QScrollBar;
class QWidget;

namespace qiv {

class ComponentMenu;
class ComponentView;
class DesignControl;
class SurfaceDrawOverlay;
class SurfaceFocusFrame;
class SurfaceHandle;

// The widgets of the designer the surface works on. The pane (画板_MDI容器) holds the
// container (画板_模板窗口容器), which holds the bars and the design surface; the grid
// (画板_网格) covers the design surface from (0, 0). Bars, page and scroll bars may be missing.
struct SurfaceWidgets {
    QWidget* pane = nullptr;
    QWidget* container = nullptr;
    QWidget* surface = nullptr;
    QWidget* grid = nullptr;
    QWidget* status_bar = nullptr;   // 图片框_状态栏
    QWidget* title_bar = nullptr;    // 画板_标题栏
    QWidget* design_page = nullptr;  // the page whose shortcuts the designer keys are
    QScrollBar* horizontal_bar = nullptr;  // 横向滚动条
    QScrollBar* vertical_bar = nullptr;    // 纵向滚动条
};

// What the surface asks of the rest of the IDE. Every member may be empty: the step is then
// skipped (the menu entry stays without effect), so a subsystem that has not landed yet keeps a
// real call site.
struct SurfaceHooks {
    std::function<void()> write_back_selection;
    std::function<void()> fill_property_grid;
    // Empties component_combo, 组合框_事件 and the property grid's cells.
    std::function<void()> clear_selection_views;
    // component_combo: make the item of the control current (0: the window's item 0).
    std::function<void(int control_id)> select_combo_item;
    // 组合框_事件: choose the entry at the position, without running its handler.
    std::function<void(int position)> choose_event;
    // The event list's current entry is opened (go_to_event_handler and the switch to code).
    std::function<void()> go_to_event_handler;
    std::function<void()> copy_component;
    std::function<void()> paste_component;
    std::function<void()> delete_component;
    std::function<void()> copy_window;
    std::function<void()> paste_window;
    std::function<void()> insert_new_window;
    std::function<void()> view_component_commands;
    std::function<void()> search_component_examples;
    std::function<void()> compile_command;
    std::function<void()> compile_and_run_command;
    std::function<void()> stop_and_uninstall;
    std::function<bool()> compile_enabled;
    std::function<bool()> compile_and_run_enabled;
    std::function<bool()> stop_enabled;
    std::function<bool()> design_page_shown;  // empty: the page counts as shown
    // The release of the rubber band: makes the component of the armed kind in
    // designer.rubber_band_rect; returns the new control's id (0: nothing made).
    std::function<int()> create_component_from_drawing;
    std::function<void(const QString&)> message_box;
    // Pops the component menu up (empty: at the mouse pointer, without waiting).
    std::function<void(const QPoint& global)> popup_menu;
};

// The design surface's interaction: one event filter serves every design control, the grid,
// the bars, the handles and the drawing overlay; the commands of the component menu and the
// designer keys act on the selection. Geometry changes go into the design controls (their views
// follow) and then through write_back_selection into the window tree.
class DesignSurface : public QObject {
    Q_OBJECT
public:
    DesignSurface(Project& project, Designer& designer, const SurfaceWidgets& widgets, const SurfaceHooks& hooks,
                  const QString& program_folder, QObject* parent = nullptr);
    ~DesignSurface() override;

    // Serves a view made after construction (construction serves the views already there).
    void attach_view(ComponentView* view);
    ComponentView* view_of(int control_id) const;
    ComponentMenu* component_menu() const { return m_menu; }
    const std::array<SurfaceHandle*, 8>& component_handles() const { return m_handles; }
    const std::array<SurfaceHandle*, 8>& window_handles() const { return m_window_handles; }
    SurfaceFocusFrame* focus_frame() const { return m_frame; }
    SurfaceDrawOverlay* draw_overlay() const { return m_overlay; }
    QPoint paste_point() const { return m_paste_point; }
    bool drag_armed() const { return m_drag_armed; }

    // The window goes from the designer (another window opens, the project closes): the views
    // of the selection are emptied, the keys released from this surface, every design control
    // dropped and the window's marks hidden.
    void clear_design_surface();

    // Selection.
    void select_design_control(int control_id, bool arm_drag);
    void select_designed_window();
    void place_selection_handles(const Edges& control);
    void show_window_handles();
    void position_window_handles();

    // Menu commands and keys.
    void bring_to_top_command();
    void send_to_bottom_command();
    void center_selected_component(CentreDirection direction);
    void dispatch_designer_hotkey(DesignerHotkey key);
    void view_code_command();

    // Drawing mode (the palette arms it).
    bool arm_drawing(int kind, const QString& library_name = {});
    void cancel_draw_mode(bool clear_extension_palette);

    // The designed window's size and the scroll bars.
    void set_designed_window_size(int width, int height);
    void update_designer_scrollbars();
    void scroll_designer_by_wheel(int distance);

signals:
    void palette_selection_cleared(bool extension_too);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Gesture { None, Drag, ComponentResize, WindowResize, Band };

    int create_built_in_from_drawing();
    void make_marks();
    void bind_menu();
    void watch(QWidget* widget);
    DesignControl* selected_control() const;
    ComponentView* view_under(QObject* watched) const;
    QPoint surface_point(const QPoint& global) const;
    QRect surface_to_pane(const Edges& r) const;
    void draw_focus_rect(const QRect& pane_rect);
    void erase_focus_rect();

    bool on_view_event(ComponentView* view, QEvent* event);
    bool on_window_surface_event(QWidget* widget, QEvent* event);
    bool on_handle_event(SurfaceHandle* handle, QEvent* event);
    bool on_overlay_event(QEvent* event);
    void on_move(const QPoint& global);
    void on_release(const QPoint& global);
    bool follow_gesture(QEvent* event);
    void open_event(int position);
    void right_press_on_control(int control_id);
    void right_press_on_window(const QPoint* background_point);
    void popup(const QPoint& global);
    void end_component_change();
    void end_window_resize();
    void apply_to_selected(const Edges& r);
    void raise_marks();
    void follow_scroll(Qt::Orientation orientation, int position);

    Project& m_project;
    Designer& m_designer;
    SurfaceWidgets m_w;
    SurfaceHooks m_hooks;
    QString m_program_folder;
    ComponentMenu* m_menu = nullptr;
    QPointer<DesignerShortcuts> m_shortcuts;
    std::array<SurfaceHandle*, 8> m_handles{};
    std::array<SurfaceHandle*, 8> m_window_handles{};
    std::array<QWidget*, 3> m_shadow{};
    // Everything this surface made outside the design surface, taken away with it.
    QList<QPointer<QObject>> m_outer_marks;
    SurfaceFocusFrame* m_frame = nullptr;
    SurfaceDrawOverlay* m_overlay = nullptr;

    Gesture m_gesture = Gesture::None;
    bool m_drag_armed = false;
    int m_active_handle = 0;
    QPoint m_press;          // surface co-ordinates (pane co-ordinates for the window resize)
    Edges m_gesture_start;   // the rectangle the gesture started from
    Edges m_frame_edges;     // the frame now shown, in the gesture's co-ordinates
    QPoint m_paste_point;
};

}  // namespace qiv
