#include "editor/editor_style_apply.h"

#include <initializer_list>

#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"

namespace qiv {

namespace {
constexpr int lexer_vb = 8;
constexpr int lexer_cpp = 3;
constexpr int style_default = 32;
constexpr int style_brace = 34;
constexpr int style_indent_guide = 37;
constexpr int preprocessor_colour = 255;
constexpr int date_colour = 16746496;
const QByteArray song_ti = QStringLiteral("宋体").toUtf8();

struct ForeOnBack {
    int style;
    int fore;
};

// Each style's foreground on the one background.
void set_styles_on_back(EditorComponent& editor, std::initializer_list<ForeOnBack> rows, int back)
{
    for (const ForeOnBack& r : rows) {
        editor.style_set_fore(r.style, r.fore);
        editor.style_set_back(r.style, back);
    }
}

// Styles that show plain text: the text colour on the background.
void set_plain_styles(EditorComponent& editor, const EditorStyle& style, std::initializer_list<int> styles)
{
    for (int s : styles) {
        editor.style_set_back(s, style[StyleKey::background]);
        editor.style_set_fore(s, style[StyleKey::text]);
    }
}

void set_brace_style(EditorComponent& editor, const EditorStyle& style)
{
    editor.style_set_fore(style_brace, style[StyleKey::brace]);
    editor.style_set_back(style_brace, style[StyleKey::brace_background]);
}

// What both editors share: caret, tabs, indentation guides and the default style's font.
void set_caret_guides_and_default(EditorComponent& editor, const EditorStyle& style,
                                  const QByteArray& font, int size)
{
    const int b = style[StyleKey::background];
    editor.set_caret_line_back(style[StyleKey::caret_line]);
    editor.set_caret_fore(style[StyleKey::text]);
    editor.set_tab_width(4);
    editor.set_indentation_guides(1);
    editor.style_set_fore(style_indent_guide, style[StyleKey::indent_guide]);
    editor.style_set_back(style_indent_guide, b);
    editor.style_set_font(style_default, font);
    editor.style_set_size(style_default, size);
    editor.style_set_back(style_default, b);
    editor.style_set_fore(style_default, style[StyleKey::text]);
}

}  // namespace

QString java_keyword_list()
{
    return QStringLiteral(
        "abstract boolean break byte case catch char class continue default do double else "
        "extends false final finally float for if implements import instanceof int interface "
        "long native new null package private protected public return short static super "
        "switch synchronized this throw throws transient try true void volatile while String "
        "Object");
}

void set_keyword_lists(EditorComponent& editor, const EditorKeywordLists& keywords)
{
    editor.set_keywords(0, gbk_encode(keywords.system));
    editor.set_keywords(1, gbk_encode(keywords.command));
    editor.set_keywords(2, gbk_encode(keywords.constant));
}

// Styles 1 to 6, 8, 10, 11 and the matching brace of the VB lexer, on the background.
void apply_code_lexer_colours(EditorComponent& editor, const EditorStyle& style)
{
    const int b = style[StyleKey::background];
    set_styles_on_back(editor,
                       {{1, style[StyleKey::comment]}, {2, style[StyleKey::number]},
                        {3, style[StyleKey::keyword]}, {4, style[StyleKey::string]},
                        {5, preprocessor_colour},      {6, style[StyleKey::operator_]},
                        {8, date_colour}},
                       b);
    set_brace_style(editor, style);
    set_styles_on_back(editor, {{10, style[StyleKey::command]}, {11, style[StyleKey::constant]}}, b);
}

void apply_code_editor_style(EditorComponent& editor, const QString& style_path,
                             const EditorKeywordLists& keywords)
{
    const EditorStyle style = read_editor_style(style_path);
    editor.set_utf8_mode(true);
    editor.set_style_bits(5);
    editor.set_lexer(lexer_vb);
    set_caret_guides_and_default(editor, style, song_ti, 9);
    set_plain_styles(editor, style, {0, 7});
    editor.set_extra_ascent_descent(3);
    editor.style_set_eol_filled(0, true);
    editor.style_set_eol_filled(style_default, true);
    apply_code_lexer_colours(editor, style);
    set_keyword_lists(editor, keywords);
}

void apply_java_editor_style(EditorComponent& editor, const QString& style_path)
{
    const EditorStyle style = read_editor_style(style_path, true);
    const int b = style[StyleKey::background];
    editor.set_utf8_mode(true);
    editor.set_style_bits(5);
    editor.set_property("styling.within.preprocessor", "1");
    editor.set_lexer(lexer_cpp);
    set_caret_guides_and_default(editor, style, "Fixedsys", 12);
    set_plain_styles(editor, style, {0, 11});
    editor.set_extra_ascent_descent(3);
    editor.style_set_character_set(0, 134);
    editor.style_set_eol_filled(0, true);
    editor.style_set_eol_filled(style_default, true);
    set_styles_on_back(editor,
                       {{1, style[StyleKey::comment]}, {2, style[StyleKey::comment]},
                        {3, style[StyleKey::comment]}, {4, style[StyleKey::number]},
                        {5, style[StyleKey::keyword]}, {6, style[StyleKey::string]},
                        {9, preprocessor_colour},      {10, style[StyleKey::operator_]}},
                       b);
    set_brace_style(editor, style);
    set_styles_on_back(editor, {{16, style[StyleKey::command]}}, b);
    editor.set_keywords(0, gbk_encode(java_keyword_list()));
}

}  // namespace qiv
