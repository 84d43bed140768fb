#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

namespace qiv {

// One cookie of HttpClient's own jar.
struct HttpCookieRecord {
    QString domain;  // as the Set-Cookie line gave it (a leading "." kept), else the sender's root domain
    QString path;    // empty when the line named none
    QString name;
    QString value;
    bool operator==(const HttpCookieRecord&) const = default;
};

// The optional arguments of the request family. An unset optional is an omitted argument.
struct HttpRequestOptions {
    std::optional<QString> referer;  // omitted: the URL itself
    // Omitted: the jar's cookies for the URL; given and blank: no Cookie header; else sent as is.
    std::optional<QString> cookie;
    QString* raw_headers = nullptr;  // receives the raw headers of the last reply of the chain
};

// Called after every piece written by download_to_file: the reply's content length (0 when it
// names none), the byte count reached (resume position included), the milliseconds since the
// first read (10 when 0) and the bytes received by this call.
using DownloadProgress = std::function<void(qint64 content_length, qint64 reached, qint64 elapsed_ms, qint64 received)>;

// Bounds of download_to_file; 0 is no bound. A reply that names a larger length is refused
// before a byte is written.
struct HttpDownloadLimits {
    qint64 max_bytes = 0;  // the bytes received by one call
    int stall_ms = 0;      // the longest wait for the next bytes
    int deadline_ms = 0;   // the whole download
};

// The IDE's HTTP client over the network module's transport (online/http_transport.h). Every
// request runs on the calling thread in a local event loop, so the window keeps handling its
// events; nothing else waits. Redirects and cookies are the class's own work; each pass of a
// redirect chain uses a fresh connection.
class HttpClient {
public:
    HttpClient() = default;

    // ---- settings
    void set_proxy(const QString& proxy = {});
    void set_default_headers(const QString& text, bool append_line_end);
    void set_login(const QString& user = {}, const QString& password = {});
    // 0 or less: no limit; omitted: 15 seconds.
    void set_timeout(int seconds = 15);
    void set_debug_trace(bool on) { m_debug_trace = on; }
    void set_download_limits(const HttpDownloadLimits& limits) { m_download_limits = limits; }
    const QString& default_headers() const { return m_default_headers; }
    int timeout_ms() const { return m_timeout_ms; }

    // ---- the request family: empty result on every failure; an HTTP error status is no failure.
    // A body given (also an empty one) makes a POST, else a GET.
    QString request_text(const QString& url, const std::optional<QString>& body = {}, const HttpRequestOptions& options = {});
    QByteArray request_bytes(const QString& url, const std::optional<QString>& body = {}, const HttpRequestOptions& options = {});
    // As request_bytes; the extra argument is never read.
    QByteArray request_bytes_ex(const QString& url, const std::optional<QString>& body = {}, const QVariant& unused = {},
                                const HttpRequestOptions& options = {});
    QByteArray post_bytes(const QString& url, const std::optional<QByteArray>& body = {}, const HttpRequestOptions& options = {});

    // Streams the URL into the file in pieces of at most 10240 bytes. With a resume position the
    // file keeps its content and the range from that byte on is asked for. True when the body was
    // read to its end or cancel became true during the download; error receives the failure text.
    bool download_to_file(const QString& url, const QString& file_path, const DownloadProgress& progress = {},
                          std::optional<qint64> resume_position = {}, const bool* cancel = nullptr,
                          QString* error = nullptr);
    // The same for an address already parsed: that very URL is fetched.
    bool download_to_file(const QUrl& url, const QString& file_path, const DownloadProgress& progress = {},
                          std::optional<qint64> resume_position = {}, const bool* cancel = nullptr,
                          QString* error = nullptr);

    // ---- cookies
    QString cookie_header_for(const QString& url) const;
    void set_cookie(const QString& url, const QString& cookie_text);
    QString export_cookies() const;
    bool import_cookies(const QString& set_cookie_text);
    bool clear_cookies(const QString& domain);
    bool set_cookie_mode(int mode);
    int cookie_mode() const { return m_cookie_mode; }
    const QList<HttpCookieRecord>& cookie_cache() const { return m_cookie_cache; }

