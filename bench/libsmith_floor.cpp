// bench_libsmith's floor: a plain program linked with Qt Widgets and QScintilla alone, showing a
// bare QMainWindow of libsmith's size with one QsciScintilla, with libsmith's font set-up,
// stopped once it has painted and the event loop is quiet, as libsmith's side is.
#include <QApplication>
#include <QMainWindow>
#include <Qsci/qsciscintilla.h>
#include <cstdlib>

#include "bench_first_paint.h"
#include "libsmith/library_tool_font.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("libsmith"));
    qiv::set_up_library_tool_font();
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.setGeometry(50, 50, 782, 585);
    window.show();
    window.installEventFilter(new FirstPaint(true));
    const int rc = app.exec();
    std::printf("objects %d\n", loaded_objects());
    std::fflush(stdout);
    std::_Exit(rc);
}
