/*
 * Gives routines a fold from head to end line, keeps the folds in step with edits, writes the
 * matching block end after Enter, and toggles folds with a highlight over the folded heads. One
 * classifier tells heads, ends and plain lines apart from UTF-8 bytes, fed either from views of
 * the whole text or byte by byte from the editor. Levels are computed apart from the editor and
 * then written back where they differ. Enter handling reads those levels, so they must be up to
 * date when it runs.
 */
#include "editor/block_folding.h"

#include "editor/editor_component.h"

#include <Qsci/qsciscintillabase.h>

namespace qiv {

// The header states these numbers itself so that it need not include Scintilla. A mismatch stops
// the build here instead of giving wrong folds.
static_assert(fold_level::base == QsciScintillaBase::SC_FOLDLEVELBASE);
static_assert(fold_level::header_flag == QsciScintillaBase::SC_FOLDLEVELHEADERFLAG);
static_assert(fold_level::number_mask == QsciScintillaBase::SC_FOLDLEVELNUMBERMASK);

namespace {
using B = QsciScintillaBase;

// True when a line of size bytes (byte i read by at(i)), from position from on and with its tabs
// ignored, begins with prefix.
template <typename At>
bool starts_with_ignoring_tabs(qsizetype size, const At& at, qsizetype from, QByteArrayView prefix)
{
    // p moves only on a match and i on each byte, so a tab inside the word does not break it. A
    // line that ends early leaves p short of the prefix and gives false.
    qsizetype p = 0;
    for (qsizetype i = from; i < size && p < prefix.size(); ++i) {
        const char c = at(i);
        if (c == '\t')
            continue;
        if (c != prefix[p])
            return false;
        ++p;
    }
    return p == prefix.size();
}

struct RoutineWords {
    QByteArray text;
    RoutineLine kind;
};

// In the order the classification tests them: "常量 " and "变量 " are plain lines before the
// static heads are looked at.
const std::vector<RoutineWords>& routine_words()
{
    // Heads carry a trailing blank, so "函数" alone is no head; ends carry none, because the line
    // may stop right after the word. Built once, as bytes, since each scanned line is compared
    // with it.
    static const std::vector<RoutineWords> words = {
        {QStringLiteral("事件 ").toUtf8(), RoutineLine::head},
        {QStringLiteral("函数 ").toUtf8(), RoutineLine::head},
        {QStringLiteral("过程 ").toUtf8(), RoutineLine::head},
        {QStringLiteral("结束 函数").toUtf8(), RoutineLine::end},
        {QStringLiteral("结束 过程").toUtf8(), RoutineLine::end},
        {QStringLiteral("结束 事件").toUtf8(), RoutineLine::end},
        {QStringLiteral("常量 ").toUtf8(), RoutineLine::plain},
        {QStringLiteral("变量 ").toUtf8(), RoutineLine::plain},
        {QStringLiteral("静态 函数 ").toUtf8(), RoutineLine::head},
        {QStringLiteral("静态 过程 ").toUtf8(), RoutineLine::head},
    };
    return words;
}

QString line_text(const EditorComponent& e, int line)
{
    return QString::fromUtf8(e.get_line(line));
}

int caret_line(const EditorComponent& e) { return e.line_from_position(e.get_current_pos()); }

void caret_command(EditorComponent& e, unsigned int command, int times = 1)
{
    for (int i = 0; i < times; ++i)
        e.send_message(command);
}

// The block openers of the nested-block rule, in the order they are tested.
struct BlockOpener {
    QString prefix;
    QString block_end;  // empty: no block end is written
};
const std::vector<BlockOpener>& block_openers()
{
    static const std::vector<BlockOpener> openers = {
        {QStringLiteral("如果 "), QStringLiteral("结束 如果")},
        {QStringLiteral("判断 "), QStringLiteral("结束 判断")},
        {QStringLiteral("分支 "), QString()},
        {QStringLiteral("变量循环首 "), QStringLiteral("变量循环尾")},
        {QStringLiteral("判断循环首 "), QStringLiteral("判断循环尾")},
        {QStringLiteral("枚举循环首 "), QStringLiteral("枚举循环尾")},
        {QStringLiteral("容错处理首"), QStringLiteral("容错处理尾")},
    };
    return openers;
}

const QString& case_opener() { static const QString s = QStringLiteral("判断 "); return s; }

// Indents the caret line below an opener by 4 columns more than the opener, and writes the block
// end unless a body seems to be there already. The line below the caret decides: with the opener
// at 4, a next line at 8 or more counts as its body and nothing is written, while one at 4 gets
// the block end.
void close_nested_block(EditorComponent& e, int current, const QString& previous_text)
{
    const int previous = current - 1;
    const int p = e.get_line_indentation(previous);
    QString u = previous_text;
    u.remove(QLatin1Char('\t'));
    // Without a line below, 0 is less than p + 4 for any indentation, so the block end gets
    // written.
    const int n = current + 1 < e.get_line_count() ? e.get_line_indentation(current + 1) : 0;
    for (const BlockOpener& opener : block_openers()) {
        if (!u.startsWith(opener.prefix))
            continue;
        if (opener.block_end.isEmpty() || n >= p + 4) {
            indent_line_and_move_caret(e, current, p + 4);
            return;
        }
        // Line current + 1 holds the block end only after this insertion, so it must come before
        // the two indentations. It also leaves the caret behind the block end, which is why the
        // caret is set back to the end of line current afterwards.
        e.replace_sel((QStringLiteral("\r\n") + opener.block_end).toUtf8());
        e.set_line_indentation(current + 1, p);
        e.set_line_indentation(current, p + 4);
        const int end = e.get_line_end_position(current);
        e.set_sel(end, end);
        if (opener.prefix == case_opener()) {
            e.replace_sel(QStringLiteral("分支").toUtf8());
            // The space arrives as a typed character: the character routine may hold it back.
            EditorEventArgs args;
            args.values[0] = ' ';
            // A result of 1 means the routine has dealt with the blank; after any other result it
            // is inserted here.
            if (e.raise_event(editor_event::character, args) != 1)
                e.replace_sel(" ");
        }
        return;
    }
    // The line above opens no block, so the new line takes over its indentation.
    indent_line_and_move_caret(e, current, p);
}

QString routine_end_for(const QString& head)
{
    if (head.startsWith(QStringLiteral("事件 "))) return QStringLiteral("结束 事件");
    if (head.startsWith(QStringLiteral("函数 "))) return QStringLiteral("结束 函数");
    if (head.startsWith(QStringLiteral("过程 "))) return QStringLiteral("结束 过程");
    return {};
}

bool is_routine_end(const QString& t)
{
    return t.startsWith(QStringLiteral("结束 事件")) || t.startsWith(QStringLiteral("结束 函数")) ||
           t.startsWith(QStringLiteral("结束 过程"));
}

// Trims ASCII blanks only; tabs and a line end stay, so the caller has to remove the line end
// itself.
QString trim_spaces(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

// The line count is read once before the loop, so f must not add or remove lines.
template <typename F>
void for_each_header_line(EditorComponent& e, F&& f)
{
    const int count = e.get_line_count();
    for (int line = 0; line < count; ++line)
        if (e.get_fold_level(line) & fold_level::header_flag)
            f(line);
}
}  // namespace

QString strip_leading_spaces(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    return text.mid(i).toString();
}

namespace {
// The first matching entry decides. For "  函数 a" the two blanks are skipped, "事件 " fails and "函数 "
// gives a head; a line that matches nothing is plain.
template <typename At>
RoutineLine classify(qsizetype size, const At& at)
{
    qsizetype from = 0;
    while (from < size && at(from) == ' ') ++from;
    for (const RoutineWords& w : routine_words())
        if (starts_with_ignoring_tabs(size, at, from, w.text))
            return w.kind;
    return RoutineLine::plain;
}

// The kind of one line of the editor's document, read byte by byte only as far as the
// classification looks (a long line costs no more than a short one).
RoutineLine classify_editor_line(const EditorComponent& e, int line)
{
    // The line end is left out here, while update_code_fold_levels passes it along. No prefix
    // contains one, so both ways give the same kind.
    const int start = e.position_from_line(line);
    const int end = e.get_line_end_position(line);
    return classify(end - start, [&e, start](qsizetype i) {
        // The cast to char makes the bytes of Chinese characters compare equal to the prefix
        // bytes, whatever sign the message result has.
        return char(e.send_message(B::SCI_GETCHARAT, (unsigned long)(start + i)));
    });
}
}  // namespace

RoutineLine classify_routine_line(QByteArrayView line)
{
    return classify(line.size(), [line](qsizetype i) { return line[i]; });
}

// depth is 0 outside a routine and 1 inside. The lines plain, head, plain, end, plain give 0x400,
// 0x2400, 0x401, 0x401, 0x400.
std::vector<int> compute_fold_levels(const std::vector<QByteArrayView>& lines, const std::vector<int>& old_levels)
{
    std::vector<int> levels = old_levels;
    // Lines without an old level start at base, so that a head which keeps its level has one to
    // keep.
    levels.resize(lines.size(), fold_level::base);
    int depth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        switch (classify_routine_line(lines[i])) {
        case RoutineLine::head:
            if (depth > 0)
                break;  // the routine before has no end yet: the head keeps its level
            // A stray end line has taken depth below 0 and the lines after it below base. The line
            // just before this head goes back to base, and the count restarts at 1.
            if (depth < 0 && i > 0)
                levels[i - 1] = fold_level::base;
            levels[i] = fold_level::head;
            depth = 1;
            break;
        case RoutineLine::end:
            // The level is taken before depth drops, so the end line still belongs to the fold and
            // is hidden with the body.
            levels[i] = fold_level::base + depth;
            --depth;
            break;
        case RoutineLine::plain:
            levels[i] = fold_level::base + depth;
            break;
        }
    }
    return levels;
}

void update_code_fold_levels(EditorComponent& e, const bool* busy)
{
    if (!e.is_created() || (busy && *busy))
        return;
    const int count = e.get_line_count();
    const int length = e.get_length();
    // The document's own bytes, without copying them line by line.
    const char* text = reinterpret_cast<const char*>(e.send_message(B::SCI_GETCHARACTERPOINTER));
    if (!text)
        return;
    // The views point into the editor's own buffer, which holds only until the text changes. They
    // are last read in compute_fold_levels, before anything is written to the editor.
    std::vector<QByteArrayView> lines;
    std::vector<int> old_levels;
    lines.reserve(size_t(count));
    old_levels.reserve(size_t(count));
    for (int line = 0; line < count; ++line) {
        const int start = e.position_from_line(line);
        // The last line has no following line start, so the document length closes it.
        const int end = line + 1 < count ? e.position_from_line(line + 1) : length;
        lines.emplace_back(text + start, end - start);
        // Other bits, such as Scintilla's flag for blank lines, are masked off; with them the
        // comparison below would find differences that are none.
        old_levels.push_back(e.get_fold_level(line) & (fold_level::number_mask | fold_level::header_flag));
    }
    const std::vector<int> levels = compute_fold_levels(lines, old_levels);
    for (int line = 0; line < count; ++line)
        if (levels[size_t(line)] != old_levels[size_t(line)])
            e.set_fold_level(line, levels[size_t(line)]);
}

// Works on pairs of notices: the one before a change records the line and its kind, the one after
// compares them. Typing the blank that completes "函数 " turns a plain line into a head and causes a
// rescan; a further letter of the name leaves it a head and does not.
void FoldLevelFollower::text_modified(int modification_type, int position, int lines_added)
{
    constexpr int inserted = B::SC_MOD_INSERTTEXT, deleted = B::SC_MOD_DELETETEXT;
    constexpr int before = B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE;
    if (m_editor.setting_text() || !(modification_type & (inserted | deleted | before)))
        return;
    const int line = m_editor.line_from_position(position);
    if (modification_type & before) {
        m_line = line;
        m_kind = classify_editor_line(m_editor, line);
        return;
    }
    const bool same_kind = lines_added == 0 && line == m_line && classify_editor_line(m_editor, line) == m_kind;
    // No line has the number -1, so a change whose announcement did not arrive cannot pass as the
    // same kind and leads to a rescan.
    m_line = -1;
    if (!same_kind)
        update_code_fold_levels(m_editor);
}

// The caret must stand at the start of the line. Columns 8 moves it two characters, which takes it
// past an indentation written as one tab per 4 columns.
void indent_line_and_move_caret(EditorComponent& e, int line, int columns)
{
    e.set_line_indentation(line, columns);
    caret_command(e, B::SCI_CHARRIGHT, columns / 4);
}

// Tests the line above in a fixed order: a routine head gets its end line, a routine end or a
// place outside routines sends the new line to column 0, and the rest goes to the nested-block
// rule.
void close_block_on_enter(EditorComponent& e)
{
    const int current = caret_line(e);
    if (current < 1)
        return;
    const int previous = current - 1;
    const QString t = strip_leading_spaces(line_text(e, previous));
    // A line that starts with a tab lies inside a routine, so the head and end tests are skipped.
    if (!t.startsWith(QLatin1Char('\t'))) {
        if (const QString end = routine_end_for(t); !end.isEmpty()) {
            // The last line of the head's fold shows whether the routine is closed already, which
            // makes this depend on current fold levels.
            const int last = e.get_last_child(previous, fold_level::base);
            QString last_text = trim_spaces(line_text(e, last));
            last_text.remove(QStringLiteral("\r\n"));
            if (last_text != end) {
                e.replace_sel((QStringLiteral("\r\n") + end).toUtf8());
                // The insertion leaves the caret on the end line; this takes it back to the new
                // line, which caret_line reads next.
                caret_command(e, B::SCI_LINEUP);
            }
            e.set_line_indentation(caret_line(e), 4);
            caret_command(e, B::SCI_CHARRIGHT);
            return;
        }
        if (is_routine_end(t) || e.get_fold_level(current) == fold_level::base) {
            e.set_line_indentation(current, 0);
            return;
        }
        // close_nested_block measures from the line above, so that line is moved to 4 first. The
        // new line then gets 4, or 8 after an opener.
        e.set_line_indentation(previous, 4);
    }
    close_nested_block(e, current, t);
}

int toggle_fold_all(EditorComponent& e, int fold_all_state)
{
    for_each_header_line(e, [&](int line) {
        // State 0 lets only expanded heads (1) through and state 1 only folded ones (0), so heads
        // already in the wanted state are not flipped back.
        if (int(e.get_fold_expanded(line)) != 1 - fold_all_state)
            return;
        toggle_fold_with_highlight(e, line, 0);
    });
    return 1 - fold_all_state;
}

void toggle_fold_with_highlight(EditorComponent& e, int line, int colour)
{
    e.toggle_fold(line);
    e.indic_set_style(fold_header_indicator, B::INDIC_ROUNDBOX);
    // The colour belongs to the indicator and not to the range, so heads highlighted earlier in
    // this editor change to it too.
    e.indic_set_fore(fold_header_indicator, colour);
    e.set_indicator_current(fold_header_indicator);
    const int start = e.position_from_line(line);
    const int length = e.line_length(line);
    // Read after the toggle, so this is the new state. Filling and clearing both act on the
    // current indicator, which has to be selected first.
    if (!e.get_fold_expanded(line))
        e.indicator_fill_range(start, length);
    else
        e.indicator_clear_range(start, length);
}

void clear_code_editor_marks(EditorComponent& e)
{
    e.set_indicator_current(fold_header_indicator);
    for_each_header_line(e, [&](int line) { e.indicator_clear_range(e.position_from_line(line), e.line_length(line)); });
}

void clear_interface_editor_marks(EditorComponent& e)
{
    clear_code_editor_marks(e);
    e.marker_delete_all(bookmark_marker);
}

}  // namespace qiv
