// The HTTP transport over Qt Network's sockets: each exchange speaks HTTP/1.1 over a connection
// of its own, read on a thread of the exchange's own (so that reading overlaps with what the
// caller does with the bytes), so every byte it holds is bounded where it arrives and ending it
// closes its connection at once. (Qt's access manager reads the header block of a
// plain connection byte by byte on a thread of its own, without bound and past an abort.)
#include "modules/network/network_transport.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QMutex>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <deque>

namespace qiv {

namespace {

// What the socket holds ahead of the exchange; it stops reading the connection beyond it.
constexpr qint64 kSocketBuffer = 256 * 1024;
// The longest status, header or chunk line, and the whole header block: a longer one is a broken
// answer.
constexpr qint64 kMaxLine = 16 * 1024;
constexpr qint64 kMaxHeadBlock = 256 * 1024;

bool redirect_status(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

class SocketExchange final : public HttpExchange {
public:
    SocketExchange(const HttpExchangeRequest& r, HttpExchangeEvents events)
        : m_request(r), m_events(std::move(events)), m_url(r.url), m_method(r.method), m_body(r.body),
          m_redirects_left(r.follow_redirects) {
        m_stall.setSingleShot(true);
        QObject::connect(&m_stall, &QTimer::timeout, &m_context, [this] {
            const QMutexLocker locker(&m_lock);
            fail(HttpExchangeError::transport);
        });
        // The connection lives on the exchange's thread; the caller hears of it on its own.
        m_context.moveToThread(&m_thread);
        m_stall.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_context, [this] { connect_to_host(); }, Qt::QueuedConnection);
    }

    // The connection is closed before this returns.
    ~SocketExchange() override {
        QMetaObject::invokeMethod(&m_context, [this] {
            const QMutexLocker locker(&m_lock);
            m_ended = m_finished = true;
            m_stall.stop();
            drop_socket();
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    bool answered() const override {
        const QMutexLocker locker(&m_lock);
        return m_answered;
    }
    int status() const override {
        const QMutexLocker locker(&m_lock);
        return m_answered ? m_status : 0;
    }
    QByteArray reason() const override {
        const QMutexLocker locker(&m_lock);
        return m_answered ? m_reason : QByteArray();
    }
    HttpHeaderList headers() const override {
        const QMutexLocker locker(&m_lock);
        return m_answered ? m_headers : HttpHeaderList();
    }
    qint64 content_length() const override {
        const QMutexLocker locker(&m_lock);
        return m_answered && m_length > 0 ? m_length : 0;
    }
    qint64 bytes_available() const override {
        const QMutexLocker locker(&m_lock);
        return m_buffered;
    }
    qint64 read(char* data, qint64 max_size) override {
        const QMutexLocker locker(&m_lock);
        const qint64 n = std::min<qint64>(max_size, m_buffered);
        if (n <= 0) return m_finished ? -1 : 0;
        qint64 done = 0;
        while (done < n) {
            const QByteArray& front = m_chunks.front();
            const qint64 part = std::min<qint64>(n - done, front.size() - m_front_taken);
            std::memcpy(data + done, front.constData() + m_front_taken, size_t(part));
            done += part;
            m_front_taken += part;
            if (m_front_taken == front.size()) drop_front_chunk();
        }
        m_buffered -= n;
        more_later();
        return n;
    }
    QByteArray read_all() override {
        const QMutexLocker locker(&m_lock);
        QByteArray out;
        out.reserve(m_buffered);
        while (!m_chunks.empty()) {
            out.append(m_chunks.front().constData() + m_front_taken, m_chunks.front().size() - m_front_taken);
            drop_front_chunk();
        }
        m_buffered = 0;
        more_later();
        return out;
    }
    bool is_finished() const override {
        const QMutexLocker locker(&m_lock);
        return m_finished;
    }
    // Finished at once for the caller; the connection is closed on the exchange's thread.
    void abort() override {
        m_lock.lock();
        const bool already = m_finished;
        if (!already) m_error = HttpExchangeError::transport;
        m_finished = true;
        m_lock.unlock();
        if (already) return;
        QMetaObject::invokeMethod(&m_context, [this] {
            const QMutexLocker locker(&m_lock);
            end(HttpExchangeError::transport);
        }, Qt::QueuedConnection);
    }
    HttpExchangeError error() const override {
        const QMutexLocker locker(&m_lock);
        return m_error;
    }

private:
    enum class Phase { status_line, header_lines, body, chunk_size, chunk_data, chunk_end, trailers };

    void drop_front_chunk() {
        m_spare = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_front_taken = 0;
    }

    void drop_socket() {
        if (!m_socket) return;
        QObject::disconnect(m_socket.get(), nullptr, &m_context, nullptr);
        m_socket->abort();  // the connection is closed now, not when the event loop gets to it
        m_socket.release()->deleteLater();
    }

    void connect_to_host() {
        const QMutexLocker locker(&m_lock);
        if (m_finished) return;
        const QString scheme = m_url.scheme().toLower();
        if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || m_url.host().isEmpty())
            return fail(HttpExchangeError::other);
        drop_socket();
        const bool tls = scheme == QLatin1String("https");
        m_tunnelled = false;
        m_socket.reset(tls ? new QSslSocket : new QTcpSocket);
        m_socket->setReadBufferSize(kSocketBuffer);
        QString host = m_url.host();
        quint16 port = quint16(m_url.port(tls ? 443 : 80));
        if (m_request.proxy == HttpProxyUse::none) {
            m_socket->setProxy(QNetworkProxy::NoProxy);
        } else if (m_request.proxy == HttpProxyUse::http) {
            if (tls) {
                m_socket->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_request.proxy_host, m_request.proxy_port));
            } else {
                // A plain request goes to the proxy itself, with the whole address.
                m_socket->setProxy(QNetworkProxy::NoProxy);
                host = m_request.proxy_host;
                port = m_request.proxy_port;
                m_tunnelled = true;
            }
        }
        QTcpSocket* s = m_socket.get();
        QObject::connect(s, &QAbstractSocket::readyRead, &m_context, [this] { take_bytes(); });
        QObject::connect(s, &QAbstractSocket::errorOccurred, &m_context, [this](QAbstractSocket::SocketError e) {
            const QMutexLocker locker(&m_lock);
            if (e == QAbstractSocket::RemoteHostClosedError) return peer_closed();
            fail(HttpExchangeError::transport);
        });
        QObject::connect(s, &QAbstractSocket::disconnected, &m_context, [this] { peer_closed(); });
        restart_stall();
        m_phase = Phase::status_line;
        m_head_bytes = 0;
        if (tls) {
            auto* ssl = static_cast<QSslSocket*>(s);
            QObject::connect(ssl, &QSslSocket::encrypted, &m_context, [this] { send_request(); });
            QObject::connect(ssl, &QSslSocket::sslErrors, &m_context, [this] {
                const QMutexLocker locker(&m_lock);
                fail(HttpExchangeError::transport);
            });
            ssl->connectToHostEncrypted(host, port);
        } else {
            QObject::connect(s, &QAbstractSocket::connected, &m_context, [this] { send_request(); });
            s->connectToHost(host, port);
        }
    }

    void send_request() {
        const QMutexLocker locker(&m_lock);
        QByteArray target = m_tunnelled ? m_url.toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                        : m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (target.isEmpty()) target = "/";
        QByteArray lines;
        bool has_length = false;
        bool has_host = false;
        for (const auto& [name, value] : m_request.headers) {
            if (name.compare("Host", Qt::CaseInsensitive) == 0) has_host = true;
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                if (m_method != "POST") continue;  // a follow-up GET sends no body
                has_length = true;
            }
            lines += name + ": " + value + "\r\n";
        }
        QByteArray out = m_method + ' ' + target + " HTTP/1.1\r\n";
        if (!has_host) out += "Host: " + m_url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
        out += lines;
        if (m_send_login)
            out += "Authorization: Basic " + (m_request.user + QLatin1Char(':') + m_request.password).toUtf8().toBase64() + "\r\n";
        if (m_method == "POST" && !has_length) out += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
        out += "\r\n";
        if (m_method == "POST") out += m_body;
        m_socket->write(out);
    }

