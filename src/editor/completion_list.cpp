#include "editor/completion_list.h"

#include "editor/block_folding.h"
#include "editor/editor_component.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

namespace qiv {

namespace {
using B = QsciScintillaBase;
constexpr int vk_back = 8, vk_return = 13, vk_space = 32, vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40;
}  // namespace

CompletionList::CompletionList(EditorComponent& editor, QListWidget& list, CompletionSources sources, QObject* parent)
    : QObject(parent), m_editor(editor), m_list(&list), m_sources(std::move(sources))
{
    list.resize(160, 184);
    list.setIconSize(QSize(16, 16));
    list.installEventFilter(this);
    connect(&list, &QListWidget::itemDoubleClicked, this, [this] { accept_hint_item(); });
}

bool CompletionList::visible() const { return m_list && m_list->isVisible(); }

void CompletionList::hide()
{
    if (m_list) m_list->hide();
}

QString CompletionList::text_between(int start, int end) const
{
    if (end <= start) return {};
    const auto* bytes = reinterpret_cast<const char*>(m_editor.send_message(B::SCI_GETRANGEPOINTER, start, end - start));
    return bytes ? QString::fromUtf8(bytes, end - start) : QString();
}

int CompletionList::handle_editor_char(int ch)
{
    m_editor.call_tip_cancel();
    if (visible()) {
        hide();
    } else if (ch == vk_return) {
        close_block_on_enter(m_editor);
        rebuild_local_variable_catalogue();
        return 0;
    }
    if (!busy) {
        busy = true;
        const int pos = m_editor.get_current_pos();
        const QPoint caret(int(m_editor.send_message(B::SCI_POINTXFROMPOSITION, 0, pos)),
                           int(m_editor.send_message(B::SCI_POINTYFROMPOSITION, 0, pos)));
        show_completion_list(ch, caret);
        busy = false;
    }
    return 0;
}

void CompletionList::add_item(const CompletionEntry& entry)
{
    auto* item = new QListWidgetItem(entry.name, m_list);
    item->setData(Qt::UserRole, entry.kind);
    if (m_icon) item->setIcon(m_icon(entry.kind));
}

void CompletionList::show_completion_list(int ch, QPoint caret)
{
    const char32_t code = char32_t(ch);
    m_list->clear();
    m_candidates = m_sources.component_catalogue() + m_local_catalogue + m_sources.library_catalogue();
    mode = QStringLiteral("A");
    const int anchor = m_editor.get_anchor();
    const int ws = m_editor.word_start_position(anchor, true);
    const int we = m_editor.word_end_position(anchor, true);
    const QString typed = ch == vk_back ? QString() : QString::fromUcs4(&code, 1);
    caret_pos = m_editor.get_current_pos() + (ch == vk_back ? 0 : hint_text_measure(typed));
    prefix = text_between(ws, we) + typed;
    const bool after_dot = ws > 0 && m_editor.get_char_at(ws - 1) == '.';
    const QString member_mode = ch == '.' ? QStringLiteral("B") : after_dot ? QStringLiteral("C") : QString();
    if (!member_mode.isEmpty()) {
        QString object;
        if (member_mode == QStringLiteral("B")) {
            const int pos = m_editor.get_current_pos();
            object = text_between(m_editor.word_start_position(pos, true), m_editor.word_end_position(pos, true));
        } else {
            object = text_between(m_editor.word_start_position(ws - 1, true), ws - 1);
        }
        m_candidates.clear();
        QString type = QStringLiteral("窗口");
        if (object != m_sources.current_window_name()) {
            type = m_sources.component_type(object);
            if (type.isEmpty()) return;
        }
        const std::vector<CompletionEntry> members = class_members(m_sources.library_tree(), type);
        if (member_mode == QStringLiteral("B")) {
            for (const CompletionEntry& m : members) add_item(m);
            if (m_list->count() > 0) m_list->setCurrentRow(0);
            column_width = m_list->count() < 11 ? 160 : 143;
        } else {
            for (const CompletionEntry& m : members) m_candidates += completion_catalogue_line(m.name, m.kind);
        }
        mode = member_mode;
    }
    if (m_sources.place_list) m_sources.place_list(*m_list, caret);
    if (mode == QStringLiteral("B")) {
        m_list->show();
        m_list->raise();
        return;
    }
    if (prefix.isEmpty() || prefix.contains(QLatin1Char('?'))) {
        hide();
        return;
    }
    for (const CompletionEntry& e : filter_completion_candidates(prefix, m_candidates)) add_item(e);
    column_width = m_list->count() <= 10 ? 160 : 143;
    if (m_list->count() == 0) {
        hide();
        return;
    }
    m_list->setCurrentRow(0);
    m_list->show();
    m_list->raise();
}

void CompletionList::rebuild_local_variable_catalogue()
{
    const int caret_line = m_editor.line_from_position(m_editor.get_current_pos());
    m_local_catalogue = local_variable_catalogue(
        [this](int line) { return QString::fromUtf8(m_editor.get_line(line)); }, caret_line, &busy);
}

void CompletionList::select_row(int row, bool focus_list)
{
    m_list->setCurrentRow(row);
    if (focus_list) m_list->setFocus();
    if (QListWidgetItem* item = m_list->currentItem()) m_list->scrollToItem(item);
}

void CompletionList::step_selection(int step, bool focus_list)
{
    const int count = m_list->count();
    if (count == 0) return;
    const int row = m_list->currentRow();
    select_row(row < 0 ? 0 : (row + step + count) % count, focus_list);
}

void CompletionList::post_key(int qt_key, const QString& text)
{
    QWidget* target = reinterpret_cast<QWidget*>(m_editor.editor_handle());
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qt_key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qt_key, Qt::NoModifier, text));
}

