/*
 * Pushes the colours of a style file into a Scintilla editor, once for the main code editor and
 * once for the Java editor. Both entry points read the file afresh, choose the lexer, set the
 * shared caret, guide and default-style look, then colour the token styles and load the keywords.
 * The helpers take an EditorStyle already read, so a caller holding unsaved colours can use the
 * token part without a file.
 */
#include "editor/editor_style_apply.h"

#include <initializer_list>

#include "common/gbk_codec.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/qiv_lexer.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintillabase.h>

namespace qiv {

namespace {
using B = QsciScintillaBase;
using Cpp = QsciLexerCPP;
// These two colours have no key in the style file, so they stay the same under both schemes. In
// the file's 0x00BBGGRR form, 255 is pure red and 16746496 is 0xFF8800, a light blue.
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
    // Scintilla keeps a background for each style, so the common one is written to every row. A
    // style left out of the list keeps its earlier colours and would show as patches after a
    // change of background.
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

// STYLE_BRACELIGHT is the style Scintilla gives to a matched pair of brackets. It has its own
// background key, so it cannot go through set_styles_on_back with the common background.
void set_brace_style(EditorComponent& editor, const EditorStyle& style)
{
    editor.style_set_fore(B::STYLE_BRACELIGHT, style[StyleKey::brace]);
    editor.style_set_back(B::STYLE_BRACELIGHT, style[StyleKey::brace_background]);
}

// What both editors share: caret, tabs, indentation guides and the default style's font.
void set_caret_guides_and_default(EditorComponent& editor, const EditorStyle& style,
                                  const QByteArray& font, int size)
{
    const int b = style[StyleKey::background];
    editor.set_caret_line_back(style[StyleKey::caret_line]);
    // The caret takes the text colour so that it stays visible when a scheme turns the background
    // dark.
    editor.set_caret_fore(style[StyleKey::text]);
    editor.set_tab_width(4);
    editor.set_indentation_guides(1);
    editor.style_set_fore(B::STYLE_INDENTGUIDE, style[StyleKey::indent_guide]);
    editor.style_set_back(B::STYLE_INDENTGUIDE, b);
    // Scintilla copies the default style to the others only when asked to clear all styles, which
    // is not done here. Font and size therefore go to STYLE_DEFAULT alone, and the callers set the
    // colours of the plain styles separately. Its background also fills the area below the last
    // line.
    editor.style_set_font(B::STYLE_DEFAULT, font);
    editor.style_set_size(B::STYLE_DEFAULT, size);
    editor.style_set_back(B::STYLE_DEFAULT, b);
    editor.style_set_fore(B::STYLE_DEFAULT, style[StyleKey::text]);
}

}  // namespace

QString java_keyword_list()
{
    // The literals are joined by the compiler, so each one but the last must end in a blank, or
    // two words would fuse, as in "elseextends". String and Object are class names rather than
    // reserved words, but are coloured as keywords too.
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

// The Qiv lexer's token styles and the matching brace, on the background.
void apply_code_lexer_colours(EditorComponent& editor, const EditorStyle& style)
{
    // Sets token and brace colours only. The default and identifier styles, the caret and the
    // fonts are left to the caller, as apply_code_editor_style does before it calls this.
    const int b = style[StyleKey::background];
    set_styles_on_back(editor,
                       {{qiv_style::comment, style[StyleKey::comment]},
                        {qiv_style::number, style[StyleKey::number]},
                        {qiv_style::keyword, style[StyleKey::keyword]},
                        {qiv_style::string, style[StyleKey::string]},
                        {qiv_style::preprocessor, preprocessor_colour},
                        {qiv_style::operator_, style[StyleKey::operator_]},
                        {qiv_style::date, date_colour}},
                       b);
    set_brace_style(editor, style);
    set_styles_on_back(editor,
                       {{qiv_style::command, style[StyleKey::command]},
                        {qiv_style::constant, style[StyleKey::constant]}},
                       b);
}

void apply_code_editor_style(EditorComponent& editor, const QString& style_path,
                             const EditorKeywordLists& keywords)
{
    const EditorStyle style = read_editor_style(style_path);
    editor.set_utf8_mode(true);
    // Five style bits give the style numbers 0 to 31.
    editor.set_style_bits(5);
    // The lexer is chosen before the keyword lists are sent, because Scintilla hands those lists
    // to the lexer in use at that moment.
    editor.set_lexer(B::SCLEX_VB);
    set_caret_guides_and_default(editor, style, song_ti, 9);
    set_plain_styles(editor, style, {qiv_style::default_, qiv_style::identifier});
    editor.set_extra_ascent_descent(3);
    // Carries the style's background past the last character to the right edge, so a line does not
    // end in another colour.
    editor.style_set_eol_filled(qiv_style::default_, true);
    editor.style_set_eol_filled(B::STYLE_DEFAULT, true);
    apply_code_lexer_colours(editor, style);
    set_keyword_lists(editor, keywords);
}

void apply_java_editor_style(EditorComponent& editor, const QString& style_path)
{
    // The flag matters only when 匹配括号背景色 is missing or unreadable: the fallback is then 65535
    // instead of 65280.
    const EditorStyle style = read_editor_style(style_path, true);
    const int b = style[StyleKey::background];
    editor.set_utf8_mode(true);
    editor.set_style_bits(5);
    editor.set_property("styling.within.preprocessor", "1");
    editor.set_lexer(B::SCLEX_CPP);
    // As in the main editor, the size is fixed and the file's 字体大小 is not used.
    set_caret_guides_and_default(editor, style, "Fixedsys", 12);
    set_plain_styles(editor, style, {Cpp::Default, Cpp::Identifier});
    editor.set_extra_ascent_descent(3);
    editor.style_set_character_set(Cpp::Default, B::SC_CHARSET_GB2312);
    editor.style_set_eol_filled(Cpp::Default, true);
    editor.style_set_eol_filled(B::STYLE_DEFAULT, true);
    // The three comment styles share one colour key, so block, line and documentation comments
    // look alike.
    set_styles_on_back(editor,
                       {{Cpp::Comment, style[StyleKey::comment]},
                        {Cpp::CommentLine, style[StyleKey::comment]},
                        {Cpp::CommentDoc, style[StyleKey::comment]},
                        {Cpp::Number, style[StyleKey::number]},
                        {Cpp::Keyword, style[StyleKey::keyword]},
                        {Cpp::DoubleQuotedString, style[StyleKey::string]},
                        {Cpp::PreProcessor, preprocessor_colour},
                        {Cpp::Operator, style[StyleKey::operator_]}},
                       b);
    set_brace_style(editor, style);
    // This style shows the words of keyword set 1. Only set 0 is filled below, so set 1 stays as
    // it was.
    set_styles_on_back(editor, {{Cpp::KeywordSet2, style[StyleKey::command]}}, b);
    editor.set_keywords(0, gbk_encode(java_keyword_list()));
}

}  // namespace qiv
