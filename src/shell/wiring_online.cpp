/*
 * Runs the parts of the IDE that reach the network: the queue that sends APKs for encryption, the
 * check for an update and the community links. The constructor gives the queue its settings and
 * window hooks; wire_online then binds the menu entries, links and update timer and starts the
 * check. The check reports through a flag and an address in the session, which the timer's tick
 * polls. Web pages are opened through open_address, which turns away anything that is not a web
 * address.
 */
#include "shell/wiring_online.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "common/ini_file.h"
#include "common/shell_helpers.h"
#include "common/widgets/paged_tabs.h"
#include "online/http_client.h"
#include "online/protection_queue.h"
#include "online/protection_queue_view.h"
#include "online/welcome_links_view.h"
#include "shell/main_window.h"
#include "shell/plugins.h"
#include "shell/project_services.h"
#include "shell/ide_session.h"
#include "shell/tool_paths.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

// Used both to bind the command and to find its action again, so the two uses cannot drift apart.
const QString kAutoEncryptItem = QStringLiteral("编译发布版后自动加密APK(&E)");

}  // namespace

// The queue is built on a reference to the client, so the client has to be initialised first. The
// update notice is given the session's flag and address, the same two that update_notice_tick
// reads.
OnlineServices::OnlineServices(IdeSession& session)
    : m_session(session),
      m_window(*session.window),
      m_client(std::make_unique<HttpClient>()),
      m_queue(std::make_unique<ProtectionQueue>(*m_client)),
      m_update(std::make_unique<UpdateNotice>(session.ide.update_check_done, session.ide.update_download_url)) {
    settings = read_online_settings(session.ide.config_path());
    // Only the OK button gives true; closing the box counts as cancelling.
    ask_ok_cancel = [this](const QString& title, const QString& text) {
        return QMessageBox::question(&m_window, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    open_web_page = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    today = [] { return QDate::currentDate(); };

    // Handed over once, at construction; the queue is not told here of later changes to the
    // settings.
    m_queue->settings = {settings.protection_service_url, settings.protection_service_account};
    m_queue->jarsigner = find_tool(session.ide.program_folder, QStringLiteral("jarsigner"), {QStringLiteral("JDK6/bin")});
    m_queue->hooks.append_output = [this](const QString& text) { m_window.output_pane().append(text); };
    m_queue->hooks.show_output_page = [this] { m_window.show_output_page(OutputPage::output); };
    m_queue->hooks.open_apk_folder_ticked = [this] {
        QAction* a = m_window.action(QStringLiteral("编译后打开APK位置(&G)"));
        // An entry that does not exist counts as not ticked.
        return a && a->isChecked();
    };
    m_queue->hooks.show_file = [](const QString& path) { return show_file_in_explorer(path); };
    m_queue->poll_timer()->setParent(&m_window);  // 时钟_检测加密, a timer of the main window
    build_queue_list();
}

// Defined here, where the included headers make the held types complete, which unique_ptr needs in
// order to delete them.
OnlineServices::~OnlineServices() = default;

void OnlineServices::queue_apk_for_encryption(const QString& app_name, const QString& base_path, const QString& keystore_path,
                                              const QString& store_password, const QString& key_alias) {
    m_queue->queue_apk_for_encryption(app_name, base_path, keystore_path, store_password, key_alias);
}

// ---- the queue's list ----------------------------------------------------------------------------

QMenu* OnlineServices::queue_menu() const {
    m_window.control(control::protection_queue_list);  // the list and its view, made when first asked for
    // Asking for the control runs the callback from build_queue_list, which sets the view. The
    // result is null if the control made was not a tree widget.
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
    // Saves the tick as it now stands, without inverting it, because the action has already done
    // that.
    ini_write(m_session.ide.config_path(), QStringLiteral("编译后自动加密APK"), QStringLiteral("开启"), ini_truth_text(a->isChecked()));
}

// ---- the update notice -------------------------------------------------------------------------

void OnlineServices::start_update_check() {
    if (!is_web_address(settings.release_notice_url)) {  // only a web address is read
        // Marks the check as finished without running it, so the next tick stops the timer instead
        // of polling for a result that would not come.
        m_session.ide.update_check_done = 1;
        return;
    }
    m_update->check_update_notice({m_session.ide.config_path(), settings.release_notice_url, m_session.ide.ide_release_date,
                                   today(), 15000});
}

void OnlineServices::update_notice_tick() {
    // The acquire load makes sure that an address stored before the flag was set is visible when
    // it is read below. The second test limits the offer to one per run.
    if (m_session.ide.update_check_done.load(std::memory_order_acquire) == 0 || m_update_offered) return;
    // Set, and the timer stopped, before the question is asked: the message box runs its own event
    // loop, in which a further tick could otherwise ask again.
    m_update_offered = true;
    m_window.update_timer()->stop();
    const QString url = m_session.ide.update_download_url;
    // A finished check with no address means there is nothing to offer.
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
    // An unset hook counts as no such window being open.
    return s.new_project_window_open && s.new_project_window_open();
}

void OnlineServices::open_forum() {
    // The four community links do nothing while the new project window is open.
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
// Unlike the community links, this one opens even while the new project window is shown.
void OnlineServices::open_hardening_page() { open_address(settings.hardening_page_url); }

// ---- wiring ------------------------------------------------------------------------------------

void wire_online(IdeSession& session, OnlineServices& online) {
    MainWindow& w = *session.window;
    w.bind_command(kAutoEncryptItem, [&online] { online.toggle_auto_encrypt(); });
    w.bind_command(QStringLiteral("腾讯云加固"), [&online] { online.open_hardening_page(); });
    // Without the page only the links are left out; the update check is wired all the same.
    if (QWidget* page = w.control(QStringLiteral("图片框_网页"))) {
        auto* links = new WelcomeLinksView(online.settings, page);
        QObject::connect(links, &WelcomeLinksView::forum_chosen, &online, &OnlineServices::open_forum);
        QObject::connect(links, &WelcomeLinksView::forum_board_chosen, &online, &OnlineServices::open_forum_board);
        QObject::connect(links, &WelcomeLinksView::qq_group_chosen, &online, &OnlineServices::open_qq_group);
        QObject::connect(links, &WelcomeLinksView::contact_chat_chosen, &online, &OnlineServices::open_contact_chat);
    }
    // Connected before the check starts, so that even a check that finishes at once is picked up
    // by the next tick.
    QObject::connect(w.update_timer(), &QTimer::timeout, &online, &OnlineServices::update_notice_tick);
    online.start_update_check();
}

}  // namespace qiv
