#pragma once
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace qiv {

enum class SaveAnswer { yes, no, cancel };

// The message boxes, questions and file dialogs of libsmith; tests replace them.
struct LibraryToolPrompts {
    std::function<void(const QString& text, const QString& title)> tell;
    std::function<SaveAnswer(const QString& text)> ask_yes_no_cancel;
    std::function<bool(const QString& text)> ask_ok_cancel;
    // filter as "描述|*.ext"; empty when cancelled.
    std::function<QString(const QString& title, const QString& filter, const QString& start_folder)> choose_open_file;
    std::function<QString(const QString& title, const QString& filter, const QString& default_suffix)> choose_save_file;
    std::function<std::optional<QString>(const QString& prompt, const QString& title)> input_text;
    // Runs a modal dialog to its end.
    std::function<void(QDialog& dialog)> run_modal;
};

LibraryToolPrompts default_library_tool_prompts(QWidget* owner);

}  // namespace qiv
