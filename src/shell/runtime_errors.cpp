#include "shell/runtime_errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "shell/ide_session.h"
#include "shell/splash.h"

namespace qiv {

RuntimeErrorHooks& runtime_error_hooks() {
    static RuntimeErrorHooks hooks;
    return hooks;
}

QString duplicate_text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

namespace {
const char16_t kTitle[] = u"错误：";
const char16_t kText[] = u"Qiv主程序出现运行时错误，即将关闭！";

// How long a thread other than the GUI thread waits for the GUI thread to take up its message:
// that thread may be blocked waiting on the failed thread, or its event loop may not run.
constexpr int kGuiPickUpMilliseconds = 3000;

void write_to_error_output() {
    std::fprintf(stderr, "%s%s\n", QString::fromUtf16(kTitle).toUtf8().constData(), QString::fromUtf16(kText).toUtf8().constData());
    std::fflush(stderr);
}

[[noreturn]] void wait_for_the_end() {
    for (;;) QThread::sleep(60);
}

void end_the_program() {
    RuntimeErrorHooks& h = runtime_error_hooks();
    if (h.end_program) h.end_program();
    else std::_Exit(1);
}

// On the GUI thread: closes the splash window, tells the user and ends the program.
void tell_and_end() {
    RuntimeErrorHooks& h = runtime_error_hooks();
    if (h.close_splash) h.close_splash();
    const QString title = QString::fromUtf16(kTitle);
    const QString text = QString::fromUtf16(kText);
    if (h.show_message) h.show_message(title, text);
    else QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    end_the_program();
}

// Whether the failed thread or the GUI thread tells the user.
struct GuiRequest {
    enum State { waiting, taken, abandoned };
    std::atomic<int> state{waiting};
    QSemaphore told;
};

bool on_the_gui_thread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }
}  // namespace

bool runtime_error_handler(const QString&) {
    // Only the GUI thread may make windows; without an application object there is none.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        write_to_error_output();
        end_the_program();
        return true;
    }
    if (on_the_gui_thread()) {
        tell_and_end();
        return true;
    }
    // Another failed thread already handed its message on: the program is ending.
    static std::atomic<bool> handed_on{false};
    if (handed_on.exchange(true)) wait_for_the_end();
    auto request = std::make_shared<GuiRequest>();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [request] {
        int expected = GuiRequest::waiting;
        if (!request->state.compare_exchange_strong(expected, GuiRequest::taken)) return;
        tell_and_end();
        request->told.release();
    }, Qt::QueuedConnection);
    if (request->told.tryAcquire(1, kGuiPickUpMilliseconds)) return true;
    int expected = GuiRequest::waiting;
    if (!request->state.compare_exchange_strong(expected, GuiRequest::abandoned)) {
        request->told.acquire();  // the GUI thread shows the message and ends the program
        return true;
    }
    write_to_error_output();
    end_the_program();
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
