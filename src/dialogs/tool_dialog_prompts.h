#pragma once
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace qiv {

// The message boxes and file dialogs of the tool windows; tests replace them.
struct ToolDialogPrompts {
    std::function<void(const QString& text, const QString& title)> tell;
    std::function<bool(const QString& text, const QString& title)> ask_ok_cancel;
    // filter as "描述|*.ext"; default_suffix without the dot; empty when cancelled.
    std::function<QString(const QString& title, const QString& filter, const QString& default_suffix)> choose_open_file;
    std::function<QString(const QString& title, const QString& filter, const QString& default_suffix)> choose_save_file;
};

// Message boxes and file dialogs owned by the window.
ToolDialogPrompts default_tool_dialog_prompts(QWidget* owner);

// A push button of a tool window, named (object name) and captioned from UTF-8 texts.
QPushButton* tool_push_button(QWidget* parent, const char* name, const char* text);

}  // namespace qiv
