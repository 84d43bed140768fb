/*
 * Takes queued APKs through an online protection service one at a time, working on the first row
 * of the list. Queuing or retrying a row leads to process_encryption_queue, which checks the
 * account, uploads the APK and starts the timer. Each tick then asks for a download address; once
 * there is one, the file is fetched and re-signed, the row is removed and the next ready row
 * starts. A failure stops the timer and leaves its row at the head, so the rows behind it wait.
 * m_account and m_app_id carry the current job's identity from one request to the next.
 */
#include "online/protection_queue.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTimer>

#include "common/keystore_copies.h"
#include "common/shell_helpers.h"
#include "common/gbk_codec.h"
#include "common/text_helpers.h"
#include "online/http_client.h"

namespace qiv {

namespace {

// The header line and the body both take the boundary from here, since a server can split the
// parts only if the two agree.
const QByteArray kBoundary = "BpnjNTGctftuHAR854GguXp1VFTygX0";
const QString kDownloadFailed = QStringLiteral("加密完成,但下载失败,请尝试手动下载,链接为:");
const QString kSaveFailed = QStringLiteral("加密完成,但保存失败,请尝试手动下载,链接为:");
const QString kLineEnd = QStringLiteral("\r\n");

// The value after the marker up to the next double quote, in the reply's UTF-8 taken as text.
QString reply_field(const QByteArray& utf8_reply, const QString& marker) {
    const QString text = gbk_decode(convert_utf8_to_local_text(utf8_reply));
    return extract_text_between_from(text, marker, QStringLiteral("\""), false, 1);
}

QString text_field(const QString& text, const QString& marker) {
    return extract_text_between_from(text, marker, QStringLiteral("\""), false, 1);
}

}  // namespace

ProtectionQueue::ProtectionQueue(HttpClient& service_client, QObject* parent)
    : QObject(parent), m_client(service_client), m_poll_timer(new QTimer(this)) {
    m_poll_timer->setObjectName(QStringLiteral("时钟_检测加密"));
    m_poll_timer->setInterval(5000);
    connect(m_poll_timer, &QTimer::timeout, this, &ProtectionQueue::encrypt_poll_tick);
    // The inner callback adds the line end, which output() leaves to its callers.
    resign = [this](const ResignRequest& r) { return resign_protected_apk(r, [this](const QString& line) { output(line + kLineEnd); }); };
    // Made once at start-up: what killed instances left among the keystore copies goes now.
    remove_stale_keystore_copies();
}

// Jobs still in the list would otherwise leave their keystore copies on disk; those taken out
// earlier lost theirs in remove_job.
ProtectionQueue::~ProtectionQueue() {
    for (const ProtectionJob& job : m_jobs)
        if (!job.keystore_copy.isEmpty()) QFile::remove(job.keystore_copy);
}

// Retry and removal both depend on this list: a failure text left out of it would give a row that
// neither command accepts.
bool ProtectionQueue::is_failure_status(const QString& s) {
    using namespace protection_status;
    return s == engine_failed || s == upload_failed || s == download_failed_000 || s == download_failed_001 ||
           s == download_failed_002 || s == download_failed_003 || s == not_https;
}

QString ProtectionQueue::multipart_header_line() {
    return QStringLiteral("Content-Type:multipart/form-data; boundary=") + QString::fromLatin1(kBoundary) +
           QStringLiteral("; charset=UTF-8");
}

QByteArray ProtectionQueue::upload_body(const QString& account, const QByteArray& apk) {
    QByteArray body;
    const auto line = [&body](const QByteArray& text) { body += text + "\r\n"; };
    // A delimiter is "--" and the boundary, the last one with a further "--" behind it; the empty
    // lines end the headers of each part.
    line("--" + kBoundary);
    line("Content-Disposition: form-data; name=\"userName\"");
    line("");
    line(gbk_encode(account));
    line("--" + kBoundary);
    line("Content-Disposition: form-data; name=\"file\"; filename=\"1234.apk\"");
    line("Content-Type: application/octet-stream");
    line("");
    // The line end added after the bytes belongs to the next delimiter, so it does not become part
    // of the APK.
    line(apk);
    line("--" + kBoundary + "--");
    return body;
}

QUrl ProtectionQueue::service_download_url(const QString& address, const QString& service_url) {
    // StrictMode makes a malformed address invalid instead of repairing it. The hosts must be
    // equal, so a subdomain of the service's host is refused too.
    const QUrl url(address, QUrl::StrictMode);
    const QString service_host = QUrl(service_url, QUrl::TolerantMode).host();
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || !url.userInfo().isEmpty() || url.host().isEmpty() ||
        url.host() != service_host)
        return QUrl();
    return url;
}

void ProtectionQueue::output(const QString& text) {
    if (hooks.append_output) hooks.append_output(text);
}

