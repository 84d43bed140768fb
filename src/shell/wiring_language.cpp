/*
 * Connects the main window's code editor to its language features: completion, tips, folding, line
 * edits, styles, find and global search. wire_language calls one binder per feature; each hands
 * lambdas to the window, the editor's events or a struct of hooks, so the real work runs later,
 * when the user acts. Those lambdas hold the LanguageServices by reference or raw pointers into
 * it, so it has to outlive the bindings. Fold state, find state and the catalogue cache live there
 * and carry over from one command to the next. Completion is wired before tips, because the tips'
 * handlers copy the completion pointer when they are bound.
 */
#include "shell/wiring_language.h"

#include "editor/block_folding.h"
#include "common/widgets/paged_tabs.h"
#include "editor/class_library_catalogue.h"
#include "editor/completion_list.h"
#include "editor/editor_component.h"
#include "editor/library_icons.h"

#include "editor/command_tips.h"
#include "editor/edit_commands.h"
#include "editor/find_dialogs.h"
#include "editor/editor_style.h"
#include "editor/style_dialog.h"
#include "shell/project_commands.h"
#include "shell/project_model.h"
#include "shell/project_tree_model.h"

#include <QAction>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <array>
#include <memory>
#include "shell/main_window.h"
#include "shell/project_services.h"
#include "shell/ide_session.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

void wire_folding(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    EditorComponent& e = w.code_editor();
    w.bind_command(QStringLiteral("折叠或展开(&X)"), [&e, &language] {
        // toggle_fold_all takes the present state and returns the next one. Storing the result
        // makes the command alternate: a state of 0 folds and a state of 1 unfolds.
        language.fold_all_state = toggle_fold_all(e, language.fold_all_state);
    }, false);
    // Resets only the remembered direction; the editor's own folds are not touched here.
    session.services->reset_fold_all_state = [&language] { language.fold_all_state = 0; };

}

// The component catalogue follows the component combo: it is made again whenever the combo's
// items differ from those it was made from.
QString component_catalogue_of(MainWindow& w, LanguageServices& language)
{
    ImageComboBox& combo = w.component_combo();
    QList<std::pair<QString, int>> items;
    for (int i = 0; i < combo.get_count(); ++i) items.append({combo.item_text(i), combo.item_image(i)});
    // The comparison covers order, text and picture number, so a reordered combo also counts as
    // changed. A combo that is still empty equals the initial empty list, and the catalogue then
    // stays the empty string without being built.
    if (items != language.component_catalogue_items) {
        language.component_catalogue_items = items;
        language.component_catalogue = component_catalogue(items);
    }
    return language.component_catalogue;
}

// The 类型 of a component of the open window, empty when the name is none of its components.
QString component_type_of(const Project& project, const QString& name)
{
    // For the window W and the component B the path read is 窗口/W/组件/B. Both names go into one arg
    // call, which fills them in a single pass, so a name that itself contains %2 is not filled a
    // second time.
    return project.window_tree.attribute(QStringLiteral("窗口/%1/组件/%2").arg(project.current_window_name, name),
                                         QStringLiteral("类型"));
}

