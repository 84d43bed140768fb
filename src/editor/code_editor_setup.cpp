/*
 * Turns an EditorComponent into a code editor: it creates the widget, chooses the VB lexer, reads
 * the colours of the style file, and sets up the styles, keywords, three margins and event
 * routines. set_up_code_editor runs these steps in order, and the smaller set-up functions can
 * also be called on their own for other code views. After that, work arrives through the bound
 * events: margin clicks and modifications pass through lambdas to the two handle_ functions. Those
 * lambdas hold the component's address, so it must not move or die while they are bound.
 */
#include "editor/code_editor_setup.h"

#include "editor/block_folding.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/qiv_lexer.h"

#include <Qsci/qsciscintillabase.h>

#include <memory>

namespace qiv {

namespace {
using B = QsciScintillaBase;
const QByteArray song_ti = QStringLiteral("宋体").toUtf8();
// This is 0xC0C0C0, a grey with three equal bytes, so it reads the same as RGB and as Scintilla's
// 0xBBGGRR.
constexpr int fold_line_colour = 12632256;

QByteArray fold_picture(bool plus)
{
    // The values line "10 9 6 1" promises 10 columns, 9 rows, 6 colours and 1 character per pixel.
    // A row or colour added below must be counted there too, or the picture no longer parses.
    QByteArray xpm =
        "/* XPM */\n"
        "static const char *fold[] = {\n"
        "\"10 9 6 1\",\n"
        "\"  c None\",\n"
        "\". c #8F9BB3\",\n"
        "\"a c #FFFFFF\",\n"
        "\"b c #E6EBF3\",\n"
        "\"c c #CCD5E5\",\n";
    xpm += plus ? "\"- c #242C43\",\n" : "\"- c #8B96AB\",\n";
    const char* rows[9] = {" ........ ", ".aaaaaaaa.", ".aaaaaaaa.", ".bbbbbbbb.", ".b-----bb.",
                           ".bbbbbbbb.", ".cccccccc.", ".cccccccc.", " ........ "};
    for (int r = 0; r < 9; ++r) {
        QByteArray line(rows[r]);
        // The middle row already has dashes in columns 2 to 6. A dash in column 4 of rows 2 to 6
        // crosses them at their centre, which makes a plus of 5 by 5 pixels.
        if (plus && r >= 2 && r <= 6)
            line[4] = '-';
        xpm += '"' + line + '"' + (r < 8 ? ",\n" : "\n");
    }
    xpm += "};\n";
    return xpm;
}
}  // namespace

QByteArray fold_open_picture() { return fold_picture(false); }
QByteArray fold_closed_picture() { return fold_picture(true); }

void set_up_bookmark_margin(EditorComponent& editor, int bookmark_colour)
{
    editor.set_margin_type_n(0, B::SC_MARGIN_SYMBOL);
    editor.set_margin_width_n(0, 15);
    // The mask lets this margin draw the bookmark marker alone: for marker number 1 it is 1 << 1 =
    // 2. The margin must also be sensitive, since handle_editor_margin_click depends on its clicks
    // being reported.
    editor.set_margin_mask_n(0, 1u << bookmark_marker);
    editor.set_margin_sensitive_n(0, true);
    editor.marker_define(bookmark_marker, B::SC_MARK_ARROW);
    editor.marker_set_fore(bookmark_marker, 0);
    editor.marker_set_back(bookmark_marker, bookmark_colour);
    editor.set_margin_cursor_n(0, B::SC_CURSORARROW);
}

void set_up_line_number_margin(EditorComponent& editor, int points, int fore, int back)
{
    editor.set_margin_type_n(1, B::SC_MARGIN_NUMBER);
    // The width is only a starting value; handle_editor_modified fits it to the line count at each
    // modification.
    editor.set_margin_width_n(1, 15);
    editor.set_margin_mask_n(1, 1u);
    editor.style_set_font(B::STYLE_LINENUMBER, song_ti);
    editor.style_set_size(B::STYLE_LINENUMBER, points);
    editor.style_set_fore(B::STYLE_LINENUMBER, fore);
    editor.style_set_back(B::STYLE_LINENUMBER, back);
    editor.set_margin_cursor_n(1, B::SC_CURSORARROW);
}

void set_up_fold_margin(EditorComponent& editor, int fold_margin_colour)
{
    // Scintilla's lexers compute fold levels only while this property is "1".
    editor.set_property("fold", "1");
    editor.set_margin_width_n(2, 15);
    editor.set_margin_mask_n(2, B::SC_MASK_FOLDERS);
    editor.set_margin_sensitive_n(2, true);
    editor.set_fold_margin_colour(true, fold_margin_colour);
    editor.set_fold_margin_hi_colour(true, fold_margin_colour);
    editor.set_margin_cursor_n(2, B::SC_CURSORARROW);
    editor.marker_define(B::SC_MARKNUM_FOLDEROPEN, B::SC_MARK_PIXMAP);
    editor.marker_define_pixmap(B::SC_MARKNUM_FOLDEROPEN, fold_open_picture());
    editor.marker_define(B::SC_MARKNUM_FOLDER, B::SC_MARK_PIXMAP);
    editor.marker_define_pixmap(B::SC_MARKNUM_FOLDER, fold_closed_picture());
    const struct { int marker; int symbol; } lines[] = {
        {B::SC_MARKNUM_FOLDERSUB, B::SC_MARK_VLINE},
        {B::SC_MARKNUM_FOLDERTAIL, B::SC_MARK_LCORNERCURVE}};
    for (const auto& l : lines) {
        editor.marker_define(l.marker, l.symbol);
        editor.marker_set_fore(l.marker, fold_line_colour);
        editor.marker_set_back(l.marker, fold_line_colour);
    }
    editor.set_fold_flags(2);
}

void set_up_vb_code_view(EditorComponent& e)
{
    // Scintilla positions count bytes, so in this mode a common Chinese character spans three
    // positions, not one.
    e.set_utf8_mode(true);
    e.set_style_bits(5);
    e.set_lexer(B::SCLEX_VB);
    e.set_scroll_bars(3);
    e.set_property("styling.within.preprocessor", "1");
    set_up_tips_and_selection(e);
    e.empty_undo_buffer();
}

void set_up_tips_and_selection(EditorComponent& e)
{
    e.set_mouse_dwell_time(500);
    // Scintilla takes colours as 0xBBGGRR: 0xE1FFFF is a pale yellow, and the highlight 0xFF0000
    // below is blue, not red.
    e.call_tip_set_back(0xE1FFFF);
    e.call_tip_set_fore(0);
    e.call_tip_set_fore_hlt(0xFF0000);
    e.set_sel_back(0x606060);
}

namespace {
void apply_set_up_styles(EditorComponent& e, const EditorStyle& style)
{
    const int b = style[StyleKey::background];
    e.set_tab_width(4);
    e.set_indentation_guides(1);
    e.style_set_fore(B::STYLE_INDENTGUIDE, style[StyleKey::indent_guide]);
    e.style_set_back(B::STYLE_INDENTGUIDE, b);
    // In Scintilla a change to STYLE_DEFAULT reaches the other styles only when they are all reset
    // from it. This function makes no such call itself, so the loop below colours its two styles
    // one by one.
    e.style_set_font(B::STYLE_DEFAULT, song_ti);
    e.style_set_size(B::STYLE_DEFAULT, 9);
    e.style_set_back(B::STYLE_DEFAULT, b);
    e.style_set_fore(B::STYLE_DEFAULT, style[StyleKey::text]);
    for (int s : {qiv_style::default_, qiv_style::identifier}) {
        e.style_set_back(s, b);
        e.style_set_fore(s, style[StyleKey::text]);
    }
    e.set_extra_ascent(3);
    e.set_extra_descent(3);
    e.style_set_character_set(qiv_style::default_, B::SC_CHARSET_ANSI);
    e.style_set_eol_filled(qiv_style::default_, true);
    e.style_set_eol_filled(B::STYLE_DEFAULT, true);
    // This comes last so that the lexer colours win wherever they touch a style already set above.
    apply_code_lexer_colours(e, style);
}

void bind_routine(EditorComponent& e, int code, const EditorEventRoutine& routine)
{
    // Calling an empty std::function throws, so a routine that was not given is left unbound.
    if (routine)
        e.bind_event(code, routine);
}
}  // namespace

void set_up_code_editor(EditorComponent& e, QWidget* parent, const CodeEditorSetup& setup)
{
    e.create(parent, 0, 0, 400, 350, 0);
    set_up_vb_code_view(e);
    const EditorStyle style = read_editor_style(setup.style_path);
    e.set_caret_period(500);
    e.set_caret_width(2);
    e.caret_line_visible(true);
    e.set_caret_line_back(style[StyleKey::caret_line]);
    e.set_cursor(B::SC_CURSORARROW);
    e.set_caret_fore(style[StyleKey::text]);
    apply_set_up_styles(e, style);
    // Scintilla hands keyword lists to the current lexer, so this has to follow
    // set_up_vb_code_view, which chooses it.
    set_keyword_lists(e, setup.keywords);
    set_up_bookmark_margin(e, style[StyleKey::bookmark]);
    set_up_line_number_margin(e, 10, style[StyleKey::line_number],
                              style[StyleKey::line_number_background]);
    set_up_fold_margin(e, style[StyleKey::fold_margin]);

    // The lambdas outlive this call, so they hold a pointer to the component and copies of the
    // callbacks; a reference to setup could dangle once the caller drops it.
    EditorComponent* editor = &e;
    const auto changed = setup.state_changed;
    e.bind_event(editor_event::update_ui, [changed](const EditorEventArgs&) {
        if (changed)
            changed();
        return 0;
    });
    e.bind_event(editor_event::margin_click, [editor](const EditorEventArgs& a) {
        handle_editor_margin_click(*editor, int(a[0]), int(a[1]), int(a[2]));
        return 0;
    });
    bind_routine(e, editor_event::left_button_up, setup.left_button_up);
    const auto show_edit_menu = setup.show_edit_menu;
    e.bind_event(editor_event::right_button_up, [show_edit_menu](const EditorEventArgs&) {
        if (show_edit_menu)
            show_edit_menu();
        return 0;
    });
    bind_routine(e, editor_event::character, setup.character);
    bind_routine(e, editor_event::key_down, setup.completion_key);
    bind_routine(e, editor_event::dwell, setup.tip_request);
    bind_routine(e, editor_event::char_added, setup.full_width_punctuation);
    bind_routine(e, editor_event::key_up, setup.key_up);
    const auto mark = setup.mark_project_modified;
    // A change of the text is told at once: the next key may come before the next paint's
    // update notification. The fold levels follow the routines as they are typed.
    auto folds = std::make_shared<FoldLevelFollower>(e);
    // The captured shared pointer keeps the fold follower alive as long as this routine is bound.
    // The follower hears of the modification first, before any callback runs. The state callback
    // then runs for each modification, whatever its type, while mark goes through the filter in
    // handle_editor_modified.
    e.bind_event(editor_event::modified, [editor, mark, changed, folds](const EditorEventArgs& a) {
        folds->text_modified(int(a[1]), int(a[0]), int(a[4]));
        const int result = handle_editor_modified(*editor, int(a[1]), mark);
        if (changed)
            changed();
        return result;
    });
}

void handle_editor_margin_click(EditorComponent& e, int margin, int position, int)
{
    // The event delivers a text position, not a line. Clicks in a margin other than 0 and 2 change
    // nothing.
    const int line = e.line_from_position(position);
    if (margin == 2) {
        toggle_fold_with_highlight(e, line, fold_header_colour);
    } else if (margin == 0) {
        if (e.marker_get(line) == (1 << bookmark_marker))
            e.marker_delete(line, bookmark_marker);
        else
            e.marker_add(line, bookmark_marker);
    }
}

int handle_editor_modified(EditorComponent& e, int modification_type,
                           const std::function<void()>& mark_project_modified)
{
    // Scintilla sends this event for styling and marker changes too, and those must not mark the
    // project modified. The callback may be empty.
    if (modification_changes_text(modification_type) && mark_project_modified)
        mark_project_modified();
    // This runs whatever the modification type, so the margin also follows line counts changed by
    // undo or by replacing the whole text.
    e.set_margin_width_n(1, line_number_margin_width(e.get_line_count()));
    return 0;
}

}  // namespace qiv
