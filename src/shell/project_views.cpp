/*
 * Turns the selected project-tree item into what the centre area shows: a design page, a code page
 * or a dialog opened through a hook. Activation picks the branch by picture number; the view
 * functions then set the current window or module name, arrange the panes and switch pages.
 * Windows and code modules share state in the project: the current names choose what is shown, and
 * a module's scroll position is kept in the code tree between visits. That position has to be
 * stored before the current module name changes.
 */
#include "shell/project_files.h"
#include "shell/project_model.h"

namespace qiv {

void ProjectModel::activate_project_tree_node() {
    if (!m_project.project_open)
        return;
    const ProjectTreeItem* item = m_tree.selected();
    if (!item)
        return;
    using namespace tree_picture;
    // The root is level 1 and a group level 2, so level 3 is an entry inside a group. A group can
    // carry the same picture as its entries: activating the code group itself (level 2) opens
    // nothing, one module below it does. Cases without this test act at whatever level the picture
    // occurs.
    const bool leaf = item->level() == 3;
    switch (item->picture) {
    case windows: if (leaf) view_window(); break;
    case code: if (leaf) view_code_module(); break;
    case assets_pictures: m_extras.image_dialog_page = 1; call_hook(m_services.show_image_dialog, 1); break;
    case drawable_pictures: m_extras.image_dialog_page = 2; call_hook(m_services.show_image_dialog, 2); break;
    case sounds: call_hook(m_services.show_sound_dialog); break;
    case others: call_hook(m_services.show_other_dialog); break;
    case layouts: call_hook(m_services.show_layout_dialog); break;
    case properties: call_hook(m_services.show_project_properties); break;
    case common_module: view_common_module(); break;
    case jar: call_hook(m_services.show_jar_dialog); break;
    case so: call_hook(m_services.show_so_dialog); break;
    case interface_function: call_hook(m_services.view_interface_function); break;
    case threads: if (leaf) view_thread_module(); break;
    case tree_picture::services: if (leaf) view_service_module(); break;
    default: break;
    }
}

// Keeps the first visible line of the module being left in its 位置 attribute.
void ProjectModel::remember_code_position() {
    Project& p = m_project;
    const QString path = QStringLiteral("代码/") + p.current_code_module_name;
    // With no current module the path would be just "代码/", and a module that is gone has no node,
    // so neither case may reach the write.
    if (p.current_code_module_name.isEmpty() || !p.code_tree.exists(path))
        return;
    p.code_tree.put_attribute(path, QStringLiteral("位置"),
                              QString::number(m_documents.first_visible_line(DocumentEditor::Code)));
}

void ProjectModel::view_window() {
    Project& p = m_project;
    const ProjectTreeItem* item = m_tree.selected();
    if (!item)
        return;
    remember_code_position();
    // Set before open_window_in_designer, which rebuilds the design surface for the window of this
    // name.
    p.current_window_name = item->text;
    p.programmatic_tab_switch = true;
    m_ui.set_design_page_available(true);
    m_ui.show_design_page();
    p.programmatic_tab_switch = false;
    m_ui.set_palette_shown(true);
    m_ui.layout_centre_area();
    m_ui.layout_output_pane();
    open_window_in_designer(0, 0);
}

void ProjectModel::view_code_module() {
    Project& p = m_project;
    const ProjectTreeItem* item = m_tree.selected();
    if (!item)
        return;
    // The editor's scroll position is saved here only if the code page is in front, and before the
    // next assignment, because it is filed under the current module's name.
    if (m_ui.code_page_current())
        remember_code_position();
    p.current_code_module_name = item->text;
    m_ui.set_palette_shown(false);
    m_ui.layout_centre_area();
    m_ui.layout_output_pane();
    show_code_module();
}

void ProjectModel::show_code_module() {
    Project& p = m_project;
    const QString name = p.current_code_module_name;
    const QString path = QStringLiteral("代码/") + name;
    const quintptr document = module_document(name);
    // A document number of 0 means there is nothing to switch to. A document already in the editor
    // is not loaded again, which also spares the fold update.
    if (document != 0 && m_documents.current_document(DocumentEditor::Code) != document) {
        m_documents.show_document(DocumentEditor::Code, document);
        m_documents.update_fold_levels();
    }
    // A module without a stored position keeps the editor's scroll as it is; reading the missing
    // attribute would give 0 and jump to the top.
    if (p.code_tree.has_attribute(path, QStringLiteral("位置")))
        m_documents.set_first_visible_line(DocumentEditor::Code, p.code_tree.attribute(path, QStringLiteral("位置")).toInt());
    m_ui.focus_code_editor();
    p.programmatic_tab_switch = true;
    const QString window = p.code_tree.attribute(path, QStringLiteral("窗口"));
    // The module's 窗口 attribute may be empty or name a window no longer in the window tree. Only
    // an existing window is opened; otherwise the design page is disabled and its surface
    // destroyed, so no other module's window stays behind the code.
    if (!window.isEmpty() && p.window_tree.exists(QStringLiteral("窗口/") + window)) {
        m_ui.set_design_page_available(true);
        p.current_window_name = window;
        // The second argument is the keep-page flag: the designer is rebuilt in the background
        // while the code page stays the target.
        open_window_in_designer(0, 1);
    } else {
        m_ui.set_design_page_available(false);
        m_ui.destroy_design_surface();
    }
    m_ui.show_code_page();
    p.programmatic_tab_switch = false;
    m_ui.focus_code_editor();
}

// The common, thread and service modules have no window: only the code page is usable.
void ProjectModel::view_common_module() {
    m_ui.set_palette_shown(false);
    m_ui.layout_centre_area();
    m_ui.layout_output_pane();
    show_module_document(project_file::common_module);
    m_project.programmatic_tab_switch = true;
    m_ui.set_design_page_available(false);
    m_ui.show_code_page();
    m_project.programmatic_tab_switch = false;
}

void ProjectModel::view_thread_module() {
    const ProjectTreeItem* item = m_tree.selected();
    if (!item)
        return;
    show_module_document(item->text);
    m_ui.set_palette_shown(false);
    m_ui.layout_centre_area();
    m_ui.layout_output_pane();
    m_project.programmatic_tab_switch = true;
    m_ui.set_design_page_available(false);
    m_ui.show_code_page();
    m_project.programmatic_tab_switch = false;
}

// The thread path needs only the selected item's text as module name, so it serves services
// unchanged.
void ProjectModel::view_service_module() { view_thread_module(); }

}  // namespace qiv
