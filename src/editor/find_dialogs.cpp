#include "editor/find_dialogs.h"

#include "common/gbk_codec.h"
#include "common/widgets/dialog_frame.h"
#include "editor/block_folding.h"
#include "editor/editor_component.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>

namespace qiv {

namespace {
template <typename T>
T* place(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromUtf8(name));
    if constexpr (!std::is_same_v<T, QComboBox> && !std::is_same_v<T, QGroupBox>) w->setText(text);
    w->setGeometry(geometry);
    return w;
}

// An edit box with the history as its list. What is typed stays as typed: no completion from
// the list (Qt's completes in any letter case and, when the box loses the focus, swaps the
// text for an entry that differs only in case), and Enter adds nothing to the list, which only
// the window fills from its history.
QComboBox* find_combo(QWidget* parent, const QRect& geometry, const QStringList& history, const char* name)
{
    auto* combo = place<QComboBox>(parent, name, {}, geometry);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(history);
    return combo;
}

// The three check boxes that make the flags; 全字匹配 is disabled while 正则表达式 is ticked.
void make_flag_boxes(QWidget* parent, QCheckBox*& whole_word, QCheckBox*& match_case, QCheckBox*& regex)
{
    whole_word = place<QCheckBox>(parent, "选择框_全字匹配", QStringLiteral("全字匹配"), {16, 48, 78, 16});
    match_case = place<QCheckBox>(parent, "选择框_区分大小写", QStringLiteral("区分大小写"), {16, 64, 88, 24});
    regex = place<QCheckBox>(parent, "选择框_正在表达式", QStringLiteral("正则表达式"), {16, 88, 86, 16});
    QObject::connect(regex, &QCheckBox::clicked, whole_word, [whole_word, regex] { whole_word->setEnabled(!regex->isChecked()); });
}

// The two radios of 方向 side by side inside its frame, below the title, at one height: the box
// keeps its designed size and the radios take what the title leaves of it.
void place_direction_radios(QGroupBox* frame, QRadioButton* up, QRadioButton* down)
{
    frame->ensurePolished();
    const QRect inside = frame->contentsRect();
    const int wanted = std::max(up->sizeHint().height(), down->sizeHint().height());
    const int height = std::min(inside.height(), wanted);
    const int top = inside.top() + (inside.height() - height) / 2;
    up->setGeometry(8, top, std::max(48, up->sizeHint().width()), height);
    down->setGeometry(72, top, std::max(48, down->sizeHint().width()), height);
}
}  // namespace

QString clipboard_find_text()
{
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard ? gbk_left(clipboard->text(), 100) : QString();
}

FindDialog::FindDialog(EditorComponent& editor, FindState& state, FindWindowHooks hooks, QWidget* parent)
    : QDialog(parent), m_editor(editor), m_state(state), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("查找"));
    const bool replacing = state.window_mode == 2;
    setWindowTitle(replacing ? QStringLiteral("查找替换") : QStringLiteral("查找"));
    setFixedSize(client_size_of_outer({351, replacing ? 237 : 139}));
    place<QLabel>(this, "标签1", QStringLiteral("查找内容："), {24, 14, 64, 24});
    m_find = find_combo(this, {104, 16, 232, 20}, state.find_history, "组合框_查找内容");
    m_find->setCurrentIndex(-1);
    m_find->setEditText(clipboard_find_text());
    make_flag_boxes(this, m_whole_word, m_match_case, m_regex);
    auto* direction = place<QGroupBox>(this, "分组框2", {}, {104, 48, 136, 40});
    direction->setTitle(QStringLiteral("方向"));
    m_up = place<QRadioButton>(direction, "单选框_向上", QStringLiteral("向上"), {8, 16, 48, 16});
    m_down = place<QRadioButton>(direction, "单选框_向下", QStringLiteral("向下"), {72, 11, 48, 24});
    m_down->setChecked(true);
    place_direction_radios(direction, m_up, m_down);
    auto* find = place<QPushButton>(this, "按钮_查找", QStringLiteral("查找"), {248, 56, 88, 32});
    place<QLabel>(this, "标签2", QStringLiteral("替换内容："), {24, 136, 64, 24});
    m_replace = find_combo(this, {104, 136, 232, 20}, state.replace_history, "组合框_替换内容");
    m_replace->setEditText(QString());
    auto* replace = place<QPushButton>(this, "按钮_替换", QStringLiteral("替换"), {120, 168, 88, 32});
    auto* replace_all_button = place<QPushButton>(this, "按钮_替换全部", QStringLiteral("替换全部"), {232, 168, 88, 32});
    // Enter in either text box searches: 查找 is the default button, and no button becomes the
    // default by taking the focus, so Enter never replaces.
    for (QPushButton* b : {find, replace, replace_all_button}) b->setAutoDefault(false);
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &FindDialog::find_next);
    connect(replace, &QPushButton::clicked, this, &FindDialog::replace_selection);
    connect(replace_all_button, &QPushButton::clicked, this, &FindDialog::replace_all);
}

