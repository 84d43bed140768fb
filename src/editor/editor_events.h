#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace qiv {

// The numbered events of an editor. Codes below 90000 come from the editing component's
// notifications, the 9xxxx codes from messages of its window (mouse, keys, focus).
namespace editor_event {
constexpr int style_needed = 10000;
constexpr int char_added = 10101;
constexpr int save_point_reached = 10200;
constexpr int save_point_left = 10300;
constexpr int modify_attempt_read_only = 10400;
constexpr int update_ui = 10501;
constexpr int modified = 10613;
constexpr int autocompletion_char_deleted = 10700;
constexpr int double_click = 20102;
constexpr int margin_click = 20203;
constexpr int dwell = 20300;
constexpr int hotspot_click = 20400;
constexpr int hotspot_double_click = 20500;
constexpr int hotspot_release_click = 20600;
constexpr int call_tip_click = 20700;
constexpr int indicator_click = 20800;
constexpr int indicator_release = 20900;
constexpr int menu_command = 21000;
constexpr int macro_record = 30103;
constexpr int autocompletion_selection = 30200;
constexpr int autocompletion_cancelled = 30300;
constexpr int need_shown = 40100;
constexpr int painted = 40200;
constexpr int zoom = 40300;
constexpr int user_list_selection = 50100;
constexpr int left_button_down = 90001;
constexpr int left_button_up = 90002;
constexpr int right_button_down = 90003;
constexpr int right_button_up = 90004;
constexpr int character = 90005;
constexpr int key_down = 90006;
constexpr int key_up = 90007;
constexpr int focus_in = 90008;
constexpr int focus_out = 90009;
}  // namespace editor_event

constexpr int editor_event_count = 34;

// Slot of an event code in an editor's routine table, or -1 for a code that is no event.
int editor_event_slot(int code);

// What a bound routine receives: the event's integer arguments in their documented order
// (a text argument's place holds 0) and, for the events that carry one, the text.
struct EditorEventArgs {
    std::array<qint64, 10> values{};
    qint64 operator[](int i) const { return (i >= 0 && i < 10) ? values[size_t(i)] : 0; }
    // The text argument. A modification's text in UTF-8 mode is handed over as GBK; it is
    // converted only when a routine asks for it, since most routines never look at it.
    QByteArray text() const;
    void set_text(const QByteArray& bytes, bool utf8_to_gbk = false);

private:
    mutable QByteArray m_text;
    mutable bool m_convert = false;
};

// A routine bound to an event. For the window-message events a result of exactly 1 keeps the
// message from the editing component; other results let it through.
using EditorEventRoutine = std::function<int(const EditorEventArgs&)>;

// Window-message style parameters, so that routines see the same numbers whatever the platform.
namespace mouse_key_state {
constexpr int left_button = 0x0001;
constexpr int right_button = 0x0002;
constexpr int shift = 0x0004;
constexpr int control = 0x0008;
constexpr int middle_button = 0x0010;
}  // namespace mouse_key_state

// lParam of a mouse message: x in the low word, y in the high word (each 16-bit signed).
qint64 pack_mouse_point(int x, int y);

// Virtual-key code of a Qt key (Qt::Key), 0 when the key has none.
int virtual_key_code(int qt_key);

// lParam of a key message: the repeat count 1, bit 30 for a key that was already down
// (auto-repeat), bit 31 for a release.
qint64 pack_key_flags(bool auto_repeat, bool release);

// When the character message of a typed text reaches its routine. Printable characters come
// before the editor inserts them (the routine may hold them back); control characters (Enter 13,
// Backspace 8, Tab 9, Escape 27, Ctrl+letter) after the editor has acted on the key, as the
// key-down message is handled first; Delete and keys without text send no character message.
enum class CharMessageTiming { none, before_editor, after_editor };
CharMessageTiming char_message_timing(const QString& key_text);

// Width in pixels of the line-number margin for a document of that many lines:
// (decimal digits of the count + 1) × 7.
int line_number_margin_width(int line_count);

}  // namespace qiv

namespace qiv {
// Whether a modification notice (its modificationType) counts as a change of the user's text.
// Restyling (20), marker changes (512, 520 with a fold change) and indicator changes (16400)
// do not; every other value does.
bool modification_changes_text(int modification_type);
}  // namespace qiv
