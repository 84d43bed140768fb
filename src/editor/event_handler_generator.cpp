/*
 * Takes an event chosen in the designer to its handler in the code editor, writing an empty one if
 * none is there. The entry gives the event's name, the library tree its description, and the
 * signature cut from that completes the head that is searched for. Line numbers are worked out on
 * a string copy of the module's text, so copy and document must agree until the skeleton is
 * inserted. Only the last function touches the editor and the project; the others compute from
 * their arguments.
 */
#include "editor/event_handler_generator.h"

#include "common/gbk_codec.h"
#include "common/project_state.h"
#include "common/xml_tree.h"
#include "editor/block_folding.h"
#include "editor/editor_component.h"

namespace qiv {

namespace {

const QString kStar = QStringLiteral("★");
constexpr int kLabelBytes = 6;  // "事件：" in GBK
constexpr int kMarkBytes = 2;   // two blanks or "√"

// Drops the first n GBK bytes of a text.
QString drop_gbk_bytes(const QString& text, int n)
{
    // The length to drop is counted in GBK bytes, so the cut is made on the encoded form. A text
    // of n bytes or fewer gives an empty string.
    const QByteArray bytes = gbk_encode(text);
    return bytes.size() <= n ? QString() : gbk_decode(bytes.mid(n));
}

enum class CharClass { Space, Word, Punctuation };

CharClass class_of(QChar c)
{
    // Control characters below 0x20 count as space too, so a line end or TAB beside a head never
    // joins its word.
    if (c.isSpace() || c.unicode() < 0x20)
        return CharClass::Space;
    if (c.isLetterOrNumber() || c == u'_' || c.isMark())
        return CharClass::Word;
    return CharClass::Punctuation;
}

bool is_word_start(const QString& text, int pos)
{
    if (pos >= text.size())
        return false;
    if (pos == 0)
        return true;
    const CharClass here = class_of(text[pos]);
    // A word starts wherever the class changes to something other than space: in "a.b" positions
    // 0, 1 and 2 are all starts.
    return here != CharClass::Space && here != class_of(text[pos - 1]);
}

bool is_word_end(const QString& text, int pos)
{
    if (pos <= 0)
        return false;
    if (pos >= text.size())
        return true;
    const CharClass before = class_of(text[pos - 1]);
    return before != CharClass::Space && before != class_of(text[pos]);
}

int find_whole_word(const QString& text, const QString& word)
{
    // An empty word would match at any position, so it is refused before the loop.
    if (word.isEmpty())
        return -1;
    for (int from = 0;;) {
        const int at = text.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        if (is_word_start(text, at) && is_word_end(text, at + word.size()))
            return at;
        // Goes on by one character, not by the word's length, so that a whole-word match
        // overlapping a rejected one is still found.
        from = at + 1;
    }
}

int line_of_position(const QString& text, int pos)
{
    int line = 0;
    for (int i = 0; i < pos && i < text.size(); ++i) {
        if (text[i] == u'\n')
            ++line;
        else if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            ++line;
    }
    return line;
}

}  // namespace

QString event_signature(const QString& description)
{
    const QString first = description.section(kStar, 0, 0);
    // From "事件：单击★…" the first field has 10 GBK bytes; dropping 6 leaves "单击".
    return drop_gbk_bytes(first, kLabelBytes).trimmed();
}

QString event_handler_head(const QString& item_name, const QString& signature)
{
    return QStringLiteral("事件 ") + item_name + u'.' + signature;
}

QString event_handler_skeleton(const QString& head)
{
    return QStringLiteral("\r\n\r\n") + head + QStringLiteral("\r\n\t\r\n结束 事件");
}

QString event_description(const XmlTree& library_tree, const XmlTree& window_tree, const QString& window_name,
                          const QString& item_name, int selected_kind, const QString& event_name)
{
    const QString description = QStringLiteral("说明");
    // Kind 0 needs no type lookup. For other kinds the item's 类型 in the window tree becomes part
    // of the library path.
    if (selected_kind == 0)
        return library_tree.attribute(QStringLiteral("类库/青柚核心类库/窗口/") + event_name, description);
    const QString type = window_tree.attribute(
        QStringLiteral("窗口/") + window_name + QStringLiteral("/组件/") + item_name, QStringLiteral("类型"));
    const QString core = library_tree.attribute(
        QStringLiteral("类库/青柚核心类库/") + type + u'/' + event_name, description);
    if (!core.isEmpty())
        return core;
    // For a type T this reads 类库/T类库/T/<event>. An empty result makes go_to_event_handler stop
    // before it changes anything.
    return library_tree.attribute(
        QStringLiteral("类库/") + type + QStringLiteral("类库/") + type + u'/' + event_name, description);
}

// Two blanks are two characters and "√" is one, yet both take 2 GBK bytes; measuring the cut
// prefix gives the right number of characters for either.
QString event_name_of_entry(const QString& entry_text)
{
    // The mark is cut by its characters, so the name itself never goes through the codec.
    return entry_text.mid(gbk_left(entry_text, kMarkBytes).size());
}

int text_line_count(const QString& text)
{
    return line_of_position(text, text.size()) + 1;
}

int find_event_handler_line(const QString& text, const QString& head)
{
    // With a head ending in ")", a "'" right after it is punctuation as well, so the first search
    // sees no word end there; with the "'" included, a letter or blank after it ends the match.
    int at = find_whole_word(text, head);
    if (at < 0)
        at = find_whole_word(text, head + u'\'');
    return at < 0 ? -1 : line_of_position(text, at);
}

EventHandlerPlace place_event_handler(const QString& text, const QString& head)
{
    EventHandlerPlace place;
    place.line = find_event_handler_line(text, head);
    place.found = place.line >= 0;
    if (place.found)
        return place;
    place.appended = event_handler_skeleton(head);
    place.line = text_line_count(text + place.appended) - 2;
    return place;
}

GoToEventResult go_to_event_handler(Project& project, const XmlTree& library_tree, const QString& item_name,
                                    const QString& event_entry_text, int selected_kind, EditorComponent& editor)
{
    GoToEventResult result;
    if (!project.project_open)
        return result;
    const QString event = event_name_of_entry(event_entry_text);
    const QString description = event_description(library_tree, project.window_tree, project.current_window_name,
                                                  item_name, selected_kind, event);
    // Without a description there is no signature to form the head from: nothing is written.
    if (description.isEmpty())
        return result;
    const QString head = event_handler_head(item_name, event_signature(description));
    const QString text = QString::fromUtf8(editor.get_text(editor.get_length() + 1));
    const EventHandlerPlace place = place_event_handler(text, head);
    if (place.found) {
        editor.goto_line(place.line);
        editor.set_first_visible_line(place.line);
    } else {
        const int last = editor.get_line_count() - 1;
        // Inserting at the end of the last line matches text + appended, from which place.line was
        // computed; anywhere else the caret and fold lines below would be off.
        editor.insert_text(gbk_encode(place.appended), editor.get_line_end_position(last));
        editor.goto_line(place.line);
        editor.set_first_visible_line(place.line);
        editor.grab_focus();
        editor.set_current_pos(editor.position_from_line(place.line) + 1);  // after the TAB
        editor.set_sel(editor.get_current_pos(), editor.get_current_pos());
        // Here place.line is the TAB line, so the head is one line above it and the end line one
        // below.
        editor.set_fold_level(place.line - 1, fold_level::head);
        editor.set_fold_level(place.line, fold_level::body);
        editor.set_fold_level(place.line + 1, fold_level::body);
        result.inserted = true;
    }
    // The stored line is the head's for a handler that was found, but the TAB line for a new one.
    project.code_tree.put_attribute(QStringLiteral("代码/") + project.current_code_module_name,
                                    QStringLiteral("位置"), QString::number(place.line));
    project.programmatic_tab_switch = false;  // the switch to the code page is the user's own
    result.done = true;
    result.line = place.line;
    result.marked_entry_text = QStringLiteral("√") + event;
    return result;
}

}  // namespace qiv
