#include "shell/early_start.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace qiv {

namespace {

// One piece of early work: at most one thread, joined when waited for (or at exit, should the
// program end before it waits).
struct EarlyWork {
    std::thread thread;
    ~EarlyWork() { wait(); }
    template <typename Work>
    void begin(Work work) {
        if (!thread.joinable()) thread = std::thread(std::move(work));
    }
    void wait() {
        if (thread.joinable()) thread.join();
    }
};

EarlyWork& font_configuration() {
    static EarlyWork work;
    return work;
}

EarlyWork& session_bus() {
    static EarlyWork work;
    return work;
}

}  // namespace

void begin_reading_font_configuration() {
    // Qt's font database reads the configuration through FcInit too, and finds it read.
    font_configuration().begin([] { FcInit(); });
}

void finish_reading_font_configuration() { font_configuration().wait(); }

void begin_connecting_session_bus() {
    const QString platform = QGuiApplication::platformName();
    if (platform != u"xcb" && !platform.startsWith(u"wayland")) return;
    session_bus().begin([] { (void)QDBusConnection::sessionBus(); });
}

void finish_connecting_session_bus() { session_bus().wait(); }

}  // namespace qiv