    void restart_stall() {
        if (m_request.transfer_timeout_ms > 0 && !m_finished) m_stall.start(m_request.transfer_timeout_ms);
    }

    // Once the caller has taken half of a full buffer, the rest of what arrived is read on the
    // next pass.
    void more_later() {
        if (m_finished || !m_socket || m_scheduled || !m_held_back || bytes_available() > m_request.read_ahead / 2) return;
        m_scheduled = true;
        m_held_back = false;
        QMetaObject::invokeMethod(&m_context, [this] {
            {
                const QMutexLocker locker(&m_lock);
                m_scheduled = false;
            }
            take_bytes();
        }, Qt::QueuedConnection);
    }

    // One line of the socket without its line end; false while it is incomplete.
    bool take_line(QByteArray& line) {
        const QByteArray peeked = m_socket->peek(kMaxLine + 2);
        const qsizetype end = peeked.indexOf('\n');
        if (end < 0) {
            if (peeked.size() > kMaxLine) fail(HttpExchangeError::transport);
            return false;
        }
        line = m_socket->read(end + 1);
        line.chop(line.endsWith("\r\n") ? 2 : 1);
        m_head_bytes += end + 1;
        return true;
    }

    bool room() const { return m_request.read_ahead <= 0 || bytes_available() < m_request.read_ahead; }

