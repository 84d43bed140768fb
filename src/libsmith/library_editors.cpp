// The Java editors of the libsmith main window: making and destroying them, their events, the
// 编辑 menu, 新建代码, 删除代码 and 整理代码.
#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>

#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "libsmith/java_editor_style.h"
#include "libsmith/java_formatter.h"
#include "libsmith/library_templates.h"
#include "libsmith/library_tool_window.h"
#include "properties/name_checks.h"

#include <Qsci/qsciscintillabase.h>

namespace qiv {

namespace {
// Windows virtual key codes, compared with the key passed by the editor's key events. Letters need
// no constants, as their codes equal the upper-case ASCII letters.
constexpr int vk_control = 17;
constexpr int vk_enter = 13;
constexpr int vk_left = 37;
constexpr int vk_up = 38;
constexpr int vk_right = 39;
constexpr int vk_down = 40;

QAction* menu_item(QMenu* menu, const char* text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == QString::fromUtf8(text))
            return a;
    }
    return nullptr;
}
}  // namespace

// The result is decoded text, while the editor's positions count UTF-8 bytes, so such positions
// must not be used as indexes into it.
QString LibraryToolWindow::editor_text(const EditorComponent& editor) const
{
    return QString::fromUtf8(editor.get_text(editor.get_length() + 1));
}

void LibraryToolWindow::set_editor_text(EditorComponent& editor, const QString& text)
{
    // While the flag is set, the modified handler ignores the change, so loading a text does not
    // mark the project as modified.
    m_setting_text = true;
    editor.set_text_bytes(text.toUtf8());
    editor.use_line_end_of_text();
    // Without this, an undo could bring back the text from before the load.
    editor.empty_undo_buffer();
    m_setting_text = false;
}

// A copy of the template: same place, the shared style, the editor's own events.
std::unique_ptr<EditorComponent> LibraryToolWindow::make_editor_component(const QString& name)
{
    auto editor = std::make_unique<EditorComponent>();
    editor->create(m_canvas, m_template->left(), m_template->top(), m_template->width(), m_template->height());
    editor->set_utf8_mode(true);
    apply_library_java_style(*editor);
    editor->host_handle()->setObjectName(QStringLiteral("代码编辑框_") + name);
    bind_editor_events(editor.get());
    return editor;
}

EditorComponent* LibraryToolWindow::create_code_editor(const QString& name)
{
    // The editors lie on the same place of the canvas, so the previous one is hidden before the
    // new one is shown.
    if (m_current)
        m_current->set_visible(false);
    LibraryEditor entry{make_editor_component(name), name, {}};
    // The pointer stays valid after the move into m_editors and when that vector grows, because
    // only the unique_ptr moves and not the component.
    EditorComponent* editor = entry.component.get();
    editor->set_visible(true);
    editor->host_handle()->raise();
    m_editors.push_back(std::move(entry));
    m_current = editor;
    return editor;
}

// Stores just the GBK bytes with a null component; editor_at makes the editor when it is first
// asked for.
void LibraryToolWindow::add_unshown_editor(const QString& name, const QByteArray& gbk_text)
{
    m_editors.push_back(LibraryEditor{nullptr, name, gbk_text});
}

// Returns the editor at a zero-based index, or null beyond the end. An entry without a component
// gets a hidden one here, filled from its GBK bytes, and does not become the current editor.
EditorComponent* LibraryToolWindow::editor_at(size_t index)
{
    if (index >= m_editors.size())
        return nullptr;
    LibraryEditor& e = m_editors[index];
    if (!e.component) {
        e.component = make_editor_component(e.tag);
        e.component->set_visible(false);
        set_editor_text(*e.component, gbk_decode(e.unshown_gbk_text));
        // The editor now holds the text, so the stored bytes would only go stale.
        e.unshown_gbk_text.clear();
    }
    return e.component.get();
}

void LibraryToolWindow::destroy_editors()
{
    // m_current points into a component owned by m_editors, so it is cleared before they are
    // destroyed.
    m_current = nullptr;
    m_editors.clear();
}

void LibraryToolWindow::make_current(EditorComponent* editor)
{
    m_current = editor;
}

