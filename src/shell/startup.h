#pragma once
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/instances.h"
#include "properties/component_combo.h"
#include "shell/ide_context.h"

class QApplication;
class QWidget;

namespace qiv {

class ClassLibraryCatalogue;
class MainWindow;
class ProjectCommands;
class SplashWindow;
struct ProjectServices;
class ModuleDocuments;

// Everything that lives from start-up to exit, in the order it is built.
struct IdeSession {
    IdeSession();
    ~IdeSession();
    IdeContext ide;
    std::unique_ptr<ClassLibraryCatalogue> catalogue;
    std::unique_ptr<InstanceRegistry> instances;
    StartedProcesses started_processes;
    bool adb_server_started = false;  // this instance started the debug-bridge server
    std::unique_ptr<ProjectServices> services;
    std::unique_ptr<ModuleDocuments> documents;
    std::unique_ptr<MainWindow> window;
    ProjectCommands* commands = nullptr;  // owned by the window
    QPointer<SplashWindow> splash;
    // Starts the debug-bridge server; replaceable for tests (argument: the adb program).
    std::function<void(const QString& adb)> start_adb_server;
    // What choosing an item of the component combo does beyond the selection (the design
    // surface's handles, the property grid).
    ComponentSelectionHooks component_selection;
    // Re-registers the .qiv association when it names another program; replaceable for tests.
    std::function<void()> check_file_association;
};

// The application's name and fonts, set before anything is made (the program's main() and the
// start-up benchmark share it).
void set_up_application();

// The font with only the families it names that are installed, in their order (all of them
// when none is). A font renders in the first family installed; each family named that is not
// installed costs a fallback search through every font of the system at its first use for each
// script, which start-up does not pay for.
QFont with_installed_families(QFont font);

// The start routine: settings, the run-time error handler, the splash window, the main window
// and its set-up, then the project named on the command line (exactly one argument). 0.
int start_up_program(IdeSession& session, const QStringList& arguments);

// A project named on the command line, made absolute against the current folder.
QString command_line_project_path(const QString& argument);
// The main window's first size and place: 1024 × 768 where the screen's available area holds
// it with its frame, smaller where it does not.
void place_first_window(QWidget& window);

// The main window's set-up before it is first shown.
void set_up_main_window(MainWindow& window);
void set_up_main_window(IdeSession& session);

// Applies the start-up settings to the main window: pane flags, menu ticks, build type,
// status bar, auto-save ticks.
void apply_startup_settings(MainWindow& window, const StartupSettings& settings);

// Version of the running Windows as major + minor / 10; other systems count as current.
double get_windows_version();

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

// Binds the project model's commands and services to the main window.
void wire_project_commands(IdeSession& session);

// Ends at exit the tool processes this instance started, only when it is the only instance.
void end_started_tool_processes(IdeSession& session);

}  // namespace qiv