    // Called with the lock not held: the socket's bytes are copied out with the lock given up, so
    // the caller's reads do not wait for them.
    void take_bytes() {
        QMutexLocker locker(&m_lock);
        if (m_finished || !m_socket) return;
        if (m_socket->bytesAvailable() > 0) restart_stall();
        const qint64 before = m_received;
        while (!m_finished && m_socket && m_socket->bytesAvailable() > 0) {
            if (m_phase == Phase::status_line || m_phase == Phase::header_lines || m_phase == Phase::trailers ||
                m_phase == Phase::chunk_size || m_phase == Phase::chunk_end) {
                if (m_head_bytes > kMaxHeadBlock) return fail(HttpExchangeError::transport);
                QByteArray line;
                if (!take_line(line)) break;
                if (!take_line_of_phase(line)) return;  // the exchange went on elsewhere or ended
                continue;
            }
            if (!room()) {
                m_held_back = true;
                break;
            }
            qint64 n = m_socket->bytesAvailable();
            if (m_request.read_ahead > 0) n = std::min(n, m_request.read_ahead - bytes_available());
            if (m_phase == Phase::chunk_data) n = std::min(n, m_chunk_left);
            else if (m_length >= 0) n = std::min(n, m_length - m_received);
            // A chunk the caller has emptied is filled again: no allocation for every read.
            QByteArray chunk = m_spare.capacity() >= n ? std::move(m_spare) : QByteArray();
            m_spare = QByteArray();
            chunk.resize(n);
            // Only this thread touches the socket; the caller may read and abort meanwhile.
            locker.unlock();
            n = std::max<qint64>(m_socket->read(chunk.data(), n), 0);
            locker.relock();
            if (m_finished) return;
            chunk.resize(n);
            if (n > 0) {
                m_chunks.push_back(std::move(chunk));
                m_buffered += n;
            }
            m_received += n;
            if (m_phase == Phase::chunk_data) {
                m_chunk_left -= n;
                if (m_chunk_left == 0) m_phase = Phase::chunk_end;
            } else if (m_length >= 0 && m_received >= m_length) {
                break;
            }
        }
        if (m_finished) return;
        if (m_received > before) tell(Told::data);
        if (m_finished) return;
        if (m_phase == Phase::body && m_length >= 0 && m_received >= m_length) return succeed();
        if (m_peer_closed && m_socket && m_socket->bytesAvailable() == 0) peer_closed();
    }

    // False when the line ended this response's reading.
    bool take_line_of_phase(const QByteArray& line) {
        switch (m_phase) {
        case Phase::status_line: {
            if (line.isEmpty() && m_head_bytes <= 2) return true;  // a stray line end before the status
            const QList<QByteArray> parts = line.split(' ');
            bool ok = false;
            m_status = parts.value(1).toInt(&ok);
            if (!line.startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 999) {
                fail(HttpExchangeError::transport);
                return false;
            }
            m_reason = line.mid(parts.value(0).size() + parts.value(1).size() + 2);
            m_headers.clear();
            m_phase = Phase::header_lines;
            return true;
        }
        case Phase::header_lines:
            if (!line.isEmpty()) {
                add_header(line);
                return true;
            }
            return head_complete();
        case Phase::chunk_size: {
            bool ok = false;
            m_chunk_left = line.left(line.indexOf(';')).trimmed().toLongLong(&ok, 16);
            if (!ok || m_chunk_left < 0) {
                fail(HttpExchangeError::transport);
                return false;
            }
            m_phase = m_chunk_left == 0 ? Phase::trailers : Phase::chunk_data;
            m_head_bytes = 0;  // each chunk line and the trailers are bounded on their own
            return true;
        }
        case Phase::chunk_end:
            m_phase = Phase::chunk_size;
            m_head_bytes = 0;
            return true;
        case Phase::trailers:
            if (!line.isEmpty()) return true;
            succeed();
            return false;
        case Phase::body:
        case Phase::chunk_data: break;
        }
        return true;
    }