void LibraryToolWindow::bind_editor_events(EditorComponent* editor)
{
    editor->bind_event(editor_event::modified, [this, editor](const EditorEventArgs& a) {
        // Changes made by set_editor_text and notifications that leave the text as it is do not
        // count as the user's edits.
        if (!m_setting_text && modification_changes_text(int(a[1]))) {
            make_current(editor);
            m_project_modified = true;
        }
        return 0;
    });
    editor->bind_event(editor_event::update_ui, [this, editor](const EditorEventArgs&) {
        make_current(editor);
        update_library_edit_menu_state();
        hide_completion_off_the_word();
        return 0;
    });
    editor->bind_event(editor_event::left_button_up, [this, editor](const EditorEventArgs&) {
        make_current(editor);
        return 0;
    });
    editor->bind_event(editor_event::right_button_up, [this, editor](const EditorEventArgs&) {
        make_current(editor);
        // The menu's entries are brought up to date before it opens, so they match this editor's
        // selection and undo state.
        update_library_edit_menu_state();
        m_edit_menu->popup(QCursor::pos());
        return 1;
    });
    editor->bind_event(editor_event::key_down,
                       [this, editor](const EditorEventArgs& a) { return on_editor_key_down(editor, int(a[0])); });
    editor->bind_event(editor_event::key_up, [this](const EditorEventArgs& a) {
        if (a[0] == vk_control)
            m_ctrl_down = false;
        return 0;
    });
    auto hide_completion = [this](const EditorEventArgs&) {
        m_completion_list->hide();
        return 0;
    };
    editor->bind_event(editor_event::focus_out, [this](const EditorEventArgs&) {
        // The release of Ctrl may go to another widget once the focus is gone, which would leave
        // Ctrl looking held.
        m_ctrl_down = false;
        m_completion_list->hide();
        return 0;
    });
    editor->bind_event(editor_event::double_click, hide_completion);
    editor->bind_event(editor_event::char_added, [this, editor](const EditorEventArgs&) {
        on_editor_char_added(editor);
        return 0;
    });
}

// The editor's own key rules. A Ctrl shortcut runs when the key-down just before it was the Ctrl
// key; Ctrl must still be held, so that a letter typed after a lone Ctrl press is only a letter.
// The editing component never acts on these six shortcuts itself, so each takes effect once.
int LibraryToolWindow::on_editor_key_down(EditorComponent* editor, int key)
{
    make_current(editor);
    if (key == vk_control)
        m_ctrl_down = true;
    bool shortcut_key = false;
    if (m_ctrl_down && key != vk_control) {
        shortcut_key = true;
        // Ctrl then C finds 17 as the last key and copies. V pressed next with Ctrl still down
        // finds 'C' as the last key, so it does not paste, yet it still counts as a shortcut key.
        const bool after_ctrl = m_last_key == vk_control;
        switch (key) {
        case 'A': if (after_ctrl) edit_select_all(); break;
        case 'C': if (after_ctrl) edit_copy(); break;
        case 'V': if (after_ctrl) edit_paste(); break;
        case 'X': if (after_ctrl) edit_cut(); break;
        case 'Y': if (after_ctrl) edit_redo(); break;
        case 'Z': if (after_ctrl) edit_undo(); break;
        default: shortcut_key = false; break;
        }
    }
    if (m_completion_list->isVisible()) {
        // Down enters the list at its current row, while Up below enters it at the last row.
        if (key == vk_down) {
            m_completion_list->setFocus();
            return 1;
        }
        if (key == vk_up) {
            m_completion_list->setCurrentRow(m_completion_list->count() - 1);
            m_completion_list->setFocus();
            return 1;
        }
        // Enter commits the current entry and returns 1, the same result as for a shortcut, so
        // that it adds no line break.
        if (key == vk_enter) {
            if (QListWidgetItem* item = m_completion_list->currentItem())
                insert_completion(item->text());
            return 1;
        }
        // Moving sideways closes the list, and the key still does its normal work in the editor.
        if (key == vk_left || key == vk_right)
            m_completion_list->hide();
    }
    // Recorded after the switch, so that the comparison there sees the key before this one.
    m_last_key = key;
    return shortcut_key ? 1 : 0;
}

void LibraryToolWindow::edit_undo() { if (m_current) m_current->undo(); }
void LibraryToolWindow::edit_redo() { if (m_current) m_current->redo(); }
void LibraryToolWindow::edit_cut() { if (m_current) m_current->cut(); }
void LibraryToolWindow::edit_copy() { if (m_current) m_current->copy(); }
void LibraryToolWindow::edit_paste() { if (m_current) m_current->paste(); }
void LibraryToolWindow::edit_select_all() { if (m_current) m_current->select_all(); }

