#pragma once
#include "editor/editor_events.h"
#include "editor/qiv_lexer.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

class QFrame;
class QMenu;
class QPoint;
class QWidget;
class QsciScintillaBase;

namespace qiv {

class EditorHost;
class EditorView;

// An editor document handle as Scintilla gives it; stored by callers as decimal text.
using EditorDocument = qintptr;

// The marker of a bookmark (the arrow of margin 0): the code editor's bookmarks, the interface
// functions' and the line of a build error.
constexpr int bookmark_marker = 1;

// One editing component with its host area. The host is a frame placed on a parent widget that
// the caller chooses; the editing component (a QsciScintillaBase) always fills it. The class
// turns the component's notifications and its mouse, key and focus events into calls of the
// routines bound to numbered events, handles Tab itself, offers an optional context menu and
// gives every Scintilla message it uses a typed method.
//
// Texts: the program's texts are GBK. set_text, add_text, insert_text and set_keywords convert
// their GBK argument to UTF-8 while the editor is in UTF-8 mode, get_text_range converts its
// result to GBK; every other text goes in and comes out as the editor holds it (UTF-8).
// Positions are byte offsets into the UTF-8 text. Every document uses CR LF line ends unless
// use_line_end_of_text gives it its text's own.
//
// Before create() succeeded every message method does nothing and returns 0 (or empty).
class EditorComponent {
public:
    EditorComponent();
    ~EditorComponent();
    EditorComponent(const EditorComponent&) = delete;
    EditorComponent& operator=(const EditorComponent&) = delete;

    // --- windows, events, geometry ---------------------------------------------------------
    // Makes the host on parent and the editing component inside it. no_tab_handling set by any
    // create turns the class's Tab handling off for every editor (the last create decides).
    bool create(QWidget* parent, int left = 0, int top = 0, int width = 400, int height = 350,
                int no_tab_handling = 0);
    bool is_created() const;

    // Stores the routine in the slot of that code (an empty routine empties it); false for a
    // code that is no event, and for an empty routine.
    bool bind_event(int code, EditorEventRoutine routine);
    bool has_routine(int code) const;
    // Calls the routine bound to the code; 0 when none is bound.
    int raise_event(int code, const EditorEventArgs& args);

    QRect get_window_rect() const;  // the host's rectangle in screen coordinates
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void set_left(int value);
    void set_top(int value);
    void set_width(int value);
    void set_height(int value);
    void move(std::optional<int> left, std::optional<int> top, std::optional<int> width = {},
              std::optional<int> height = {});
    // 0 none, 1 sunken, 2 raised, 3 thin sunken, 4 sunken and raised, 5 plain line; other
    // values change no frame. Returns 0.
    int border_style() const;
    int set_border_style(int style);
    bool visible() const;
    bool set_visible(bool value);
    void set_z_order(QWidget* after);
    void set_parent(QWidget* parent);

    long send_message(unsigned int message, unsigned long wparam = 0, long lparam = 0) const;
    QFrame* host_handle() const;
    QsciScintillaBase* editor_handle() const;
    // What the widget floating over the editor (a child of one of its ancestors) uncovers is
    // painted again from the pixels the editor painted last, while they still show its text.
    void keep_pixels_under(QWidget* cover);

    bool utf8_mode() const;
    bool set_utf8_mode(bool on);

    static bool tab_handling_off();

    // Context menu: below 1 none at all, 1 the built-in menu (撤销 … 全选), other values a menu
    // of the caller's given here (without one the editing component shows its own).
    int context_menu_mode() const;
    bool set_context_menu(int mode, QMenu* menu = nullptr);

