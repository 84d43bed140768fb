/*
 * Creates, imports, exports, renames, deletes and shows the project's interface functions, Java
 * texts that share one editor. InterfaceFunctionCommands::run maps a menu text to a helper, which
 * deals with the user, the editor and the window, while InterfaceFunctionEdits changes the
 * project's data. A function is spread over a project tree item, an interface_tree node, an
 * interface_documents entry and possibly a file in the api folder, so these have to change
 * together. Viewing, renaming and deleting act on the selected tree item.
 */
#include "shell/interface_function_edits.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>

#include "common/file_write.h"
#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"
#include "editor/interface_functions.h"
#include "shell/ide_session.h"
#include "shell/interface_window.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/project_tree_model.h"
#include "shell/wiring_language.h"

namespace qiv {

namespace {
const QString kInterfaceRoot = QStringLiteral("接口");

// Lives on the stack for one command, so nothing that outlasts the call may capture it. model()
// and tree() dereference session.commands, which run checks beforehand.
struct InterfaceContext {
    IdeSession& session;
    LanguageServices& language;
    MainWindow& w() { return *session.window; }
    Project& project() { return session.ide.project; }
    ProjectModel& model() { return session.commands->model(); }
    ProjectTreeModel& tree() { return session.commands->tree_model(); }
    EditorComponent& editor() { return w().interface_editor(); }
    QString style_path() { return style_file_path(session.ide.program_folder); }
    InterfaceFunctionEdits edits() { return InterfaceFunctionEdits(project(), tree(), model().extras()); }
    QStringList names() { return edits().names(); }
    void tell(const QString& text) { if (w().tell_user) w().tell_user(text, QString()); }
    QString selected_text() { return tree().selected() ? tree().selected()->text : QString(); }
    // The document is attached first because the later calls act on whatever the editor currently
    // shows. Emptying the undo buffer means that a function loses its undo history when it is
    // switched back to.
    void show_fresh(EditorDocument document) {
        EditorComponent& e = editor();
        e.set_doc_pointer(document);
        apply_java_editor_style(e, style_path());
        e.set_utf8_mode(true);
        e.empty_undo_buffer();
        e.set_save_point();
    }
};

void load_interface_window(InterfaceContext& c) {
    auto* window = new InterfaceWindow(&c.w());
    c.language.interface_window = window;
    // The callback binds the session's project itself, not c, because c is gone once load_window
    // returns while the callback stays with the window.
    window->set_up_editor(c.editor(), c.style_path(), [&project = c.project()] { project.project_modified = true; });
    c.language.interface_blank_document = c.editor().create_document();
    c.editor().set_doc_pointer(c.language.interface_blank_document);
}

void view_interface_function(InterfaceContext& c) {
    auto* window = static_cast<InterfaceWindow*>(c.language.interface_window.data());
    if (!window) return;
    const QString name = c.selected_text();
    c.model().extras().current_interface_name = name;
    window->bring_to_front();
    // The caption doubles as the record of which function is on show: when it is equal, the
    // document is attached already, and attaching it again would drop its undo history.
    if (window->windowTitle() == interface_window_caption(name)) return;
    window->setWindowTitle(interface_window_caption(name));
    c.show_fresh(EditorDocument(c.edits().document(name)));
}

// Callers check the name first, as nothing here refuses a duplicate. The new document must be
// attached before its text is set, because the text goes to the document on show. With the caption
// set early, the closing view_interface_function brings the window forward without attaching the
// document again.
void add_interface_function(InterfaceContext& c, const QString& name, const QString& text) {
    c.edits().add(name);
    const EditorDocument document = c.editor().create_document();
    c.show_fresh(document);
    c.editor().set_text_bytes(text.toUtf8());
    c.edits().set_document(name, quintptr(document));
    if (c.language.interface_window) c.language.interface_window->setWindowTitle(interface_window_caption(name));
    view_interface_function(c);
}

// Asks for a name; empty optional when the user cancelled. Blanks are removed.
std::optional<QString> ask_name(InterfaceContext& c, const QString& prompt, const QString& title, const QString& initial) {
    const std::optional<QString> answer = c.language.ask_text(prompt, title, initial);
    if (!answer) return std::nullopt;
    return remove_blanks(*answer);
}

void create_interface_function(InterfaceContext& c) {
    const std::optional<QString> name = ask_name(c, QStringLiteral("请输入接口函数类名，注意该名称不能与已有的Qiv类名相同！"),
                                                 QStringLiteral("请输入接口函数类名"), propose_interface_function_name(c.names()));
    if (!name) return;
    c.model().extras().current_interface_name = *name;
    if (const QString refusal = interface_name_refusal(*name, c.names()); !refusal.isEmpty()) {
        c.tell(refusal);
        return;
    }
    add_interface_function(c, *name, interface_function_template(*name));
}

void create_global_application_class(InterfaceContext& c) {
    if (c.names().contains(kGlobalApplicationName)) {
        c.tell(QStringLiteral("全局应用已经存在！"));
        return;
    }
    add_interface_function(c, kGlobalApplicationName, global_application_template());
}

void import_interface_function(InterfaceContext& c) {
    const QString path = c.language.choose_open_file(QStringLiteral("导入接口文件"), QStringLiteral("接口文件(*.java)|*.java"));
    if (path.isEmpty()) return;
    // From "D:/src/Foo.java" this keeps "Foo.java", and the next step drops the five characters of
    // ".java", leaving "Foo". Without a slash lastIndexOf gives -1, so the whole text is kept.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.chop(5);
    c.model().extras().current_interface_name = name;
    if (const QString refusal = imported_name_refusal(name, c.names()); !refusal.isEmpty()) {
        c.tell(refusal);
        return;
    }
    QString why;
    // The file is read before anything is added, so a failed read leaves no half-made function in
    // the project.
    const std::optional<QString> text = read_interface_file(path, &why);
    if (!text) {
        c.tell(QStringLiteral("导入接口函数失败！") + why);
        return;
    }
    add_interface_function(c, name, *text);
}

void export_interface_function(InterfaceContext& c) {
    // The exported text is taken from the editor, so the selected function has to be attached to
    // it first.
    view_interface_function(c);
    const QString path = c.language.choose_save_file(QStringLiteral("导出接口函数"), QStringLiteral("接口函数(*.java)|*.java"));
    if (path.isEmpty()) return;
    EditorComponent& e = c.editor();
    QByteArray bytes = e.get_text_bytes(e.get_length() + 2);
    while (bytes.endsWith('\0')) bytes.chop(1);
    QString why;
    if (!write_interface_file(path, QString::fromUtf8(bytes), &why))
        c.tell(QStringLiteral("导出接口函数失败！") + why);
}

void hide_interface_window(InterfaceContext& c) {
    if (!c.language.interface_window) return;
    c.language.interface_window->hide();
    // Replacing the caption makes the next view attach its document again, even for the function
    // shown last; rename and delete rely on this after switching the editor to the blank document.
    c.language.interface_window->setWindowTitle(QStringLiteral("接口"));
}

void rename_interface_function(InterfaceContext& c) {
    ProjectTreeItem* item = c.tree().selected();
    if (!item || item->picture != tree_picture::interface_function) return;
    const QString old = item->text;
    const std::optional<QString> name = ask_name(c, QStringLiteral("请输入新的接口函数类名，注意该名称不能与已有的Qiv类名相同！"),
                                                 QStringLiteral("请输入新的接口函数类名"), old);
    if (!name) return;
    c.model().extras().current_interface_name = *name;
    if (const QString refusal = interface_name_refusal(*name, c.names()); !refusal.isEmpty()) {
        c.tell(refusal);
        return;
    }
    c.edits().rename(item, *name);
    hide_interface_window(c);
    c.editor().set_doc_pointer(c.language.interface_blank_document);
}

void delete_interface_function(InterfaceContext& c) {
    ProjectTreeItem* item = c.tree().selected();
    if (!item || item->picture != tree_picture::interface_function) return;
    if (!c.language.confirm(QStringLiteral("确实要删除接口函数吗？"))) return;
    // The pointer is read first, since remove drops the node that stores it. It is released last,
    // once the editor shows the blank document, so the editor is not left on a released one; 0
    // means there is no document.
    const EditorDocument document = EditorDocument(c.edits().document(item->text));
    c.edits().remove(item);
    hide_interface_window(c);
    c.editor().set_doc_pointer(c.language.interface_blank_document);
    if (document != 0) c.editor().release_document(document);
}

}  // namespace

QString InterfaceFunctionEdits::node(const QString& name) const { return kInterfaceRoot + QLatin1Char('/') + name; }

QStringList InterfaceFunctionEdits::names() const { return m_project.interface_tree.child_names(kInterfaceRoot); }

QString InterfaceFunctionEdits::api_file(const QString& name) const {
    return m_project.project_work_folder + QStringLiteral("/api/") + name + QStringLiteral(".java");
}

// The pointer is kept as decimal text in the node's attribute. The "0" that add writes, or text
// that is no number, gives 0.
quintptr InterfaceFunctionEdits::document(const QString& name) const {
    return quintptr(m_project.interface_tree.attribute(node(name), QStringLiteral("指针")).toLongLong());
}

// The new item goes into the interfaces group if that is selected, otherwise beside the selected
// item; with no selection, or no parent, the group is used. It is selected at once because
// view_interface_function takes the name from the selection.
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

// The pointer is stored twice, as the node's attribute and in interface_documents, and both must
// hold the same value.
void InterfaceFunctionEdits::set_document(const QString& name, quintptr document) {
    m_project.interface_tree.put_attribute(node(name), QStringLiteral("指针"), QString::number(document));
    m_extras.interface_documents.insert(name, document);
    m_extras.current_interface_name = name;
}

void InterfaceFunctionEdits::rename(ProjectTreeItem* item, const QString& name) {
    // The old name is copied before set_text, because the node, the map entry and the file are
    // still to be found under it.
    const QString old = item->text;
    m_tree.set_text(item, name);
    m_project.project_modified = true;
    m_project.interface_tree.rename_node(node(old), name);
    auto& documents = m_extras.interface_documents;
    if (documents.contains(old)) documents.insert(name, documents.take(old));
    if (QFile::exists(api_file(old))) QFile::rename(api_file(old), api_file(name));
}

// The name is copied before remove_item, as item must not be read after that. The document is not
// released here; delete_interface_function does it. If there is no api file, QFile::remove just
// returns false.
void InterfaceFunctionEdits::remove(ProjectTreeItem* item) {
    m_project.project_modified = true;
    const QString name = item->text;
    m_extras.current_interface_name = name;
    m_tree.remove_item(item);
    m_extras.interface_documents.remove(name);
    m_project.interface_tree.remove_node(node(name));
    QFile::remove(api_file(name));
}

std::optional<QString> read_interface_file(const QString& path, QString* error) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError) return gbk_decode(bytes);
    }
    if (error) *error = file.errorString();
    return std::nullopt;
}

