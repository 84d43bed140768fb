/*
 * Tries a loopback connection without blocking and reports the outcome from the event loop. A
 * probe object owned by the caller's object holds the socket until its answer, then deletes
 * itself. Results known at once are deferred by a zero timer, so the callback does not run inside
 * probe_local_port.
 */
#include "shell/local_port_probe.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qiv {

namespace {

// A non-blocking connect, watched until the socket becomes writable.
class PortProbe : public QObject {
public:
    PortProbe(QObject* owner, std::function<void(bool)> answer) : QObject(owner), m_answer(std::move(answer)) {}
    ~PortProbe() override {
        // Covers an owner destroyed before the answer; after an answer m_fd is -1.
        if (m_fd >= 0) ::close(m_fd);
    }

    void start(quint16 port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return answer_later(false);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return answer_later(true);
        // Both codes mean the connection attempt goes on in the background.
        if (errno != EINPROGRESS && errno != EINTR) return answer_later(false);
        auto* notifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            // The socket stays writable, so the notifier would fire again before the deferred
            // deletion.
            notifier->setEnabled(false);
            int error = 0;
            socklen_t length = sizeof error;
            // Writable means finished, not connected; SO_ERROR holds the real outcome.
            const bool ok = ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            answer(ok);
        });
    }

private:
    void answer_later(bool listening) {
        QTimer::singleShot(0, this, [this, listening] { answer(listening); });
    }
    void answer(bool listening) {
        ::close(m_fd);
        m_fd = -1;
        deleteLater();
        if (m_answer) m_answer(listening);
    }

    std::function<void(bool)> m_answer;
    int m_fd = -1;
};

}  // namespace

void probe_local_port(quint16 port, QObject* owner, std::function<void(bool listening)> answer) {
    (new PortProbe(owner, std::move(answer)))->start(port);
}

}  // namespace qiv
