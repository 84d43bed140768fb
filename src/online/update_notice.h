#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>

namespace qiv {

class HttpExchange;

// The addresses and the account of the online services, from config.ini. A missing key is an
// empty address, which is never contacted or opened.
struct OnlineSettings {
    QString release_notice_url;   // [更新通知] 通知地址
    QString forum_url;            // [社区链接] 官方论坛
    QString forum_board_url;      // [社区链接] 官方贴吧
    QString qq_group_join_url;    // [社区链接] 官方QQ群
    QString contact_chat_url;     // [社区链接] 技术人员二
    QString hardening_page_url;   // [社区链接] 腾讯云加固
    QString protection_service_url;      // [加密服务] 服务地址
    QString protection_service_account;  // [加密服务] 账号
};
OnlineSettings read_online_settings(const QString& config_path);

// The day of an update check: year, month and day in decimal without leading zeros, joined
// (7 March 2015 is "201537").
QString update_day_text(const QDate& date);

// The fields of the release notice that are used, each between its tags (empty when a tag is
// missing).
struct ReleaseNotice {
    QString date;     // [日期] ... [/日期]
    QString address;  // [地址] ... [/地址]
};
ReleaseNotice parse_release_notice(const QString& text);

// The address to offer for a notice: its address when it announces a date other than the IDE's
// own release date, else empty.
QString announced_download_url(const ReleaseNotice& notice, const QString& ide_release_date);

// The question that offers the download page; forum_url's host ends it, with the hint to look
// on the forum, when it has one.
QString update_question_text(const QString& forum_url);

// The daily update check. It reads the notice without blocking; when the reply (or the failure)
// arrives, on the GUI thread, it stores today's day text in config.ini, sets download_url and
// then done to 1. An already-checked day or no notice address sets done at once. The caller
// hands it web addresses only.
class UpdateNotice : public QObject {
    Q_OBJECT
public:
    UpdateNotice(std::atomic<int>& done, QString& download_url, QObject* parent = nullptr);
    ~UpdateNotice() override;

    struct Check {
        QString config_path;
        QString notice_url;
        QString ide_release_date;
        QDate today;
        int timeout_ms = 15000;
    };
    void check_update_notice(const Check& check);

signals:
    void finished();

private:
    void finish();
    void read_notice(const Check& check, const QString& today, const QString& text);
    std::atomic<int>& m_done;
    QString& m_download_url;
    std::unique_ptr<HttpExchange> m_reply;
    QTimer m_deadline;
};

}  // namespace qiv
