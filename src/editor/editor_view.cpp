/*
 * Stands between Qt's events and Scintilla so that the owning EditorComponent hears of keys,
 * characters, mouse buttons and focus changes. Handlers send an event code with two numbers
 * through raise, and an answer of 1 can hold back Scintilla's own action, depending on the
 * handler. What is not held back goes on to QsciScintillaBase, sometimes as a copy with fewer
 * characters. Without an owner the view acts as a plain Scintilla widget. Painting takes a
 * separate path, which changes once a cover has been registered.
 */
#include "editor/editor_view.h"

#include "editor/editor_component.h"
#include "editor/kept_editor_pixels.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qiv {

void EditorHost::resizeEvent(QResizeEvent* event)
{
    // The frame handles its new size first; the owner then fits the editor into it.
    QFrame::resizeEvent(event);
    if (m_owner)
        m_owner->fit_editor();
}

EditorView::EditorView(EditorComponent* owner, QWidget* parent)
    : QsciScintillaBase(parent), m_owner(owner)
{
}

void EditorView::keep_pixels_under(QWidget* cover)
{
    // Created on the first call and reused for later covers. Until then paintEvent goes straight
    // to Scintilla.
    if (!m_kept_pixels) m_kept_pixels = new KeptEditorPixels(*this);
    m_kept_pixels->watch_cover(cover);
}

void EditorView::paintEvent(QPaintEvent* event)
{
    if (!m_kept_pixels) {
        QsciScintillaBase::paintEvent(event);
        return;
    }
    // The base paintEvent is protected, so the helper gets it as a callback. The qualified name
    // matters: a virtual call would come back here and recurse.
    m_kept_pixels->paint(event, [this](QPaintEvent* part) { QsciScintillaBase::paintEvent(part); });
}

int EditorView::raise(int code, qint64 a, qint64 b)
{
    // No owner counts as "not handled", so handlers that test for 1 fall through to Scintilla
    // without a check of their own.
    if (!m_owner)
        return 0;
    EditorEventArgs args;
    args.values[0] = a;
    args.values[1] = b;
    return m_owner->raise_event(code, args);
}

namespace {
qint64 mouse_key_flags(const QMouseEvent* event)
{
    qint64 flags = 0;
    // Qt's buttons() gives the buttons still down after the event. A left press with Shift yields
    // left_button and shift, while the matching release yields shift alone if no other button is
    // held.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) flags |= mouse_key_state::left_button;
    if (buttons & Qt::RightButton) flags |= mouse_key_state::right_button;
    if (buttons & Qt::MiddleButton) flags |= mouse_key_state::middle_button;
    if (event->modifiers() & Qt::ShiftModifier) flags |= mouse_key_state::shift;
    if (event->modifiers() & Qt::ControlModifier) flags |= mouse_key_state::control;
    return flags;
}

qint64 mouse_point(const QMouseEvent* event)
{
    // The position is local to the widget and may be fractional; toPoint rounds it, so (10.6,
    // 20.4) becomes (11, 20).
    const QPoint p = event->position().toPoint();
    return pack_mouse_point(p.x(), p.y());
}
}  // namespace

// Tab replaces the selection by one tab character, or by tab-width blanks when the editor
// indents with blanks. Only a plain Tab in a focused editor counts, and only while no editor
// was created with Tab handling off. The key does not also reach Scintilla's own Tab command,
// which would indent a second time.
bool EditorView::handle_tab(QKeyEvent* event)
{
    if (!m_owner || event->key() != Qt::Key_Tab || EditorComponent::tab_handling_off())
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    if (SendScintilla(SCI_GETFOCUS) != 1)
        return false;
    // Empties the selection first, because SCI_ADDTEXT inserts at the caret and does not replace
    // selected text.
    SendScintilla(SCI_REPLACESEL, 0UL, "");
    if (SendScintilla(SCI_GETUSETABS) == 1) {
        SendScintilla(SCI_ADDTEXT, 1UL, "\t");
    } else {
        // Inserts a full tab width whatever the column: with width 4, a caret at column 2 moves to
        // 6, not to the stop at 4. The lower bound keeps a negative width from becoming a byte
        // count.
        const QByteArray blanks(int(qMax(0L, SendScintilla(SCI_GETTABWIDTH))), ' ');
        SendScintilla(SCI_ADDTEXT, (unsigned long)blanks.size(), blanks.constData());
    }
    event->accept();
    return true;
}

bool EditorView::event(QEvent* event)
{
    // Tab is caught here because QWidget's event handling may use it to move the focus before
    // keyPressEvent runs. A Tab taken here skips keyPressEvent, so it raises neither key_down nor
    // character.
    if (event->type() == QEvent::KeyPress && handle_tab(static_cast<QKeyEvent*>(event)))
        return true;
    return QsciScintillaBase::event(event);
}

QString EditorView::pass_characters(const QString& text)
{
    QString kept;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t code = it->unicode();
        QString one(*it);
        // Joins a surrogate pair so that the routine sees one code point: D83D DE00 is raised once
        // as 0x1F600 and kept or dropped as a whole. The extra step forward skips the second half;
        // an unpaired surrogate is raised by itself.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*it, *(it + 1));
            one.append(*(it + 1));
            ++it;
        }
        if (raise(editor_event::character, qint64(code)) != 1)
            kept += one;
    }
    return kept;
}

