/*
 * Starts font reading ahead of the application object, fills the session with the program folder,
 * hands it the arguments and runs the event loop.
 */
#include <QApplication>

#include "common/program_folder.h"
#include "shell/early_start.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    qiv::begin_reading_font_configuration();  // while the application connects to the display
    QApplication app(argc, argv);
    qiv::set_up_application();

    // Declared after app, so it is destroyed before it.
    qiv::IdeSession session;
    session.ide.program_folder = qiv::program_folder();
    const QStringList arguments = QApplication::arguments().mid(1);
    qiv::start_up_program(session, arguments);
    return app.exec();
}
