/*
 * Prepares the Qt application and its font before the tool's window; a null window ends the
 * program without entering the event loop.
 */
#include <QApplication>

#include "common/program_folder.h"
#include "libsmith/library_tool_font.h"
#include "libsmith/library_tool_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("libsmith"));
    qiv::set_up_library_tool_font();
    auto window = qiv::start_library_tool(qiv::program_folder(), QApplication::arguments().mid(1));
    if (!window)
        return 0;
    return app.exec() == 0 ? 0 : 0;
}