// The sources are callbacks rather than values: the window name, component types and catalogues
// are asked for when completion needs them, so a change of window needs no new wiring.
void wire_completion(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    EditorComponent& e = w.code_editor();
    auto* list = w.control<CompletionListView>(control::completion_list);
    CompletionSources sources;
    sources.component_catalogue = [&w, &language] { return component_catalogue_of(w, language); };
    ClassLibraryCatalogue& catalogue = *session.catalogue;
    sources.library_catalogue = [&catalogue] { return catalogue.library_catalogue(); };
    Project& project = session.ide.project;
    sources.current_window_name = [&project] { return project.current_window_name; };
    sources.component_type = [&project](const QString& name) { return component_type_of(project, name); };
    // The return type is written out because a deduced one would drop the reference and copy the
    // whole tree on each call.
    sources.library_tree = [&catalogue]() -> const XmlTree& { return catalogue.library_tree(); };
    // The list moves with every key: the tabs it is placed by are found once.
    sources.place_list = [tabs_widget = QPointer<QWidget>(w.tabs(control::browse_design_tabs))](QWidget& l, QPoint caret) {
        // The QPointer turns null when the tabs are destroyed; the list then stays where it is.
        if (!tabs_widget) return;
        // The caret is counted from the tabs' top left corner. geometry() is in the coordinates of
        // the tabs' parent and move() in those of the list's parent, so the sums below rely on the
        // two agreeing.
        const QRect tabs = tabs_widget->geometry();
        const QSize client = l.parentWidget()->size();
        int left = tabs.left() + caret.x();
        // Keeps the right edge inside the parent: with a client width of 800 and a list 200 wide,
        // a left of 700 becomes 600.
        if (left > client.width() - l.width()) left = client.width() - l.width();
        int top = tabs.top() + caret.y() + 47;
        // A list that would pass the bottom goes above the caret instead. With tabs at 30, a caret
        // at 500, a list 200 high and a client 700 high, 577 is more than 500, so the top becomes
        // 356 and the list ends at 556.
        if (top > client.height() - l.height()) top = tabs.top() + caret.y() - l.height() + 26;
        l.move(left, top);
    };
    // The tips are made after the completion list, so the pointer is looked up at each call and
    // tested instead of being captured now.
    sources.show_command_tip = [&language](int type) {
        if (language.tips) language.tips->show_command_tip(type);
    };
    language.completion = new CompletionList(e, *list, sources, &language);
    // The pictures of the library's node kinds are drawn once, at their first listing.
    auto node_icons = std::make_shared<std::array<QIcon, 12>>();
    // Kinds from 12 up are component pictures, so 15 asks for component picture 3. Kinds 0 to 11
    // index the cache, and negative ones are drawn each time because they have no slot in it. The
    // cache sits behind a shared pointer so that copies of this lambda use the same icons.
    language.completion->set_icons([&w, node_icons](int kind) {
        if (kind >= 12) return w.component_kind_images().icon(kind - 12);
        if (kind < 0) return QIcon(library_node_kind_pixmap(kind));
        QIcon& icon = (*node_icons)[size_t(kind)];
        if (icon.isNull()) icon = QIcon(library_node_kind_pixmap(kind));
        return icon;
    });
    CompletionList* c = language.completion;
    // The handler's result is passed back as the event's result, here and for the key event below,
    // so the completion list decides what the editor is told.
    e.bind_event(editor_event::character, [c](const EditorEventArgs& a) { return c->handle_editor_char(int(a[0])); });
    e.bind_event(editor_event::key_down, [c](const EditorEventArgs& a) { return c->handle_completion_key(int(a[0])); });
}

void set_find_commands(MainWindow& w, const FindState& state)
{
    const auto set = [&w](const QString& caption, bool on) {
        // An entry is enabled only if the state allows it and a command is bound to its caption; a
        // caption without an action is skipped.
        if (QAction* a = w.action(caption)) a->setEnabled(on && w.has_command(caption));
    };
    set(QStringLiteral("查找上一个(&V)"), state.find_previous_enabled);
    set(QStringLiteral("查找下一个(&N)"), state.find_next_enabled);
}

// 查找下一个 (forward) and 查找上一个: the last search of the find window, without the window.
void repeat_find(MainWindow& w, FindState& state, bool forward)
{
    EditorComponent& e = w.code_editor();
    (forward ? state.find_previous_enabled : state.find_next_enabled) = true;
    // Asking for one direction first re-enables the other, even when there is no last search to
    // repeat.
    set_find_commands(w, state);
    if (state.last_find_text.isEmpty()) return;
    int start = 0, end = 0;
    e.get_selection_range(start, end);
    // Forward searches from the selection's end to the end of the text, backward from its start
    // down to 0, so the match now selected is not found again. With 10 to 15 selected, forward
    // starts at 15 and backward at 10. Neither wraps round.
    const std::optional<FoundRange> found = forward
        ? find_in_editor(e, state.last_find_text, state.last_find_flags, end, e.get_length())
        : find_in_editor(e, state.last_find_text, state.last_find_flags, start, 0);
    if (found) {
        e.set_sel(found->start, found->end);
        return;
    }
    if (w.tell_user) w.tell_user(not_found_message(state.last_find_display_text), QStringLiteral("查找"));
    (forward ? state.find_next_enabled : state.find_previous_enabled) = false;
    // The direction that found nothing stays disabled until a run the other way, or another change
    // of the find state, enables it again.
    set_find_commands(w, state);
}

