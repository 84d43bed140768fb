#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "online/apk_resign.h"
#include "online/http_client.h"

class QTimer;

namespace qiv {

// The texts of a row's 状态 column.
namespace protection_status {
inline const QString ready = QStringLiteral("准备就绪..");
inline const QString uploading = QStringLiteral("上传APK文件..");
inline const QString uploaded = QStringLiteral("APK上传成功,正在加密");
inline const QString encrypting = QStringLiteral("正在加密..");
inline const QString downloading = QStringLiteral("加密成功,正在下载");
inline const QString engine_failed = QStringLiteral("启动加密引擎失败。");
inline const QString upload_failed = QStringLiteral("APK上传失败");
inline const QString download_failed_000 = QStringLiteral("下载失败000");
inline const QString download_failed_001 = QStringLiteral("下载失败001");
inline const QString download_failed_002 = QStringLiteral("下载失败002");
inline const QString download_failed_003 = QStringLiteral("下载失败003");
inline const QString not_https = QStringLiteral("服务地址不是https");
}  // namespace protection_status

// One job of the queue. The store password lives here only, in memory: no cell, file or output
// line carries it. The keystore is a private copy made when the job was queued.
struct ProtectionJob {
    int number = 0;
    QString app_name;
    QString status;
    QString base_path;  // the release APK without ".apk"
    QString keystore_copy;
    QString store_password;
    QString key_alias;
};

struct ProtectionServiceSettings {
    QString service_url;  // scheme and host, no trailing slash
    QString account;
};

// What the queue needs of the main window; unset hooks do nothing.
struct ProtectionQueueHooks {
    std::function<void(const QString& text)> append_output;  // the end of 编辑框_输出内容
    std::function<void()> show_output_page;                   // tab 输出内容 made current
    std::function<bool()> open_apk_folder_ticked;             // 编译后打开APK位置(&G)
    std::function<bool(const QString& path)> show_file;       // the file manager on the result (false: not shown)
};

// The online APK-protection queue: only the head job is ever in flight; it is verified,
// uploaded, started, polled every 5 s, downloaded, re-signed and written beside the release APK
// as "<base>加密后.apk". Requests wait in local event loops, so handlers (a timer tick, a menu
// command, another build) can run meanwhile; the in-flight flag and the tick guard keep one job
// from being worked on twice.
class ProtectionQueue : public QObject {
    Q_OBJECT
public:
    explicit ProtectionQueue(HttpClient& service_client, QObject* parent = nullptr);
    ~ProtectionQueue() override;

    ProtectionServiceSettings settings;
    QString jarsigner;  // the program that re-signs
    ProtectionQueueHooks hooks;
    int wait_ms = 2000;  // the pauses before reading the APK and before re-signing
    QString temp_folder;  // where downloads land; the system's temporary folder when empty
    // Bounds of the protected APK's download; the free space of the temporary folder bounds
    // its size too.
    static constexpr qint64 kMaxApkBytes = qint64(2) * 1024 * 1024 * 1024;
    HttpDownloadLimits download_limits{kMaxApkBytes, 60 * 1000, 30 * 60 * 1000};
    // Re-signs one download; resign_protected_apk unless replaced.
    std::function<bool(const ResignRequest&)> resign;

    const QList<ProtectionJob>& jobs() const { return m_jobs; }
    QTimer* poll_timer() const { return m_poll_timer; }  // 时钟_检测加密
    bool job_in_flight() const { return m_in_flight; }

    void queue_apk_for_encryption(const QString& app_name, const QString& base_path, const QString& keystore_path,
                                  const QString& store_password, const QString& key_alias);
    void process_encryption_queue();
    bool verify_service_account(const QString& account);
    bool upload_apk_for_protection(const QByteArray& apk);
    void encrypt_poll_tick();
    QString fetch_protection_result();
    // 重试提交 and 删除队列 on the selected row (-1: none); both act on failed rows only.
    void retry_queue_row(int row);
    void remove_failed_queue_row(int row);

    static bool is_failure_status(const QString& status);
    static QByteArray upload_body(const QString& account, const QByteArray& apk);
    static QString multipart_header_line();
    // The download address, parsed once, that may be fetched and re-signed: https, without user
    // information, on the service's own host. Empty when refused.
    static QUrl service_download_url(const QString& address, const QString& service_url);

signals:
    void jobs_changed();

private:
    void set_head_status(const QString& status);
    void fail_head(const QString& status, const QString& output = {});
    void remove_job(int row);
    void pause();
    void output(const QString& text);
    bool download_and_resign(const QString& address);

    HttpClient& m_client;
    QString m_account;  // the account that last passed verification
    QString m_app_id;
    QList<ProtectionJob> m_jobs;
    QTimer* m_poll_timer = nullptr;
    bool m_in_flight = false;
    bool m_tick_running = false;
};

}  // namespace qiv