bool write_interface_file(const QString& path, const QString& text, QString* error) {
    // Encoding comes first, so a character that GBK cannot hold stops the export before the file
    // at path is touched.
    const GbkEncodeResult encoded = gbk_encode_checked(text);
    if (!encoded.ok) {
        if (error) *error = gbk_unencodable_message(text, encoded.first_bad_char);
        return false;
    }
    return write_file_atomically(path, encoded.bytes, error);
}

std::optional<QString> ask_interface_text(QWidget* parent, const QString& prompt, const QString& title, const QString& initial) {
    bool ok = false;
    // getText takes the title before the prompt, the reverse of this function's order. The ok flag
    // tells a cancel from an accepted empty text.
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

InterfaceFunctionCommands::InterfaceFunctionCommands(IdeSession& session, LanguageServices& language)
    : m_session(session), m_language(language) {}

bool InterfaceFunctionCommands::window_loaded() const { return !m_language.interface_window.isNull(); }

void InterfaceFunctionCommands::load_window() {
    InterfaceContext c{m_session, m_language};
    load_interface_window(c);
}

void InterfaceFunctionCommands::hide_window() {
    InterfaceContext c{m_session, m_language};
    hide_interface_window(c);
}

void InterfaceFunctionCommands::view() {
    InterfaceContext c{m_session, m_language};
    view_interface_function(c);
}

// Entries are compared as exact texts, and an unknown one does nothing.
void InterfaceFunctionCommands::run(const QString& entry) {
    if (!m_session.commands) return;
    InterfaceContext c{m_session, m_language};
    if (entry == QStringLiteral("查看")) view_interface_function(c);
    else if (entry == QStringLiteral("创建接口函数")) create_interface_function(c);
    else if (entry == QStringLiteral("导入接口函数")) import_interface_function(c);
    else if (entry == QStringLiteral("导出接口函数")) export_interface_function(c);
    else if (entry == QStringLiteral("重命名")) rename_interface_function(c);
    else if (entry == QStringLiteral("创建全局应用(Application)")) create_global_application_class(c);
    else if (entry == QStringLiteral("删除")) delete_interface_function(c);
}

}  // namespace qiv
