#pragma once
#include <QString>
#include <functional>

namespace qiv {

// What the project model needs of the editor's language services, the build and the dialogs:
// each subsystem fills its hooks in its own wiring. What the main window itself shows (its
// pages, panes, grid, command states and the designer it hosts) the model asks of it through
// ProjectUi. An unset hook does nothing (a question hook then answers false).
struct ProjectServices {
    // Language services.
    std::function<void()> hide_completion_list;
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