void wire_find(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    FindState& state = language.find;
    // Both find commands share this opener and differ only in the mode. The hooks and the dialog
    // are made anew each time, while the state outlives them, so what the dialog stores there is
    // present at the next opening.
    const auto open = [&w, &state, &language](int mode) {
        state.window_mode = mode;
        FindWindowHooks hooks;
        hooks.tell_user = [&w](const QString& text, const QString& title) { if (w.tell_user) w.tell_user(text, title); };
        hooks.repeat_commands_changed = [&w, &state] { set_find_commands(w, state); };
        // No routine is folded any more: 折叠或展开 folds next.
        hooks.text_replaced = [&language] { language.fold_all_state = 0; };
        FindDialog dialog(w.code_editor(), state, hooks, &w);
        // exec() returns only when the dialog closes, which keeps the local dialog and hooks alive
        // for as long as they are used.
        dialog.exec();
    };
    w.bind_command(QStringLiteral("查找(&F)"), [open] { open(1); }, false);
    w.bind_command(QStringLiteral("查找替换(&H)"), [open] { open(2); }, false);
    w.bind_button(QStringLiteral("图形按钮_查找"), QStringLiteral("查找(&F)"));
    w.bind_command(QStringLiteral("查找下一个(&N)"), [&w, &state] { repeat_find(w, state, true); }, false);
    w.bind_command(QStringLiteral("查找上一个(&V)"), [&w, &state] { repeat_find(w, state, false); }, false);
    w.update_find_commands = [&w, &state] { set_find_commands(w, state); };
    // Clears just the two enabled flags; the last search text remains in the state.
    session.services->reset_find_state = [&w, &state] {
        state.find_previous_enabled = state.find_next_enabled = false;
        set_find_commands(w, state);
    };
}

// The code modules under 代码 (the placeholder first child left out) with their documents.
QList<std::pair<QString, quintptr>> code_module_documents(const Project& project)
{
    QList<std::pair<QString, quintptr>> modules;
    const QStringList names = project.code_tree.child_names(QStringLiteral("代码"));
    // Starting at 1 skips the placeholder, and a tree with no child or only that one gives an
    // empty list. The document is kept as decimal text in the attribute; text that is no number
    // becomes 0.
    for (qsizetype i = 1; i < names.size(); ++i)
        modules.append({names[i], quintptr(project.code_tree.attribute(QStringLiteral("代码/") + names[i], QStringLiteral("指针")).toULongLong())});
    return modules;
}

void global_search(IdeSession& session, const QByteArray& text, int flags)
{
    MainWindow& w = *session.window;
    // The results page is brought forward before the search fills its list.
    w.show_output_page(OutputPage::global_search);
    list_global_search(*w.control<QTreeWidget>(control::global_search_results), w.code_editor(),
                       code_module_documents(session.ide.project), text, flags);
}

// A double-clicked match row shows its module, when it is a window's code module of the tree,
// and selects the match.
void open_search_result(IdeSession& session)
{
    MainWindow& w = *session.window;
    const std::optional<SearchResultRow> row =
        search_result_row(w.control<QTreeWidget>(control::global_search_results)->currentItem());
    // A row that holds no match gives an empty optional, and the double click then does nothing.
    if (!row || !session.commands) return;
    ProjectTreeModel& tree = session.commands->tree_model();
    ProjectTreeItem* item = tree.find(tree_picture::code, row->module, 3);
    if (!item) return;
    // The order matters: start and end are positions in the module's own text, so that module has
    // to be in the editor before the selection is set, or they would mark text in whichever
    // document was shown before.
    tree.select(item);
    session.commands->model().view_code_module();
    w.code_editor().set_sel(row->start, row->end);
}

void wire_global_search(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    w.bind_command(QStringLiteral("全局搜索(&G)"), [&session, &w, &language] {
        // The dialog gets the same FindState as the find windows, so what one stores there the
        // other sees. The search itself runs through the callback.
        GlobalSearchDialog dialog(language.find, [&session](const QByteArray& text, int flags) { global_search(session, text, flags); }, &w);
        dialog.exec();
    }, false);
    w.bind_button(QStringLiteral("图形按钮_全局"), QStringLiteral("全局搜索(&G)"));
    // The results list may not exist yet, so the double click is connected once it is made. A
    // control of another type fails the cast and is left unconnected.
    w.when_made(control::global_search_results, &w, [&session, &w](QWidget* made) {
        if (auto* list = qobject_cast<QTreeWidget*>(made))
            QObject::connect(list, &QTreeWidget::itemDoubleClicked, &w, [&session] { open_search_result(session); });
    });
}

