/*
 * Turns notification codes, Qt keys and mouse positions into the numbers that editor event
 * routines work with. The free functions keep no state; editor_event_slot links an event code to
 * its place in a routine table. EditorEventArgs does hold state: set_text stores bytes with a
 * conversion flag, and text() acts on that flag at the first request.
 */
#include "editor/editor_events.h"

#include "common/text_helpers.h"

#include <Qt>

namespace qiv {

namespace {
// The order of the routine slots.
constexpr std::array<int, editor_event_count> event_codes = {
    10000, 10101, 10200, 10300, 10400, 20102, 10501, 10613, 30103, 20203, 40100, 40200,
    20300, 21000, 50100, 40300, 20400, 20500, 20600, 20700, 30200, 30300, 10700, 20800,
    20900, 90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008, 90009};
}  // namespace

QByteArray EditorEventArgs::text() const
{
    if (m_convert) {
        m_text = convert_utf8_to_ansi(m_text);
        // Clearing the flag keeps a second call from converting the converted bytes again.
        m_convert = false;
    }
    return m_text;
}

void EditorEventArgs::set_text(const QByteArray& bytes, bool utf8_to_gbk)
{
    m_text = bytes;
    m_convert = utf8_to_gbk;
}

// The list is not sorted by code, so it is searched from the front: 10000 gives slot 0, 20102 slot
// 5, 90009 slot 33. Moving an entry changes the slot of its event.
int editor_event_slot(int code)
{
    for (size_t i = 0; i < event_codes.size(); ++i)
        if (event_codes[i] == code)
            return int(i);
    return -1;
}

qint64 pack_mouse_point(int x, int y)
{
    // The quint16 cast stops a negative x from spreading its sign bits over y: x = -1, y = 2 gives
    // 0x0002FFFF.
    return qint64((quint32(quint16(qint16(y))) << 16) | quint16(qint16(x)));
}

qint64 pack_key_flags(bool auto_repeat, bool release)
{
    quint32 flags = 1;
    // A released key was down before, so a release sets bit 30 too and gives 0xC0000001; a repeat
    // gives 0x40000001.
    if (auto_repeat || release)
        flags |= 1u << 30;
    if (release)
        flags |= 1u << 31;
    return qint64(flags);
}

int virtual_key_code(int qt_key)
{
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return 0x41 + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return 0x30 + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
        return 0x70 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Menu: return 0x5D;
    // Qt reports a shifted character as a key of its own, so both characters of one US-layout key
    // share a code.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

CharMessageTiming char_message_timing(const QString& key_text)
{
    if (key_text.isEmpty())
        return CharMessageTiming::none;
    const char16_t first = key_text.at(0).unicode();
    // 0x7F lies above the control range tested below, so without this test Delete would count as
    // printable.
    if (key_text.size() == 1 && first == 0x7F)
        return CharMessageTiming::none;  // Delete acts at key-down and types nothing
    if (key_text.size() == 1 && first < 0x20)
        return CharMessageTiming::after_editor;
    return CharMessageTiming::before_editor;
}

int line_number_margin_width(int line_count)
{
    // Zero still takes one digit, giving 14 pixels; 1000 lines take four, giving 35.
    int digits = 1;
    for (int n = line_count < 0 ? -line_count : line_count; n >= 10; n /= 10)
        ++digits;
    return (digits + 1) * 7;
}

}  // namespace qiv

namespace qiv {
bool modification_changes_text(int modification_type)
{
    // The whole value is compared, not its bits: 20 returns false, but 4 or 16 alone returns true.
    switch (modification_type) {
    case 20: case 512: case 520: case 16400: return false;
    default: return true;
    }
}
}  // namespace qiv
