// HttpClient's request pipeline: header text, one pass per URL of a redirect chain, the reply
// read in a local event loop with a fixed deadline and a bounded length.
#include "online/http_client.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include "common/gbk_codec.h"
#include "online/http_request_parts.h"

namespace qiv {

namespace {

// Larger header blocks count as blank: no cookies, no redirect, no charset.
constexpr int kMaxHeaderBlock = 10240;

QString blank_removed(QString text) {
    text.remove(QLatin1Char(' '));
    return text;
}

QUrl request_url(const QString& url) { return QUrl(url, QUrl::TolerantMode); }

// The reply's status line and header lines, CR LF each, closed by an empty line.
QString raw_header_text(const HttpExchange& reply) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status()) + ' ' + reply.reason() + "\r\n";
    for (const auto& [name, value] : reply.headers())
        for (const QByteArray& one : value.split('\n'))  // repeated Set-Cookie headers come joined by LF
            out += name + ": " + one + "\r\n";
    out += "\r\n";
    if (out.size() > kMaxHeaderBlock) return QString(kMaxHeaderBlock, QLatin1Char(' '));
    return gbk_decode(out);
}

}  // namespace

QString request_header_text(const QString& default_headers, const QString& referer) {
    QString headers = default_headers;
    for (const auto& [name, value] : http_default_request_headers()) HttpClient::add_header(headers, name, value);
    HttpClient::add_header(headers, QStringLiteral("Referer"), referer);
    return headers;
}