void ProtectionQueue::pause() {
    if (wait_ms <= 0) return;
    // The local loop keeps the window alive, so menu commands and new jobs can arrive before this
    // returns. The head row stays in place meanwhile, because its status is not a failure one and
    // the remove command acts on failures only.
    QEventLoop loop;
    QTimer::singleShot(wait_ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void ProtectionQueue::set_head_status(const QString& status) {
    if (m_jobs.isEmpty()) return;
    m_jobs.first().status = status;
    emit jobs_changed();
}

// Ends the run of the head job but keeps its row and its keystore copy for a retry. m_in_flight
// has to be cleared here, or process_encryption_queue would return at once when the row is
// retried. An empty text writes no output.
void ProtectionQueue::fail_head(const QString& status, const QString& text) {
    m_poll_timer->stop();
    m_in_flight = false;
    set_head_status(status);
    if (!text.isEmpty()) output(text);
}

void ProtectionQueue::remove_job(int row) {
    // The copy goes first, as its path is lost with the list entry. The row must exist: the
    // callers check it.
    if (!m_jobs.at(row).keystore_copy.isEmpty()) QFile::remove(m_jobs.at(row).keystore_copy);
    m_jobs.removeAt(row);
    emit jobs_changed();
}

void ProtectionQueue::queue_apk_for_encryption(const QString& app_name, const QString& base_path, const QString& keystore_path,
                                               const QString& store_password, const QString& key_alias) {
    ProtectionJob job;
    QString why;
    job.keystore_copy = private_keystore_copy(keystore_path, &why);
    if (job.keystore_copy.isEmpty()) {
        // A job without its keystore could never be signed again: it is not queued.
        output(QStringLiteral("无法复制签名证书文件，APK未加入加密队列：") + why + kLineEnd);
        return;
    }
    job.number = int(m_jobs.size()) + 1;
    job.app_name = app_name;
    job.status = protection_status::ready;
    job.base_path = base_path;
    job.store_password = store_password;
    job.key_alias = key_alias;
    m_jobs.append(job);
    emit jobs_changed();
    // Starts the new job only if it is the head and nothing is in flight; otherwise the call
    // returns and the job waits its turn.
    process_encryption_queue();
}

void ProtectionQueue::process_encryption_queue() {
    if (m_in_flight || m_jobs.isEmpty() || m_jobs.first().status != protection_status::ready) return;
    // Set before the first request, which waits in an event loop: a job queued during that wait
    // would otherwise start the same head again.
    m_in_flight = true;
    // The account and the APK travel over https only.
    if (HttpClient::url_scheme(settings.service_url) != QStringLiteral("https"))
        return fail_head(protection_status::not_https,
                         QStringLiteral("加密服务地址不是https,不发送账号和APK:") + settings.service_url + kLineEnd);
    if (!verify_service_account(settings.account))
        return fail_head(protection_status::engine_failed, QStringLiteral("启动加密引擎失败,请联系管理员...") + kLineEnd);
    set_head_status(protection_status::uploading);
    pause();
    // Read after the pause and not when the job was queued, so the upload carries the APK as it
    // stands now.
    QFile apk(m_jobs.first().base_path + QStringLiteral(".apk"));
    const QByteArray bytes = apk.open(QIODevice::ReadOnly) ? apk.readAll() : QByteArray();  // missing: an empty part
    if (!upload_apk_for_protection(bytes))
        return fail_head(protection_status::upload_failed, QStringLiteral("APK文件上传失败,请联系管理员...") + kLineEnd);
    set_head_status(protection_status::uploaded);
    // Polling begins once m_app_id is known. m_in_flight stays set until a tick finishes the job
    // or a step fails.
    m_poll_timer->start();
}

bool ProtectionQueue::verify_service_account(const QString& account) {
    const QString reply = m_client.request_text(settings.service_url + QStringLiteral("/userVerify?userName=") + account);
    // The success phrase may stand anywhere in the reply. Without it m_account keeps its earlier
    // value.
    if (!reply.contains(QStringLiteral("验证成功"))) return false;
    m_account = account;
    return true;
}

// Makes two requests in a fixed order: the upload, whose reply gives an appId, and the start of
// the encryption for that id. The appId of the second reply replaces the first and is the one the
// polls send; true means that it was not empty.
bool ProtectionQueue::upload_apk_for_protection(const QByteArray& apk) {
    m_client.set_default_headers(multipart_header_line(), true);
    const QByteArray reply =
        m_client.post_bytes(settings.service_url + QStringLiteral("/operate/uploadByLocal"), upload_body(m_account, apk));
    m_app_id = reply_field(reply, QStringLiteral("appId\":\""));
    const QString started = m_client.request_text(settings.service_url + QStringLiteral("/operate/autoEncrypt?appId=") + m_app_id +
                                                  QStringLiteral("&userName=") + m_account);
    m_app_id = text_field(started, QStringLiteral("appId\":\""));
    return !m_app_id.isEmpty();
}

QString ProtectionQueue::fetch_protection_result() {
    const QByteArray reply = m_client.request_bytes_ex(settings.service_url + QStringLiteral("/operate/backResult?appId=") +
                                                       m_app_id + QStringLiteral("&userName=") + m_account);
    return reply_field(reply, QStringLiteral("downUrl\":\"")).remove(QLatin1Char('\\'));
}

void ProtectionQueue::encrypt_poll_tick() {
    if (m_tick_running || m_jobs.isEmpty() || !m_in_flight) return;
    m_tick_running = true;
    const QString address = fetch_protection_result();
    // No address yet means that the service is still at work: the timer runs on and the next tick
    // asks again.
    if (address.isEmpty()) set_head_status(protection_status::encrypting);
    else if (download_and_resign(address)) {
        // Both flags must be clear before the next job: with m_in_flight set it would not start,
        // and with m_tick_running set its ticks would return without polling.
        remove_job(0);
        m_in_flight = false;
        m_tick_running = false;
        return process_encryption_queue();
    }
    m_tick_running = false;
}

// Steps of a job whose service named its download address; true when the result is in place.
bool ProtectionQueue::download_and_resign(const QString& address) {
    // Polling is over for this job whatever follows: after a failure a retry uploads anew, and
    // after a success the timer starts again with the next job.
    m_poll_timer->stop();
    // Only the service's own https address is fetched and signed with the user's key, and the
    // URL so checked is the one fetched.
    const QUrl url = service_download_url(address, settings.service_url);
    if (url.isEmpty()) {
        fail_head(protection_status::download_failed_002, kDownloadFailed + address + kLineEnd);
        return false;
    }
    const QString folder = temp_folder.isEmpty() ? QDir::tempPath() : temp_folder;
    QTemporaryFile download(folder + QStringLiteral("/qivsoft-XXXXXX.apk"));
    if (!download.open()) {
        fail_head(protection_status::download_failed_001, kDownloadFailed + address + kLineEnd);
        return false;
    }
    // The file stays on disk under its unique name for the download to fill by path. It is deleted
    // when this object goes out of scope, after success and failure alike.
    download.close();
    set_head_status(protection_status::downloading);
    HttpClient plain;  // the plain read of a URL, apart from the service's client
    HttpDownloadLimits limits = download_limits;
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    // The smaller of the set bound and the free space applies: with 2 GiB set and 500 MiB free,
    // max_bytes becomes 500 MiB. A negative free value means the space is unknown and changes
    // nothing. No free space gives 1, since zero or less counts here as no bound.
    if (free >= 0 && (limits.max_bytes <= 0 || free < limits.max_bytes)) limits.max_bytes = std::max<qint64>(free, 1);
    plain.set_download_limits(limits);
    QString error;
    const bool fetched = plain.download_to_file(url, download.fileName(), {}, {}, nullptr, &error);
    // The cause is told by the error's wording, so this literal must match the text that
    // download_to_file reports.
    if (error == QStringLiteral("打开本地文件失败，文件被锁死或权限不足")) {
        fail_head(protection_status::download_failed_001, kDownloadFailed + address + kLineEnd);
        return false;
    }
    if (!fetched || QFileInfo(download.fileName()).size() == 0) {
        // A download cut short (by its bounds or a broken connection) says why; an address that
        // brought nothing says nothing.
        const bool cut = !error.isEmpty() && error != QStringLiteral("打开目标地址失败");
        fail_head(protection_status::download_failed_000,
                  cut ? error + QLatin1Char(',') + kDownloadFailed + address + kLineEnd : QString());
        return false;
    }
    pause();
    // A copy, because a job appended while the signer runs could move the list's elements and
    // leave a reference dangling.
    const ProtectionJob job = m_jobs.first();
    const QString result = job.base_path + QStringLiteral("加密后.apk");
    const ResignRequest request{jarsigner, download.fileName(), result, job.keystore_copy, job.store_password, job.key_alias};
    // The order matters: a file that is_apk_file refuses never reaches the signer, and an unset
    // resign counts as a failure instead of being called.
    if (!is_apk_file(download.fileName()) || !resign || !resign(request)) {
        fail_head(protection_status::download_failed_002, kDownloadFailed + address + kLineEnd);
        return false;
    }
    // A signer that reports success is not enough: the result must exist before the row may go.
    if (!QFileInfo::exists(result)) {
        fail_head(protection_status::download_failed_003, kSaveFailed + address + kLineEnd);
        return false;
    }
    if (hooks.show_output_page) hooks.show_output_page();
    output(QStringLiteral("APK文件已经加密完成.....") + kLineEnd);
    // The extra line appears only when the box is ticked and show_file was called and returned
    // false. The job counts as done either way.
    if (hooks.open_apk_folder_ticked && hooks.open_apk_folder_ticked() && hooks.show_file && !hooks.show_file(result))
        output(apk_not_shown_line(result));
    return true;
}

void ProtectionQueue::retry_queue_row(int row) {
    if (row < 0 || row >= m_jobs.size() || !is_failure_status(m_jobs.at(row).status)) return;
    // The whole job runs again from the account check, even if only its download had failed.
    m_jobs[row].status = protection_status::ready;
    emit jobs_changed();
    process_encryption_queue();
}

void ProtectionQueue::remove_failed_queue_row(int row) {
    if (row < 0 || row >= m_jobs.size() || !is_failure_status(m_jobs.at(row).status)) return;
    remove_job(row);
}

}  // namespace qiv