void FindDialog::find_next()
{
    const QString t = m_find->currentText();
    if (t.isEmpty()) return;
    m_state.last_find_text = t.toUtf8();
    if (add_to_history(m_state.find_history, t)) m_find->addItem(t);
    m_find->setEditText(t);
    m_state.last_find_display_text = t;
    m_state.last_find_flags = find_flags(m_whole_word->isChecked(), m_match_case->isChecked(), m_regex->isChecked());
    int start = 0, end = 0;
    m_editor.get_selection_range(start, end);
    const std::optional<FoundRange> found = m_down->isChecked()
        ? find_in_editor(m_editor, m_state.last_find_text, m_state.last_find_flags, end, m_editor.get_length())
        : find_in_editor(m_editor, m_state.last_find_text, m_state.last_find_flags, start, 0);
    if (!found) {
        if (m_hooks.tell_user) m_hooks.tell_user(not_found_message(t), QStringLiteral("查找"));
        return;
    }
    m_editor.set_sel(found->start, found->end);
    m_state.find_previous_enabled = m_state.find_next_enabled = true;
    if (m_hooks.repeat_commands_changed) m_hooks.repeat_commands_changed();
}

bool FindDialog::take_replacement(QString& replacement)
{
    if (m_find->currentText().isEmpty()) return false;
    replacement = m_replace->currentText();
    if (!replacement.isEmpty() && add_to_history(m_state.replace_history, replacement)) {
        m_replace->addItem(replacement);
        m_replace->setEditText(replacement);
    }
    return true;
}

void FindDialog::replace_selection()
{
    QString r;
    if (!take_replacement(r) || !m_editor.has_selection()) return;
    m_editor.replace_sel(r.toUtf8());
}

void FindDialog::replace_all()
{
    QString r;
    if (!take_replacement(r)) return;
    QByteArray bytes = m_editor.get_text_bytes(m_editor.get_length() + 1);
    while (bytes.endsWith('\0')) bytes.chop(1);
    const QString text = QString::fromUtf8(bytes);
    const QString replaced = replace_all_text(text, m_find->currentText(), r, m_match_case->isChecked());
    if (replaced == text) return;
    const int line = m_editor.current_line();
    const int column = m_editor.current_column();
    const int first_visible = m_editor.get_first_visible_line();
    m_editor.set_text_bytes(replaced.toUtf8());
    // The new text comes without fold levels, which draw the routine separator lines and the fold
    // marks, and with the caret at its start: both are given back at once.
    update_code_fold_levels(m_editor);
    m_editor.set_first_visible_line(first_visible);
    const int kept_line = std::min(line, m_editor.get_line_count() - 1);
    const int caret = int(m_editor.send_message(QsciScintillaBase::SCI_FINDCOLUMN, kept_line, column));
    m_editor.set_sel(caret, caret);
    if (m_hooks.text_replaced) m_hooks.text_replaced();
}

GlobalSearchDialog::GlobalSearchDialog(FindState& state, std::function<void(const QByteArray&, int)> search, QWidget* parent)
    : QDialog(parent), m_state(state), m_search(std::move(search))
{
    setObjectName(QStringLiteral("全局搜索"));
    setWindowTitle(QStringLiteral("全局搜索…"));
    setFixedSize(client_size_of_outer({427, 147}));
    place<QLabel>(this, "标签1", QStringLiteral("查找内容："), {24, 14, 64, 24});
    m_find = find_combo(this, {104, 16, 200, 20}, state.global_search_history, "组合框_查找内容");
    m_find->setCurrentIndex(-1);
    m_find->setEditText(clipboard_find_text());
    make_flag_boxes(this, m_whole_word, m_match_case, m_regex);
    auto* start = place<QPushButton>(this, "按钮_开始搜索", QStringLiteral("开始搜索"), {320, 8, 88, 32});
    auto* close = place<QPushButton>(this, "按钮_关闭", QStringLiteral("关闭"), {320, 72, 88, 32});
    start->setAutoDefault(false);
    close->setAutoDefault(false);
    start->setDefault(true);  // Enter in the text box searches
    connect(start, &QPushButton::clicked, this, &GlobalSearchDialog::global_search);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void GlobalSearchDialog::global_search()
{
    const QString t = m_find->currentText();
    if (t.isEmpty()) return;
    if (add_to_history(m_state.global_search_history, t)) m_find->addItem(t);
    m_find->setEditText(t);
    for (QCheckBox* b : {m_whole_word, m_match_case, m_regex}) b->setEnabled(false);
    const int flags = find_flags(m_whole_word->isChecked(), m_match_case->isChecked(), m_regex->isChecked());
    if (m_search) m_search(t.toUtf8(), flags);
    accept();
}

}  // namespace qiv
