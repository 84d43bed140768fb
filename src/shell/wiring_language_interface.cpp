// The interface functions: the window 接口 with its Java editor and the commands of the project
// tree's pop-up menu 接口.
#include "shell/wiring_language.h"

#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"
#include "editor/interface_functions.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/ide_session.h"
#include "shell/interface_function_edits.h"
#include "shell/interface_window.h"

namespace qiv {

namespace {
const QString kInterfaceRoot = QStringLiteral("接口");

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
    void modified() { project().project_modified = true; }
    void show_fresh(EditorDocument document)
    {
        EditorComponent& e = editor();
        e.set_doc_pointer(document);
        apply_java_editor_style(e, style_path());
        e.set_utf8_mode(true);
        e.empty_undo_buffer();
        e.set_save_point();
    }
};

void load_interface_window(InterfaceContext& c)
{
    auto* window = new InterfaceWindow(&c.w());
    c.language.interface_window = window;
    window->set_up_editor(c.editor(), c.style_path(), [&project = c.project()] { project.project_modified = true; });
    c.language.interface_blank_document = c.editor().create_document();
    c.editor().set_doc_pointer(c.language.interface_blank_document);
}

void view_interface_function(InterfaceContext& c)
{
    auto* window = static_cast<InterfaceWindow*>(c.language.interface_window.data());
    if (!window) return;
    const QString name = c.selected_text();
    c.model().extras().current_interface_name = name;
    window->bring_to_front();
    if (window->windowTitle() == interface_window_caption(name)) return;
    window->setWindowTitle(interface_window_caption(name));
    c.show_fresh(EditorDocument(c.edits().document(name)));
}

void add_interface_function(InterfaceContext& c, const QString& name, const QString& text)
{
    c.edits().add(name);
    const EditorDocument document = c.editor().create_document();
    c.show_fresh(document);
    c.editor().set_text_bytes(text.toUtf8());
    c.edits().set_document(name, quintptr(document));
    if (c.language.interface_window) c.language.interface_window->setWindowTitle(interface_window_caption(name));
    view_interface_function(c);
}

// Asks for a name; empty optional when the user cancelled. Blanks are removed.
std::optional<QString> ask_name(InterfaceContext& c, const QString& prompt, const QString& title, const QString& initial)
{
    const std::optional<QString> answer = c.language.ask_text(prompt, title, initial);
    if (!answer) return std::nullopt;
    return remove_blanks(*answer);
}

void create_interface_function(InterfaceContext& c)
{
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

void create_global_application_class(InterfaceContext& c)
{
    if (c.names().contains(kGlobalApplicationName)) {
        c.tell(QStringLiteral("全局应用已经存在！"));
        return;
    }
    add_interface_function(c, kGlobalApplicationName, global_application_template());
}

void import_interface_function(InterfaceContext& c)
{
    const QString path = c.language.choose_open_file(QStringLiteral("导入接口文件"), QStringLiteral("接口文件(*.java)|*.java"));
    if (path.isEmpty()) return;
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.chop(5);
    c.model().extras().current_interface_name = name;
    if (const QString refusal = imported_name_refusal(name, c.names()); !refusal.isEmpty()) {
        c.tell(refusal);
        return;
    }
    add_interface_function(c, name, read_interface_file(path));
}

void export_interface_function(InterfaceContext& c)
{
    view_interface_function(c);
    const QString path = c.language.choose_save_file(QStringLiteral("导出接口函数"), QStringLiteral("接口函数(*.java)|*.java"));
    if (path.isEmpty()) return;
    EditorComponent& e = c.editor();
    QByteArray bytes = e.get_text_bytes(e.get_length() + 2);
    while (bytes.endsWith('\0')) bytes.chop(1);
    write_interface_file(path, QString::fromUtf8(bytes));
}

void hide_interface_window(InterfaceContext& c)
{
    if (!c.language.interface_window) return;
    c.language.interface_window->hide();
    c.language.interface_window->setWindowTitle(QStringLiteral("接口"));
}

void rename_interface_function(InterfaceContext& c)
{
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

void delete_interface_function(InterfaceContext& c)
{
    ProjectTreeItem* item = c.tree().selected();
    if (!item || item->picture != tree_picture::interface_function) return;
    if (!c.language.confirm(QStringLiteral("确实要删除接口函数吗？"))) return;
    const EditorDocument document = EditorDocument(c.edits().document(item->text));
    c.edits().remove(item);
    hide_interface_window(c);
    c.editor().set_doc_pointer(c.language.interface_blank_document);
    if (document != 0) c.editor().release_document(document);
}

}  // namespace

void wire_interface_functions(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    auto c = std::make_shared<InterfaceContext>(InterfaceContext{session, language});
    language.ask_text = [&w](const QString& prompt, const QString& title, const QString& initial) {
        return ask_interface_text(&w, prompt, title, initial);
    };
    language.confirm = [&w](const QString& text) { return w.ask_ok_cancel(text); };
    language.choose_open_file = [&w](const QString& title, const QString& filter) { return w.choose_open_file(title, filter); };
    language.choose_save_file = [&w](const QString& title, const QString& filter) { return w.choose_save_file(title, filter, QString()); };
    ProjectServices& s = *session.services;
    s.interface_window_loaded = [&language] { return !language.interface_window.isNull(); };
    s.load_interface_window = [c] { load_interface_window(*c); };
    s.hide_interface_window = [c] { hide_interface_window(*c); };
    s.view_interface_function = [c] { view_interface_function(*c); };
    s.interface_menu_command = [c](const QString& entry) {
        if (!c->session.commands) return;
        if (entry == QStringLiteral("查看")) view_interface_function(*c);
        else if (entry == QStringLiteral("创建接口函数")) create_interface_function(*c);
        else if (entry == QStringLiteral("导入接口函数")) import_interface_function(*c);
        else if (entry == QStringLiteral("导出接口函数")) export_interface_function(*c);
        else if (entry == QStringLiteral("重命名")) rename_interface_function(*c);
        else if (entry == QStringLiteral("创建全局应用(Application)")) create_global_application_class(*c);
        else if (entry == QStringLiteral("删除")) delete_interface_function(*c);
    };
}

}  // namespace qiv
