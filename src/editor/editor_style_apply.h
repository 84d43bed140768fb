#pragma once
#include <QString>

namespace qiv {

class EditorComponent;
struct EditorStyle;

// The three keyword lists of the language (each word followed by a blank), built from the
// class-library tree: keyword sets 0, 1 and 2 of the code editors.
struct EditorKeywordLists {
    QString system;
    QString command;
    QString constant;
};

// The Java words of keyword set 0 of the interface-function editor.
QString java_keyword_list();

// Restyles the main code editor from the style file: lexer, colours, keyword sets. Margins,
// markers, the caret's shape and the line-number style stay as the set-up made them, and the
// default style stays 宋体 9 points whatever 字体大小 says.
void apply_code_editor_style(EditorComponent& editor, const QString& style_path,
                             const EditorKeywordLists& keywords);

// Restyles the interface-function (Java) editor from the style file.
void apply_java_editor_style(EditorComponent& editor, const QString& style_path);

// Pieces shared with the set-up and the style preview.
void set_keyword_lists(EditorComponent& editor, const EditorKeywordLists& keywords);
void apply_code_lexer_colours(EditorComponent& editor, const EditorStyle& style);

}  // namespace qiv
