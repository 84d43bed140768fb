// The interface functions: the window 接口 with its Java editor and the commands of the project
// tree's pop-up menu 接口.
#include "shell/wiring_language.h"

#include "shell/ide_session.h"
#include "shell/interface_function_edits.h"
#include "shell/main_window.h"
#include "shell/project_services.h"

namespace qiv {

void wire_interface_functions(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    // These four assignments replace whatever was set before, so a test has to put in its own
    // functions after this call.
    language.ask_text = [&w](const QString& prompt, const QString& title, const QString& initial) {
        return ask_interface_text(&w, prompt, title, initial);
    };
    language.confirm = [&w](const QString& text) { return w.ask_ok_cancel(text); };
    language.choose_open_file = [&w](const QString& title, const QString& filter) { return w.choose_open_file(title, filter); };
    language.choose_save_file = [&w](const QString& title, const QString& filter) { return w.choose_save_file(title, filter, QString()); };
    // The hooks below each hold a copy of this shared pointer, and nothing else here keeps one.
    // The command object therefore lives until the last of them is replaced or destroyed, and all
    // five act on the same object and its state.
    auto c = std::make_shared<InterfaceFunctionCommands>(session, language);
    ProjectServices& s = *session.services;
    // The one hook that answers with a value: callers learn from it whether the window has been
    // loaded.
    s.interface_window_loaded = [c] { return c->window_loaded(); };
    s.load_interface_window = [c] { c->load_window(); };
    s.hide_interface_window = [c] { c->hide_window(); };
    s.view_interface_function = [c] { c->view(); };
    s.interface_menu_command = [c](const QString& entry) { c->run(entry); };
}

}  // namespace qiv
