// The typed message methods of EditorComponent: each sends one Scintilla message (a few send
// two or add a small rule) so that no other part of the program handles message numbers,
// buffers or code pages.
#include "editor/editor_component.h"

#include "common/text_helpers.h"
#include "editor/editor_view.h"

#include <QImage>
#include <QPixmap>

namespace qiv {

using B = QsciScintillaBase;

namespace {
// A text of the program as the editor wants it: UTF-8 in UTF-8 mode, else its own bytes.
QByteArray to_editor_text(const EditorComponent& editor, const QByteArray& gbk)
{
    if (!editor.utf8_mode())
        return gbk;
    QByteArray utf8 = convert_ansi_to_utf8(gbk);
    // Most messages read the text up to its first zero, while add_text passes a byte count.
    // Cutting here makes both see the same text.
    const int zero = utf8.indexOf('\0');
    if (zero >= 0)
        utf8.truncate(zero);
    return utf8;
}

// Gives the bytes before the first zero, or all of them if there is none. It trims texts on their
// way to the editor and also removes the terminator and unused tail of buffers the editor has
// filled. The argument is a copy, so the caller's array stays whole.
QByteArray up_to_zero(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}
}  // namespace

void EditorComponent::set_property(const QByteArray& key, const QByteArray& value)
{
    // Messages with text arguments go straight to m_editor instead of through send_message, so
    // methods like this one test ready() themselves before using it.
    if (ready())
        m_editor->SendScintilla(B::SCI_SETPROPERTY, key.constData(), value.constData());
}

void EditorComponent::set_style_bits(int bits)
{
    // Values outside 1 to 7 are pulled to the nearest limit: 0 is sent as 1, 8 as 7.
    send_message(B::SCI_SETSTYLEBITS, std::clamp(bits, 1, 7));
}

// Scintilla colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. The same
// holds for the other colour arguments below.
void EditorComponent::style_set_fore(int style, int colour) { send_message(B::SCI_STYLESETFORE, style, colour); }
void EditorComponent::style_set_back(int style, int colour) { send_message(B::SCI_STYLESETBACK, style, colour); }

// The name is sent as given, without the code-page conversion that keywords and document text go
// through.
void EditorComponent::style_set_font(int style, const QByteArray& font_name)
{
    if (ready())
        m_editor->SendScintilla(B::SCI_STYLESETFONT, uintptr_t(style), font_name.constData());
}

void EditorComponent::style_set_size(int style, int points) { send_message(B::SCI_STYLESETSIZE, style, points); }
// Copies the default style, number 32, over the other styles. Set up style 32 first and the
// individual styles afterwards, or their settings are lost.
void EditorComponent::style_clear_all() { send_message(B::SCI_STYLECLEARALL); }
void EditorComponent::style_set_eol_filled(int style, bool filled) { send_message(B::SCI_STYLESETEOLFILLED, style, filled ? 1 : 0); }
void EditorComponent::style_set_character_set(int style, int set) { send_message(B::SCI_STYLESETCHARACTERSET, style, set); }

// The list goes to two places: the component, for its own lexers, and m_keywords, from which
// style_needed colours the text when the Qiv lexer is on. Both get the converted list, because
// style_needed compares it with the editor's own bytes.
void EditorComponent::set_keywords(int set, const QByteArray& gbk_list)
{
    if (!ready())
        return;
    const QByteArray list = to_editor_text(*this, up_to_zero(gbk_list));
    m_editor->SendScintilla(B::SCI_SETKEYWORDS, uintptr_t(set), list.constData());
    if (!m_keywords.set_list(set, list))
        return;
    // Raised before restyling, because restyle_document records the current generation for the
    // shown document. Documents that are not shown keep their older number, which is how
    // set_doc_pointer finds out that they need new styles.
    ++m_keyword_generation;
    if (m_qiv_lexer)
        restyle_document();
}

void EditorComponent::indic_set_style(int indicator, int style) { send_message(B::SCI_INDICSETSTYLE, indicator, style); }
void EditorComponent::indic_set_fore(int indicator, int colour) { send_message(B::SCI_INDICSETFORE, indicator, colour); }
void EditorComponent::set_indicator_current(int indicator) { send_message(B::SCI_SETINDICATORCURRENT, indicator); }
// Works on the indicator chosen last with set_indicator_current, so that call has to come first.
// The second argument is a length in bytes, not an end position.
void EditorComponent::indicator_fill_range(int position, int length) { send_message(B::SCI_INDICATORFILLRANGE, position, length); }
void EditorComponent::indicator_clear_range(int position, int length) { send_message(B::SCI_INDICATORCLEARRANGE, position, length); }

// Takes program text and converts it for the editor; set_text_bytes is for bytes that already have
// the document's encoding.
void EditorComponent::set_text(const QByteArray& gbk_text)
{
    if (ready())
        set_text_bytes(to_editor_text(*this, up_to_zero(gbk_text)));
}

void EditorComponent::set_text_bytes(const QByteArray& bytes)
{
    if (!ready())
        return;
    // Scintilla sends its modification notices while SCI_SETTEXT is still running, so the flag is
    // true for exactly the notices that this replacement causes.
    m_setting_text = true;
    m_editor->SendScintilla(B::SCI_SETTEXT, uintptr_t(0), up_to_zero(bytes).constData());
    m_setting_text = false;
}

// Chooses the line end for new lines from the end of the first line alone; existing text is not
// changed. A text of one line gets CRLF.
void EditorComponent::use_line_end_of_text()
{
    int mode = B::SC_EOL_CRLF;
    if (get_line_count() > 1) {
        // The end position lies before the line-end characters. In "a\nb" position 1 holds LF. In
        // "a\rb" position 1 holds CR and position 2 is not LF, so the mode is CR. In "a\r\nb"
        // neither test holds and CRLF stays.
        const int end = get_line_end_position(0);
        const auto at = [this](int position) { return char(send_message(B::SCI_GETCHARAT, (unsigned long)position)); };
        if (at(end) == '\n')
            mode = B::SC_EOL_LF;
        else if (at(end + 1) != '\n')
            mode = B::SC_EOL_CR;
    }
    send_message(B::SCI_SETEOLMODE, (unsigned long)mode);
}

// The size includes the terminating zero, as get_text_length reports it: for "abc" that is 4, and
// the result is the three letters and a zero. get_text drops the zero. A size below 1 gives an
// empty array.
QByteArray EditorComponent::get_text_bytes(int size) const
{
    if (!ready() || size < 1)
        return {};
    QByteArray buffer(size, '\0');
    m_editor->SendScintilla(B::SCI_GETTEXT, (unsigned long)size, static_cast<void*>(buffer.data()));
    return buffer;
}

QByteArray EditorComponent::get_text(int size) const { return up_to_zero(get_text_bytes(size)); }

QByteArray EditorComponent::get_line(int line) const
{
    if (!ready())
        return {};
    // Without a buffer the message only returns the line's length, which includes its line-end
    // characters. The second call then fills a buffer of that size; the bytes stay in the editor's
    // encoding.
    const long length = send_message(B::SCI_GETLINE, line, 0);
    if (length <= 0)
        return {};
    QByteArray buffer(int(length), '\0');
    m_editor->SendScintilla(B::SCI_GETLINE, (unsigned long)line, static_cast<void*>(buffer.data()));
    return up_to_zero(buffer);
}

// The bytes are inserted as given, so the caller supplies them in the document's encoding. An
// empty text deletes the selection.
void EditorComponent::replace_sel(const QByteArray& text)
{
    if (ready())
        m_editor->SendScintilla(B::SCI_REPLACESEL, uintptr_t(0), up_to_zero(text).constData());
}

// Returns whether a match was found. Without one both outputs are set to 0, which is also a valid
// position, so callers must go by the return value. Either output pointer may be null.
bool EditorComponent::find_text(int flags, const QByteArray& text, int start, int end,
                                int* found_start, int* found_end)
{
    long result = -1;
    long found_min = 0;
    long found_max = 0;
    if (ready()) {
        // A named copy, because the record below only points at these bytes and they have to live
        // until the message returns.
        QByteArray needle = up_to_zero(text);
        // SCI_FINDTEXT reads and writes this record by its memory layout: the range to search, the
        // text, then the range found. The order and types of the members must stay as they are.
        struct { long cp_min, cp_max; } range{start, end};
        struct { decltype(range) chrg; const char* text; decltype(range) found; } record{
            range, needle.constData(), {0, 0}};
        result = m_editor->SendScintilla(B::SCI_FINDTEXT, (unsigned long)flags,
                                         static_cast<void*>(&record));
        if (result >= 0) {
            found_min = record.found.cp_min;
            found_max = record.found.cp_max;
        }
    }
    if (found_start)
        *found_start = int(found_min);
    if (found_end)
        *found_end = int(found_max);
    return result >= 0;
}

// The length counts bytes after conversion, and a value below 1 means the whole text. Two Chinese
// characters are 4 bytes in GBK but 6 in UTF-8 mode: length 0 sends 6, and length 10 is cut to 6
// so that Scintilla does not read past the buffer.
void EditorComponent::add_text(const QByteArray& gbk_text, int length)
{
    if (!ready())
        return;
    const QByteArray bytes = to_editor_text(*this, up_to_zero(gbk_text));
    if (length < 1)
        length = int(bytes.size());
    length = std::min(length, int(bytes.size()));
    m_editor->SendScintilla(B::SCI_ADDTEXT, uintptr_t(length), bytes.constData());
}

void EditorComponent::insert_text(const QByteArray& gbk_text, std::optional<int> position)
{
    if (!ready())
        return;
    const QByteArray bytes = to_editor_text(*this, up_to_zero(gbk_text));
    // A missing position is replaced by the caret's. Positions count bytes of the document, not
    // characters.
    const int where = position ? *position : get_current_pos();
    // -1 is Scintilla's "at the caret"; every other value is sent as given.
    m_editor->SendScintilla(B::SCI_INSERTTEXT, uintptr_t(intptr_t(where)), bytes.constData());
}

void EditorComponent::set_save_point() { send_message(B::SCI_SETSAVEPOINT); }

// An end of 0 or less means the end of the document, and a larger end is cut to it. In a document
// of 10 bytes, (4, 0) and (4, 50) both read bytes 4 to 9, while (10, 0) gives an empty result.
// Unlike get_line and get_sel_text, the result is passed through convert_utf8_to_ansi.
QByteArray EditorComponent::get_text_range(int start, int end) const
{
    if (!ready())
        return {};
    const int length = get_length();
    if (end <= 0)
        end = length;
    end = std::min(end, length);
    if (start < 0 || start >= end)
        return {};
    // One byte more than the range, for the terminating zero that Scintilla writes after the text.
    QByteArray buffer(end - start + 1, '\0');
    struct { long cp_min, cp_max; char* text; } record{start, end, buffer.data()};
    m_editor->SendScintilla(B::SCI_GETTEXTRANGE, 0UL, static_cast<void*>(&record));
    return convert_utf8_to_ansi(up_to_zero(buffer));
}

// Reads one byte, not one character: in UTF-8 mode a Chinese character covers several positions.
int EditorComponent::get_char_at(int position) const { return int(send_message(B::SCI_GETCHARAT, position)); }
void EditorComponent::clear_all() { send_message(B::SCI_CLEARALL); }

void EditorComponent::cut() { send_message(B::SCI_CUT); }
void EditorComponent::copy() { send_message(B::SCI_COPY); }
void EditorComponent::paste() { send_message(B::SCI_PASTE); }
// Acts on the selection, whereas clear_all empties the whole document.
void EditorComponent::clear() { send_message(B::SCI_CLEAR); }
bool EditorComponent::can_paste() const { return send_message(B::SCI_CANPASTE) != 0; }
void EditorComponent::undo() { send_message(B::SCI_UNDO); }
bool EditorComponent::can_undo() const { return send_message(B::SCI_CANUNDO) != 0; }
bool EditorComponent::redo() { return send_message(B::SCI_REDO) != 0; }
bool EditorComponent::can_redo() const { return send_message(B::SCI_CANREDO) != 0; }
// Besides dropping the undo and redo steps, this makes the present state the save point, so the
// document counts as unmodified.
void EditorComponent::empty_undo_buffer() { send_message(B::SCI_EMPTYUNDOBUFFER); }

int EditorComponent::get_length() const { return int(send_message(B::SCI_GETLENGTH)); }
// One more than get_length, to leave room for the terminating zero when the value is used as a
// buffer size for get_text or get_text_bytes.
int EditorComponent::get_text_length() const { return int(send_message(B::SCI_GETTEXTLENGTH)) + 1; }
int EditorComponent::get_line_count() const { return int(send_message(B::SCI_GETLINECOUNT)); }
void EditorComponent::set_first_visible_line(int line) { send_message(B::SCI_SETFIRSTVISIBLELINE, line); }
// Counts display lines, which differ from document lines once lines above are folded or wrapped.
int EditorComponent::get_first_visible_line() const { return int(send_message(B::SCI_GETFIRSTVISIBLELINE)); }
int EditorComponent::get_anchor() const { return int(send_message(B::SCI_GETANCHOR)); }
int EditorComponent::line_length(int line) const { return int(send_message(B::SCI_LINELENGTH, line)); }
int EditorComponent::line_from_position(int position) const { return int(send_message(B::SCI_LINEFROMPOSITION, position)); }
int EditorComponent::position_from_line(int line) const { return int(send_message(B::SCI_POSITIONFROMLINE, line)); }
int EditorComponent::get_line_end_position(int line) const { return int(send_message(B::SCI_GETLINEENDPOSITION, line)); }

// The start is the lower position whichever way the text was selected; get_anchor and
// get_current_pos tell the direction. The end is both returned and stored.
int EditorComponent::get_selection_range(int& start, int& end) const
{
    start = int(send_message(B::SCI_GETSELECTIONSTART));
    end = int(send_message(B::SCI_GETSELECTIONEND));
    return end;
}

bool EditorComponent::has_selection() const { return !get_sel_text().isEmpty(); }
void EditorComponent::set_sel(int anchor, int caret) { send_message(B::SCI_SETSEL, anchor, caret); }
void EditorComponent::set_selection_start(int position) { send_message(B::SCI_SETSELECTIONSTART, position); }
void EditorComponent::set_selection_end(int position) { send_message(B::SCI_SETSELECTIONEND, position); }
void EditorComponent::select_all() { send_message(B::SCI_SELECTALL); }
void EditorComponent::goto_line(int line) { send_message(B::SCI_GOTOLINE, line); }

QByteArray EditorComponent::get_sel_text() const
{
    if (!ready())
        return {};
    // The size asked for with a null buffer includes the terminating zero: 3 for a selected "ab",
    // 1 for no selection. That is why sizes up to 1 count as empty.
    const long size = m_editor->SendScintilla(B::SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    if (size <= 1)
        return {};
    QByteArray buffer(int(size), '\0');
    m_editor->SendScintilla(B::SCI_GETSELTEXT, 0UL, static_cast<void*>(buffer.data()));
    return up_to_zero(buffer);
}

// Moves the caret but leaves the anchor, so the text between them becomes selected. For a plain
// caret move the anchor has to follow, as with set_sel and two equal positions.
void EditorComponent::set_current_pos(int position) { send_message(B::SCI_SETCURRENTPOS, position); }
int EditorComponent::get_current_pos() const { return int(send_message(B::SCI_GETCURRENTPOS)); }
int EditorComponent::current_line() const { return line_from_position(get_current_pos()); }
// Counts display columns, with tabs expanded: after one leading tab of width 4 the column is 4,
// not 1.
int EditorComponent::current_column() const { return int(send_message(B::SCI_GETCOLUMN, get_current_pos())); }

int EditorComponent::word_start_position(int position, bool only_word_characters) const
{
    return int(send_message(B::SCI_WORDSTARTPOSITION, position, only_word_characters ? 1 : 0));
}

int EditorComponent::word_end_position(int position, bool only_word_characters) const
{
    return int(send_message(B::SCI_WORDENDPOSITION, position, only_word_characters ? 1 : 0));
}

// The new document comes with one reference that belongs to the caller. It is counted in
// m_held_documents until release_document or release_held_documents gives it back. The document is
// not shown until set_doc_pointer is called.
EditorDocument EditorComponent::create_document()
{
    const EditorDocument document = EditorDocument(send_message(B::SCI_CREATEDOCUMENT));
    if (document) ++m_held_documents[document];
    return document;
}
// Takes no reference, so the pointer stays valid only while the editor shows the document or
// someone holds a reference.
EditorDocument EditorComponent::get_doc_pointer() const { return EditorDocument(send_message(B::SCI_GETDOCPOINTER)); }

void EditorComponent::set_doc_pointer(EditorDocument document)
{
    if (!ready())
        return;
    // The component drops its own reference to the document shown so far, which destroys that
    // document if nobody else holds one. Call add_ref_document before the switch to keep it. The
    // calls that follow have to come after the switch, since they act on the document now shown.
    send_message(B::SCI_SETDOCPOINTER, 0, long(document));
    use_crlf();
    fit_scroll_width();
    // A document with no recorded generation gets the largest quint64, which the counter does not
    // reach in practice, so it is restyled. With the counter at 3, a document styled at 2 is
    // restyled and one styled at 3 keeps its styles.
    if (m_qiv_lexer && m_styled_generation.value(document, ~quint64(0)) != m_keyword_generation)
        restyle_document();  // the keyword sets changed while another document was shown
}

// Every call needs its own release. The count goes up only when the message is sent, so it matches
// the references really taken.
void EditorComponent::add_ref_document(EditorDocument document)
{
    if (!document || !ready())
        return;
    send_message(B::SCI_ADDREFDOCUMENT, 0, long(document));
    ++m_held_documents[document];
}

void EditorComponent::release_document(EditorDocument document)
{
    if (!document)
        return;
    // Sent for a document without an entry in m_held_documents as well; the map only records what
    // release_held_documents still has to give back. After the last reference is gone the pointer
    // must not be used.
    send_message(B::SCI_RELEASEDOCUMENT, 0, long(document));
    const auto held = m_held_documents.find(document);
    if (held != m_held_documents.end() && --held.value() <= 0)
        m_held_documents.erase(held);
}

void EditorComponent::release_held_documents()
{
    // The map is emptied before anything is released, so a second call finds nothing and no
    // reference is given back twice.
    const QHash<EditorDocument, int> held = std::exchange(m_held_documents, {});
    if (!ready())
        return;
    // Scintilla drops one reference per message, so a document held twice needs two.
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        for (int n = 0; n < it.value(); ++n) send_message(B::SCI_RELEASEDOCUMENT, 0, long(it.key()));
}

void EditorComponent::set_margin_type_n(int margin, int type) { send_message(B::SCI_SETMARGINTYPEN, margin, type); }
void EditorComponent::set_margin_width_n(int margin, int pixels) { send_message(B::SCI_SETMARGINWIDTHN, margin, pixels); }
int EditorComponent::get_margin_width_n(int margin) const { return int(send_message(B::SCI_GETMARGINWIDTHN, margin)); }
// The cast through int keeps all 32 bits of the mask: 0xFE000000, the fold markers, travels as
// -33554432 and has the same low 32 bits.
void EditorComponent::set_margin_mask_n(int margin, unsigned int mask) { send_message(B::SCI_SETMARGINMASKN, margin, long(int(mask))); }
void EditorComponent::set_margin_sensitive_n(int margin, bool sensitive) { send_message(B::SCI_SETMARGINSENSITIVEN, margin, sensitive ? 1 : 0); }
// When use is false Scintilla returns to its default colour and ignores the one given.
void EditorComponent::set_fold_margin_colour(bool use, int colour) { send_message(B::SCI_SETFOLDMARGINCOLOUR, use ? 1 : 0, colour); }
void EditorComponent::set_fold_margin_hi_colour(bool use, int colour) { send_message(B::SCI_SETFOLDMARGINHICOLOUR, use ? 1 : 0, colour); }
void EditorComponent::set_margin_cursor_n(int margin, int cursor) { send_message(B::SCI_SETMARGINCURSORN, margin, cursor); }

// Bit 0 is the horizontal bar and bit 1 the vertical one: mode 2 hides the first and shows the
// second. A mode outside 0 to 3 changes nothing. get_scroll_bars builds the same number.
void EditorComponent::set_scroll_bars(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    send_message(B::SCI_SETHSCROLLBAR, (mode & 1) ? 1 : 0);
    send_message(B::SCI_SETVSCROLLBAR, (mode & 2) ? 1 : 0);
}

int EditorComponent::get_scroll_bars() const
{
    return int(send_message(B::SCI_GETHSCROLLBAR) + 2 * send_message(B::SCI_GETVSCROLLBAR));
}

void EditorComponent::set_extra_ascent(int pixels) { send_message(B::SCI_SETEXTRAASCENT, pixels); }
void EditorComponent::set_extra_descent(int pixels) { send_message(B::SCI_SETEXTRADESCENT, pixels); }

void EditorComponent::set_extra_ascent_descent(int pixels)
{
    set_extra_ascent(pixels);
    set_extra_descent(pixels);
}

void EditorComponent::set_cursor(int cursor) { send_message(B::SCI_SETCURSOR, cursor); }
// The component's own message only marks its focus state; the keys go where Qt's focus is. A
// hidden editor (the code page not shown) takes none: the keys would vanish into it.
void EditorComponent::grab_focus()
{
    if (m_editor && m_editor->isVisible())
        m_editor->setFocus(Qt::OtherFocusReason);
}

// These two messages take the position as their second parameter; the first is unused and sent as
// 0.
QPoint EditorComponent::point_from_position(int position) const
{
    return QPoint(int(send_message(B::SCI_POINTXFROMPOSITION, 0, position)), int(send_message(B::SCI_POINTYFROMPOSITION, 0, position)));
}

void EditorComponent::brace_highlight(int a, int b) { send_message(B::SCI_BRACEHIGHLIGHT, a, b); }
// Gives -1 when the brace has no partner. brace_highlight takes -1 as "no position".
int EditorComponent::brace_match(int position) const { return int(send_message(B::SCI_BRACEMATCH, position)); }
void EditorComponent::set_tab_width(int columns) { send_message(B::SCI_SETTABWIDTH, columns); }
void EditorComponent::set_indent(int columns) { send_message(B::SCI_SETINDENT, columns); }
void EditorComponent::set_indentation_guides(int mode) { send_message(B::SCI_SETINDENTATIONGUIDES, mode); }
// Indentation is measured in columns, so one tab of width 4 counts as 4.
void EditorComponent::set_line_indentation(int line, int columns) { send_message(B::SCI_SETLINEINDENTATION, line, columns); }
int EditorComponent::get_line_indentation(int line) const { return int(send_message(B::SCI_GETLINEINDENTATION, line)); }

void EditorComponent::marker_define(int marker, int symbol) { send_message(B::SCI_MARKERDEFINE, marker, symbol); }

// The picture comes as XPM text; this build of the editing component takes it as a pixmap.
void EditorComponent::marker_define_pixmap(int marker, const QByteArray& xpm)
{
    if (!ready())
        return;
    QImage image;
    // Data that cannot be read as XPM leaves the marker's earlier definition in place.
    if (!image.loadFromData(xpm, "XPM"))
        return;
    m_editor->SendScintilla(B::SCI_MARKERDEFINEPIXMAP, (unsigned long)marker, QPixmap::fromImage(image));
}

// Returns a handle for this one marker, or -1 if it could not be added, not the marker number that
// the other methods take.
int EditorComponent::marker_add(int line, int marker) { return int(send_message(B::SCI_MARKERADD, line, marker)); }
void EditorComponent::marker_delete(int line, int marker) { send_message(B::SCI_MARKERDELETE, line, marker); }
// A marker of -1 removes the markers of all numbers; the casts keep that value intact in the
// unsigned parameter.
void EditorComponent::marker_delete_all(int marker) { send_message(B::SCI_MARKERDELETEALL, (unsigned long)(long)marker); }
// The result has one bit for each marker number on the line: markers 0 and 3 together give 9.
int EditorComponent::marker_get(int line) const { return int(send_message(B::SCI_MARKERGET, line)); }
void EditorComponent::marker_set_fore(int marker, int colour) { send_message(B::SCI_MARKERSETFORE, marker, colour); }
void EditorComponent::marker_set_back(int marker, int colour) { send_message(B::SCI_MARKERSETBACK, marker, colour); }

// The message's first parameter says whether to use the given colour, the opposite of use_default,
// hence the swapped 0 and 1.
void EditorComponent::set_sel_back(int colour, bool use_default) { send_message(B::SCI_SETSELBACK, use_default ? 0 : 1, colour); }
void EditorComponent::set_caret_fore(int colour) { send_message(B::SCI_SETCARETFORE, colour); }

// With a value this sets the state, without one it reads it. After setting, the result only says
// that the message returned 0, not whether the line is visible.
bool EditorComponent::caret_line_visible(std::optional<bool> visible)
{
    if (visible)
        return send_message(B::SCI_SETCARETLINEVISIBLE, *visible ? 1 : 0) == 0;
    return send_message(B::SCI_GETCARETLINEVISIBLE) == 1;
}

void EditorComponent::set_caret_line_back(int colour) { send_message(B::SCI_SETCARETLINEBACK, colour); }
// Scintilla takes a period of 0 as a caret that does not blink; here 0 and negative values mean
// 500 ms instead.
void EditorComponent::set_caret_period(int ms) { send_message(B::SCI_SETCARETPERIOD, ms <= 0 ? 500 : ms); }
void EditorComponent::set_caret_width(int pixels) { send_message(B::SCI_SETCARETWIDTH, pixels); }

void EditorComponent::call_tip_show(int position, const QByteArray& tip)
{
    if (ready())
        m_editor->SendScintilla(B::SCI_CALLTIPSHOW, uintptr_t(position), up_to_zero(tip).constData());
}

void EditorComponent::call_tip_cancel() { send_message(B::SCI_CALLTIPCANCEL); }
void EditorComponent::call_tip_set_fore(int colour) { send_message(B::SCI_CALLTIPSETFORE, colour); }
void EditorComponent::call_tip_set_back(int colour) { send_message(B::SCI_CALLTIPSETBACK, colour); }
void EditorComponent::call_tip_set_fore_hlt(int colour) { send_message(B::SCI_CALLTIPSETFOREHLT, colour); }

// Levels start from Scintilla's base 0x400 and carry flags in higher bits: a fold header at the
// outermost level is 0x2400. Compare levels from get_fold_level only after masking with 0x0FFF.
void EditorComponent::set_fold_level(int line, int level) { send_message(B::SCI_SETFOLDLEVEL, line, level); }
int EditorComponent::get_fold_level(int line) const { return int(send_message(B::SCI_GETFOLDLEVEL, line)); }
void EditorComponent::set_fold_flags(int flags) { send_message(B::SCI_SETFOLDFLAGS, flags); }
// A level of -1 stands for the line's own level.
int EditorComponent::get_last_child(int line, int level) const { return int(send_message(B::SCI_GETLASTCHILD, line, level)); }
bool EditorComponent::get_fold_expanded(int line) const { return send_message(B::SCI_GETFOLDEXPANDED, line) == 1; }
void EditorComponent::toggle_fold(int line) { send_message(B::SCI_TOGGLEFOLD, line); }

void EditorComponent::set_edge_mode(int mode) { send_message(B::SCI_SETEDGEMODE, mode); }
// The column shows only while set_edge_mode has chosen a mode other than 0.
void EditorComponent::set_edge_column(int column) { send_message(B::SCI_SETEDGECOLUMN, column); }
void EditorComponent::set_edge_colour(int colour) { send_message(B::SCI_SETEDGECOLOUR, colour); }
void EditorComponent::set_mouse_dwell_time(int ms) { send_message(B::SCI_SETMOUSEDWELLTIME, ms); }
// Scintilla sends modification notices only for the kinds in the mask. A mask of 3 lets through
// inserted and deleted text alone, so a routine for the modified event sees nothing else.
void EditorComponent::set_mod_event_mask(int mask) { send_message(B::SCI_SETMODEVENTMASK, mask); }

}  // namespace qiv
