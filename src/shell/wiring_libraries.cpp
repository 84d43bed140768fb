/*
 * Binds installing and uninstalling class libraries to the menu and to dropped packages. Both
 * install routes end in the same window prompts and work on the program folder, differing only in
 * where the package path comes from.
 */
#include "shell/wiring_libraries.h"

#include "editor/library_dialogs.h"
#include "shell/ide_session.h"
#include "shell/main_window.h"
#include "shell/project_services.h"

namespace qiv {

namespace {

// The prompts hold the window by reference, so they must not outlive it.
LibraryPrompts window_prompts(MainWindow& w) {
    LibraryPrompts prompts;
    prompts.ask = [&w](const QString& question) { return w.ask_ok_cancel(question); };
    prompts.tell = [&w](const QString& message) { w.show_message(message); };
    return prompts;
}

}  // namespace

void wire_class_libraries(IdeSession& session) {
    MainWindow& w = *session.window;
    // Copied once and then captured by value, so a later change of the session's program folder
    // does not reach these commands.
    const QString folder = session.ide.program_folder;
    w.bind_command(QStringLiteral("安装类库(&A)"), [&w, folder] {
        choose_and_install_class_library(
            folder, [&w](const QString& title, const QString& filter) { return w.choose_open_file(title, filter); },
            window_prompts(w));
    });
    w.bind_command(QStringLiteral("卸载类库(&U)"), [&w, folder] {
        LibraryUninstallDialog dialog(folder, &w);
        dialog.exec();
    });
    // The drop's outcome is told here: the project model has nothing left to show.
    session.services->install_library_package = [&w, folder](const QString& path) {
        install_class_library_with_prompts(folder, path, window_prompts(w));
        return QString();
    };
}

}  // namespace qiv
