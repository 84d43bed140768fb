// bench_libsmith's libsmith side: the program's main() as it is (linked as the program is, with
// its libraries alone), stopped once its main window has painted and the event loop is quiet.
// The program folder is the benchmark's copy of the built one (QIV_BENCH_PROGRAM).
#include <QApplication>
#include <cstdlib>

#include "bench_first_paint.h"
#include "libsmith/library_tool_font.h"
#include "libsmith/library_tool_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("libsmith"));
    qiv::set_up_library_tool_font();
    auto window = qiv::start_library_tool(qEnvironmentVariable("QIV_BENCH_PROGRAM"), QApplication::arguments().mid(1));
    if (!window)
        return 1;
    window->installEventFilter(new FirstPaint(true));
    const int rc = app.exec();
    std::printf("objects %d\n", loaded_objects());
    // Stopped when painted: the tear-down is no part of start-up.
    std::fflush(stdout);
    std::_Exit(rc);
}
