// Completion in the Java editors of the libsmith main window: full-width punctuation turned
// into ASCII, the list of matching keywords below the caret, and the commit of an entry.
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabBar>

#include "common/text_helpers.h"
#include "editor/editor_component.h"
#include "libsmith/java_completion.h"
#include "libsmith/library_tool_window.h"


namespace qiv {

namespace {

// The caret's line as text before and after the caret.
std::pair<QString, QString> caret_line(const EditorComponent& editor)
{
    // Editor positions count UTF-8 bytes, so the line is cut at the caret as bytes and decoded
    // only afterwards; cutting the decoded text would go wrong after the first Chinese character.
    const int caret = editor.get_current_pos();
    const int line = editor.line_from_position(caret);
    const int start = editor.position_from_line(line);
    const QByteArray bytes = editor.get_line(line);
    QByteArray rest = bytes.mid(caret - start);
    while (rest.endsWith('\n') || rest.endsWith('\r'))
        rest.chop(1);
    return {QString::fromUtf8(bytes.left(caret - start)), QString::fromUtf8(rest)};
}

// Selects the last count characters before the caret.
void select_before_caret(EditorComponent& editor, const QString& before, int count)
{
    const int caret = editor.get_current_pos();
    // The count is in characters but the selection needs bytes: for "a中" and count 2 that is 1 + 3
    // = 4 bytes.
    const int bytes = int(before.right(count).toUtf8().size());
    editor.set_sel(caret - bytes, caret);
}

}  // namespace

void LibraryToolWindow::on_editor_char_added(EditorComponent* editor)
{
    make_current(editor);
    auto [before, after] = caret_line(*editor);
    if (before.isEmpty())
        return;
    const QString typed = before.right(1);
    const QString ascii = ascii_punctuation(typed);
    if (!ascii.isEmpty()) {
        select_before_caret(*editor, before, 1);
        editor->replace_sel(ascii.toUtf8());
        // Keeps the local copy in step with the replacement just made in the editor, so the word
        // search below sees the ASCII character.
        before.chop(1);
        before += ascii;
        // Of the replaced characters only the dot goes on to completion; the others are finished
        // once replaced.
        if (ascii != QStringLiteral("."))
            return;
    }
    // The word is remembered because insert_completion later replaces its length of text and
    // hide_completion_off_the_word compares the caret's surroundings with it. The search itself
    // uses its lower-case pinyin initials.
    m_completion_word = word_around_position(before + after, int(before.size()), {}).trimmed();
    show_library_completion_list(get_pinyin_initials(m_completion_word).toLower());
}

void LibraryToolWindow::show_library_completion_list(const QString& key)
{
    QString bare = key;
    bare.remove(u' ');
    if (bare.isEmpty() || !m_current) {
        m_completion_list->clear();
        m_completion_list->hide();
        return;
    }
    const QPoint caret = m_current->point_from_position(m_current->get_current_pos());
    m_completion_list->move(caret.x() + m_code_tabs->x(), caret.y() + m_code_tabs->y() + 40);
    m_completion_list->raise();
    m_completion_list->setUpdatesEnabled(false);
    m_completion_list->clear();
    m_completion_list->addItems(completion_matches(key));
    // Making the first match current lets Enter commit it without a move into the list.
    if (m_completion_list->count() > 0)
        m_completion_list->setCurrentRow(0);
    m_completion_list->setUpdatesEnabled(true);
    m_completion_list->setVisible(m_completion_list->count() > 0);
}

void LibraryToolWindow::insert_completion(const QString& item)
{
    m_completion_list->hide();
    if (!m_current || item.isEmpty())
        return;
    const QString expansion = expand_snippet(item);
    // An item with a snippet inserts the expansion; an item without one inserts its own text.
    const QString text = expansion.isEmpty() ? item : expansion;
    const auto [before, after] = caret_line(*m_current);
    // The typed word is selected so that the entry replaces it. The length is capped at the text
    // before the caret, so the selection cannot reach into the previous line.
    select_before_caret(*m_current, before, int(qMin(m_completion_word.size(), before.size())));
    m_current->replace_sel(text.toUtf8());
    // The entry may have been committed from the list, which then holds the focus.
    m_current->grab_focus();
}

void LibraryToolWindow::hide_completion_off_the_word()
{
    if (m_completion_list->isHidden() || !m_current)
        return;
    const auto [before, after] = caret_line(*m_current);
    // Typing on keeps the list, since the longer word still contains the remembered one whatever
    // its case; moving to another word closes it.
    if (!word_around_position(before + after, int(before.size()), {}).contains(m_completion_word, Qt::CaseInsensitive))
        m_completion_list->hide();
}

// True makes eventFilter hold the event back from the list. Other keys, such as the arrows, give
// false and move through the entries as usual.
bool LibraryToolWindow::on_completion_list_event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QListWidgetItem* item = m_completion_list->currentItem())
            insert_completion(item->text());
        return true;
    }
    // These keys close the list and return to the editor; the press is used up, so it deletes no
    // text.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        m_completion_list->hide();
        if (m_current)
            m_current->grab_focus();
        return true;
    }
    return false;
}

void LibraryToolWindow::bind_completion_list()
{
    m_completion_list->installEventFilter(this);
    connect(m_completion_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { insert_completion(item->text()); });
}

}  // namespace qiv
