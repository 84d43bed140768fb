#pragma once
#include <QString>

namespace qiv {

// The answers of a Yes / No / Cancel question.
enum class Answer { Yes, No, Cancel };

// Everything the project model shows to the user or asks of the user. The main window implements
// it with message boxes, file dialogs and its own pages, panes and commands; the tests use a
// recording fake.
class ProjectUi {
public:
    virtual ~ProjectUi() = default;
    // A plain message box (no title unless one is given).
    virtual void show_message(const QString& text, const QString& title = {}) = 0;
    // Titled "询问：" with the question icon.
    virtual Answer ask_yes_no_cancel(const QString& text) = 0;
    virtual bool ask_ok_cancel(const QString& text) = 0;
    // A line in the output pane.
    virtual void output_line(const QString& text) = 0;
    // filter in the product's "desc|pat" form; empty result when cancelled. The dialog starts in
    // start_folder when one is given, else where the main window's dialogs start.
    virtual QString choose_open_file(const QString& title, const QString& filter, const QString& start_folder = {}) = 0;
    // Asks before the user may pick a file that already exists.
    virtual QString choose_save_file(const QString& title, const QString& filter,
                                     const QString& default_name) = 0;
    virtual void set_caption(const QString& caption) = 0;
    // Part (counted from 1) of the status bar 状态条1.
    virtual void set_status_text(int part, const QString& text) = 0;
    // The busy cursor over every window of the program while a long step (a save) runs; each
    // begin is followed by one end.
    virtual void begin_busy() {}
    virtual void end_busy() {}

    // The main window's pages, panes, grid and command states as a project opens, shows its
    // parts and closes. Each does nothing where the window is not there (a question then
    // answers as an idle window would).

    // The designed window on the design page: rebuilt for current_window_name (show-design,
    // keep-page flags; the model creates the window's code module before, so the designer only
    // switches to the module's document), emptied, its scroll bars back at the start.
    virtual void open_window_in_designer(int /*show_design*/, int /*keep_page*/) {}
    virtual void destroy_design_surface() {}
    virtual void reset_designer_scrollbars() {}

    // Centre area: 选择夹_设计与代码, 选择夹_浏览与设计, 选择夹_工程夹 and the panes.
    virtual void set_design_page_available(bool /*available*/) {}
    virtual void show_design_page() {}
    virtual void show_code_page() {}
    virtual bool code_page_current() const { return false; }
    virtual void show_browse_design_page(int /*page*/) {}  // 0 浏览器, 1 设计器
    virtual void select_project_tabs_page(int /*page*/) {}  // 1 工程, 2 属性
    virtual void set_palette_shown(bool /*shown*/) {}       // the component pane
    virtual void layout_centre_area() {}
    virtual void layout_output_pane() {}
    virtual void clear_output_boxes() {}  // output, hints and both search-result lists
    virtual void focus_code_editor() {}
    virtual void focus_project_tree() {}

    // Property grid: active while a project is open; emptied on close.
    virtual void set_property_grid_active(bool /*active*/) {}
    virtual void clear_property_grid() {}

    // The commands that need an open project (toolbar buttons and menu items); the edit menu's
    // items as the code editor allows them.
    virtual void set_project_commands_enabled(bool /*enabled*/) {}
    virtual void update_edit_menu_state() {}
    // 停止并卸载(&S) and 编译(&C): the auto-save waits while a run can be stopped or no build
    // may start.
    virtual bool stop_command_enabled() const { return false; }
    virtual bool build_command_enabled() const { return true; }
};

}  // namespace qiv