// The order of a typed key: the key-down routine first; a printable character then reaches the
// character routine before Scintilla inserts it, a control character (Enter, Backspace ...)
// after Scintilla has acted on the key. A key-down routine that answers 1 keeps the key from
// Scintilla, but the character message still follows, as a translated key message would.
void EditorView::keyPressEvent(QKeyEvent* event)
{
    if (!m_owner) {
        QsciScintillaBase::keyPressEvent(event);
        return;
    }
    const bool key_held = raise(editor_event::key_down, virtual_key_code(event->key()),
                                pack_key_flags(event->isAutoRepeat(), false)) == 1;
    const QString text = event->text();
    switch (char_message_timing(text)) {
    case CharMessageTiming::before_editor: {
        const QString kept = pass_characters(text);
        // Unchanged text lets the original event through with all its details. If only some
        // characters were refused, a copy carries the rest; if all were, Scintilla gets nothing.
        if (kept == text) {
            QsciScintillaBase::keyPressEvent(event);
        } else if (!kept.isEmpty()) {
            QKeyEvent reduced(QEvent::KeyPress, event->key(), event->modifiers(), kept,
                              event->isAutoRepeat());
            QsciScintillaBase::keyPressEvent(&reduced);
        }
        // Scintilla may have seen only the copy, or no event at all, so the original is accepted
        // here to keep it from travelling on to the parent widget.
        event->accept();
        return;
    }
    case CharMessageTiming::after_editor:
        if (!key_held)
            QsciScintillaBase::keyPressEvent(event);
        // The answer is ignored, since Scintilla has already acted on the key. Enter, for example,
        // arrives as 13.
        raise(editor_event::character, text.at(0).unicode());
        event->accept();
        return;
    case CharMessageTiming::none:
        if (!key_held)
            QsciScintillaBase::keyPressEvent(event);
        event->accept();
        return;
    }
}

void EditorView::keyReleaseEvent(QKeyEvent* event)
{
    if (raise(editor_event::key_up, virtual_key_code(event->key()),
              pack_key_flags(event->isAutoRepeat(), true)) == 1) {
        event->accept();
        return;
    }
    QsciScintillaBase::keyReleaseEvent(event);
}

// A text committed by an input method is typed text: each character goes through the
// character routine before it is inserted.
void EditorView::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // Composition that has not committed anything yet raises no character events and goes to
    // Scintilla untouched.
    if (!m_owner || commit.isEmpty()) {
        QsciScintillaBase::inputMethodEvent(event);
        return;
    }
    const QString kept = pass_characters(commit);
    if (kept == commit) {
        QsciScintillaBase::inputMethodEvent(event);
        return;
    }
    // The copy keeps the preedit text, its attributes and the replacement range. It is sent even
    // when every character was refused, so that Scintilla still updates the composition display.
    QInputMethodEvent reduced(event->preeditString(), event->attributes());
    reduced.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QsciScintillaBase::inputMethodEvent(&reduced);
    event->accept();
}

void EditorView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons give code 0, which skips raise and goes directly to Scintilla.
    const int code = event->button() == Qt::LeftButton    ? editor_event::left_button_down
                     : event->button() == Qt::RightButton ? editor_event::right_button_down
                                                          : 0;
    // Raised before Scintilla moves the caret, so the owner still finds the old caret and
    // selection. An answer of 1 leaves them unchanged by this press.
    if (code && raise(code, mouse_key_flags(event), mouse_point(event)) == 1) {
        event->accept();
        return;
    }
    QsciScintillaBase::mousePressEvent(event);
}

void EditorView::mouseReleaseEvent(QMouseEvent* event)
{
    const int code = event->button() == Qt::LeftButton    ? editor_event::left_button_up
                     : event->button() == Qt::RightButton ? editor_event::right_button_up
                                                          : 0;
    // The answer is independent of the one given to the press: holding back a press does not hold
    // back its release.
    if (code && raise(code, mouse_key_flags(event), mouse_point(event)) == 1) {
        event->accept();
        return;
    }
    QsciScintillaBase::mouseReleaseEvent(event);
}

void EditorView::focusInEvent(QFocusEvent* event)
{
    // The answer is not used: Scintilla must learn of each focus change to keep its caret and
    // focus state right.
    raise(editor_event::focus_in);
    QsciScintillaBase::focusInEvent(event);
}

void EditorView::focusOutEvent(QFocusEvent* event)
{
    raise(editor_event::focus_out);
    QsciScintillaBase::focusOutEvent(event);
}

void EditorView::contextMenuEvent(QContextMenuEvent* event)
{
    // Stays false without an owner or when the owner does not set it, and the base class then
    // deals with the request. The position passed on is in screen coordinates.
    bool handled = false;
    if (m_owner)
        m_owner->show_context_menu(event->globalPos(), &handled);
    if (handled)
        event->accept();
    else
        QsciScintillaBase::contextMenuEvent(event);
}

}  // namespace qiv