HttpHeaderList header_list(const QString& headers) {
    HttpHeaderList out;
    for (const QString& line : headers.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        // The value goes out as written: only the one blank that follows the colon is the
        // separator, which the sender writes itself (a Cookie value keeps its leading blank).
        QString value = line.mid(colon + 1);
        if (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
        out.append({gbk_encode(line.left(colon).trimmed()), gbk_encode(value)});
    }
    return out;
}

void HttpClient::set_proxy(const QString& proxy) { m_proxy_server = proxy; }

void HttpClient::set_default_headers(const QString& text, bool append_line_end) {
    m_default_headers = text;
    if (append_line_end && !m_default_headers.endsWith(QStringLiteral("\r\n"))) m_default_headers += QStringLiteral("\r\n");
}

void HttpClient::set_login(const QString& user, const QString& password) {
    m_login_user = user;
    m_login_password = password;
}

void HttpClient::set_timeout(int seconds) { m_timeout_ms = seconds <= 0 ? -1 : int(std::min<qint64>(qint64(seconds) * 1000, INT_MAX)); }

QString HttpClient::request_text(const QString& url, const std::optional<QString>& body, const HttpRequestOptions& options) {
    const std::optional<Reply> reply = run_request(url, body ? std::optional(gbk_encode(*body)) : std::nullopt, options);
    return reply ? decode_response_text(reply->body, reply->raw_headers) : QString();
}

QByteArray HttpClient::request_bytes(const QString& url, const std::optional<QString>& body, const HttpRequestOptions& options) {
    const std::optional<Reply> reply = run_request(url, body ? std::optional(gbk_encode(*body)) : std::nullopt, options);
    return reply ? reply->body : QByteArray();
}

QByteArray HttpClient::request_bytes_ex(const QString& url, const std::optional<QString>& body, const QVariant&,
                                        const HttpRequestOptions& options) {
    return request_bytes(url, body, options);
}

QByteArray HttpClient::post_bytes(const QString& url, const std::optional<QByteArray>& body, const HttpRequestOptions& options) {
    const std::optional<Reply> reply = run_request(url, body, options);
    return reply ? reply->body : QByteArray();
}

std::optional<HttpClient::Reply> HttpClient::run_request(const QString& url_in, const std::optional<QByteArray>& body,
                                                         const HttpRequestOptions& options) {
    QString headers = request_header_text(m_default_headers, options.referer.value_or(url_in));
    QString method = body ? QStringLiteral("POST") : QStringLiteral("GET");
    QString url = url_in;
    for (int pass = 1;; ++pass) {
        if (url.indexOf(QLatin1Char('/'), 8) < 0) url += QLatin1Char('/');
        remove_header(headers, QStringLiteral("Cookie"));
        const QString cookie = options.cookie ? *options.cookie : cookie_header_for(url);
        if (!blank_removed(cookie).isEmpty()) add_header(headers, QStringLiteral("Cookie"), cookie);
        remove_header(headers, QStringLiteral("Content-Length"));
        const QByteArray pass_body = method == QStringLiteral("POST") ? body.value_or(QByteArray()) : QByteArray();
        if (method == QStringLiteral("POST")) add_header(headers, QStringLiteral("Content-Length"), QString::number(pass_body.size()));
        std::optional<Reply> reply = run_pass(url, method, headers, pass_body);
        if (!reply) return std::nullopt;
        if (options.raw_headers) *options.raw_headers = reply->raw_headers;
        if (m_cookie_mode == 0) store_set_cookies(m_cookie_cache, url, reply->raw_headers);
        else store_set_cookies_in_system(url, reply->raw_headers);
        const QString next = redirect_url(url, reply->raw_headers);
        if (next.isEmpty()) return reply;
        // A server that keeps redirecting (also in a circle) ends the request.
        if (pass >= kMaxPasses) return std::nullopt;
        // What was asked over https is never read in clear.
        if (url_scheme(url) == QStringLiteral("https") && url_scheme(next) != QStringLiteral("https")) return std::nullopt;
        url = next;
        method = QStringLiteral("GET");
    }
}

std::optional<HttpClient::Reply> HttpClient::run_pass(const QString& url, const QString& method, const QString& headers,
                                                      const QByteArray& body) {
    const bool post = method.compare(QStringLiteral("POST"), Qt::CaseInsensitive) == 0;
    if (!post && !method.isEmpty() && method.compare(QStringLiteral("GET"), Qt::CaseInsensitive) != 0) return std::nullopt;
    HttpTransport* transport = http_transport();
    if (!transport) return std::nullopt;
    HttpExchangeRequest request;
    request.method = post ? "POST" : "GET";
    request.url = request_url(url);
    request.headers = header_list(headers);
    request.body = body;
    const QString proxy = blank_removed(m_proxy_server);
    if (proxy.isEmpty()) request.proxy = HttpProxyUse::none;
    else {
        const qsizetype colon = proxy.lastIndexOf(QLatin1Char(':'));
        request.proxy = HttpProxyUse::http;
        request.proxy_host = colon < 0 ? proxy : proxy.left(colon);
        request.proxy_port = quint16(colon < 0 ? 80 : proxy.mid(colon + 1).toInt());
    }
    request.user = blank_removed(m_login_user).isEmpty() ? QString() : m_login_user;
    request.password = blank_removed(m_login_password).isEmpty() ? QString() : m_login_password;
    request.http2 = false;
    request.manual_cookies = true;
    // The transport holds no more than one byte past the limit: a longer reply is known as such
    // without more of it being read.
    request.read_ahead = kReplyLimit + 1;

    QEventLoop loop;
    // The body is held in memory: a reply longer than the limit is given up as it arrives.
    bool too_long = false;
    HttpExchange* reply = nullptr;
    const auto check_length = [&] {
        if (too_long || !reply) return;
        const qint64 named = reply->content_length();
        if (named <= kReplyLimit && reply->bytes_available() <= kReplyLimit) return;
        too_long = true;
        reply->abort();
    };
    // A fresh connection per pass.
    const std::unique_ptr<HttpExchange> exchange =
        transport->start(request, {.head = check_length, .data = check_length, .finished = [&loop] { loop.quit(); }});
    reply = exchange.get();
    // A fixed deadline for the pass: events handled meanwhile do not move it.
    bool timed_out = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timed_out = true;
        reply->abort();
    });
    if (m_timeout_ms >= 0) deadline.start(m_timeout_ms);
    if (!reply->is_finished()) loop.exec();
    deadline.stop();

    std::optional<Reply> result;
    if (!timed_out && !too_long && reply->answered() && reply->error() != HttpExchangeError::transport &&
        reply->bytes_available() <= kReplyLimit)
        result = Reply{raw_header_text(*reply), reply->read_all()};
    return result;
}

}  // namespace qiv