    void add_header(const QByteArray& line) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        for (auto& [n, v] : m_headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                v += '\n' + value;
                return;
            }
        m_headers.append({name, value});
    }

    QByteArray header(const char* name) const {
        for (const auto& [n, v] : m_headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
        return {};
    }

    // False when this response is not the caller's (a redirect followed, a login sent) or ended.
    bool head_complete() {
        if (m_status < 200) {  // an interim answer: the real one follows
            m_phase = Phase::status_line;
            return true;
        }
        if (m_request.follow_redirects > 0 && redirect_status(m_status) && !header("Location").isEmpty()) {
            if (m_redirects_left == 0) {  // too many
                fail(HttpExchangeError::transport);
                return false;
            }
            const QUrl next = m_url.resolved(QUrl::fromEncoded(header("Location").split('\n').first()));
            const QString scheme = next.scheme().toLower();
            --m_redirects_left;
            // Never from https to http, never to anything but a web address.
            if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
                (m_url.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))) {
                fail(HttpExchangeError::transport);
                return false;
            }
            if (m_status == 303 || ((m_status == 301 || m_status == 302) && m_method == "POST")) {
                m_method = "GET";
                m_body.clear();
            }
            // The caller's login and cookies are for the address it asked: a redirect to another
            // host, port or scheme gets neither.
            if (next.scheme().toLower() != m_url.scheme().toLower() || next.host().toLower() != m_url.host().toLower() ||
                next.port(-1) != m_url.port(-1)) {
                m_send_login = false;
                m_login_allowed = false;
                m_request.headers.removeIf([](const auto& h) {
                    return h.first.compare("Cookie", Qt::CaseInsensitive) == 0 ||
                           h.first.compare("Authorization", Qt::CaseInsensitive) == 0;
                });
            }
            m_url = next;
            QTimer::singleShot(0, &m_context, [this] { connect_to_host(); });
            drop_socket();
            return false;
        }
        if (m_status == 401 && !m_send_login && m_login_allowed && (!m_request.user.isEmpty() || !m_request.password.isEmpty()) &&
            header("WWW-Authenticate").toLower().startsWith("basic")) {
            m_send_login = true;
            QTimer::singleShot(0, &m_context, [this] { connect_to_host(); });
            drop_socket();
            return false;
        }
        bool ok = false;
        const qint64 length = header("Content-Length").split('\n').first().trimmed().toLongLong(&ok);
        m_length = ok && length >= 0 ? length : -1;
        m_received = 0;
        const bool chunked = header("Transfer-Encoding").toLower().contains("chunked");
        if (chunked) m_length = -1;
        m_answered = true;
        if (m_status >= 400) m_error = HttpExchangeError::other;
        tell(Told::head);
        if (m_method == "HEAD" || m_status == 204 || m_status == 304 || (!chunked && m_length == 0)) {
            succeed();
            return false;
        }
        m_phase = chunked ? Phase::chunk_size : Phase::body;
        m_head_bytes = 0;
        return true;
    }

    void peer_closed() {
        const QMutexLocker locker(&m_lock);
        if (m_finished) return;
        if (m_socket && m_socket->bytesAvailable() > 0) {
            m_peer_closed = true;  // what is left is read first
            return;
        }
        // Only a body that runs to the end of the connection may end with it.
        if (m_answered && m_phase == Phase::body && m_length < 0) return succeed();
        fail(HttpExchangeError::transport);
    }

    void succeed() { end(m_error == HttpExchangeError::other ? HttpExchangeError::other : HttpExchangeError::none); }
    void fail(HttpExchangeError e) { end(e); }

    void end(HttpExchangeError e) {
        if (m_ended) return;
        m_ended = true;
        if (!m_finished) {
            m_finished = true;
            m_error = e;
        }
        m_stall.stop();
        drop_socket();
        tell(Told::finished);
    }

    // The caller's events, each on the caller's thread; a data event not yet handled stands for
    // every later one.
    enum class Told { head, data, finished };
    void tell(Told what) {
        if (what == Told::data) {
            if (m_data_told) return;
            m_data_told = true;
        }
        QMetaObject::invokeMethod(&m_caller, [this, what] {
            {
                const QMutexLocker locker(&m_lock);
                if (what == Told::data) m_data_told = false;
                if (what == Told::finished) {
                    if (m_finished_told) return;
                    m_finished_told = true;
                }
            }
            const std::function<void()>& event =
                what == Told::head ? m_events.head : what == Told::data ? m_events.data : m_events.finished;
            if (event) event();
        }, Qt::QueuedConnection);
    }

    HttpExchangeRequest m_request;
    HttpExchangeEvents m_events;
    QUrl m_url;
    QByteArray m_method;
    QByteArray m_body;
    int m_redirects_left = 0;
    bool m_send_login = false;
    bool m_login_allowed = true;  // false once a redirect left the address the caller asked
    bool m_tunnelled = false;
    std::unique_ptr<QTcpSocket> m_socket;
    mutable QRecursiveMutex m_lock;  // what both threads read and write
    QThread m_thread;
    QObject m_context;  // on the exchange's thread: the receiver of every connection made here
    QObject m_caller;   // on the caller's thread: the receiver of the caller's events
    QTimer m_stall;
    Phase m_phase = Phase::status_line;
    qint64 m_head_bytes = 0;
    int m_status = 0;
    QByteArray m_reason;
    HttpHeaderList m_headers;
    bool m_answered = false;
    qint64 m_length = -1;
    qint64 m_received = 0;
    qint64 m_chunk_left = 0;
    // What arrived and the caller has not read: chunks in arrival order, the first of them read as
    // far as m_front_taken; the last one emptied is kept for the next read of the socket.
    std::deque<QByteArray> m_chunks;
    qint64 m_front_taken = 0;
    qint64 m_buffered = 0;
    QByteArray m_spare;
    bool m_held_back = false;  // bytes wait in the socket for room in the buffer
    bool m_peer_closed = false;
    bool m_scheduled = false;
    bool m_finished = false;  // for the caller
    bool m_ended = false;     // on the exchange's thread: the connection is gone
    bool m_data_told = false;
    bool m_finished_told = false;
    HttpExchangeError m_error = HttpExchangeError::none;
};

