#pragma once
// The network module's interface, shared by the module (modules/qiv_network.so: Qt Network and
// nothing of ours, so the first window does not load it) and the IDE's HTTP client and update
// check (online/), whose redirect rules, cookies, limits and texts stay with them. Abstract
// classes of plain virtual functions and Qt Core types only.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

namespace qiv {

using HttpHeaderList = QList<std::pair<QByteArray, QByteArray>>;

enum class HttpProxyUse { application, none, http };

// What one exchange asks for.
struct HttpExchangeRequest {
    QByteArray method = "GET";  // GET or POST
    QUrl url;
    HttpHeaderList headers;     // sent as given
    QByteArray body;            // POST only
    // 0: a redirect is the answer; else the transport follows up to this many, never from https
    // to http.
    int follow_redirects = 0;
    HttpProxyUse proxy = HttpProxyUse::application;
    QString proxy_host;         // HttpProxyUse::http
    quint16 proxy_port = 80;
    // The first authentication challenge is answered with these when either is given.
    QString user;
    QString password;
    bool http2 = true;
    // Cookies are the caller's: none kept or sent by the transport, nothing taken from a cache.
    bool manual_cookies = false;
    qint64 read_ahead = 0;        // what the transport holds ahead of read(); 0: no bound
    int transfer_timeout_ms = 0;  // no bytes for this long aborts; 0: none
};

// Called on the thread that started the exchange; they may read or abort it, never destroy it.
struct HttpExchangeEvents {
    std::function<void()> head;      // the status and headers arrived
    std::function<void()> data;      // body bytes can be read
    std::function<void()> finished;  // nothing more comes
};

enum class HttpExchangeError {
    none,
    transport,  // no answer or a broken one: refused, reset, timed out, aborted, TLS refused
    other,      // an HTTP error status, an unknown scheme and the like
};

// One request and its answer. Destroying it ends an unfinished exchange.
class HttpExchange {
public:
    virtual ~HttpExchange() = default;
    virtual bool answered() const = 0;  // a status arrived
    virtual int status() const = 0;
    virtual QByteArray reason() const = 0;
    // In arrival order; repeated lines of one name (Set-Cookie) come joined by LF.
    virtual HttpHeaderList headers() const = 0;
    virtual qint64 content_length() const = 0;  // 0 when the answer names none
    virtual qint64 bytes_available() const = 0;
    virtual qint64 read(char* data, qint64 max_size) = 0;
    virtual QByteArray read_all() = 0;
    virtual bool is_finished() const = 0;
    virtual void abort() = 0;
    virtual HttpExchangeError error() const = 0;
};

// The process-wide cookie store (cookie mode 1), as the system's store is shared.
class HttpCookieStore {
public:
    virtual ~HttpCookieStore() = default;
    // One Set-Cookie value as received from url.
    virtual void store(const QUrl& url, const QByteArray& set_cookie_value) = 0;
    // Name and value of each cookie that goes to url.
    virtual HttpHeaderList cookies_for(const QUrl& url) const = 0;
    // Removes the cookies of the domain (also given with a leading "."); true when one went.
    virtual bool remove_domain(const QString& domain) = 0;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual std::unique_ptr<HttpExchange> start(const HttpExchangeRequest& request, HttpExchangeEvents events) = 0;
    virtual HttpCookieStore& system_cookies() = 0;
};

// The module's entry: its one transport, which lives as long as the process.
using HttpTransportEntry = HttpTransport*();
inline constexpr char kNetworkModule[] = "qiv_network.so";
inline constexpr char kHttpTransportEntry[] = "qiv_http_transport";

}  // namespace qiv
