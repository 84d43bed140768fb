#pragma once
#include <QString>

namespace qiv {

class EditorComponent;

// The line commands of the 编辑 menu over the selected line range: from the line holding the
// selection's start to the line holding its end (the caret's line without a selection).
void comment_out_lines(EditorComponent& editor);  // "'" at every line start
void uncomment_lines(EditorComponent& editor);    // one leading "'" removed per line
void indent_lines(EditorComponent& editor);       // one tab at every line start
void outdent_lines(EditorComponent& editor);      // one leading tab removed per line
// Empties the caret's line; on an empty line removes its line break.
void delete_caret_line(EditorComponent& editor);
// Appends CR LF and the GBK text of the file (empty when it cannot be read) at the end of the
// document and puts the caret on the first inserted line.
void insert_code_file(EditorComponent& editor, const QString& path);

}  // namespace qiv
