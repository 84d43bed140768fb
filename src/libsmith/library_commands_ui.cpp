// The command list of the libsmith main window: the command dialog, the list operations with
// their keys and menu, the details in the output box, the jump to a declaration, and generation
// and update from the main class's annotated declarations.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QThread>
#include <QTreeWidget>

#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "libsmith/library_tool_window.h"

namespace qiv {

namespace {

// The text must match exactly, mnemonic included. A null result lets the caller pass over an entry
// the menu does not have.
QAction* command_menu_item(QMenu* menu, const char* text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == QString::fromUtf8(text))
            return a;
    }
    return nullptr;
}

// Both widgets are children of the dialog and die with it, so the returned box must not be used
// after the dialog is gone.
QLineEdit* labelled_box(QDialog& d, const char* label, const char* name, int y)
{
    auto* l = new QLabel(QString::fromUtf8(label), &d);
    l->setGeometry(10, y + 6, 80, 20);
    auto* box = new QLineEdit(&d);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(85, y, 840, 32);
    return box;
}

}  // namespace

// Gives -1 when no item is current or the current one is not selected. Callers use the row as an
// index into m_commands, so the list has to be refilled after every change to the order or number
// of commands.
int LibraryToolWindow::selected_command_row() const
{
    QTreeWidgetItem* item = m_command_list->currentItem();
    return item && item->isSelected() ? m_command_list->indexOfTopLevelItem(item) : -1;
}

// A row outside the list, such as -1, clears both the current item and the selection, after which
// selected_command_row gives -1.
void LibraryToolWindow::select_command_row(int row)
{
    if (row < 0 || row >= m_command_list->topLevelItemCount()) {
        m_command_list->setCurrentItem(nullptr);
        m_command_list->clearSelection();
        return;
    }
    m_command_list->setCurrentItem(m_command_list->topLevelItem(row));
}

void LibraryToolWindow::new_command_item()
{
    open_command_dialog(1);
}

void LibraryToolWindow::edit_command_item()
{
    // The dialog's edit mode indexes m_commands with the selected row without checking it again,
    // so a missing selection has to be stopped here.
    if (selected_command_row() < 0) {
        prompts.tell(QStringLiteral("请先选择要修改的命令项目！"), QStringLiteral("错误"));
        return;
    }
    open_command_dialog(0);
}

