/*
 * Looks up descriptions in the class-library tree and shows them in the hint box or as call tips,
 * and helps typing by highlighting brackets and replacing full-width punctuation. The event
 * handlers of CommandTips lead to show_command_tip, which reads the word and a possible object
 * before a dot from the editor and passes them to find_command_description. An empty description
 * shows nothing. The library_tree hook is called unchecked and must be set; the other hooks may be
 * empty.
 */
#include "editor/command_tips.h"

#include "common/xml_tree.h"
#include "editor/class_library_catalogue.h"
#include "editor/editor_component.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <vector>

namespace qiv {

namespace {
using B = QsciScintillaBase;
// The Windows codes of the arrow keys are consecutive, 37 left, 38 up, 39 right and 40 down, so
// two bounds cover all four.
constexpr int vk_control = 17, vk_left = 37, vk_down = 40;
const QString kDescription = QStringLiteral("说明");

QString member_description(const XmlTree& tree, const QString& word, const QString& object,
                           const QString& window, const std::function<QString(const QString&)>& component_type)
{
    // The window's name is tested first, so it wins over a component of the same name.
    if (object == window)
        return tree.attribute(QStringLiteral("类库/青柚核心类库/窗口/") + word, kDescription);
    const QString type = component_type ? component_type(object) : QString();
    if (type.isEmpty())
        return {};
    // The core library is tried first, then the type's own library. For type T and word W the
    // paths are 类库/青柚核心类库/T/W and 类库/T类库/T/W. An empty description in the first counts as not
    // found.
    const QString core = tree.attribute(QStringLiteral("类库/青柚核心类库/%1/%2").arg(type, word), kDescription);
    return !core.isEmpty() ? core : tree.attribute(QStringLiteral("类库/%1类库/%1/%2").arg(type, word), kDescription);
}

QString global_description(const XmlTree& tree, const QString& word)
{
    const QString root = QStringLiteral("类库");
    for (const QString& library : tree.child_names(root)) {
        const QString l = root + QLatin1Char('/') + library;
        for (const QString& group : tree.child_names(l)) {
            const QString g = l + QLatin1Char('/') + group;
            // Kind 4 is a class; its members need an object before them, so they are not global
            // names.
            if (tree.text(g).trimmed() == QStringLiteral("4"))
                continue;
            // The first group holding the word, compared case-sensitively, ends the search even if
            // its description is empty.
            if (tree.child_names(g).contains(word))
                return tree.attribute(g + QLatin1Char('/') + word, kDescription);
        }
    }
    return {};
}
}  // namespace

QString find_command_description(const XmlTree& tree, const QString& word, const QString* object,
                                 const QString& window, const std::function<QString(const QString&)>& component_type)
{
    // A null object means no dot stood before the word, which differs from an object whose name is
    // empty.
    const QString found = object ? member_description(tree, word, *object, window, component_type)
                                 : (word.isEmpty() ? QString() : global_description(tree, word));
    return unescape_library_description(found);
}

QString call_tip_text(const QString& description)
{
    return description + QStringLiteral("\n提示：按Ctrl键关闭提示块");
}

int highlight_enclosing_bracket(EditorComponent& e)
{
    const int caret = e.get_current_pos();
    const int line_start = e.position_from_line(e.current_line());
    // Holds the partners of the ")" already passed. In "f(a(b), c" with the caret at 9, the ")" at
    // 5 records 3, so the "(" at 3 is skipped and the one at 1 is highlighted. A ")" without a
    // partner records -1, which no scanned position equals.
    std::vector<int> closed;
    for (int p = caret - 1; p >= line_start; --p) {
        const int c = e.get_char_at(p);
        if (c == ')') {
            closed.push_back(e.brace_match(p));
        } else if (c == '(' && std::find(closed.begin(), closed.end(), p) == closed.end()) {
            e.brace_highlight(p, e.brace_match(p));
            return p;
        }
    }
    e.brace_highlight(-2, -1);
    return -2;
}

char ascii_for_full_width(int code_point)
{
    switch (code_point) {
    case 0x2018:
    case 0x2019: return '\'';
    case 0x201C:
    case 0x201D: return '"';
    case 0x3002: return '.';
    case 0xFF08: return '(';
    case 0xFF09: return ')';
    case 0xFF0C: return ',';
    default: return 0;
    }
}

void convert_full_width_punctuation(EditorComponent& e, int code_point)
{
    const char ascii = ascii_for_full_width(code_point);
    if (!ascii) return;
    const int caret = e.get_current_pos();
    // Each mark in the table takes three bytes in UTF-8; U+FF0C, for example, is EF BC 8C. With
    // the caret at 10, bytes 7 to 10 are replaced by one, so the text shrinks by two.
    if (caret < 3) return;
    e.set_sel(caret - 3, caret);
    e.replace_sel(QByteArray(1, ascii));
}

QString CommandTips::text_between(int start, int end) const
{
    if (end <= start) return {};
    // The pointer leads into Scintilla's own buffer and may go stale once the text changes, so the
    // bytes are copied into a QString at once.
    const auto* bytes = reinterpret_cast<const char*>(m_editor.send_message(B::SCI_GETRANGEPOINTER, start, end - start));
    return bytes ? QString::fromUtf8(bytes, end - start) : QString();
}

void CommandTips::show_command_tip(int type, int position)
{
    if (type == 1 && m_hooks.hide_completion_list) m_hooks.hide_completion_list();
    const int around = type == 1 ? m_editor.get_current_pos() : type == 2 ? position : m_editor.get_current_pos() - 2;
    if (around < 0) return;
    const int ws = m_editor.word_start_position(around, true);
    const int we = m_editor.word_end_position(around, true);
    // For type 3 the word comes from the completion list, yet ws and we are still needed: ws to
    // look for a dot, we to place the tip.
    const QString word = type == 3 ? (m_hooks.selected_completion_text ? m_hooks.selected_completion_text() : QString())
                                   : text_between(ws, we);
    const XmlTree& tree = m_hooks.library_tree();
    const QString window = m_hooks.current_window_name ? m_hooks.current_window_name() : QString();
    QString description;
    // In "ab.cd" with the caret in "cd", ws is 3, the dot is at 2 and the object is "ab". Only the
    // nearest word counts: "a.b.c" gives "b" for "c".
    if (ws > 0 && m_editor.get_char_at(ws - 1) == '.') {
        const QString object = text_between(m_editor.word_start_position(ws - 1, true), ws - 1);
        description = find_command_description(tree, word, &object, window, m_hooks.component_type);
    } else {
        description = find_command_description(tree, word, nullptr, window, m_hooks.component_type);
    }
    if (description.isEmpty()) return;
    if (type == 1) {
        if (m_hooks.show_hint) m_hooks.show_hint(description);
        return;
    }
    m_editor.call_tip_show(type == 2 ? position : we, call_tip_text(description).toUtf8());
}

int CommandTips::handle_editor_left_button_up(const std::function<void()>& between)
{
    m_editor.call_tip_cancel();
    highlight_enclosing_bracket(m_editor);
    // The caller's step runs before the tip lookup, so the hint reflects whatever it has changed.
    if (between) between();
    show_command_tip(1);
    return 0;
}

int CommandTips::handle_editor_tip_request(int position, int ended)
{
    // Scintilla reports -1 when the mouse is not near any text, so there is no word to look up.
    if (position == -1) return 0;
    if (ended == 1) {
        m_editor.call_tip_cancel();
        return 0;
    }
    show_command_tip(2, position);
    return 0;
}

int CommandTips::handle_editor_key(int vk)
{
    if (vk == vk_control) {
        if (m_hooks.hide_completion_list) m_hooks.hide_completion_list();
        m_editor.call_tip_cancel();
    } else if (vk >= vk_left && vk <= vk_down) {
        show_command_tip(1);
    }
    return 0;
}

}  // namespace qiv
