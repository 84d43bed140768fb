// The interface functions: the window 接口 with its Java editor and the commands of the project
// tree's pop-up menu 接口.
#include "shell/wiring_language.h"

#include "common/gbk_codec.h"
#include "editor/block_folding.h"
#include "editor/code_editor_setup.h"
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

#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>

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

void update_interface_edit_menu(EditorComponent& e, QMenu& menu)
{
    const bool selection = e.has_selection();
    for (QAction* a : menu.actions()) {
        const QString t = a->text();
        if (t == QStringLiteral("撤销(&U)")) a->setEnabled(e.can_undo());
        else if (t == QStringLiteral("重复(&R)")) a->setEnabled(e.can_redo());
        else if (t == QStringLiteral("粘贴(&P)")) a->setEnabled(e.can_paste());
        else if (t == QStringLiteral("剪切(&T)") || t == QStringLiteral("复制(&C)") || t == QStringLiteral("删除(&D)")) a->setEnabled(selection);
    }
}

// Enter in the Java editor: the new line takes the indentation of the line above, caret after it.
void indent_new_interface_line(EditorComponent& e)
{
    const int line = e.current_line();
    if (line < 1) return;
    indent_line_and_move_caret(e, line, e.get_line_indentation(line - 1));
}

void set_up_interface_editor(InterfaceContext& c, InterfaceWindow& window)
{
    EditorComponent& e = c.editor();
    e.set_parent(window.area);
    e.set_visible(true);
    e.set_scroll_bars(3);
    e.set_mouse_dwell_time(500);
    e.call_tip_set_back(14811135);
    e.call_tip_set_fore(0);
    e.call_tip_set_fore_hlt(16711680);
    e.set_sel_back(6316128);
    e.set_caret_period(500);
    e.set_caret_width(2);
    e.caret_line_visible(true);
    e.set_tab_width(4);
    e.set_indentation_guides(1);
    apply_java_editor_style(e, c.style_path());
    set_up_bookmark_margin(e, 0xFFFF);
    set_up_line_number_margin(e, 9, 0x808080, 0xFFFFFF);
    set_up_fold_margin(e, 0xF0F0F0);
    e.set_edge_mode(1);
    e.set_edge_colour(16777215);
    e.set_edge_column(0);
    e.empty_undo_buffer();
    window.fit = [&e](QSize size) { e.move(0, 0, size.width(), size.height()); };
    e.move(0, 0, window.area->width(), window.area->height());

    QMenu* menu = window.menu_bar->addMenu(QStringLiteral("编辑"));
    const std::pair<const char*, void (EditorComponent::*)()> items[] = {
        {"撤销(&U)", &EditorComponent::undo}, {"重复(&R)", nullptr}, {nullptr, nullptr}, {"剪切(&T)", &EditorComponent::cut},
        {"复制(&C)", &EditorComponent::copy}, {"粘贴(&P)", &EditorComponent::paste}, {"删除(&D)", nullptr},
        {nullptr, nullptr}, {"全选(&A)", &EditorComponent::select_all}};
    for (const auto& [caption, action] : items) {
        if (!caption) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        if (action) QObject::connect(a, &QAction::triggered, a, [&e, action = action] { (e.*action)(); });
    }
    // 重复 returns whether it redid something; 删除 has no action of its own.
    QObject::connect(menu->actions().at(1), &QAction::triggered, menu, [&e] { e.redo(); });
    e.bind_event(editor_event::update_ui, [&e, menu](const EditorEventArgs&) {
        e.set_margin_width_n(1, line_number_margin_width(e.get_line_count()));
        update_interface_edit_menu(e, *menu);
        return 0;
    });
    e.bind_event(editor_event::right_button_up, [menu](const EditorEventArgs&) {
        menu->popup(QCursor::pos());
        return 0;
    });
    Project& project = c.project();
    e.bind_event(editor_event::character, [&e, &project](const EditorEventArgs& a) {
        project.project_modified = true;
        if (a[0] == 13) indent_new_interface_line(e);
        return 0;
    });
}

void load_interface_window(InterfaceContext& c)
{
    auto* window = new InterfaceWindow(&c.w());
    c.language.interface_window = window;
    set_up_interface_editor(c, *window);
    c.language.interface_blank_document = c.editor().create_document();
    c.editor().set_doc_pointer(c.language.interface_blank_document);
}

void bring_to_front(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void view_interface_function(InterfaceContext& c)
{
    QWidget* window = c.language.interface_window;
    if (!window) return;
    const QString name = c.selected_text();
    c.model().extras().current_interface_name = name;
    bring_to_front(*window);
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
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    add_interface_function(c, name, gbk_decode(bytes));
}

void export_interface_function(InterfaceContext& c)
{
    view_interface_function(c);
    const QString path = c.language.choose_save_file(QStringLiteral("导出接口函数"), QStringLiteral("接口函数(*.java)|*.java"));
    if (path.isEmpty()) return;
    EditorComponent& e = c.editor();
    QByteArray bytes = e.get_text_bytes(e.get_length() + 2);
    while (bytes.endsWith('\0')) bytes.chop(1);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(gbk_encode(QString::fromUtf8(bytes)));
        file.commit();
    }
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
    language.ask_text = [&w](const QString& prompt, const QString& title, const QString& initial) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(&w, title, prompt, QLineEdit::Normal, initial, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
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
