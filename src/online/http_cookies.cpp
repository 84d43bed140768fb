// HttpClient's cookie jar: its own list (mode 0) or the process-wide store (mode 1).
#include "online/http_client.h"

#include <QUrl>

#include "online/http_transport.h"

namespace qiv {

namespace {

QString with_scheme(const QString& url) {
    if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return url;
    return QStringLiteral("http://") + url;
}

// The domain that import_cookies gives to lines that name none.
const QString kImportPlaceholderUrl = QStringLiteral("http://www.example.com/");

// The store that mode 1 uses: shared by every client of the process, as the system's store is.
// Without the network module there is none: nothing is kept and nothing is sent.
HttpCookieStore* system_store() {
    HttpTransport* transport = http_transport();
    return transport ? &transport->system_cookies() : nullptr;
}

}  // namespace

QString HttpClient::cookie_header_for(const QString& url_in) const {
    const QString url = with_scheme(url_in);
    return m_cookie_mode == 0 ? build_cookie_header(m_cookie_cache, url) : system_cookie_header(url);
}

// Each cookie adds a space, the pair and a semicolon, so a=1 and b=2 give " a=1; b=2;", in list
// order. A cookie without a path, or with "/", goes to any path of a matching host.
QString HttpClient::build_cookie_header(const QList<HttpCookieRecord>& cookies, const QString& url) {
    const QString host = url_host(url);
    const QString path = url_path(url);
    QString out;
    for (const HttpCookieRecord& c : cookies) {
        if (!domain_matches(host, c)) continue;
        if (!c.path.isEmpty() && c.path != QStringLiteral("/") && !path.contains(c.path, Qt::CaseInsensitive)) continue;
        // A record whose value was set to empty stays in the list but is not sent.
        if (c.name.isEmpty() || c.value.isEmpty()) continue;
        out += QLatin1Char(' ') + c.name + QLatin1Char('=') + c.value + QLatin1Char(';');
    }
    return out;
}

bool HttpClient::domain_matches(const QString& host, const HttpCookieRecord& cookie) {
    const QStringList host_labels = host.split(QLatin1Char('.'));
    QStringList domain_labels = cookie.domain.split(QLatin1Char('.'));
    if (cookie.domain.startsWith(QLatin1Char('.'))) domain_labels.removeFirst();
    // Also keeps the index in the loop below from going under zero.
    if (host_labels.size() < domain_labels.size()) return false;
    for (qsizetype i = 1; i <= domain_labels.size(); ++i)
        if (host_labels.at(host_labels.size() - i) != domain_labels.at(domain_labels.size() - i)) return false;
    return true;
}

bool HttpClient::parse_set_cookie(const QString& url, const QString& line, HttpCookieRecord& cookie) {
    // Clears what the caller's record held, so no field of an earlier line survives.
    cookie = HttpCookieRecord();
    const QString root = url_root_domain(url);
    for (const QString& part : line.split(QLatin1Char(';'))) {
        // The split is at the first "=", so "a=b=c" gives the name "a" and the value "b=c". Parts
        // without one, such as HttpOnly, are skipped.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1).trimmed();
        const QString lower = key.toLower();
        if (lower == QStringLiteral("path")) cookie.path = value;
        else if (lower == QStringLiteral("domain")) cookie.domain = value;
        else if (lower == QStringLiteral("expires") || lower == QStringLiteral("haskeys") || lower == QStringLiteral("secure")) continue;
        else {
            cookie.name = key;
            cookie.value = value;
        }
    }
    // Done after the loop, because a domain attribute may stand anywhere in the line.
    if (cookie.domain.isEmpty()) cookie.domain = root;
    return !cookie.name.isEmpty();
}

void HttpClient::store_set_cookies(QList<HttpCookieRecord>& cookies, const QString& url, const QString& headers) {
    for (QString line : headers.split(QStringLiteral("\r\n"))) {
        if (!line.contains(QStringLiteral("Set-Cookie"), Qt::CaseInsensitive)) continue;
        // The header name has to go before parsing, or it would become part of the cookie's name.
        line.remove(QStringLiteral("set-cookie:"), Qt::CaseInsensitive);
        line.remove(QStringLiteral("set-cookie :"), Qt::CaseInsensitive);
        HttpCookieRecord cookie;
        if (!parse_set_cookie(url, line, cookie)) continue;
        // Domain and name identify a cookie here. A repeated one gets its new value in place,
        // which keeps its position and so the order of the built header.
        auto same = std::find_if(cookies.begin(), cookies.end(), [&cookie](const HttpCookieRecord& c) {
            return c.domain == cookie.domain && c.name == cookie.name;
        });
        if (same != cookies.end()) same->value = cookie.value;
        else cookies.append(cookie);
    }
}

void HttpClient::store_set_cookies_in_system(const QString& url, const QString& headers) {
    if (!headers.contains(QStringLiteral("Set-Cookie: "), Qt::CaseInsensitive)) return;
    for (const QString& line : headers.split(QStringLiteral("\r\n"))) {
        if (!line.contains(QStringLiteral("Set-Cookie: "), Qt::CaseInsensitive)) continue;
        // The prefix "Set-Cookie: " is 12 characters long, so "Set-Cookie: a=1; path=/" hands
        // "a=1; path=/" to the store.
        if (HttpCookieStore* store = system_store()) store->store(QUrl(with_scheme(url)), line.mid(12).toUtf8());
    }
}

// Pairs are joined without a leading space or closing semicolon, unlike in build_cookie_header.
// With no store the result is empty.
QString HttpClient::system_cookie_header(const QString& url) {
    QStringList pairs;
    if (const HttpCookieStore* store = system_store())
        for (const auto& [name, value] : store->cookies_for(QUrl(with_scheme(url)))) pairs << QString::fromUtf8(name + '=' + value);
    return pairs.join(QStringLiteral("; "));
}

void HttpClient::set_cookie(const QString& url, const QString& cookie_text) {
    const QString line = QStringLiteral("set-cookie:") + cookie_text + QStringLiteral("\r\n");
    if (m_cookie_mode == 0) store_set_cookies(m_cookie_cache, with_scheme(url), line);
    else store_set_cookies_in_system(with_scheme(url), QStringLiteral("Set-Cookie: ") + cookie_text);
}

// Writes lines that import_cookies can read back. The domain is always written out, since a line
// without one would take the placeholder's domain on import. An empty path comes back empty.
QString HttpClient::export_cookies() const {
    if (m_cookie_mode != 0) return QString();
    QString out;
    for (const HttpCookieRecord& c : m_cookie_cache)
        out += QStringLiteral("Set-Cookie: ") + c.name + QLatin1Char('=') + c.value + QStringLiteral("; path=") + c.path +
               QStringLiteral("; domain=") + c.domain + QStringLiteral("\r\n");
    return out;
}

bool HttpClient::import_cookies(const QString& set_cookie_text) {
    if (m_cookie_mode != 0) return false;
    // Merges into the present list rather than replacing it; lines that give no cookie are passed
    // over and the result is still true.
    store_set_cookies(m_cookie_cache, kImportPlaceholderUrl, set_cookie_text);
    return true;
}

bool HttpClient::clear_cookies(const QString& domain) {
    // Mode 0 empties the whole list whatever the domain; only mode 1 goes by it.
    if (m_cookie_mode == 0) {
        m_cookie_cache.clear();
        return true;
    }
    if (domain.isEmpty()) return false;
    HttpCookieStore* store = system_store();
    return store && store->remove_domain(domain);
}

bool HttpClient::set_cookie_mode(int mode) {
    if (mode != 0 && mode != 1) return false;
    // Cookies are not moved between the modes: the client's own list stays as it is during mode 1
    // and is used again after a return to 0.
    m_cookie_mode = mode;
    return true;
}

}  // namespace qiv
