#pragma once
#include <QString>
#include <functional>

namespace qiv {

// What the project model needs of the designer, the editor's language services, the build, the
// dialogs and the main window's panes. The main window sets these hooks when it builds its
// parts; an unset hook does nothing (a question hook then answers false). The model keeps its
// call sites real, so each subsystem only has to fill its hook.
struct ProjectServices {
    // Designer: rebuild the design surface for current_window_name (show-design, keep-page
    // flags). The model creates the window's code module before it calls this, so the designer
    // only switches to the module's document.
    std::function<void(int show_design, int keep_page)> open_window_in_designer;
    std::function<void()> destroy_design_surface;
    std::function<void()> reset_designer_scrollbars;

    // Centre area: 选择夹_设计与代码, 选择夹_浏览与设计, 选择夹_工程夹 and the panes.
    std::function<void(bool available)> set_design_page_available;
    std::function<void()> show_design_page;
    std::function<void()> show_code_page;
    std::function<bool()> code_page_current;
    std::function<void(int page)> show_browse_design_page;  // 0 浏览器, 1 设计器
    std::function<void(int page)> show_project_tabs_page;   // 1 工程, 2 属性
    std::function<void(bool shown)> show_component_pane;
    std::function<void()> hide_completion_list;
    std::function<void()> layout_centre_area;
    std::function<void()> layout_output_pane;
    std::function<void()> clear_output_boxes;  // output, hints and both search-result lists
    std::function<void()> focus_code_editor;
    std::function<void()> focus_project_tree;

    // Property grid: active while a project is open; emptied on close.
    std::function<void(bool active)> set_property_grid_active;
    std::function<void()> clear_property_grid;

    // The commands that need an open project (toolbar buttons and menu items).
    std::function<void(bool enabled)> set_project_commands_enabled;
    // Language services.
    std::function<void()> update_edit_menu_state;
    std::function<void()> reset_find_state;      // find_previous_enabled, find_next_enabled = 0
    std::function<void()> reset_fold_all_state;  // fold_all_state = 0
    std::function<bool()> interface_window_loaded;
    std::function<void()> load_interface_window;
    std::function<void()> hide_interface_window;
    std::function<void()> view_interface_function;

    // Build: the auto-save and the close look at these.
    std::function<bool()> debug_run_active;
    std::function<void()> stop_and_uninstall;
    std::function<bool()> build_running;
    std::function<bool()> stop_command_enabled;   // 停止并卸载(&S)
    std::function<bool()> build_command_enabled;  // 编译(&C)

    // Dialogs opened from the project tree, owned by the main window.
    std::function<void(int page)> show_image_dialog;  // 1 assets pictures, 2 drawable pictures
    std::function<void()> show_sound_dialog;
    std::function<void()> show_other_dialog;
    std::function<void()> show_layout_dialog;
    std::function<void()> show_project_properties;
    std::function<void()> show_jar_dialog;
    std::function<void()> show_so_dialog;

    // The new-project window (modal) and its destruction by open.
    std::function<void()> show_new_project_window;
    std::function<bool()> new_project_window_open;
    std::function<void()> close_new_project_window;

    // Installs a dropped .qtb package into the program folder's libs folder; the result is the
    // message to show (empty when the user cancelled).
    std::function<QString(const QString& package_path)> install_library_package;
    // The interface commands of the 接口 menu (查看, 创建接口函数, ...), by item text.
    std::function<void(const QString& command)> interface_menu_command;

    // The pause after closing a project before another is opened.
    std::function<void()> wait_after_close;
};

// Calls a hook when it is set.
template <typename F, typename... A>
void call_hook(const F& hook, A&&... args) {
    if (hook)
        hook(std::forward<A>(args)...);
}
// A question hook: false when unset.
inline bool ask_hook(const std::function<bool()>& hook) { return hook ? hook() : false; }

}  // namespace qiv
