/*
 * Serves one client on a loopback port with a response that has no end of its own, and records
 * whether the client hung up. The constructor binds and starts a thread; that thread accepts one
 * connection, reads the request, then sends until the client leaves, the destructor stops it or a
 * bound is reached. The counters and flags set there are what the test's thread reads meanwhile.
 */
#include "support_hostile_server.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The server's own bounds, far beyond what any client of the tests may take.
constexpr qint64 kMaxBytes = 2048LL * 1024 * 1024;
constexpr int kMaxSeconds = 60;
constexpr int kSendBuffer = 64 * 1024;
}  // namespace

HostileHttpServer::HostileHttpServer(Kind kind) : m_kind(kind) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) return;
    // Inherited by the accepted socket: the server cannot run far ahead of what the client takes.
    const int size = kSendBuffer;
    ::setsockopt(m_listener, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    // The zeroed port lets the kernel pick a free one, which getsockname then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

HostileHttpServer::~HostileHttpServer() {
    // Set before the join: run() waits at most 20 ms per poll, so it soon sees the flag. The
    // listener is closed last because the thread may still be polling it.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
}

// True only if the client ended the connection; running out of time or bytes in run() leaves the
// flag unset.
bool HostileHttpServer::wait_closed(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!m_closed && clock.elapsed() < ms) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return m_closed;
}

void HostileHttpServer::run() {
    QElapsedTimer clock;
    clock.start();
    const auto in_time = [&] { return !m_stop && clock.elapsed() < kMaxSeconds * 1000; };
    pollfd waiting{m_listener, POLLIN, 0};
    int client = -1;
    while (in_time() && client < 0)
        if (::poll(&waiting, 1, 20) > 0) client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // The request, up to its empty line.
    QByteArray request;
    char in[4096];
    while (in_time() && !request.contains("\r\n\r\n")) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, in, sizeof in, 0);
        if (n <= 0) break;
        request.append(in, n);
    }
    QByteArray piece;
    switch (m_kind) {
    case Kind::endless_headers:
        piece = "X-Padding: " + QByteArray(1000, 'a') + "\r\n";
        break;
    case Kind::endless_body: piece = QByteArray(64 * 1024, 'b'); break;
    case Kind::slow_drip: piece = "drip"; break;
    }
    // Without a Content-Length the body lasts until the connection closes; the endless headers
    // lack the empty line that would end them.
    QByteArray out = m_kind == Kind::endless_headers ? QByteArray("HTTP/1.1 200 OK\r\n")
                                                     : QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    QElapsedTimer drip;
    drip.start();
    while (in_time() && m_sent < kMaxBytes) {
        pollfd p{client, POLLIN | POLLOUT, 0};
        if (::poll(&p, 1, 20) < 0) break;
        // Reading here is how a hang-up is noticed even while nothing is being sent; further
        // request bytes are discarded.
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, in, sizeof in, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || (p.revents & (POLLHUP | POLLERR))) {
                m_closed = true;
                break;
            }
        }
        if (!(p.revents & POLLOUT)) continue;
        if (out.isEmpty()) {
            // Four bytes about every 100 ms: some 2400 bytes in the full 60 seconds.
            if (m_kind == Kind::slow_drip && drip.elapsed() < 100) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            drip.restart();
            out = piece;
        }
        const ssize_t n = ::send(client, out.constData(), size_t(out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
            m_closed = true;  // reset or closed by the client
            break;
        }
        m_sent += n;
        // A send may be partial: if 20000 of 65536 bytes go out, the other 45536 stay for the next
        // round.
        out.remove(0, n);
    }
    ::close(client);
}
