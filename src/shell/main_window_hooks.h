#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/project_ui.h"

namespace qiv {

class DesignSurface;

// What the main window asks of the other subsystems; start-up and the subsystems' wiring bind
// each of them once (the shell's hook test names each member bound or not built yet).
struct MainWindowHooks {
    // What loading a window needs of the editor and the project tree.
    std::function<quintptr()> create_code_document;
    std::function<quintptr()> current_code_document;
    std::function<void(quintptr)> set_code_document;
    std::function<void()> reset_code_document_state;
    std::function<void(const QString&)> add_module_tree_item;
    // The design surface is made with the designer host's hooks; surface_made runs once it exists.
    std::function<void(DesignSurface&)> surface_made;

    std::function<void(const QStringList& files)> on_files_dropped;
    std::function<bool()> save_project_for_close;  // the save command; false when it failed
    std::function<void()> stop_and_uninstall;
    std::function<void()> end_started_tool_processes;
    std::function<void()> after_layout;  // the designer's scroll bars and handles follow the panes
    std::function<void()> unregister_hotkeys;
    std::function<void()> register_hotkeys;  // the design page is shown again
    std::function<void()> build_plugins_menu;
    std::function<void()> hide_completion_list;
    // 查找上一个 and 查找下一个 follow the find state (the edit-menu state's last step).
    std::function<void()> update_find_commands;
    // Selects the first project-tree item of that picture (1 window, 2 code module), text and
    // level 3; a missing item leaves the selection as it was.
    std::function<void(int picture, const QString& text)> select_tree_item;
    std::function<void(int picture, const QString& old_text, const QString& new_text, bool make_current)> relabel_tree_item;

    // Question and message boxes: the standard boxes, replaceable for tests.
    std::function<Answer(const QString& text)> ask_question;
    std::function<void(const QString& text, const QString& title)> tell_user;
};

}  // namespace qiv
