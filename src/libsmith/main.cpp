#include <QApplication>
#include <QFont>

#include "common/program_folder.h"
#include "libsmith/library_tool_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("libsmith"));
    // Chinese text renders through the platform's CJK fonts behind the style's own.
    QFont ui = QApplication::font();
    ui.setFamilies({ui.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(ui);
    auto window = qiv::start_library_tool(qiv::program_folder(), QApplication::arguments().mid(1));
    if (!window)
        return 0;
    return app.exec() == 0 ? 0 : 0;
}
