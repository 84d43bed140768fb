#pragma once
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/application_font.h"
#include "shell/ide_session.h"

class QApplication;
class QWidget;

namespace qiv {

class MainWindow;


// The application's name and fonts, set before anything is made (the program's main() and the
// start-up benchmark share it).
void set_up_application();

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


// Binds the project model's commands and services to the main window.
void wire_project_commands(IdeSession& session);

// Ends at exit the tool processes this instance started, only when it is the only instance.
void end_started_tool_processes(IdeSession& session);

}  // namespace qiv
