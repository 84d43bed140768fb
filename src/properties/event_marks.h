#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "editor/event_handler_generator.h"

class QComboBox;

namespace qiv {

class EditorComponent;

// An event list entry is a mark that takes two GBK bytes, then the event's name: "√" (one
// character) for an event whose handler the code holds, two blanks for the others.
inline const QString kHandledMark = QStringLiteral("√");
inline const QString kUnhandledMark = QStringLiteral("  ");

// The event's name (the entry without the mark's two bytes) and a handler's head come from the
// handler generator: event_name_of_entry, event_handler_head.

// True when word stands in text with no name character right before or after it (letters,
// digits, "_" and everything beyond ASCII belong to names); Latin letters match in either case.
bool contains_whole_word(const QString& text, const QString& word);

// The entries marked again from the code: each mark is replaced, never added to.
QStringList mark_handled_events(const QStringList& entries, const QString& item_name, const QString& code);

// The event list 组合框_事件 about to drop down: every entry marked from the code of the window's
// module; item_name is the value of the grid's name row.
void mark_event_list(QComboBox* event_list, const QString& item_name, const QString& code);

// Marks the list each time it is about to drop down (a press on it, F4, Alt+Down): code gives
// the document's text and item_name the grid's name row at that moment.
void install_event_marks(QComboBox* event_list, std::function<QString()> item_name, std::function<QString()> code);

}  // namespace qiv