// Builds the tips from hooks that read the project and catalogue on demand, then binds the mouse,
// dwell and key events to them. It needs language.completion to be set already.
void wire_tips(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    EditorComponent& e = w.code_editor();
    Project& project = session.ide.project;
    ClassLibraryCatalogue& catalogue = *session.catalogue;
    auto* list = w.control<CompletionListView>(control::completion_list);
    CommandTipHooks hooks;
    hooks.library_tree = [&catalogue]() -> const XmlTree& { return catalogue.library_tree(); };
    hooks.current_window_name = [&project] { return project.current_window_name; };
    hooks.component_type = [&project](const QString& name) { return component_type_of(project, name); };
    hooks.hide_completion_list = [list] { list->hide(); };
    // The switch between the design and the code page and the project's close hide it too.
    w.hide_completion_list = [list] { list->hide(); };
    session.services->hide_completion_list = [list] { list->hide(); };
    hooks.selected_completion_text = [list] { return list->current_text(); };
    hooks.show_hint = [&w](const QString& text) {
        w.show_output_page(OutputPage::hints);
        w.control<QPlainTextEdit>(control::hint_box)->setPlainText(text);
    };
    language.tips = std::make_shared<CommandTips>(e, hooks);
    // The event handlers keep this raw pointer while language.tips owns the object, so replacing
    // language.tips later would leave them pointing at a destroyed one.
    CommandTips* tips = language.tips.get();
    CompletionList* completion = language.completion;
    // The tips receive the refresh as a callback and decide whether to run it. When run, it
    // updates the fold levels first and the local variable catalogue second, and passes the
    // completion list's busy flag to the fold update.
    e.bind_event(editor_event::left_button_up, [&e, tips, completion](const EditorEventArgs&) {
        return tips->handle_editor_left_button_up([&e, completion] {
            update_code_fold_levels(e, &completion->busy);
            completion->rebuild_local_variable_catalogue();
        });
    });
    e.bind_event(editor_event::dwell, [tips](const EditorEventArgs& a) { return tips->handle_editor_tip_request(int(a[0]), int(a[3])); });
    e.bind_event(editor_event::key_up, [tips](const EditorEventArgs& a) { return tips->handle_editor_key(int(a[0])); });
    e.bind_event(editor_event::char_added, [&e](const EditorEventArgs& a) {
        convert_full_width_punctuation(e, int(a[0]));
        return 0;
    });
}

// 设置代码编辑器风格(&S): the style window over a preview of its own; its save restyles the code
// editor.
void wire_style_command(IdeSession& session)
{
    MainWindow& w = *session.window;
    w.bind_command(QStringLiteral("设置代码编辑器风格(&S)"), [&session, &w] {
        EditorComponent preview;
        StyleDialogContext context;
        context.preview = &preview;
        // Keywords and paths are read at each opening, so the window works with the catalogue as
        // it stands then.
        context.keywords = session.catalogue->keyword_lists();
        context.style_path = style_file_path(session.ide.program_folder);
        context.scratch_path = style_scratch_path(session.ide.program_folder);
        // Captures copies of the path and keywords instead of the context, so the callback does
        // not depend on that local struct.
        context.restyle_code_editor = [&w, style_path = context.style_path, keywords = context.keywords] {
            apply_code_editor_style(w.code_editor(), style_path, keywords);
        };
        show_style_dialog(context, &w);
    });
}

void wire_edit_commands(MainWindow& w)
{
    EditorComponent& e = w.code_editor();
    const std::pair<const char*, void (*)(EditorComponent&)> line_commands[] = {
        {"删除行(L)", delete_caret_line}, {"向右缩进(&B)", indent_lines}, {"向左缩进(&F)", outdent_lines},
        {"屏蔽(&G)", comment_out_lines}, {"解除屏蔽(&H)", uncomment_lines}};
    // The function pointer is copied into each lambda, since the table is a local array that is
    // gone when the commands run.
    for (const auto& [caption, command] : line_commands)
        w.bind_command(QString::fromUtf8(caption), [&e, command = command] { command(e); }, false);
    w.bind_command(QStringLiteral("插入代码(&I)"), [&w, &e] {
        const QString path = w.choose_open_file(QStringLiteral("打开代码文件"), QStringLiteral("代码文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
        // An empty path means no file was chosen, and the text stays unchanged.
        if (!path.isEmpty()) insert_code_file(e, path);
    }, false);
}

}  // namespace

void wire_language(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    wire_completion(session, language);
    wire_tips(session, language);
    wire_folding(session, language);
    wire_edit_commands(w);
    wire_style_command(session);
    wire_find(session, language);
    wire_global_search(session, language);
    wire_interface_functions(session, language);
}

}  // namespace qiv
