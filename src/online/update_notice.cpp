#include "online/update_notice.h"

#include <QUrl>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/text_helpers.h"
#include "online/http_client.h"
#include "online/http_transport.h"

namespace qiv {

namespace {
const QString kSection = QStringLiteral("更新通知");
const QString kDayKey = QStringLiteral("更新日期");
constexpr int kMaxRedirects = 10;
// The notice is a line or two: a longer reply is given up as it arrives.
constexpr qint64 kMaxNoticeBytes = 1024 * 1024;
}  // namespace

OnlineSettings read_online_settings(const QString& config_path) {
    const IniFile ini(config_path);
    const QString links = QStringLiteral("社区链接"), service = QStringLiteral("加密服务");
    OnlineSettings s;
    s.release_notice_url = ini.read(kSection, QStringLiteral("通知地址"));
    s.forum_url = ini.read(links, QStringLiteral("官方论坛"));
    s.forum_board_url = ini.read(links, QStringLiteral("官方贴吧"));
    s.qq_group_join_url = ini.read(links, QStringLiteral("官方QQ群"));
    s.contact_chat_url = ini.read(links, QStringLiteral("技术人员二"));
    s.hardening_page_url = ini.read(links, QStringLiteral("腾讯云加固"));
    s.protection_service_url = ini.read(service, QStringLiteral("服务地址"));
    s.protection_service_account = ini.read(service, QStringLiteral("账号"));
    return s;
}

QString update_day_text(const QDate& date) {
    return QString::number(date.year()) + QString::number(date.month()) + QString::number(date.day());
}

ReleaseNotice parse_release_notice(const QString& text) {
    return {extract_text_between(text, QStringLiteral("[日期]"), QStringLiteral("[/日期]")),
            extract_text_between(text, QStringLiteral("[地址]"), QStringLiteral("[/地址]"))};
}

QString announced_download_url(const ReleaseNotice& notice, const QString& ide_release_date) {
    return !notice.date.isEmpty() && notice.date != ide_release_date ? notice.address : QString();
}

QString update_question_text(const QString& forum_url) {
    const QString question = QStringLiteral("发现有新版本发布，是否打开下载页面（调用系统默认浏览器）？");
    // Without a forum to name, the hint to look there instead has nowhere to send the user.
    const QString host = HttpClient::url_host(forum_url);
    if (host.isEmpty()) return question;
    return question + QStringLiteral("\r\n如果无法调用浏览器打开下载页面请直接访问论坛发布版块\r\nQiv论坛 ") + host;
}

UpdateNotice::UpdateNotice(std::atomic<int>& done, QString& download_url, QObject* parent)
    : QObject(parent), m_done(done), m_download_url(download_url) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply) m_reply->abort();
    });
}

UpdateNotice::~UpdateNotice() = default;

void UpdateNotice::finish() {
    m_done.store(1, std::memory_order_release);
    emit finished();
}

void UpdateNotice::check_update_notice(const Check& check) {
    m_done.store(0, std::memory_order_release);
    m_download_url.clear();
    const QString today = update_day_text(check.today);
    // Every start counts as online: the platform offers no reliable is-online query.
    if (check.notice_url.trimmed().isEmpty() || ini_read(check.config_path, kSection, kDayKey) == today) return finish();
    HttpExchangeRequest request;
    request.url = QUrl(check.notice_url);
    request.follow_redirects = kMaxRedirects;
    request.transfer_timeout_ms = check.timeout_ms;
    request.read_ahead = kMaxNoticeBytes + 1;  // a longer notice is known as such without more of it read
    HttpTransport* transport = http_transport();
    if (!transport) return read_notice(check, today, QString());
    HttpExchangeEvents events;
    // The notice is bounded as it arrives.
    events.head = events.data = [this] {
        if (m_reply->content_length() > kMaxNoticeBytes || m_reply->bytes_available() > kMaxNoticeBytes) m_reply->abort();
    };
    events.finished = [this, check, today] {
        // The exchange ends after its last event has returned.
        m_deadline.stop();
        QTimer::singleShot(0, this, [this, done = m_reply.get()] {
            if (m_reply.get() == done) m_reply.reset();
        });
        const bool answered = m_reply->error() == HttpExchangeError::none && m_reply->bytes_available() <= kMaxNoticeBytes;
        read_notice(check, today, answered ? gbk_decode(m_reply->read_all()) : QString());
    };
    m_reply = transport->start(request, std::move(events));
    // A fixed deadline for the whole read, however the server trickles.
    m_deadline.start(check.timeout_ms);
}

// The day counts as checked whatever the reply was (none when the network module is missing);
// config.ini is written here, on the GUI thread.
void UpdateNotice::read_notice(const Check& check, const QString& today, const QString& text) {
    ini_write(check.config_path, kSection, kDayKey, today);
    m_download_url = announced_download_url(parse_release_notice(text), check.ide_release_date);
    finish();
}

}  // namespace qiv
