#pragma once
#include <QString>
#include <functional>

namespace qiv {

class EditorComponent;
class XmlTree;

// The description of a word from the class-library tree, escapes undone: after "object." the
// member of the object's class (the window's own class for the open window's name), otherwise
// the first global name (a function, procedure, keyword, data type or constant) of that name.
// component_type gives a component's 类型 (empty when the name is no component).
QString find_command_description(const XmlTree& library_tree, const QString& word, const QString* object,
                                 const QString& current_window_name,
                                 const std::function<QString(const QString&)>& component_type);

// Highlights the innermost "(" before the caret on its line that no ")" before the caret closes,
// with its partner (-1 when none); clears the highlight when there is none. Returns the position
// of the highlighted bracket, -2 when it cleared.
int highlight_enclosing_bracket(EditorComponent& editor);

// The ASCII character that replaces a full-width punctuation mark typed through an input method,
// 0 for any other character.
char ascii_for_full_width(int code_point);
// Replaces the character just added before the caret when it is such a mark.
void convert_full_width_punctuation(EditorComponent& editor, int code_point);

// What the tips need of the main window.
struct CommandTipHooks {
    std::function<const XmlTree&()> library_tree;
    std::function<QString()> current_window_name;
    std::function<QString(const QString&)> component_type;
    std::function<void()> hide_completion_list;
    std::function<QString()> selected_completion_text;   // the list's selected item
    std::function<void(const QString& text)> show_hint;  // 编辑框_提示信息 on page 0
};

// The command tips of the code editor: 1 the word at the caret into the hint box, 2 a call tip
// for the word at a position (mouse dwell), 3 a call tip for a routine completion just inserted.
class CommandTips {
public:
    CommandTips(EditorComponent& editor, CommandTipHooks hooks) : m_editor(editor), m_hooks(std::move(hooks)) {}
    void show_command_tip(int type, int position = 0);
    int handle_editor_left_button_up(const std::function<void()>& between);
    int handle_editor_tip_request(int position, int ended);
    int handle_editor_key(int virtual_key);

private:
    QString text_between(int start, int end) const;
    EditorComponent& m_editor;
    CommandTipHooks m_hooks;
};

// The call tip's text: the description and the hint how to close it.
QString call_tip_text(const QString& description);

}  // namespace qiv