class SystemCookieStore final : public QNetworkCookieJar, public HttpCookieStore {
public:
    void store(const QUrl& url, const QByteArray& set_cookie_value) override {
        setCookiesFromUrl(QNetworkCookie::parseCookies(set_cookie_value), url);
    }
    HttpHeaderList cookies_for(const QUrl& url) const override {
        HttpHeaderList out;
        for (const QNetworkCookie& c : cookiesForUrl(url)) out.append({c.name(), c.value()});
        return out;
    }
    bool remove_domain(const QString& domain) override {
        QList<QNetworkCookie> kept;
        bool removed = false;
        for (const QNetworkCookie& c : allCookies()) {
            const bool match = c.domain().compare(domain, Qt::CaseInsensitive) == 0 ||
                               c.domain().compare(QLatin1Char('.') + domain, Qt::CaseInsensitive) == 0;
            if (match) removed = true;
            else kept << c;
        }
        setAllCookies(kept);
        return removed;
    }
};

class NetworkTransport final : public HttpTransport {
public:
    std::unique_ptr<HttpExchange> start(const HttpExchangeRequest& request, HttpExchangeEvents events) override {
        return std::make_unique<SocketExchange>(request, std::move(events));
    }
    HttpCookieStore& system_cookies() override { return m_cookies; }

private:
    SystemCookieStore m_cookies;
};

}  // namespace

}  // namespace qiv

extern "C" __attribute__((visibility("default"))) qiv::HttpTransport* qiv_http_transport() {
    static qiv::NetworkTransport transport;
    return &transport;
}