    // --- message methods --------------------------------------------------------------------
    // Lexer 8 (Scintilla's VB lexer) is served by the Qiv lexer (qiv_lexer.h) through container
    // lexing, with the VB lexer's style numbers and keyword sets 0 to 2; other numbers select
    // Scintilla's own lexers. Every document the editor shows is coloured by the lexer chosen
    // last, also one switched in with set_doc_pointer.
    void set_lexer(int lexer);
    void set_property(const QByteArray& key, const QByteArray& value);
    void set_style_bits(int bits);  // clamped to 1..7
    void style_set_fore(int style, int colour);
    void style_set_back(int style, int colour);
    void style_set_font(int style, const QByteArray& font_name);
    void style_set_size(int style, int points);
    void style_clear_all();  // every style takes the default style's settings
    void style_set_eol_filled(int style, bool filled = false);
    void style_set_character_set(int style, int character_set);
    void set_keywords(int set, const QByteArray& gbk_list);
    void indic_set_style(int indicator, int style);
    void indic_set_fore(int indicator, int colour);
    void set_indicator_current(int indicator);
    void indicator_fill_range(int position, int length);
    void indicator_clear_range(int position, int length);

    void set_text(const QByteArray& gbk_text);
    // The whole text from the editor's own bytes (UTF-8 mode), unconverted, so that a character
    // GBK cannot hold (U+FFFD for bytes that were no GBK text) stays in the document.
    void set_text_bytes(const QByteArray& bytes);
    // True while set_text or set_text_bytes puts a whole text in, so that the routines of the
    // modification notice can tell the program's own text (a module loaded, a replacement of
    // every match) from an edit.
    bool setting_text() const { return m_setting_text; }
    // From now on Enter writes the line end that ends the document's first line (CR LF for a
    // text of one line), so that a source keeps the line ends it came with.
    void use_line_end_of_text();
    QByteArray get_text(int size) const;  // at most size - 1 bytes, UTF-8
    QByteArray get_text_bytes(int size) const;
    QByteArray get_line(int line = 0) const;
    void replace_sel(const QByteArray& text);
    bool find_text(int flags, const QByteArray& text, int start, int end,
                   int* found_start = nullptr, int* found_end = nullptr);
    void add_text(const QByteArray& gbk_text, int length = 0);
    void insert_text(const QByteArray& gbk_text, std::optional<int> position = {});
    void set_save_point();
    QByteArray get_text_range(int start, int end = 0) const;  // GBK
    int get_char_at(int position) const;
    void clear_all();

    void cut();
    void copy();
    void paste();
    void clear();
    bool can_paste() const;
    void undo();
    bool can_undo() const;
    bool redo();
    bool can_redo() const;
    void empty_undo_buffer();

    int get_length() const;
    int get_text_length() const;  // length plus 1
    int get_line_count() const;
    void set_first_visible_line(int line);
    int get_first_visible_line() const;
    int get_anchor() const;
    int line_length(int line = 0) const;
    int line_from_position(int position) const;
    int position_from_line(int line = 0) const;
    int get_line_end_position(int line) const;

    int get_selection_range(int& start, int& end) const;
    bool has_selection() const;
    void set_sel(int anchor, int caret);
    void set_selection_start(int position);
    void set_selection_end(int position);
    void select_all();
    void goto_line(int line);
    QByteArray get_sel_text() const;
    void set_current_pos(int position = 0);
    int get_current_pos() const;
    int current_line() const;
    int current_column() const;
    int word_start_position(int position, bool only_word_characters = false) const;
    int word_end_position(int position, bool only_word_characters = false) const;

    // A document made here, or a reference taken here, that is not released by the time the
    // editor goes is released then.
    EditorDocument create_document();
    EditorDocument get_doc_pointer() const;
    void set_doc_pointer(EditorDocument document);
    void add_ref_document(EditorDocument document);
    void release_document(EditorDocument document);

    void set_margin_type_n(int margin = 0, int type = 0);
    void set_margin_width_n(int margin = 0, int pixels = 0);
    int get_margin_width_n(int margin) const;
    void set_margin_mask_n(int margin, unsigned int mask);
    void set_margin_sensitive_n(int margin = 0, bool sensitive = false);
    void set_fold_margin_colour(bool use, int colour);
    void set_fold_margin_hi_colour(bool use, int colour);
    void set_margin_cursor_n(int margin, int cursor);
    void set_scroll_bars(int mode = 0);  // 0 none, 1 horizontal, 2 vertical, 3 both
    int get_scroll_bars() const;
    void set_extra_ascent(int pixels = 0);
    void set_extra_descent(int pixels = 0);
    void set_extra_ascent_descent(int pixels = 0);
    void set_cursor(int cursor);
    void grab_focus();  // the keyboard focus, for the keys the user types next
    // The point of a text position in the editor's client area.
    QPoint point_from_position(int position) const;