// mode 1 adds a command, 0 edits the selected row. The dialog has no cancel button; its close
// box changes nothing.
void LibraryToolWindow::open_command_dialog(int mode)
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("命令窗口"));
    d.setModal(true);
    d.resize(935, 366);
    QLineEdit* name = labelled_box(d, "命令名称：", "编辑框_命令名称", 10);
    auto* type_label = new QLabel(QStringLiteral("命令类型："), &d);
    type_label->setGeometry(10, 56, 80, 20);
    QRadioButton* radios[3];
    const char* radio_names[] = {"单选框1", "单选框2", "单选框3"};
    const char* radio_texts[] = {"属性", "方法", "事件"};
    for (int i = 0; i < 3; ++i) {
        radios[i] = new QRadioButton(QString::fromUtf8(radio_texts[i]), &d);
        radios[i]->setObjectName(QString::fromUtf8(radio_names[i]));
        radios[i]->setGeometry(105 + 80 * i, 54, 60, 24);
    }
    auto* rule = new QLabel(QStringLiteral("命令名称只能使用汉字、字母、数字、下划线，不能使用其他符号！首字符必须为汉字或字母！"), &d);
    rule->setObjectName(QStringLiteral("标签6"));
    rule->setGeometry(350, 56, 575, 20);
    QLineEdit* content = labelled_box(d, "命令内容：", "编辑框_命令内容", 88);
    QLineEdit* category = labelled_box(d, "命令分类：", "编辑框_命令分类", 128);
    auto* comment_label = new QLabel(QStringLiteral("命令注释："), &d);
    comment_label->setGeometry(10, 174, 80, 20);
    auto* comment = new QPlainTextEdit(&d);
    comment->setObjectName(QStringLiteral("编辑框_命令注释"));
    comment->setGeometry(85, 168, 840, 104);
    auto* ok = new QPushButton(QStringLiteral("确定"), &d);
    ok->setObjectName(QStringLiteral("按钮1"));
    ok->setGeometry(420, 290, 96, 32);

    // The row is read once, before the dialog runs, and the OK handler works with this copy: as
    // the place to insert after for a new command, or as the entry to change for an edit.
    const int selected = selected_command_row();
    for (QRadioButton* r : radios)
        r->setChecked(false);
    category->setText(standard_category(m_library_name));
    if (mode == 1) {
        d.setWindowTitle(QStringLiteral("新建命令"));
        name->setText(QStringLiteral("示例方法"));
        radios[1]->setChecked(true);
        content->setText(QStringLiteral("示例方法(参数一 为 整数型,参数二 为 整数型)为 整数型"));
        comment->setPlainText(QStringLiteral("计算两个参数的和，返回相加后的结果。"));
    } else {
        const CommandItem& row = m_commands[selected];
        d.setWindowTitle(QStringLiteral("修改命令"));
        name->setText(row.name);
        const int icon = row.kind_icon;
        // Maps the stored icon to a button: property to 0, event to 2, and whatever else is stored
        // to 1, the method button.
        radios[icon == command_icon::property ? 0 : icon == command_icon::event ? 2 : 1]->setChecked(true);
        content->setText(row.content);
        // Comments are stored with CR LF but shown with bare line feeds; the OK handler turns them
        // back with to_crlf. The copy is needed because replace changes the string in place.
        QString text = row.comment;
        comment->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // The widgets are captured by reference from this function's locals, so the handler may only
    // run while run_modal below has not returned. mode and selected are captured by value.
    connect(ok, &QPushButton::clicked, &d, [&, mode, selected] {
        QString new_name = name->text();
        // Spaces are dropped before the check, so "示例 方法" is both checked and stored as "示例方法".
        new_name.remove(u' ');
        const QString problem = check_command_name(m_commands, new_name, mode == 1 ? -1 : selected);
        // A non-empty result is the message to show. The handler then returns without accepting,
        // so the dialog stays open with what was typed and nothing has been changed.
        if (!problem.isEmpty()) {
            prompts.tell(problem, QStringLiteral("错误"));
            return;
        }
        const int icon = radios[0]->isChecked() ? command_icon::property
                         : radios[2]->isChecked() ? command_icon::event
                                                  : command_icon::method;
        const QString comment_text = to_crlf(comment->toPlainText());
        int row = selected;
        if (mode == 1) {
            CommandItem item;
            item.name = new_name;
            item.kind_icon = icon;
            item.content = content->text();
            item.category = category->text();
            item.comment = comment_text;
            item.state_image = -1;
            // The insertion returns the row where the new command landed, which is the one
            // selected after the refill.
            row = insert_command_after(m_commands, selected, item);
        } else {
            // The fields are set one by one instead of replacing the whole item, so those the
            // dialog does not show, such as declaration_position, keep their values.
            CommandItem& item = m_commands[selected];
            item.kind_icon = icon;
            item.name = new_name;
            item.content = content->text();
            item.category = category->text();
            item.comment = comment_text;
        }
        // The refill comes before the selection, because the row refers to the list as it stands
        // after the change.
        fill_command_list();
        select_command_row(row);
        m_project_modified = true;
        CommandRecord record{new_name, kind_of_kind_icon(icon), content->text(), category->text(), comment_text, 0};
        // The comment also goes into the main class's source. The result is not used: if no source
        // bears the library's name, only the command list changes.
        write_comment_into_declaration(m_library_name, record);
        d.accept();
    });
    prompts.run_modal(d);
}

void LibraryToolWindow::delete_command_item()
{
    const int row = selected_command_row();
    if (row < 0) {
        prompts.tell(QStringLiteral("请先选择要删除的命令项目！"), QStringLiteral("错误"));
        return;
    }
    if (!prompts.ask_ok_cancel(QStringLiteral("是否要删除该命令项目？")))
        return;
    // remove_command returns the row to select next; it is applied after the refill, and a value
    // outside the list leaves nothing selected.
    const int next = remove_command(m_commands, row);
    fill_command_list();
    select_command_row(next);
}

void LibraryToolWindow::delete_all_command_items()
{
    if (!prompts.ask_ok_cancel(QStringLiteral("是否删除全部说明")))
        return;
    m_commands.clear();
    fill_command_list();
}

void LibraryToolWindow::move_command_up()
{
    const int row = selected_command_row();
    if (row < 0) {
        prompts.tell(QStringLiteral("请先选择要上移的命令项目！"), QStringLiteral("错误"));
        return;
    }
    // move_command returns the row where the command ends up. The same row means nothing moved, so
    // the list and its selection are left alone.
    const int to = move_command(m_commands, row, -1);
    if (to != row) {
        fill_command_list();
        select_command_row(to);
    }
}

