// HttpClient::download_to_file: a URL streamed into a file, with resume, progress, cancel and
// bounds on its size and its time.
#include "online/http_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include "online/http_request_parts.h"

namespace qiv {

namespace {

// Bytes asked from the reply at a time. Progress, the cancel flag and the pending events get their
// turn once per piece, so a larger value makes all three coarser.
constexpr qint64 kPiece = 10240;
// What the transport may hold ahead of the file; it stops reading the socket beyond it, so memory
// does not grow with the file.
constexpr qint64 kReadAhead = 256 * 1024;
constexpr int kMaxRedirects = 10;

const QString kOpenUrlFailed = QStringLiteral("打开目标地址失败");
const QString kOpenFileFailed = QStringLiteral("打开本地文件失败，文件被锁死或权限不足");
const QString kReadFailed = QStringLiteral("读取目标数据时发生错误");
const QString kTooLarge = QStringLiteral("目标数据超过大小上限");
const QString kTimedOut = QStringLiteral("读取目标数据超时");

// A single-shot timer that aborts the reply when it fires; not started for a bound of 0.
class ReplyGuard {
public:
    ReplyGuard(HttpExchange& reply, int ms) : m_ms(ms) {
        m_timer.setSingleShot(true);
        // The lambda refers to this object and to the reply, so a guard has to go before its reply
        // does; download declares both guards after the reply, which gives that order.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &reply] {
            m_fired = true;
            reply.abort();
        });
        restart();
    }
    void restart() {
        // Starting a running QTimer begins its interval again, so each call moves the abort a full
        // m_ms away.
        if (m_ms > 0) m_timer.start(m_ms);
    }
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    int m_ms;
    bool m_fired = false;
};

}  // namespace

bool HttpClient::download_to_file(const QString& url, const QString& file_path, const DownloadProgress& progress,
                                  std::optional<qint64> resume_position, const bool* cancel, QString* error) {
    return download(QUrl(url, QUrl::TolerantMode), url, file_path, progress, resume_position, cancel, error);
}

bool HttpClient::download_to_file(const QUrl& url, const QString& file_path, const DownloadProgress& progress,
                                  std::optional<qint64> resume_position, const bool* cancel, QString* error) {
    return download(url, url.toString(QUrl::FullyEncoded), file_path, progress, resume_position, cancel, error);
}

bool HttpClient::download(const QUrl& url, const QString& url_text, const QString& file_path, const DownloadProgress& progress,
                          std::optional<qint64> resume_position, const bool* cancel, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QString headers = request_header_text(m_default_headers, url_text);
    // add_header keeps a line that is already there, so a Range among the default headers wins
    // over this one.
    if (resume_position) add_header(headers, QStringLiteral("Range"), QStringLiteral("bytes=%1-").arg(*resume_position));
    const QString cookie = cookie_header_for(url_text);
    if (!cookie.trimmed().isEmpty()) add_header(headers, QStringLiteral("Cookie"), cookie);

    HttpExchangeRequest request;
    request.url = url;
    request.headers = header_list(headers);
    request.follow_redirects = kMaxRedirects;
    request.manual_cookies = true;
    request.read_ahead = kReadAhead;
    if (!url.isValid() || url.scheme().isEmpty()) return fail(kOpenUrlFailed);
    HttpTransport* transport = http_transport();
    if (!transport) return fail(http_transport_error());

    QEventLoop loop;
    // Null until the guard exists: the guard needs the reply, while start takes the callbacks
    // before it has returned one.
    ReplyGuard* stall_guard = nullptr;
    const auto wake = [&loop, &stall_guard] {
        if (stall_guard) stall_guard->restart();
        loop.quit();
    };
    const std::unique_ptr<HttpExchange> reply =
        transport->start(request, {.head = wake, .data = wake, .finished = [&loop] { loop.quit(); }});
    ReplyGuard stall(*reply, m_download_limits.stall_ms);
    stall_guard = &stall;
    // Nothing restarts this guard, so it bounds the whole download; stall is restarted by new data
    // and bounds only a silence.
    ReplyGuard deadline(*reply, m_download_limits.deadline_ms);
    const auto timed_out = [&] { return stall.fired() || deadline.fired(); };
    while (!reply->answered() && !reply->is_finished()) loop.exec();
    // Asked first, because an aborted reply may also be unanswered and would then be reported as a
    // URL that cannot be opened.
    if (timed_out()) return fail(kTimedOut);
    if (!reply->answered()) return fail(kOpenUrlFailed);
    const qint64 max_bytes = m_download_limits.max_bytes;
    const qint64 content_length = reply->content_length();
    // Runs before the file is opened, so a reply refused here leaves an existing file untouched. A
    // length that was not named is caught by the count in the loop.
    if (max_bytes > 0 && content_length > max_bytes) return fail(kTooLarge);

    // A server that ignores the range sends the whole file: it then replaces the old part
    // instead of being appended to it.
    const int status = reply->status();
    // With a resume at 1000, status 206 appends and counts on from 1000; status 200 truncates the
    // file and counts from 0.
    const bool append = resume_position && status != 200;
    qint64 reached = append ? *resume_position : 0;
    const qint64 start = reached;
    QFile file(file_path);
    if (!file.open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(kOpenFileFailed);
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (;;) {
        if (timed_out()) return fail(kTimedOut);
        if (reply->bytes_available() == 0) {
            if (reply->is_finished()) break;
            loop.exec();
            continue;
        }
        const qint64 n = reply->read(buffer.data(), kPiece);
        if (n <= 0) continue;
        stall.restart();
        // Tested before the write and on the bytes of this run alone: with a limit of 1000, 900
        // written and a piece of 200, the sum of 1100 ends the download and the piece is not
        // written.
        if (max_bytes > 0 && reached - start + n > max_bytes) {
            reply->abort();
            return fail(kTooLarge);
        }
        if (file.write(buffer.constData(), n) != n) return fail(kReadFailed);
        reached += n;
        if (progress) {
            const qint64 elapsed = clock.elapsed();
            // An elapsed time of 0 goes out as 10, so the callback can divide by it. The second
            // argument includes the resumed part, the last one does not.
            progress(content_length, reached, elapsed == 0 ? 10 : elapsed, reached - start);
        }
        // Read after the write and the progress call, so the callback itself can set the flag. The
        // result is then the flush's: true also stands for a cancelled download.
        if (cancel && *cancel) {
            reply->abort();
            return file.flush();
        }
        // Pending events of the window run between pieces, also when data keeps arriving.
        loop.processEvents();
    }
    if (timed_out()) return fail(kTimedOut);
    if (reply->error() == HttpExchangeError::transport) return fail(kReadFailed);
    // QFile buffers its writes, so a failed write may show only here.
    if (!file.flush()) return fail(kReadFailed);
    return true;
}

}  // namespace qiv