    void brace_highlight(int position_a, int position_b);
    int brace_match(int position) const;
    void set_tab_width(int columns);
    void set_indent(int columns);  // the indentation step, 0 for the tab width
    void set_indentation_guides(int mode = 0);
    void set_line_indentation(int line, int columns);
    int get_line_indentation(int line = 0) const;

    void marker_define(int marker, int symbol);
    void marker_define_pixmap(int marker, const QByteArray& xpm);
    int marker_add(int line, int marker);
    void marker_delete(int line, int marker);
    void marker_delete_all(int marker);
    int marker_get(int line = 0) const;
    void marker_set_fore(int marker, int colour);
    void marker_set_back(int marker, int colour);

    void set_sel_back(int colour, bool use_default = false);
    void set_caret_fore(int colour);
    bool caret_line_visible(std::optional<bool> visible = {});
    void set_caret_line_back(int colour);
    void set_caret_period(int milliseconds = 0);  // 0 or less means 500
    void set_caret_width(int pixels);

    void call_tip_show(int position, const QByteArray& tip);
    void call_tip_cancel();
    void call_tip_set_fore(int colour);
    void call_tip_set_back(int colour);
    void call_tip_set_fore_hlt(int colour);

    void set_fold_level(int line, int level);
    int get_fold_level(int line) const;
    void set_fold_flags(int flags);
    int get_last_child(int line, int level) const;
    bool get_fold_expanded(int line) const;
    void toggle_fold(int line);

    void set_edge_mode(int mode = 0);
    void set_edge_column(int column = 0);
    void set_edge_colour(int colour);
    void set_mouse_dwell_time(int milliseconds);
    void set_mod_event_mask(int mask);

    // --- used by the view ---------------------------------------------------------------------
    // Runs a menu command of the context menu (101 undo … 107 select all) after routine 21000
    // had its say; a result of 0 from the routine keeps the built-in command from running.
    void run_menu_command(int id);
    void show_context_menu(const QPoint& global_position, bool* handled);
    // Makes the built-in menu anew (the one shown last is dropped) with its items greyed as the
    // editor's state says: 101 撤销, 102 重做, 103 剪切, 104 复制, 105 粘贴, 106 删除, 107 全选.
    QMenu* make_builtin_context_menu();
    void fit_editor();

private:
    void release_held_documents();
    friend class EditorView;
    bool ready() const;
    void use_crlf();
    void fit_scroll_width();
    void connect_notifications();
    // Container lexing: styles whole lines from the end of the styled text up to position.
    void style_needed(int position);
    // Has the whole document styled again (on the next paint or colourise).
    void restyle_document();

    QPointer<EditorHost> m_host;
    QPointer<EditorView> m_editor;
    // The references to documents handed out by create_document and add_ref_document and not
    // given back by release_document: given back when the editor goes.
    QHash<EditorDocument, int> m_held_documents;
    int m_border_style = 0;
    bool m_visible = false;
    int m_context_menu_mode = 0;
    QPointer<QMenu> m_context_menu;
    QPointer<QMenu> m_builtin_menu;
    std::array<EditorEventRoutine, editor_event_count> m_routines;
    bool m_qiv_lexer = false;  // lexer 8 chosen: the Qiv lexer colours the documents
    bool m_setting_text = false;
    QivKeywordSets m_keywords;
    quint64 m_keyword_generation = 0;  // counts the changes of the keyword sets
    // The generation each document was last styled with, so that a document switched in is
    // styled again only when the sets changed meanwhile.
    QHash<EditorDocument, quint64> m_styled_generation;
    std::vector<char> m_style_buffer;
};

}  // namespace qiv
