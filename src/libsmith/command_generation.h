#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>

#include "libsmith/command_list_file.h"

namespace qiv {

// A command as generation produces it and as the command dialog hands it to the comment
// write-back. kind: 1 property, 2 function, 3 event, 0 none.
struct CommandRecord {
    QString name;
    int kind = 0;
    QString content;
    QString category;
    QString comment;
    int declaration_position = 0;
};

int kind_icon_of_kind(int kind);  // 1 -> 6, 2 -> 8, 3 -> 7, else 0
int kind_of_kind_icon(int icon);  // 6 -> 1, 8 -> 2, 7 -> 3, else 0
// "属性" for icon 6, "事件" for 7, "方法" for any other.
QString kind_word(int icon);
// The standard category: Demo gives Demo类库---Demo.
QString standard_category(const QString& library_name);
// The details of a row for the output box; empty when the row has no name.
QString command_details_text(const CommandItem& item);

// The command dialog's name rule: spaces removed, then the identifier rule and the duplicate
// check (editing_row is the row being edited, -1 when adding). Empty when acceptable, else the
// message to show.
QString check_command_name(const QList<CommandItem>& items, const QString& name, int editing_row);
// Inserts after the selected row (at the top with none); returns the new row's index.
int insert_command_after(QList<CommandItem>& items, int selected, const CommandItem& item);
// Removes row k; returns the row to select then (-1 when the list is empty).
int remove_command(QList<CommandItem>& items, int k);
// Moves row k by delta (-1 up, +1 down) when it can; returns the row selected afterwards.
int move_command(QList<CommandItem>& items, int k, int delta);

// Every line end made exactly one CR LF.
QString to_crlf(const QString& text);
// The 1-based index of the first source whose name equals name with ASCII letters compared
// without regard to case; 0 when none.
int find_source_index_by_name(const QStringList& source_names, const QString& name);
QString java_type_to_language_type(const QString& java_type, const QStringList& source_names);
// One record per annotated declaration of the main class, in text order; declaration positions
// are byte offsets of the name in the text's GBK CR LF form. Declarations whose name comes out
// empty are left out.
QList<CommandRecord> parse_simple_declarations(const QString& text, const QString& library_name,
                                               const QStringList& source_names);
CommandItem command_item_of(const CommandRecord& record);
// Appends the record as a row; with force false an existing row of that name (exact case)
// stops it and -1 is returned.
int add_command_item(QList<CommandItem>& items, const CommandRecord& record, bool force);
// Refreshes the first row of the record's name in place (state image and indent stay), or
// appends it when add_missing; -1 when neither.
int update_or_add_command_item(QList<CommandItem>& items, const CommandRecord& record, bool add_missing);
// The text with every declaration of the command (exact case, whole name) given the comment:
// name(own parameters);//comment, line ends kept.
QString write_comment_into_text(const QString& text, const CommandRecord& record);

// What a key released in the command list runs.
enum class CommandListKey { none, remove, jump, remove_all, generate, update };
CommandListKey command_list_key_action(int key, Qt::KeyboardModifiers modifiers);

}  // namespace qiv
