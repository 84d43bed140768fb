#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "online/protection_queue_view.h"
#include "online/update_notice.h"

class QDate;
class QMenu;
class QTreeWidget;

namespace qiv {

class HttpClient;
class MainWindow;
class ProtectionQueue;
struct IdeSession;

// The online services on the main window: the protection queue with its list and menus on the
// output tab 加密队列, the daily update notice and the community links of the welcome page and
// the 工具 menu. One per session, which owns it.
class OnlineServices : public QObject {
    Q_OBJECT
public:
    explicit OnlineServices(IdeSession& session);
    ~OnlineServices() override;

    OnlineSettings settings;
    ProtectionQueue& queue() { return *m_queue; }
    QMenu* queue_menu() const;  // 加密菜单

    // The build's hand-over of a release APK (base path without ".apk").
    void queue_apk_for_encryption(const QString& app_name, const QString& base_path, const QString& keystore_path,
                                  const QString& store_password, const QString& key_alias);

    // Replaceable for tests: the question with OK and Cancel, the browser, today's date.
    std::function<bool(const QString& title, const QString& text)> ask_ok_cancel;
    std::function<void(const QString& url)> open_web_page;
    std::function<QDate()> today;

    // Hands the address to the browser when it is http or https; false otherwise.
    bool open_address(const QString& url);
    void open_forum();
    void open_forum_board();
    void open_qq_group();
    void open_contact_chat();
    void open_hardening_page();
    void start_update_check();
    void update_notice_tick();
    void toggle_auto_encrypt();

private:
    void build_queue_list();
    bool new_project_window_open() const;

    IdeSession& m_session;
    MainWindow& m_window;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<ProtectionQueue> m_queue;
    std::unique_ptr<UpdateNotice> m_update;
    std::unique_ptr<ProtectionQueueView> m_queue_view;
    bool m_update_offered = false;
};

// Binds the online services' commands and the welcome page's community rows, and starts the
// update check.
void wire_online(IdeSession& session, OnlineServices& online);

}  // namespace qiv
