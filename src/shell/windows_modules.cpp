/*
 * Adds and deletes a project's windows and code modules, keeping the project's XML trees, the tree
 * view and the open code documents in step. A create command refuses a closed project, settles the
 * name, then adds node, item and, for a module, a document with starter text whose number goes
 * into the node's 指针 attribute. A delete command works on the selected item: it asks first, lets
 * drop_module release the document, removes node and item, and ends in after_delete. The name ties
 * these together, so it must be the same in each place.
 */
#include <QFile>

#include "common/project_settings.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

namespace qiv {

void ProjectModel::insert_new_window() {
    Project& p = m_project;
    if (!p.project_open)
        return;
    p.project_modified = true;
    int n = 1;
    // A number is taken when its node exists or has a 左边 value. The lowest free one wins, so gaps
    // are filled: with 窗口1 and 窗口3 present, n stops at 2.
    while (!p.window_tree.attribute(QStringLiteral("窗口/窗口") + QString::number(n), QStringLiteral("左边")).isEmpty() ||
           p.window_tree.exists(QStringLiteral("窗口/窗口") + QString::number(n)))
        ++n;
    const QString name = QStringLiteral("窗口") + QString::number(n);
    // Set before show_added_window, whose call to view_window passes no name.
    p.current_window_name = name;
    const QSize size = new_window_size(read_project_setting(p.project_work_folder, ProjectKey::Resolution),
                                       read_project_setting(p.project_work_folder, ProjectKey::Orientation));
    add_window_node(p.window_tree, name, size, true);
    show_added_window(name);
}

// The window's item and its code module's reach the tree view together with the selection,
// after the designer has the window: the tree is laid out and painted once.
void ProjectModel::show_added_window(const QString& name) {
    // Lives until the function returns, so view_window still runs inside the batch.
    const ProjectTreeModel::Batch batch(m_tree);
    m_tree.select(m_tree.add_item(m_tree.group(tree_picture::windows), name, tree_picture::windows));
    view_window();
}

// A project holds one common module: if its node exists, the command returns before the project is
// marked modified.
void ProjectModel::create_common_module() {
    Project& p = m_project;
    if (!p.project_open || p.code_tree.exists(QStringLiteral("代码/") + project_file::common_module))
        return;
    p.project_modified = true;
    ProjectTreeItem* group = m_tree.find(tree_picture::modules);
    m_tree.select(m_tree.add_item(group, project_file::common_module_item, tree_picture::common_module));
    const QString path = QStringLiteral("代码/") + project_file::common_module;
    // The node comes first, because the attributes below are addressed by its path.
    p.code_tree.add_child(QStringLiteral("代码"), project_file::common_module, QStringLiteral("代码"));
    p.code_tree.add_attribute(path, QStringLiteral("窗口"), project_file::common_module_item);
    const quintptr document = add_module_document(project_file::common_module, common_module_starter_text());
    p.code_tree.add_attribute(path, QStringLiteral("指针"), QString::number(document));
    m_documents.update_fold_levels();  // the starter routines fold as the module shows
    view_common_module();
}

// Thread modules are numbered like windows, by the lowest free number: after 多线程操作1 of three is
// deleted, the next one made is 多线程操作1 again.
void ProjectModel::create_thread_module() {
    Project& p = m_project;
    if (!p.project_open)
        return;
    p.project_modified = true;
    int n = 1;
    while (p.thread_tree.exists(QStringLiteral("线程/多线程操作") + QString::number(n)))
        ++n;
    const QString name = QStringLiteral("多线程操作") + QString::number(n);
    m_tree.select(m_tree.add_item(m_tree.find(tree_picture::threads), name, tree_picture::threads));
    p.thread_tree.add_child(QStringLiteral("线程"), name);
    // The attribute starts as 0 and is overwritten once the document exists and its number is
    // known.
    p.thread_tree.add_attribute(QStringLiteral("线程/") + name, QStringLiteral("指针"), QStringLiteral("0"));
    const quintptr document = add_module_document(name, thread_module_starter_text());
    p.thread_tree.set_attribute(QStringLiteral("线程/") + name, QStringLiteral("指针"), QString::number(document));
    m_documents.update_fold_levels();  // the starter routines fold as the module shows
    view_thread_module();
}

// The service module has a fixed name, so a second request finds the node and changes nothing.
void ProjectModel::create_service_module() {
    Project& p = m_project;
    const QString name = project_file::service_module;
    if (!p.project_open || p.service_tree.exists(QStringLiteral("服务/") + name))
        return;
    p.project_modified = true;
    m_tree.select(m_tree.add_item(m_tree.find(tree_picture::services), name, tree_picture::services));
    p.service_tree.add_child(QStringLiteral("服务"), name);
    p.service_tree.add_attribute(QStringLiteral("服务/") + name, QStringLiteral("指针"), QStringLiteral("0"));
    const quintptr document = add_module_document(name, service_module_starter_text());
    p.service_tree.set_attribute(QStringLiteral("服务/") + name, QStringLiteral("指针"), QString::number(document));
    m_documents.update_fold_levels();  // the starter routines fold as the module shows
    view_service_module();
}

// Releases a module's document (the blank document becomes current) and deletes its source
// file, which exists only after a save.
void ProjectModel::drop_module(const QString& name, bool delete_source) {
    Project& p = m_project;
    // Zero means the module has no document to release; the steps after this block still run.
    const quintptr document = module_document(name);
    if (document != 0) {
        m_documents.release_document(DocumentEditor::Code, document);
        p.module_documents.remove(name);
    }
    if (p.blank_code_document != 0)
        m_documents.show_document(DocumentEditor::Code, p.blank_code_document);
    // For a module that was never saved the removal simply fails, and the result is ignored.
    if (delete_source)
        QFile::remove(p.project_work_folder + QLatin1Char('/') + name + project_file::module_suffix);
    if (p.current_code_module_name == name)
        p.current_code_module_name.clear();
}

// Every delete ends on the first window, shown in the designer.
void ProjectModel::after_delete() {
    // Counts on the first window being at this position, which holds because delete_window refuses
    // to delete that window.
    m_tree.select_position(2);
    view_window();
}

void ProjectModel::delete_window() {
    Project& p = m_project;
    ProjectTreeItem* item = m_tree.selected();
    // The group heading is selected with the same picture, so the level check keeps it from being
    // taken for a window.
    if (!p.project_open || !item || item->picture != tree_picture::windows || item->level() != 3 ||
        item->text == project_file::first_window)
        return;
    if (!m_ui.ask_ok_cancel(QStringLiteral("确实要删除当前窗口吗？其对应的代码将被一同删除！")))
        return;
    // Reached only after the user agrees, so a cancelled delete leaves the project unmodified.
    p.project_modified = true;
    const QString window = item->text;
    // Read while the window's node still exists, since the node is what links the window to its
    // module.
    const QString module = p.window_tree.attribute(QStringLiteral("窗口/") + window, QStringLiteral("代码"));
    if (!module.isEmpty()) {
        drop_module(module, true);
        p.code_tree.remove_node(QStringLiteral("代码/") + module);
        m_tree.remove_item(m_tree.find(tree_picture::code, module, 3));
    }
    p.window_tree.remove_node(QStringLiteral("窗口/") + window);
    m_tree.remove_item(item);
    after_delete();
}

void ProjectModel::delete_common_module() {
    Project& p = m_project;
    ProjectTreeItem* item = m_tree.selected();
    // No level check here: the common module's picture differs from that of its group.
    if (!p.project_open || !item || item->picture != tree_picture::common_module)
        return;
    if (!m_ui.ask_ok_cancel(QStringLiteral("确实要删除公用模块吗？")))
        return;
    p.project_modified = true;
    // Passing false leaves the source file in place; it is removed below, after the node and the
    // item.
    drop_module(project_file::common_module, false);
    p.code_tree.remove_node(QStringLiteral("代码/") + project_file::common_module);
    m_tree.remove_item(item);
    QFile::remove(p.project_work_folder + QLatin1Char('/') + project_file::common_module + project_file::module_suffix);
    after_delete();
}

void ProjectModel::delete_thread_module() {
    Project& p = m_project;
    ProjectTreeItem* item = m_tree.selected();
    if (!p.project_open || !item || item->picture != tree_picture::threads || item->level() != 3)
        return;
    if (!m_ui.ask_ok_cancel(QStringLiteral("确实要删除该多线程操作吗？")))
        return;
    p.project_modified = true;
    // Copied out of the item, because the file path still needs the name after remove_item.
    const QString name = item->text;
    drop_module(name, false);
    p.thread_tree.remove_node(QStringLiteral("线程/") + name);
    m_tree.remove_item(item);
    QFile::remove(p.project_work_folder + QLatin1Char('/') + name + project_file::module_suffix);
    after_delete();
}

void ProjectModel::delete_service_module() {
    Project& p = m_project;
    ProjectTreeItem* item = m_tree.selected();
    if (!p.project_open || !item || item->picture != tree_picture::services || item->level() != 3)
        return;
    if (!m_ui.ask_ok_cancel(QStringLiteral("确实要删除该后台服务操作吗？")))
        return;
    p.project_modified = true;
    const QString name = item->text;
    drop_module(name, false);
    // With the node gone, create_service_module can make the module again.
    p.service_tree.remove_node(QStringLiteral("服务/") + name);
    m_tree.remove_item(item);
    QFile::remove(p.project_work_folder + QLatin1Char('/') + name + project_file::module_suffix);
    after_delete();
}

}  // namespace qiv
