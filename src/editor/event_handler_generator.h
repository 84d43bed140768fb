#pragma once
#include <QString>

namespace qiv {

class EditorComponent;
class XmlTree;
struct Project;

// Going from the designer to an event's handler in the window's code module: the handler's
// head is "事件 " + the item's name + "." + the event's signature; it is found in the module, or
// an empty handler is appended at its end.

// The signature in an event's 说明: its first "★" field without the 6-byte label "事件：",
// trimmed.
QString event_signature(const QString& description);
QString event_handler_head(const QString& item_name, const QString& signature);
// "\r\n\r\n" + head + "\r\n" + TAB + "\r\n结束 事件": ends the last line, leaves one empty line.
QString event_handler_skeleton(const QString& head);

// The event's 说明 in the class-library tree: a component's through its 类型 (the core library
// first, then the kind's own class library), the window's under 窗口.
QString event_description(const XmlTree& library_tree, const XmlTree& window_tree, const QString& window_name,
                           const QString& item_name, int selected_kind, const QString& event_name);

// The event name of an entry of the event list: the entry without its 2-byte mark.
QString event_name_of_entry(const QString& entry_text);

// Where the handler is: the line of the first whole-word, case-insensitive match of head (then
// of head + "'", since a comment mark right after the head ends no word); -1 when none.
// Words follow the editing component: letters, digits and "_" (any script) are word
// characters, other printable characters punctuation, blanks and line ends space.
int find_event_handler_line(const QString& text, const QString& head);

// 0-based line count of a text with CR LF, CR or LF line ends (an empty text has one line).
int text_line_count(const QString& text);

struct EventHandlerPlace {
    bool found = false;   // the head was in the text
    int line = -1;        // the handler's head line, or the appended TAB line
    QString appended;     // the skeleton appended at the end when not found
};
EventHandlerPlace place_event_handler(const QString& text, const QString& head);

// What the event list and the code view show afterwards.
struct GoToEventResult {
    bool done = false;          // false: no project, or no description to form the head from
    bool inserted = false;      // the skeleton was appended
    int line = -1;              // the caret line, also the module's first visible line (位置)
    QString marked_entry_text;  // "√" + the event name, for the event list's entry
};

// The whole step on the code editor showing the window's module: find or append the handler,
// put the caret there (after the TAB of a new one) as the first visible line, give new lines
// their fold levels (the head fold_level::head, the TAB and end lines fold_level::body), and
// store the line as 位置 of 代码/<current module>. The caller marks the event list's entry and
// switches to the code page.
GoToEventResult go_to_event_handler(Project& project, const XmlTree& library_tree, const QString& item_name,
                                    const QString& event_entry_text, int selected_kind, EditorComponent& editor);

}  // namespace qiv