void LibraryToolWindow::move_command_down()
{
    const int row = selected_command_row();
    if (row < 0) {
        prompts.tell(QStringLiteral("请先选择要下移的命令项目！"), QStringLiteral("错误"));
        return;
    }
    // Works as in move_command_up, with an offset of 1 in place of -1.
    const int to = move_command(m_commands, row, 1);
    if (to != row) {
        fill_command_list();
        select_command_row(to);
    }
}

void LibraryToolWindow::show_command_details()
{
    const int row = selected_command_row();
    if (row < 0)
        return;
    const QString details = command_details_text(m_commands[row]);
    // Empty details leave the output box with its earlier text instead of clearing it.
    if (!details.isEmpty())
        m_output->setPlainText(details);
}

// Returns the index of the first tab with exactly this text. The search starts at tab 1, so tab 0
// is never matched and 0 is free to mean "not found". With select false the current tab is left as
// it is.
int LibraryToolWindow::select_code_tab_by_name(const QString& name, bool select)
{
    for (int i = 1; i < m_code_tabs->count(); ++i) {
        if (m_code_tabs->tabText(i) == name) {
            if (select)
                m_code_tabs->setCurrentIndex(i);
            return i;
        }
        // Pending events run between the comparisons, so other handlers can act during the search;
        // count() is read again on each pass for the same loop.
        QApplication::processEvents();
    }
    return 0;
}

void LibraryToolWindow::jump_to_declaration()
{
    const int row = selected_command_row();
    // A declaration_position of 0 means that the command has no known declaration to jump to.
    if (row < 0 || m_commands[row].declaration_position == 0)
        return;
    // With no tab of the library's exact name the current editor is some other source: skip.
    if (select_code_tab_by_name(m_library_name, true) == 0 || !m_current)
        return;
    QApplication::processEvents();
    // The position counts GBK bytes of the main class in its CR LF form; its line is the number
    // of line ends before it.
    const QByteArray bytes = gbk_encode_checked(to_crlf(editor_text(*m_current))).bytes;
    const int position = m_commands[row].declaration_position;
    // For "ab\r\ncd" and position 5, the first five bytes are "ab\r\nc", which hold one line end,
    // so the line is 1 counted from zero. From here on the editor's own positions are used, as its
    // text is not GBK.
    const int line = int(bytes.left(position).count("\r\n"));
    const int start = m_current->position_from_line(line);
    const int length = m_current->get_line_end_position(line) - start;
    // The caret goes six positions into the line, or to its end if the line is shorter: a line of
    // length 4 puts it at start + 4. Both ends of the selection are equal, so no text is marked.
    m_current->set_current_pos(start + qMin(6, length));
    m_current->set_sel(start + qMin(6, length), start + qMin(6, length));
}

void LibraryToolWindow::on_command_list_key(int key, Qt::KeyboardModifiers modifiers)
{
    switch (command_list_key_action(key, modifiers)) {
    case CommandListKey::remove: delete_command_item(); break;
    case CommandListKey::jump: jump_to_declaration(); break;
    case CommandListKey::remove_all: delete_all_command_items(); break;
    case CommandListKey::generate: auto_generate_descriptions(); break;
    case CommandListKey::update: update_command_list(); break;
    case CommandListKey::none: break;
    }
}

