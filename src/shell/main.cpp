#include <QApplication>
#include <QFont>

#include "common/program_folder.h"
#include "common/widgets/icon_button.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    // Chinese text renders through the platform's CJK fonts behind the style's own.
    QFont ui = QApplication::font();
    ui.setFamilies({ui.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(ui);
    QApplication::setFont(qiv::create_default_button_font(), "QPushButton");

    qiv::IdeSession session;
    session.ide.program_folder = qiv::program_folder();
    const QStringList arguments = QApplication::arguments().mid(1);
    qiv::start_up_program(session, arguments);
    return app.exec();
}