void CompletionList::delete_typed_prefix()
{
    if (mode == QStringLiteral("B")) return;
    const int caret = m_editor.get_current_pos();
    m_editor.set_sel(std::max(0, caret - hint_text_measure(prefix)), caret);
    m_editor.clear();
}

int CompletionList::handle_completion_key(int vk)
{
    if (!visible()) return 0;
    switch (vk) {
    case vk_space:
    case vk_return:
        commit_from_editor();
        break;
    case vk_up: step_selection(-1, true); break;
    case vk_down: step_selection(1, true); break;
    default: break;
    }
    return 0;
}

void CompletionList::commit_from_editor()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const QString name = item->text();
    const int kind = item->data(Qt::UserRole).toInt();
    delete_typed_prefix();
    const bool brackets = completes_with_brackets(kind);
    const QByteArray text = (brackets ? name + QStringLiteral("()") : name).toUtf8();
    m_editor.send_message(B::SCI_ADDTEXT, text.size(), reinterpret_cast<long>(text.constData()));
    // The committing key still reaches the editor; the Backspace takes its blank or line break.
    post_key(Qt::Key_Backspace, QStringLiteral("\b"));
    if (brackets) {
        post_key(Qt::Key_Left);
        if (m_sources.show_command_tip) m_sources.show_command_tip(3);
    }
}

void CompletionList::commit_from_list()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const QString name = item->text();
    const int kind = item->data(Qt::UserRole).toInt();
    m_editor.grab_focus();
    m_editor.set_sel(caret_pos, caret_pos);
    delete_typed_prefix();
    const bool brackets = completes_with_brackets(kind);
    const QByteArray text = (brackets ? name + QStringLiteral("()") : name).toUtf8();
    m_editor.send_message(B::SCI_ADDTEXT, text.size(), reinterpret_cast<long>(text.constData()));
    hide();
    if (brackets) {
        // The tip is looked up with the caret behind "()", then the caret goes between them.
        if (m_sources.show_command_tip) m_sources.show_command_tip(3);
        const int pos = m_editor.get_current_pos() - 1;
        m_editor.set_sel(pos, pos);
    }
}

void CompletionList::accept_hint_item() { commit_from_list(); }

bool CompletionList::handle_completion_list_key(int vk, int qt_key, const QString& text, Qt::KeyboardModifiers)
{
    if (!visible()) return true;
    switch (vk) {
    case vk_return:
    case vk_space: commit_from_list(); break;
    case vk_up: step_selection(-1, false); break;
    case vk_down: step_selection(1, false); break;
    case vk_left:
    case vk_right:
    case vk_back: break;
    default:
        m_editor.grab_focus();
        m_editor.set_sel(caret_pos, caret_pos);
        post_key(qt_key, text);
        hide();
        break;
    }
    return false;
}

bool CompletionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return !handle_completion_list_key(virtual_key_code(key->key()), key->key(), key->text(), key->modifiers());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qiv
