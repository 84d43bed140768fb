/*
 * Closes the open project in two stages: questions that may still cancel, then a full reset of the
 * project state and the window. Both entry points end in clear_project_state, which asks nothing
 * and cannot be cancelled. It releases the editor documents, empties the tree groups and forgets
 * the paths and names. The outcome is left in close_cancelled, which callers read to learn whether
 * they may go on.
 */
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "platform/work_folder.h"

namespace qiv {

void ProjectModel::close_project_command() {
    Project& p = m_project;
    if (!p.project_open)
        return;
    if (ask_hook(m_services.debug_run_active)) {
        // Any answer other than Yes, so No as well as Cancel, leaves the run going and the project
        // open.
        if (m_ui.ask_yes_no_cancel(QStringLiteral("工程正在调试运行，是否强制停止？")) != Answer::Yes) {
            p.close_cancelled = true;
            return;
        }
        call_hook(m_services.stop_and_uninstall);
    }
    if (p.project_modified) {
        const Answer answer = m_ui.ask_yes_no_cancel(QStringLiteral("是否保存修改？"));
        // No falls through and discards the changes. Yes goes on only if the save succeeds, so a
        // failed save keeps the project open. The save needs project_file_path, which
        // clear_project_state empties later.
        if (answer == Answer::Cancel || (answer == Answer::Yes && !save_project(p.project_file_path, 0, 0))) {
            p.close_cancelled = true;
            return;
        }
    }
    clear_project_state();
    p.close_cancelled = false;
}

// Returns true when no project is left open, also when none was open to begin with. In that case
// close_cancelled keeps its old value.
bool ProjectModel::close_for_dialog() {
    Project& p = m_project;
    if (!p.project_open)
        return true;
    if (p.project_modified) {
        const Answer answer = m_ui.ask_yes_no_cancel(QStringLiteral("是否保存修改？"));
        if (answer == Answer::Cancel || (answer == Answer::Yes && !save_command())) {
            p.close_cancelled = true;
            return false;
        }
    }
    clear_project_state();
    p.close_cancelled = false;
    return true;
}

// Gives up every module document of the project: code modules (the common module among them),
// threads, the service and the interface functions.
void ProjectModel::release_all_documents() {
    Project& p = m_project;
    // The map supplies the handles, so they are released before it is emptied.
    for (auto it = p.module_documents.cbegin(); it != p.module_documents.cend(); ++it)
        m_documents.release_document(DocumentEditor::Code, it.value());
    p.module_documents.clear();
    // The blank document an open or a new project made goes with the project, so that opening
    // one project after another does not pile up documents nobody can reach.
    if (p.blank_code_document != 0)
        m_documents.release_document(DocumentEditor::Code, p.blank_code_document);
    // Zero is never a real document, so a second call finds nothing to release here.
    p.blank_code_document = 0;
    m_documents.clear_current_text(DocumentEditor::Code);
    for (auto it = m_extras.interface_documents.cbegin(); it != m_extras.interface_documents.cend(); ++it)
        m_documents.release_document(DocumentEditor::Interface, it.value());
    m_extras.interface_documents.clear();
    m_documents.clear_current_text(DocumentEditor::Interface);
    call_hook(m_services.hide_interface_window);
}

void ProjectModel::clear_project_state() {
    Project& p = m_project;
    p.project_open = false;
    m_ui.set_caption(QStringLiteral("Qiv"));
    m_ui.clear_property_grid();
    m_ui.set_property_grid_active(false);
    m_ui.clear_output_boxes();
    m_ui.show_browse_design_page(0);
    m_ui.show_design_page();
    // Selecting the root first means that no item removed below is still the selected one.
    m_tree.select(m_tree.root());
    m_ui.set_palette_shown(false);
    call_hook(m_services.hide_completion_list);
    m_ui.layout_output_pane();
    m_ui.layout_centre_area();
    m_ui.destroy_design_surface();
    m_ui.reset_designer_scrollbars();

    release_all_documents();
    // Only the children go. The nine group items themselves stay for the next project.
    for (ProjectTreeItem* group : {m_tree.group(tree_picture::windows), m_tree.group(tree_picture::code),
                                   m_tree.group(tree_picture::resources), m_tree.group(tree_picture::settings),
                                   m_tree.group(tree_picture::modules), m_tree.group(tree_picture::imports),
                                   m_tree.group(tree_picture::interfaces), m_tree.group(tree_picture::threads),
                                   m_tree.group(tree_picture::services)})
        m_tree.remove_children(group);

    p.window_tree.clear();
    p.code_tree.clear();
    p.interface_tree.clear();
    p.thread_tree.clear();
    p.service_tree.clear();
    p.project_file_path.clear();
    p.project_file_folder.clear();
    p.package_name.clear();
    p.project_app_name.clear();
    m_extras.current_interface_name.clear();
    // Runs after the editor documents have been released and the project's own paths cleared. The
    // folder's path has a field of its own, which is still set here.
    remove_work_folder(p.project_work_folder);
    enable_project(false);
    call_hook(m_services.reset_find_state);
    p.project_modified = false;
    m_ui.update_edit_menu_state();
}

}  // namespace qiv
