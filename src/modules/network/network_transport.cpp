// The HTTP transport over Qt Network: one QNetworkAccessManager per exchange, so each exchange
// has connections of its own.
#include "modules/network/network_transport.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qiv {

namespace {

class NetworkExchange final : public HttpExchange {
public:
    NetworkExchange(const HttpExchangeRequest& r, HttpExchangeEvents events) : m_events(std::move(events)) {
        m_manager.setRedirectPolicy(r.follow_redirects > 0 ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                           : QNetworkRequest::ManualRedirectPolicy);
        if (r.proxy == HttpProxyUse::none) m_manager.setProxy(QNetworkProxy::NoProxy);
        else if (r.proxy == HttpProxyUse::http) m_manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, r.proxy_host, r.proxy_port));
        if (!r.user.isEmpty() || !r.password.isEmpty())
            QObject::connect(&m_manager, &QNetworkAccessManager::authenticationRequired, &m_context,
                             [this, user = r.user, password = r.password](QNetworkReply*, QAuthenticator* auth) {
                                 if (m_asked) return;
                                 m_asked = true;
                                 auth->setUser(user);
                                 auth->setPassword(password);
                             });
        QNetworkRequest request(r.url);
        if (r.follow_redirects > 0) request.setMaximumRedirectsAllowed(r.follow_redirects);
        if (r.manual_cookies) {
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        }
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        if (!r.http2) request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (r.transfer_timeout_ms > 0) request.setTransferTimeout(r.transfer_timeout_ms);
        for (const auto& [name, value] : r.headers) request.setRawHeader(name, value);
        m_reply = r.method == "POST" ? m_manager.post(request, r.body) : m_manager.get(request);
        if (r.read_ahead > 0) m_reply->setReadBufferSize(r.read_ahead);
        const auto call = [](const std::function<void()>& f) {
            return [&f] {
                if (f) f();
            };
        };
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_context, call(m_events.head));
        QObject::connect(m_reply, &QNetworkReply::readyRead, &m_context, call(m_events.data));
        QObject::connect(m_reply, &QNetworkReply::finished, &m_context, call(m_events.finished));
    }

    // The events go first: ending the reply calls none of them.
    ~NetworkExchange() override {
        QObject::disconnect(m_reply, nullptr, &m_context, nullptr);
        QObject::disconnect(&m_manager, nullptr, &m_context, nullptr);
        delete m_reply;
    }

    bool answered() const override { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }
    int status() const override { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QByteArray reason() const override { return m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray(); }
    HttpHeaderList headers() const override { return m_reply->rawHeaderPairs(); }
    qint64 content_length() const override { return m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(); }
    qint64 bytes_available() const override { return m_reply->bytesAvailable(); }
    qint64 read(char* data, qint64 max_size) override { return m_reply->read(data, max_size); }
    QByteArray read_all() override { return m_reply->readAll(); }
    bool is_finished() const override { return m_reply->isFinished(); }
    void abort() override { m_reply->abort(); }
    HttpExchangeError error() const override {
        const QNetworkReply::NetworkError e = m_reply->error();
        if (e == QNetworkReply::NoError) return HttpExchangeError::none;
        return e < QNetworkReply::ContentAccessDenied ? HttpExchangeError::transport : HttpExchangeError::other;
    }

private:
    HttpExchangeEvents m_events;
    QNetworkAccessManager m_manager;
    QObject m_context;  // the receiver of every connection made here
    QNetworkReply* m_reply = nullptr;
    bool m_asked = false;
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
        return std::make_unique<NetworkExchange>(request, std::move(events));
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
