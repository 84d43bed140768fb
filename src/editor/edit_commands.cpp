/*
 * Implements line commands on the editor as plain edits through its message methods. The four
 * commands for a range of lines share one walk that hands each line's start to a small edit.
 */
#include "editor/edit_commands.h"

#include "common/gbk_codec.h"
#include "editor/editor_component.h"

#include <QFile>

namespace qiv {

namespace {
template <typename F>
void for_each_selected_line(EditorComponent& e, F&& f)
{
    int start = 0, end = 0;
    e.get_selection_range(start, end);
    const int first = e.line_from_position(start);
    const int last = e.line_from_position(end);
    for (int line = first; line <= last; ++line)
        f(e.position_from_line(line));
}

// Removes the character at a line start when it is `mark`.
void remove_leading(EditorComponent& e, char mark)
{
    for_each_selected_line(e, [&](int position) {
        if (e.get_char_at(position) != mark) return;
        e.set_sel(position, position + 1);
        e.replace_sel(QByteArray());
    });
}

void insert_at_line_starts(EditorComponent& e, const char* text)
{
    for_each_selected_line(e, [&](int position) { e.insert_text(text, position); });
}
}  // namespace

void comment_out_lines(EditorComponent& e) { insert_at_line_starts(e, "'"); }
void uncomment_lines(EditorComponent& e) { remove_leading(e, '\''); }
void indent_lines(EditorComponent& e) { insert_at_line_starts(e, "\t"); }
void outdent_lines(EditorComponent& e) { remove_leading(e, '\t'); }

void delete_caret_line(EditorComponent& e)
{
    const int line = e.current_line();
    e.set_sel(e.position_from_line(line), e.get_line_end_position(line));
    e.clear();
}

void insert_code_file(EditorComponent& e, const QString& path)
{
    const int count = e.get_line_count();
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    e.insert_text(QByteArrayLiteral("\r\n") + bytes, e.get_line_end_position(count - 1));
    e.goto_line(count);
}

}  // namespace qiv