    static QString build_cookie_header(const QList<HttpCookieRecord>& cookies, const QString& url);
    static bool domain_matches(const QString& host, const HttpCookieRecord& cookie);
    static void store_set_cookies(QList<HttpCookieRecord>& cookies, const QString& url, const QString& headers);
    static bool parse_set_cookie(const QString& url, const QString& line, HttpCookieRecord& cookie);
    static void store_set_cookies_in_system(const QString& url, const QString& headers);
    static QString system_cookie_header(const QString& url);

    // ---- header text (lines "Name: value" + CR LF); names are found as "Name:" in any case
    static void add_header(QString& headers, const QString& name, const QString& value);
    static void set_header(QString& headers, const QString& name, const QString& value);
    static void remove_header(QString& headers, const QString& name);
    // The absolute target of a reply's Location header, or empty.
    static QString redirect_url(const QString& url, const QString& raw_headers);

    // ---- URL parts
    static QString url_scheme(const QString& url);
    static QString url_host(const QString& url, bool keep_port = false);
    static int url_port(const QString& url);
    static QString url_path(const QString& url);
    static QString url_root_domain(const QString& url, bool keep_port = false);

    // ---- text helpers (stateless). Positions count GBK bytes from 1.
    // ECMAScript semantics: flag g, case-sensitive, one entry per match ("match,group1,...").
    // False only when the engine is unavailable; a rejected pattern gives an empty result.
    static bool regex_search(const QString& text, const QString& pattern, QStringList& matches);
    static bool regex_replace(const QString& text, const QString& pattern, const QString& replacement, QString& result);
    static QByteArray base64_encode(const QByteArray& bytes);
    static QByteArray base64_decode(const QString& text);
    static QString text_between(const QString& text, const QString& start, const QString& end, bool ignore_case = false,
                                int start_position = 1);
    static void all_texts_between(const QString& text, const QString& start, const QString& end, QStringList& pieces,
                                  bool ignore_case = false, int start_position = 1);
    static QByteArray ansi_to_utf8(const QString& text);
    static QByteArray ansi_to_utf16(const QString& text);
    static QByteArray utf16_to_utf8(const QByteArray& utf16);
    static QString utf8_to_ansi(const QByteArray& utf8);
    static QString utf16_to_ansi(const QByteArray& utf16);
    static QByteArray utf8_to_utf16(const QByteArray& utf8);
    static QString percent_encode(const QString& text);
    static QString percent_encode_utf8(const QString& text);
    static QString decode_response_text(const QByteArray& body, const QString& raw_headers);

    // A redirect chain ends with the empty result once this many passes have all redirected.
    static constexpr int kMaxPasses = 10;
    // The largest reply body the request family keeps; a longer one is a failure.
    static constexpr qint64 kReplyLimit = 4 * 1024 * 1024;

private:
    struct Reply {
        QString raw_headers;
        QByteArray body;
    };
    std::optional<Reply> run_request(const QString& url, const std::optional<QByteArray>& body, const HttpRequestOptions& options);
    std::optional<Reply> run_pass(const QString& url, const QString& method, const QString& headers, const QByteArray& body);
    void trace(const QString&) const {}
    bool download(const QUrl& url, const QString& url_text, const QString& file_path, const DownloadProgress& progress,
                  std::optional<qint64> resume_position, const bool* cancel, QString* error);

    QString m_proxy_server;
    QString m_default_headers;
    QString m_login_user;
    QString m_login_password;
    int m_timeout_ms = 15000;
    HttpDownloadLimits m_download_limits;
    QList<HttpCookieRecord> m_cookie_cache;
    int m_cookie_mode = 0;
    bool m_debug_trace = false;
};

// The six headers every request adds after the defaults, in order (Referer comes after them).
const QList<std::pair<QString, QString>>& http_default_request_headers();

}  // namespace qiv
