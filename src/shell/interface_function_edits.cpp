#include "shell/interface_function_edits.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QSaveFile>

#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "shell/project_model.h"
#include "shell/project_tree_model.h"

namespace qiv {

namespace {
const QString kInterfaceRoot = QStringLiteral("接口");
}  // namespace

QString InterfaceFunctionEdits::node(const QString& name) const { return kInterfaceRoot + QLatin1Char('/') + name; }

QStringList InterfaceFunctionEdits::names() const { return m_project.interface_tree.child_names(kInterfaceRoot); }

QString InterfaceFunctionEdits::api_file(const QString& name) const {
    return m_project.project_work_folder + QStringLiteral("/api/") + name + QStringLiteral(".java");
}

quintptr InterfaceFunctionEdits::document(const QString& name) const {
    return quintptr(m_project.interface_tree.attribute(node(name), QStringLiteral("指针")).toLongLong());
}

void InterfaceFunctionEdits::add(const QString& name) {
    ProjectTreeItem* selected = m_tree.selected();
    ProjectTreeItem* parent = selected && selected->picture == tree_picture::interfaces ? selected
                                                                                       : (selected ? selected->parent : m_tree.group(tree_picture::interfaces));
    if (!parent) parent = m_tree.group(tree_picture::interfaces);
    m_tree.select(m_tree.add_item(parent, name, tree_picture::interface_function));
    QDir(m_project.project_work_folder).mkpath(QStringLiteral("api"));
    m_project.project_modified = true;
    m_project.interface_tree.add_child(kInterfaceRoot, name);
    m_project.interface_tree.put_attribute(node(name), QStringLiteral("指针"), QStringLiteral("0"));
}

void InterfaceFunctionEdits::set_document(const QString& name, quintptr document) {
    m_project.interface_tree.put_attribute(node(name), QStringLiteral("指针"), QString::number(document));
    m_extras.interface_documents.insert(name, document);
    m_extras.current_interface_name = name;
}

void InterfaceFunctionEdits::rename(ProjectTreeItem* item, const QString& name) {
    const QString old = item->text;
    m_tree.set_text(item, name);
    m_project.project_modified = true;
    m_project.interface_tree.rename_node(node(old), name);
    auto& documents = m_extras.interface_documents;
    if (documents.contains(old)) documents.insert(name, documents.take(old));
    if (QFile::exists(api_file(old))) QFile::rename(api_file(old), api_file(name));
}

void InterfaceFunctionEdits::remove(ProjectTreeItem* item) {
    m_project.project_modified = true;
    const QString name = item->text;
    m_extras.current_interface_name = name;
    m_tree.remove_item(item);
    m_extras.interface_documents.remove(name);
    m_project.interface_tree.remove_node(node(name));
    QFile::remove(api_file(name));
}

QString read_interface_file(const QString& path) {
    QFile file(path);
    return gbk_decode(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

bool write_interface_file(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(gbk_encode(text));
    return file.commit();
}

std::optional<QString> ask_interface_text(QWidget* parent, const QString& prompt, const QString& title, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

}  // namespace qiv