// The completion list comes first and is the only one whose events are held back here. The class
// lists and the command list merely react to a key release, which then goes on to the base class.
bool LibraryToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_completion_list && on_completion_list_event(event))
        return true;
    if ((watched == m_class_list || watched == m_search_results) && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl, Shift and Alt are compared, so Ctrl+Shift+C does not copy, while a flag such
        // as the keypad's does not get in the way of Ctrl+C.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_C)
            copy_import_line();
        else if (mods == Qt::ControlModifier && key->key() == Qt::Key_E)
            insert_import_line();
    }
    if (watched == m_command_list && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases marked as auto-repeat. Skipping them runs the action
        // once, when the key is really let go.
        if (!key->isAutoRepeat())
            on_command_list_key(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

// The index found is one-based with 0 for "no such source", so index 3 leads to editor_at(2). This
// relies on m_source_names and m_editors keeping the same order. tell decides whether a missing
// main class is reported or just gives null.
EditorComponent* LibraryToolWindow::main_class_editor(bool tell)
{
    const int index = find_source_index_by_name(m_source_names, m_library_name);
    if (index == 0 || size_t(index) > m_editors.size()) {
        if (tell)
            prompts.tell(QStringLiteral("工程主类不存在！！！"), QStringLiteral("错误"));
        return nullptr;
    }
    return editor_at(size_t(index) - 1);
}

// Parses the main class once and merges the records one after another into m_commands; update
// chooses between updating or adding and plain adding. Without a main class the user is told and
// the list stays unchanged.
void LibraryToolWindow::generate_commands(bool update)
{
    EditorComponent* editor = main_class_editor(true);
    if (!editor)
        return;
    const QList<CommandRecord> records = parse_simple_declarations(editor_text(*editor), m_library_name, m_source_names);
    for (const CommandRecord& r : records) {
        if (update)
            update_or_add_command_item(m_commands, r, true);
        else
            add_command_item(m_commands, r, true);
        // Handlers can run here while m_commands is only partly merged; the visible list follows
        // only after the last record.
        QApplication::processEvents();
    }
    fill_command_list();
}

void LibraryToolWindow::auto_generate_descriptions()
{
    generate_commands(false);
}

void LibraryToolWindow::update_command_list()
{
    generate_commands(true);
}

// Rewrites the source named library_name so that it carries the record's comment, and returns
// false if there is no such source. The source need not have been shown before, since editor_at
// makes its editor on demand.
bool LibraryToolWindow::write_comment_into_declaration(const QString& library_name, const CommandRecord& record)
{
    const int index = find_source_index_by_name(m_source_names, library_name);
    if (index == 0 || size_t(index) > m_editors.size())
        return false;
    EditorComponent* editor = editor_at(size_t(index) - 1);
    // The caret's place within its line, in the editor's own units, so that it comes back to the
    // same line and column after the text is set.
    const int line = editor->current_line();
    const int column = editor->get_current_pos() - editor->position_from_line(line);
    const QString text = write_comment_into_text(editor_text(*editor), record);
    // This replaces the whole text and empties the undo buffer, so the caret has to be put back
    // afterwards and the change cannot be undone in the editor.
    set_editor_text(*editor, text);
    const int start = editor->position_from_line(line);
    // The line may have become shorter: column 30 on a line that is now 12 long ends up at 12.
    const int at = qMin(start + column, editor->get_line_end_position(line));
    editor->set_sel(at, at);
    return true;
}

void LibraryToolWindow::bind_command_list()
{
    // The list's keys reach on_command_list_key through eventFilter, so without this line only the
    // mouse and the buttons would work.
    m_command_list->installEventFilter(this);
    m_command_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_command_list, &QTreeWidget::itemClicked, this, [this] { show_command_details(); });
    connect(m_command_list, &QTreeWidget::itemDoubleClicked, this, [this] { edit_command_item(); });
    connect(m_command_list, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_command_menu->popup(m_command_list->viewport()->mapToGlobal(p)); });
    // The texts are the keys by which the menu's actions are found, so they must change together
    // with the menu.
    const std::pair<const char*, void (LibraryToolWindow::*)()> items[] = {
        {"添加说明", &LibraryToolWindow::new_command_item},
        {"删除说明", &LibraryToolWindow::delete_command_item},
        {"修改说明", &LibraryToolWindow::edit_command_item},
        {"删除全部说明(&S)", &LibraryToolWindow::delete_all_command_items},
        {"上移", &LibraryToolWindow::move_command_up},
        {"下移", &LibraryToolWindow::move_command_down},
        {"自动生成说明(&L)", &LibraryToolWindow::auto_generate_descriptions},
        {"更新说明列表(&U)", &LibraryToolWindow::update_command_list},
        {"调转到(&B)", &LibraryToolWindow::jump_to_declaration},
    };
    for (const auto& [text, routine] : items) {
        // An entry without a matching action is passed over without any message.
        if (QAction* a = command_menu_item(m_command_menu, text))
            connect(a, &QAction::triggered, this, routine);
    }
    // Paired with m_command_buttons by index, so the order here must follow the order of the
    // buttons, and there may be no more than five of them.
    void (LibraryToolWindow::*buttons[])() = {&LibraryToolWindow::new_command_item, &LibraryToolWindow::edit_command_item,
                                              &LibraryToolWindow::move_command_up, &LibraryToolWindow::move_command_down,
                                              &LibraryToolWindow::delete_command_item};
    for (int i = 0; i < m_command_buttons.size(); ++i)
        connect(m_command_buttons[i], &QPushButton::clicked, this, buttons[i]);
}

}  // namespace qiv
