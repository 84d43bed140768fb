// HttpClient::download_to_file: a URL streamed into a file, with resume, progress and cancel.
#include "online/http_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "online/http_request_parts.h"

namespace qiv {

namespace {

constexpr qint64 kPiece = 10240;
// What Qt may hold ahead of the file; it stops reading the socket beyond it, so memory does not
// grow with the file.
constexpr qint64 kReadAhead = 256 * 1024;
constexpr int kMaxRedirects = 10;

const QString kOpenUrlFailed = QStringLiteral("打开目标地址失败");
const QString kOpenFileFailed = QStringLiteral("打开本地文件失败，文件被锁死或权限不足");
const QString kReadFailed = QStringLiteral("读取目标数据时发生错误");

}  // namespace

bool HttpClient::download_to_file(const QString& url, const QString& file_path, const DownloadProgress& progress,
                                  std::optional<qint64> resume_position, const bool* cancel, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QString headers = request_header_text(m_default_headers, url);
    if (resume_position) add_header(headers, QStringLiteral("Range"), QStringLiteral("bytes=%1-").arg(*resume_position));
    const QString cookie = cookie_header_for(url);
    if (!cookie.trimmed().isEmpty()) add_header(headers, QStringLiteral("Cookie"), cookie);

    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    prepare_request(request);
    apply_header_text(request, headers);
    if (!request.url().isValid() || request.url().scheme().isEmpty()) return fail(kOpenUrlFailed);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadAhead);

    QEventLoop loop;
    const auto wake = [&loop] { loop.quit(); };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, wake);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, wake);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, wake);
    const auto answered = [&reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); };
    while (!answered() && !reply->isFinished()) loop.exec();
    if (!answered()) return fail(kOpenUrlFailed);

    // A server that ignores the range sends the whole file: it then replaces the old part
    // instead of being appended to it.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool append = resume_position && status != 200;
    qint64 reached = append ? *resume_position : 0;
    const qint64 start = reached;
    QFile file(file_path);
    if (!file.open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(kOpenFileFailed);
    const qint64 content_length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QElapsedTimer clock;
    clock.start();
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (;;) {
        if (reply->bytesAvailable() == 0) {
            if (reply->isFinished()) break;
            loop.exec();
            continue;
        }
        const qint64 n = reply->read(buffer.data(), kPiece);
        if (n <= 0) continue;
        if (file.write(buffer.constData(), n) != n) return fail(kReadFailed);
        reached += n;
        if (progress) {
            const qint64 elapsed = clock.elapsed();
            progress(content_length, reached, elapsed == 0 ? 10 : elapsed, reached - start);
        }
        if (cancel && *cancel) {
            reply->abort();
            return file.flush();
        }
        // Pending events of the window run between pieces, also when data keeps arriving.
        loop.processEvents();
    }
    if (is_transport_error(reply->error())) return fail(kReadFailed);
    if (!file.flush()) return fail(kReadFailed);
    return true;
}

}  // namespace qiv