// With no current editor every entry but 全选 is disabled; choosing that one then does nothing, as
// edit_select_all checks for null.
void LibraryToolWindow::update_library_edit_menu_state()
{
    const bool selection = m_current && m_current->has_selection();
    const std::pair<const char*, bool> states[] = {
        {"撤销(&U)", m_current && m_current->can_undo()}, {"重复(&R)", m_current && m_current->can_redo()},
        {"剪切(&T)", selection}, {"复制(&C)", selection},
        {"粘贴(&P)", m_current && m_current->can_paste()}, {"删除(&D)", selection}, {"全选(&A)", true}};
    for (const auto& [item, on] : states) {
        if (QAction* a = menu_item(m_edit_menu, item))
            a->setEnabled(on);
    }
}

void LibraryToolWindow::format_current_code()
{
    if (!m_current)
        return;
    const int line = m_current->current_line();
    // The column is a distance in the editor's byte positions, which is why it is added to a line
    // start again below.
    const int column = m_current->get_current_pos() - m_current->position_from_line(line);
    const QString formatted = reindent_braces(editor_text(*m_current));
    // Set directly and not through set_editor_text, so m_setting_text stays clear: the change
    // marks the project as modified, and the undo buffer is not emptied here.
    m_current->set_text_bytes(formatted.toUtf8());
    m_current->use_line_end_of_text();
    const int last_line = qMax(0, m_current->get_line_count() - 1);
    const int target_line = qMin(line, last_line);
    const int start = m_current->position_from_line(target_line);
    const int position = qMin(start + column, m_current->get_line_end_position(target_line));
    m_current->set_sel(position, position);
}

void LibraryToolWindow::new_code_file()
{
    const std::optional<QString> typed = prompts.input_text(QStringLiteral("请输入新代码名称"), QStringLiteral("请输入新代码名称"));
    // No value means the prompt was cancelled, which ends quietly; an empty name is an error and
    // is reported.
    if (!typed)
        return;
    const QString name = *typed;
    const QString error = QStringLiteral("错误");
    if (name.isEmpty()) {
        prompts.tell(QStringLiteral("代码名称不能为空！"), error);
        return;
    }
    if (!is_valid_identifier(name)) {
        prompts.tell(QStringLiteral("代码名称不合法！"), error);
        return;
    }
    for (const LibraryEditor& e : m_editors) {
        // Names differing only in case count as the same, so Main and main cannot both exist.
        // Deletion relies on this when it looks for the name without regard to case.
        if (e.tag.compare(name, Qt::CaseInsensitive) == 0) {
            prompts.tell(QStringLiteral("已存在相同名称的代码！"), error);
            return;
        }
    }
    EditorComponent* editor = create_code_editor(name);
    // The name is appended along with the editor so that both lists keep the same order;
    // main_class_editor uses an index found in the one for the other.
    m_source_names.append(name);
    set_editor_text(*editor, new_code_source(m_library_name, name));
    add_source_node(name);  // under 代码, whether 代码 or one of its sources is selected
    add_code_tab(name);
    // Needed because set_editor_text keeps the new source's text from marking the project.
    m_project_modified = true;
}

void LibraryToolWindow::delete_code_file()
{
    QTreeWidgetItem* node = m_project_tree->currentItem();
    // Only direct children of the 代码 node are sources; for other nodes nothing happens and nothing
    // is asked.
    if (!node || node->parent() != m_code_node)
        return;
    if (!prompts.ask_ok_cancel(QStringLiteral("是否要删除该代码？")))
        return;
    // Copied now, because the node is deleted before the name is last used.
    const QString name = node->text(0);
    // Going to the first tab beforehand means that the tab removed below is not the current one.
    m_code_tabs->setCurrentIndex(0);
    for (int i = 1; i < m_code_tabs->count(); ++i) {
        if (m_code_tabs->tabText(i) == name) {
            m_code_tabs->removeTab(i);
            break;
        }
    }
    // The name and, further down, the editor both go, so that the indexes of m_source_names and
    // m_editors still match.
    for (qsizetype i = 0; i < m_source_names.size(); ++i) {
        if (m_source_names[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_source_names.removeAt(i);
            break;
        }
    }
    delete node;
    for (auto it = m_editors.begin(); it != m_editors.end(); ++it) {
        if (it->tag == name) {
            // Erasing the entry destroys its component, so a pointer to it must be cleared first.
            if (m_current == it->component.get())
                m_current = nullptr;
            m_editors.erase(it);
            break;
        }
    }
    // The result is not checked, so a source that has no file in the work folder yet is deleted
    // just the same.
    QFile::remove(m_work_folder + QStringLiteral("/src/") + name + QStringLiteral(".java"));
    m_project_modified = true;
}

}  // namespace qiv
