#pragma once
#include <QString>
#include <functional>

namespace qiv {

struct IdeSession;

// The fatal-error handler: closes the splash window, tells the user and ends the program.
QString duplicate_text(const char* text);
bool runtime_error_handler(const QString& error_text);
bool handle_runtime_error(const char* error_text);
void install_runtime_error_handler(IdeSession& session);
// How the handler tells the user; replaceable for tests. It must not return control to the
// failed code: the program ends after it unless a test replaced ending.
struct RuntimeErrorHooks {
    std::function<void()> close_splash;
    std::function<void(const QString& title, const QString& text)> show_message;
    std::function<void()> end_program;
};
RuntimeErrorHooks& runtime_error_hooks();

}  // namespace qiv
