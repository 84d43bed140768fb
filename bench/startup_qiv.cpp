// bench_startup's Qiv side: the program's main() as it is (linked as the program is, with the
// same libraries), stopped at the first paint of the main window. The program folder is the
// benchmark's copy of the built one (QIV_BENCH_PROGRAM); the debug-bridge server is not
// started (a daemon that would outlive the run).
#include <QApplication>
#include <cstdlib>

#include "bench_first_paint.h"
#include "shell/early_start.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    qiv::begin_reading_font_configuration();
    QApplication app(argc, argv);
    qiv::set_up_application();
    qiv::IdeSession session;
    session.ide.program_folder = qEnvironmentVariable("QIV_BENCH_PROGRAM");
    session.start_adb_server = [](const QString&) {};
    qiv::start_up_program(session, {});
    session.window->installEventFilter(new FirstPaint);
    const int rc = app.exec();
    std::printf("objects %d\n", loaded_objects());
    // QIV_BENCH_GRAB=file.png keeps a picture of the window, to compare the two sides by eye.
    if (const QString grab = qEnvironmentVariable("QIV_BENCH_GRAB"); !grab.isEmpty()) session.window->grab().save(grab);
    // Stopped at the paint: the tear-down is no part of start-up (nor of an instruction count).
    std::fflush(stdout);
    std::_Exit(rc);
}
