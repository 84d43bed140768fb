#include "shell/runtime_errors.h"

#include <QMessageBox>
#include <cstdlib>
#include <exception>

#include "shell/ide_session.h"
#include "shell/splash.h"

namespace qiv {

RuntimeErrorHooks& runtime_error_hooks() {
    static RuntimeErrorHooks hooks;
    return hooks;
}

QString duplicate_text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

bool runtime_error_handler(const QString&) {
    RuntimeErrorHooks& h = runtime_error_hooks();
    if (h.close_splash) h.close_splash();
    const QString title = QStringLiteral("错误：");
    const QString text = QStringLiteral("Qiv主程序出现运行时错误，即将关闭！");
    if (h.show_message) h.show_message(title, text);
    else QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    if (h.end_program) h.end_program();
    else std::_Exit(1);
    return true;
}

bool handle_runtime_error(const char* error_text) { return runtime_error_handler(duplicate_text(error_text)); }

namespace {
QtMessageHandler previous_message_handler = nullptr;

void fatal_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous_message_handler) previous_message_handler(type, context, message);
    if (type == QtFatalMsg) handle_runtime_error(message.toUtf8().constData());
}
}  // namespace

void install_runtime_error_handler(IdeSession& session) {
    runtime_error_hooks().close_splash = [&session] {
        if (session.splash) session.splash->close();
    };
    static bool installed = false;  // one handler per process, however often start-up runs
    if (installed) return;
    installed = true;
    previous_message_handler = qInstallMessageHandler(fatal_message_handler);
    std::set_terminate([] { handle_runtime_error("terminate"); });
}

}  // namespace qiv
