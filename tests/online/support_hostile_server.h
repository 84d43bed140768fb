#pragma once
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>

// A hostile HTTP server on 127.0.0.1 for the online tests, on a thread of its own so that it
// goes on sending while the client's thread is busy. It answers one connection: after the request
// it sends without end (or until its own bounds of bytes and time), and it records how many bytes
// went out before the client closed the connection.
class HostileHttpServer {
public:
    enum class Kind {
        endless_headers,  // a status line, then header lines without end, at full speed
        endless_body,     // headers without a length, then body bytes without end, at full speed
        slow_drip,        // headers without a length, then a few body bytes now and then
    };
    explicit HostileHttpServer(Kind kind);
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    quint16 port() const { return m_port; }
    // Waits at most ms for the client to close the connection; true when it did.
    bool wait_closed(int ms);
    qint64 bytes_sent() const { return m_sent.load(); }

private:
    void run();
    Kind m_kind;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
