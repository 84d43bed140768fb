#include "editor/completion_list.h"

#include "common/widgets/banded_scroll_bar_style.h"
#include "common/widgets/row_picture_delegate.h"
#include "editor/block_folding.h"
#include "editor/editor_component.h"

#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

namespace qiv {

namespace {
using B = QsciScintillaBase;
constexpr int vk_back = 8, vk_return = 13, vk_space = 32, vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40;

// The list's one column: every row is as wide as the column, whatever the text or the list's
// own width; a name longer than the column is cut short with an ellipsis. Each row's picture is
// kept, so a key that rebuilds the list shapes no text again.
class ColumnDelegate : public RowPictureDelegate {
public:
    ColumnDelegate(const int& width, QObject* parent) : RowPictureDelegate(QStringLiteral("completion"), parent), m_width(width) {}
    // The view asks at every layout, and the style would lay out the row's text each time. Every
    // row is one line beside its icon, so every row is as high as a sample row of Latin letters
    // and Chinese characters in the list's font, worked out again when the font or the icon
    // changes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        const bool icon = row.features.testFlag(QStyleOptionViewItem::HasDecoration);
        if (m_height < 0 || row.font != m_font || row.decorationSize != m_icon_size || icon != m_has_icon) {
            m_font = row.font;
            m_icon_size = row.decorationSize;
            m_has_icon = icon;
            row.text = QStringLiteral("按钮Ag");
            const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
            m_height = style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), row.widget).height();
        }
        return {m_width, m_height};
    }

private:
    const int& m_width;
    mutable QFont m_font;
    mutable QSize m_icon_size;
    mutable bool m_has_icon = false;
    mutable int m_height = -1;
};
}  // namespace

CompletionList::CompletionList(EditorComponent& editor, CompletionListView& list, CompletionSources sources, QObject* parent)
    : QObject(parent), m_editor(editor), m_list(&list), m_list_object(&list), m_sources(std::move(sources))
{
    list.resize(160, 184);
    list.setIconSize(QSize(16, 16));
    list.setItemDelegate(new ColumnDelegate(column_width, this));
    list.setUniformItemSizes(true);  // one line of text beside a 16-pixel icon in every row
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list covers what lies under it: a new filter, a show or a move paints the list alone,
    // not the editor beneath it as well.
    list.setAutoFillBackground(true);
    // Its scroll bar is repainted on every key that changes what it lists.
    draw_in_bands(list.verticalScrollBar());
    list.installEventFilter(this);
    // The list moves one character on with every letter typed: the strip of the editor it
    // uncovers is painted from the editor's own pixels.
    editor.keep_pixels_under(&list);
    connect(&list, &CompletionListView::row_double_clicked, this, [this] { accept_hint_item(); });
}

CompletionList::~CompletionList()
{
    if (m_list) {
        m_list->set_rows({});  // they are this list's kept rows
        m_list->removeEventFilter(this);
        if (m_list->itemDelegate() && m_list->itemDelegate()->parent() == this) m_list->setItemDelegate(nullptr);
    }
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
    // A shown list is rebuilt in place below; hiding it first would make the editor under it
    // paint again for nothing.
    if (!visible() && ch == vk_return) {
        close_block_on_enter(m_editor);
        rebuild_local_variable_catalogue();
        return 0;
    }
    if (busy) {
        hide();
        return 0;
    }
    busy = true;
    const int pos = m_editor.get_current_pos();
    const QPoint caret(int(m_editor.send_message(B::SCI_POINTXFROMPOSITION, 0, pos)),
                       int(m_editor.send_message(B::SCI_POINTYFROMPOSITION, 0, pos)));
    show_completion_list(ch, caret);
    busy = false;
    return 0;
}

void CompletionList::Listed::set(PreparedCatalogue prepared)
{
    entries = std::move(prepared);
    rows.assign(entries.entries().size(), nullptr);
}

bool CompletionList::CachedCatalogue::update(const QString& now)
{
    if (now == text) return false;
    text = now;
    listed.set(prepare_completion_catalogue(text));
    return true;
}

void CompletionList::clear_rows()
{
    m_list->set_rows({});
    hide();
}

std::size_t CompletionList::EntryHash::operator()(const CompletionEntry& entry) const noexcept
{
    return qHash(entry.name, size_t(entry.kind));
}

void CompletionList::forget_rows()
{
    // The list shows kept rows: it lets go of them first (it is filled again before it paints).
    if (m_list) m_list->set_rows({});
    m_rows.clear();
    for (Listed* listed : {&m_local_entries, &m_member_entries, &m_components.listed, &m_library.listed})
        std::fill(listed->rows.begin(), listed->rows.end(), nullptr);
}

const CompletionRow& CompletionList::row_of(const CompletionEntry& entry)
{
    const auto [at, added] = m_rows.try_emplace(entry);
    CompletionRow& row = at->second;
    if (added) row = {entry.name, entry.kind, m_icon ? m_icon(entry.kind) : QIcon()};
    return row;
}

