#include "shell/wiring_online.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "common/ini_file.h"
#include "common/shell_helpers.h"
#include "common/widgets/paged_tabs.h"
#include "online/http_client.h"
#include "online/protection_queue.h"
#include "online/protection_queue_view.h"
#include "shell/main_window.h"
#include "shell/plugins.h"
#include "shell/project_services.h"
#include "shell/ide_session.h"
#include "shell/tool_paths.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

const QString kAutoEncryptItem = QStringLiteral("编译发布版后自动加密APK(&E)");

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

OnlineServices::OnlineServices(IdeSession& session)
    : m_session(session),
      m_window(*session.window),
      m_client(std::make_unique<HttpClient>()),
      m_queue(std::make_unique<ProtectionQueue>(*m_client)),
      m_update(std::make_unique<UpdateNotice>(session.ide.update_check_done, session.ide.update_download_url)) {
    settings = read_online_settings(session.ide.config_path());
    ask_ok_cancel = [this](const QString& title, const QString& text) {
        return QMessageBox::question(&m_window, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    open_web_page = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    today = [] { return QDate::currentDate(); };

    m_queue->settings = {settings.protection_service_url, settings.protection_service_account};
    m_queue->jarsigner = find_tool(session.ide.program_folder, QStringLiteral("jarsigner"), {QStringLiteral("JDK6/bin")});
    m_queue->hooks.append_output = [this](const QString& text) { m_window.output_pane().append(text); };
    m_queue->hooks.show_output_page = [this] { m_window.show_output_page(OutputPage::output); };
    m_queue->hooks.open_apk_folder_ticked = [this] {
        QAction* a = m_window.action(QStringLiteral("编译后打开APK位置(&G)"));
        return a && a->isChecked();
    };
    m_queue->hooks.show_file = [](const QString& path) { return show_file_in_explorer(path); };
    m_queue->poll_timer()->setParent(&m_window);  // 时钟_检测加密, a timer of the main window
    build_queue_list();
    build_welcome_links();
}

OnlineServices::~OnlineServices() = default;

void OnlineServices::queue_apk_for_encryption(const QString& app_name, const QString& base_path, const QString& keystore_path,
                                              const QString& store_password, const QString& key_alias) {
    m_queue->queue_apk_for_encryption(app_name, base_path, keystore_path, store_password, key_alias);
}

// ---- the queue's list ----------------------------------------------------------------------------

QMenu* OnlineServices::queue_menu() const {
    m_window.control(control::protection_queue_list);  // the list and its view, made when first asked for
    return m_queue_view ? m_queue_view->queue_menu() : nullptr;
}

// The list is made when its page first shows (or it is asked for): the view fills it from the
// queue's jobs then.
void OnlineServices::build_queue_list() {
    m_window.when_made(control::protection_queue_list, this, [this](QWidget* made) {
        if (auto* list = qobject_cast<QTreeWidget*>(made))
            m_queue_view = std::make_unique<ProtectionQueueView>(list, *m_queue, &m_window);
    });
}

void OnlineServices::toggle_auto_encrypt() {
    // The tick item has already changed its tick when the command runs.
    QAction* a = m_window.action(kAutoEncryptItem);
    ini_write(m_session.ide.config_path(), QStringLiteral("编译后自动加密APK"), QStringLiteral("开启"), ini_truth_text(a->isChecked()));
}

// ---- the update notice -------------------------------------------------------------------------

void OnlineServices::start_update_check() {
    if (!is_web_address(settings.release_notice_url)) {  // only a web address is read
        m_session.ide.update_check_done = 1;
        return;
    }
    m_update->check_update_notice({m_session.ide.config_path(), settings.release_notice_url, m_session.ide.ide_release_date,
                                   today(), 15000});
}

void OnlineServices::update_notice_tick() {
    if (m_session.ide.update_check_done.load(std::memory_order_acquire) == 0 || m_update_offered) return;
    m_update_offered = true;
    m_window.update_timer()->stop();
    const QString url = m_session.ide.update_download_url;
    if (url.isEmpty()) return;
    if (ask_ok_cancel(QStringLiteral("更新"), update_question_text(settings.forum_url))) open_address(url);
}

// ---- community links ---------------------------------------------------------------------------

bool OnlineServices::open_address(const QString& url) {
    if (!is_web_address(url)) return false;  // an address from the network or a setting: web pages only
    open_web_page(url.trimmed());
    return true;
}

bool OnlineServices::new_project_window_open() const {
    const ProjectServices& s = *m_session.services;
    return s.new_project_window_open && s.new_project_window_open();
}

void OnlineServices::open_forum() {
    if (!new_project_window_open()) open_address(settings.forum_url);
}
void OnlineServices::open_forum_board() {
    if (!new_project_window_open()) open_address(settings.forum_board_url);
}
void OnlineServices::open_qq_group() {
    if (!new_project_window_open()) open_address(settings.qq_group_join_url);
}
void OnlineServices::open_contact_chat() {
    if (!new_project_window_open()) open_address(settings.contact_chat_url);
}
void OnlineServices::open_hardening_page() { open_address(settings.hardening_page_url); }

void OnlineServices::build_welcome_links() {
    QWidget* page = m_window.control(QStringLiteral("图片框_网页"));
    if (!page) return;
    auto* rows = new QWidget(page);
    rows->setObjectName(QStringLiteral("外形框_社区链接"));
    auto* grid = new QGridLayout(rows);
    // A row whose address is not set is shown disabled: it has nothing to open.
    const auto caption = [&](int row, const char* text, const QString& url) {
        auto* label = new QLabel(text_of(text), rows);
        label->setEnabled(!url.isEmpty());
        grid->addWidget(label, row, 0);
    };
    const auto link = [&](int row, const char* name, const QString& url) {
        auto* label = new QLabel(url.isEmpty() ? QStringLiteral("未设置") : url, rows);
        label->setObjectName(text_of(name));
        label->setEnabled(!url.isEmpty());
        if (!url.isEmpty()) {
            label->setCursor(Qt::PointingHandCursor);
            label->setStyleSheet(QStringLiteral("color:#0645ad;text-decoration:underline;"));
            label->installEventFilter(this);
        }
        grid->addWidget(label, row, 1);
    };
    const auto button = [&](int row, const char* name, const char* text, const QString& url, void (OnlineServices::*open)()) {
        auto* b = new QPushButton(text_of(text), rows);
        b->setObjectName(text_of(name));
        b->setEnabled(!url.isEmpty());
        connect(b, &QPushButton::clicked, this, open);
        grid->addWidget(b, row, 1, Qt::AlignLeft);
    };
    caption(0, "Qiv官方论坛：", settings.forum_url);
    link(0, "透明标签_官方论坛", settings.forum_url);
    caption(1, "Qiv官方贴吧：", settings.forum_board_url);
    link(1, "透明标签_官方贴吧", settings.forum_board_url);
    caption(2, "Qiv官方QQ群：", settings.qq_group_join_url);
    button(2, "图形按钮_QQ群", "加入QQ群", settings.qq_group_join_url, &OnlineServices::open_qq_group);
    caption(3, "Qiv技术人员：", settings.contact_chat_url);
    button(3, "图形按钮_技术二", "技术二", settings.contact_chat_url, &OnlineServices::open_contact_chat);
    rows->move(16, 16);
    rows->adjustSize();
}

bool OnlineServices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched->objectName() == QStringLiteral("透明标签_官方论坛")) open_forum();
        else if (watched->objectName() == QStringLiteral("透明标签_官方贴吧")) open_forum_board();
    }
    return QObject::eventFilter(watched, event);
}

// ---- wiring ------------------------------------------------------------------------------------

void wire_online(IdeSession& session, OnlineServices& online) {
    MainWindow& w = *session.window;
    w.bind_command(kAutoEncryptItem, [&online] { online.toggle_auto_encrypt(); });
    w.bind_command(QStringLiteral("腾讯云加固"), [&online] { online.open_hardening_page(); });
    QObject::connect(w.update_timer(), &QTimer::timeout, &online, &OnlineServices::update_notice_tick);
    online.start_update_check();
}

}  // namespace qiv
