/*
 * Keeps the link between module names and the editor documents that hold their text, and opens a
 * window together with its code module. Documents are referred to by a handle in module_documents,
 * where 0 stands for none; the window tree names a window's module, and the code tree carries that
 * module's node. open_window_in_designer brings these into line before it hands over to the
 * designer.
 */
#include "shell/project_model.h"

#include "shell/project_files.h"

namespace qiv {

ProjectModel::ProjectModel(Project& project, ProjectTreeModel& tree, ModuleDocuments& documents,
                           ProjectUi& ui, ProjectServices& services)
    : m_project(project), m_tree(tree), m_documents(documents), m_ui(ui), m_services(services) {}

void ProjectModel::fail(const QString& message) { m_ui.show_message(message); }

quintptr ProjectModel::module_document(const QString& name) const {
    return m_project.module_documents.value(name, 0);
}

// A new code_editor document for a module, recorded by name.
quintptr ProjectModel::add_module_document(const QString& name, const QString& text) {
    // An entry of the same name is replaced, and its earlier handle can then no longer be found by
    // name, so callers need distinct names.
    const quintptr document = m_documents.create_document(DocumentEditor::Code, text);
    m_project.module_documents.insert(name, document);
    return document;
}

void ProjectModel::enable_project(bool enabled) {
    m_ui.set_property_grid_active(enabled);
    m_ui.set_project_commands_enabled(enabled);
}

void ProjectModel::open_window_in_designer(int show_design, int keep_page) {
    Project& p = m_project;
    const QString window_path = QStringLiteral("窗口/") + p.current_window_name;
    QString module = p.window_tree.attribute(window_path, QStringLiteral("代码"));
    const QString module_path = QStringLiteral("代码/") + module;
    if (module.isEmpty() || !p.code_tree.exists(module_path)) {
        // The window has no code module yet: make it, with an empty document.
        if (module.isEmpty())
            module = p.current_window_name + QStringLiteral("代码");
        // An empty name has become the window's name plus 代码, so 主窗口 gets 主窗口代码; a name that was
        // set but has no node in the code tree is kept.
        const QString path = QStringLiteral("代码/") + module;
        p.code_tree.add_child(QStringLiteral("代码"), module, QStringLiteral("代码"));
        p.code_tree.add_attribute(path, QStringLiteral("窗口"), p.current_window_name);
        const quintptr document = add_module_document(module, QString());
        p.code_tree.add_attribute(path, QStringLiteral("指针"), QString::number(document));
        // Written back in both cases, so the next call finds the module and takes the other
        // branch.
        p.window_tree.put_attribute(window_path, QStringLiteral("代码"), module);
        m_tree.add_item(m_tree.group(tree_picture::code), module, tree_picture::code);
    } else {
        show_module_document(module);
    }
    p.current_code_module_name = module;
    // Only show_design 0 with keep_page 1 leaves the visible page alone; create_new_project passes
    // 0 and 0 and so lands on the design page.
    if (!(keep_page == 1 && show_design == 0)) {
        p.programmatic_tab_switch = true;
        m_ui.set_design_page_available(true);
        m_ui.show_design_page();
        p.programmatic_tab_switch = false;
    }
    m_ui.open_window_in_designer(show_design, keep_page);
}

// Makes a module's document current unless it is already; a module without a document (a
// damaged project) gets an empty one rather than none.
void ProjectModel::show_module_document(const QString& name) {
    quintptr document = module_document(name);
    if (document == 0) {
        add_module_document(name, QString());
        return;
    }
    if (m_documents.current_document(DocumentEditor::Code) != document)
        m_documents.show_document(DocumentEditor::Code, document);
}

}  // namespace qiv