std::vector<const CompletionRow*> CompletionList::rows_of(const std::vector<CompletionMatch>& matches,
                                                          std::initializer_list<Listed*> catalogues)
{
    // Bounded, so that a long session's local names cannot make the kept rows grow for ever;
    // forgotten before any is taken, as the rows taken must stay.
    if (m_rows.size() + matches.size() > 65536) forget_rows();
    // An entry's row is looked up by its text once, then found by the entry's number.
    std::vector<const CompletionRow*> rows;
    rows.reserve(matches.size());
    for (const CompletionMatch& m : matches) {
        Listed& listed = *catalogues.begin()[m.catalogue];
        const CompletionRow*& row = listed.rows[m.entry];
        if (!row) row = &row_of(listed.entries.entries()[m.entry].entry);
        rows.push_back(row);
    }
    return rows;
}

void CompletionList::fill(std::vector<const CompletionRow*> rows)
{
    const int count = int(rows.size());
    column_width = count <= 10 ? 160 : 143;
    m_list->set_rows(std::move(rows));
    // Laid out now rather than on the view's timer, so that the list and its scroll bar, set for
    // the new rows and column, paint once.
    m_list->doItemsLayout();
    if (count > 0) m_list->setCurrentRow(0);
    m_list->scrollToTop();
}

// A shown list that moves as an opaque widget has its old picture copied to the new place on
// the display server, and its next paint waits for the server to have done that; its rows are
// painted again anyway. Moved as a widget its background shows through, it only has the strip
// it uncovers and its new place painted.
void CompletionList::place(QPoint caret)
{
    if (!m_sources.place_list) return;
    const bool shown = m_list->isVisible();
    if (shown) m_list->setAutoFillBackground(false);
    m_sources.place_list(*m_list, caret);
    if (shown) m_list->setAutoFillBackground(true);
}

void CompletionList::present()
{
    if (m_list->isVisible()) return;
    m_list->raise();
    // The rows were scrolled to the top as they were filled; the view's own scroll to its
    // current row when shown would only have that row painted a second time, on its own.
    const bool scrolls = m_list->hasAutoScroll();
    m_list->setAutoScroll(false);
    m_list->show();
    m_list->setAutoScroll(scrolls);
}

void CompletionList::show_completion_list(int ch, QPoint caret)
{
    const char32_t code = char32_t(ch);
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
        QString type = QStringLiteral("窗口");
        if (object != m_sources.current_window_name()) {
            type = m_sources.component_type(object);
            if (type.isEmpty()) {
                clear_rows();
                return;
            }
        }
        PreparedCatalogue members;
        for (const CompletionEntry& m : class_members(m_sources.library_tree(), type))
            members.add(prepare_completion_entry(m.name, m.kind));
        m_member_entries.set(std::move(members));
        mode = member_mode;
    }
    if (mode == QStringLiteral("B")) {
        // Every member, in tree order.
        std::vector<CompletionMatch> all(m_member_entries.entries.entries().size());
        for (quint32 e = 0; e < all.size(); ++e) all[e].entry = e;
        fill(rows_of(all, {&m_member_entries}));
        place(caret);
        present();
        return;
    }
    if (prefix.isEmpty() || prefix.contains(QLatin1Char('?'))) {
        clear_rows();
        return;
    }
    std::vector<const CompletionRow*> rows;
    if (mode == QStringLiteral("C")) {
        rows = rows_of(match_completion_entries(prefix, {&m_member_entries.entries}), {&m_member_entries});
    } else {
        // New catalogues may give a kind another picture (a library installed or removed).
        if (m_components.update(m_sources.component_catalogue()) | m_library.update(m_sources.library_catalogue()))
            forget_rows();
        rows = rows_of(match_completion_entries(prefix, {&m_components.listed.entries, &m_local_entries.entries,
                                                         &m_library.listed.entries}),
                       {&m_components.listed, &m_local_entries, &m_library.listed});
    }
    if (rows.empty()) {
        clear_rows();
        return;
    }
    fill(std::move(rows));
    place(caret);
    present();
}

void CompletionList::rebuild_local_variable_catalogue()
{
    const int caret_line = m_editor.line_from_position(m_editor.get_current_pos());
    m_local_catalogue = local_variable_catalogue(
        [this](int line) { return QString::fromUtf8(m_editor.get_line(line)); }, caret_line, &busy);
    m_local_entries.set(prepare_completion_catalogue(m_local_catalogue));
}

void CompletionList::select_row(int row, bool focus_list)
{
    m_list->setCurrentRow(row);
    if (focus_list) m_list->setFocus();
    if (m_list->currentIndex().isValid()) m_list->scrollTo(m_list->currentIndex());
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
    const CompletionRow* current = m_list->row(m_list->currentRow());
    if (!current) return;
    const QString name = current->name;
    const int kind = current->kind;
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
    const CompletionRow* current = m_list->row(m_list->currentRow());
    if (!current) return;
    const QString name = current->name;
    const int kind = current->kind;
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
    // The list is known by its address alone: its events come during its destruction too, when
    // it must no longer be taken for the list's view.
    if (watched == m_list_object && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return !handle_completion_list_key(virtual_key_code(key->key()), key->key(), key->text(), key->modifiers());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qiv
