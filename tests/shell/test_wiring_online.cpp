/*
 * Qt Test cases that start the whole IDE over a temporary program folder and check its online
 * features: the update notice, the community links, the encryption queue and the tick that
 * encrypts after a build. Settings go in through config.ini, and results are read back from
 * widgets, from that file, and from the lists of opened pages and questions that OnlineIde keeps
 * in place of a browser and a dialog. The update tests talk to a small HTTP server on the same
 * thread, so nothing is answered until the test lets events run. The queue tests point the service
 * at a closed port, so a job fails without a network.
 */
#include <QtTest>

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include "common/ini_file.h"
#include "common/widgets/paged_tabs.h"
#include "online/protection_queue.h"
#include "shell/project_services.h"
#include "shell/wiring_online.h"
#include "support/closed_port.h"
#include "support/file_bytes.h"
#include "test_startup_fixture.h"

using namespace qiv;

namespace {

// Answers every request on 127.0.0.1 with the same GBK body.
struct NoticeServer {
    // Context object of the connection below and parent of the accepted sockets, so destroying it
    // ends both.
    QTcpServer server;
    int requests = 0;
    explicit NoticeServer(const QString& body) {
        // Port 0 lets the system pick a free port; url() asks the server for the number it got.
        server.listen(QHostAddress::LocalHost, 0);
        // The body is encoded once and copied into the lambdas, so they do not depend on the
        // constructor's argument.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, bytes = gbk_encode(body)] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, bytes] {
                // Nothing is counted or answered until the blank line that ends the request
                // headers has come in.
                if (!s->readAll().contains("\r\n\r\n")) return;
                ++requests;
                // Content-Length must count encoded bytes, not characters. A body of 47 characters
                // of which 8 are Chinese takes 55 bytes in GBK, at two bytes for each Chinese
                // character.
                s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n\r\n" + bytes);
                // Closes once the pending bytes are written, so the reply is not cut short.
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/welcome/release.txt").arg(server.serverPort()); }
};

// The IDE over a program folder whose config.ini names the given settings; the questions and the
// browser are recorded.
struct OnlineIde {
    // Declared before the session, so it is destroyed after it and the folder outlives the IDE
    // that runs on it.
    ProgramFolderFixture folder;
    std::unique_ptr<IdeSession> session;
    QStringList opened;
    QStringList questions;
    bool answer_ok = true;

    // extra_config is appended after the version section, so it has to open with a section header
    // of its own. The file is written before the session starts, and the hooks are replaced as
    // soon as start_ide returns. They capture this, so the object must stay where it was built.
    explicit OnlineIde(const QString& extra_config) {
        folder.write_config(QStringLiteral("[当前版本]\r\n版本号=5.0\r\n发布日期=2026-12-21\r\n") + extra_config);
        session = start_ide(folder.path());
        online().open_web_page = [this](const QString& url) { opened << url; };
        // Title and text are joined with a bar so that one string comparison covers both;
        // answer_ok is read at the time of the question, so a test may set it after construction.
        online().ask_ok_cancel = [this](const QString& title, const QString& text) {
            questions << title + QLatin1Char('|') + text;
            return answer_ok;
        };
    }
    MainWindow& window() { return *session->window; }
    OnlineServices& online() { return *session->online; }
    // The tests take a stopped timer as the end of the update check. qWait runs the event loop,
    // which both the IDE's request and the local server need. After 10 seconds it gives up and
    // returns false, which the callers turn into a failure.
    bool wait_for_update_timer_to_stop() {
        QElapsedTimer clock;
        clock.start();
        while (window().update_timer()->isActive() && clock.elapsed() < 10000) QTest::qWait(20);
        return !window().update_timer()->isActive();
    }
};

// Addresses for the link tests. The QQ group entry is deliberately a javascript: address, to show
// that a configured link which is not a web address is not opened.
QString links_config() {
    return QStringLiteral("[社区链接]\r\n官方论坛=http://bbs.qiv.test/forum.php\r\n官方贴吧=https://tieba.baidu.com/f?&kw=qiv\r\n"
                          "官方QQ群=javascript:alert(1)\r\n技术人员二=http://wpa.qq.com/msgrd?v=3&uin=1&site=qq&menu=yes\r\n"
                          "腾讯云加固=https://cloud.tencent.test/ms\r\n");
}

// The program folder's config.ini as it ships.
QString shipped_config() {
    // QIV_SOURCE_DIR is set by the build and must be a string literal. If the file cannot be
    // opened the result is empty, which the test using it rejects.
    QFile f(QStringLiteral(QIV_SOURCE_DIR) + QStringLiteral("/data/program/config.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// Qt Test runs the private slots in order and feeds a slot from the one named like it plus _data.
// Each test builds its own OnlineIde, so no settings or queue rows carry over between tests.
class TestWiringOnline : public QObject {
    Q_OBJECT
private slots:
    // The question names the forum's host; without a forum it ends with the question itself.
    void update_notice_offers_the_download_page_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        // Kept apart from the answer, because OK does not open a page when the address is refused.
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("question");
        // Written in the title|text form that OnlineIde records.
        const QString asked = QStringLiteral("更新|发现有新版本发布，是否打开下载页面（调用系统默认浏览器）？");
        const QString forum = asked + QStringLiteral("\r\n如果无法调用浏览器打开下载页面请直接访问论坛发布版块\r\nQiv论坛 bbs.qiv.test");
        QTest::newRow("OK opens the page") << "http://d.qiv.test/Qiv5.1.zip" << true << true << links_config() << forum;
        QTest::newRow("Cancel opens nothing") << "http://d.qiv.test/Qiv5.1.zip" << false << false << links_config() << forum;
        QTest::newRow("not a web address") << "file:///etc/passwd" << true << false << links_config() << forum;
        QTest::newRow("no forum") << "http://d.qiv.test/Qiv5.1.zip" << true << true << QString() << asked;
    }
    void update_notice_offers_the_download_page() {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        QFETCH(bool, opened);
        QFETCH(QString, links);
        QFETCH(QString, question);
        // The notice is newer than the configured release, version 5.1 of 2027-01-05 against 5.0
        // of 2026-12-21, so a question is due in every row.
        NoticeServer server(QStringLiteral("[版本]5.1[/版本][日期]2027-01-05[/日期][地址]") + address + QStringLiteral("[/地址]"));
        OnlineIde ide(QStringLiteral("[更新通知]\r\n通知地址=") + server.url() + QStringLiteral("\r\n") + links);
        ide.answer_ok = ok;
        QVERIFY(ide.wait_for_update_timer_to_stop());
        QCOMPARE(server.requests, 1);
        QCOMPARE(ide.questions, QStringList{question});
        QCOMPARE(ide.opened, opened ? QStringList{address} : QStringList{});
        // The day of the check is stored whatever the answer was, also after Cancel or a refused
        // address.
        QCOMPARE(ini_read(ide.folder.config_path(), QStringLiteral("更新通知"), QStringLiteral("更新日期")),
                 update_day_text(QDate::currentDate()));
    }

    void same_day_or_own_release_asks_nothing() {
        // The date equals the 发布日期 that OnlineIde writes, so the notice describes the installed
        // release and no question may follow.
        NoticeServer server(QStringLiteral("[日期]2026-12-21[/日期][地址]http://d.qiv.test/x[/地址]"));
        {
            // The inner scope shuts this IDE down before the second one starts.
            OnlineIde ide(QStringLiteral("[更新通知]\r\n通知地址=") + server.url() + QStringLiteral("\r\n"));
            QVERIFY(ide.wait_for_update_timer_to_stop());
            QVERIFY(ide.questions.isEmpty());
        }
        QCOMPARE(server.requests, 1);
        // The second IDE has a folder of its own, so today's date is put into its settings by
        // hand. With it there the timer stops without a request, and the server's count stays at
        // 1.
        OnlineIde again(QStringLiteral("[更新通知]\r\n通知地址=") + server.url() + QStringLiteral("\r\n更新日期=") +
                        update_day_text(QDate::currentDate()) + QStringLiteral("\r\n"));
        QVERIFY(again.wait_for_update_timer_to_stop());
        QCOMPARE(server.requests, 1);
    }

    void community_links() {
        OnlineIde ide(links_config());
        MainWindow& w = ide.window();
        auto* forum = w.control<QLabel>(QStringLiteral("透明标签_官方论坛"));
        QVERIFY(forum);
        QCOMPARE(forum->text(), QStringLiteral("http://bbs.qiv.test/forum.php"));
        QTest::mouseClick(forum, Qt::LeftButton);
        QTest::mouseClick(w.control<QLabel>(QStringLiteral("透明标签_官方贴吧")), Qt::LeftButton);
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("图形按钮_QQ群")), Qt::LeftButton);  // not a web address
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("图形按钮_技术二")), Qt::LeftButton);
        // Four clicks give three pages, in click order and with their query strings unchanged; the
        // javascript: address is missing.
        QCOMPARE(ide.opened, (QStringList{"http://bbs.qiv.test/forum.php", "https://tieba.baidu.com/f?&kw=qiv",
                                         "http://wpa.qq.com/msgrd?v=3&uin=1&site=qq&menu=yes"}));
        // While the new-project window is open the welcome page's links do nothing; the menu item
        // still opens its page.
        ide.opened.clear();
        // Replaces the service that tells whether the new-project window is open, so no such
        // window is needed.
        ide.session->services->new_project_window_open = [] { return true; };
        QTest::mouseClick(forum, Qt::LeftButton);
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("图形按钮_技术二")), Qt::LeftButton);
        QAction* hardening = w.action(QStringLiteral("腾讯云加固"));
        QVERIFY(hardening && hardening->isEnabled());
        hardening->trigger();
        QCOMPARE(ide.opened, QStringList{"https://cloud.tencent.test/ms"});
    }

    // A welcome-page row without an address is disabled, caption and all, reads "未设置" and
    // opens nothing; the shipped settings name no address of the maker's.
    void links_without_an_address_are_disabled_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("as shipped") << shipped_config() << QStringList{};
        QTest::newRow("forum and QQ group") << QStringLiteral("[社区链接]\r\n官方论坛=http://bbs.qiv.test/\r\n"
                                                             "官方QQ群=http://wpa.qq.com/wpa/qunwpa?idkey=ab\r\n")
                                            << QStringList{"透明标签_官方论坛", "图形按钮_QQ群"};
    }
    void links_without_an_address_are_disabled() {
        QFETCH(QString, config);
        QFETCH(QStringList, enabled);
        // Without this an unreadable shipped file would pass unnoticed: empty settings also leave
        // every row disabled.
        QVERIFY(config.contains(QStringLiteral("[社区链接]")));
        OnlineIde ide(config);
        MainWindow& w = ide.window();
        auto* rows = w.control<QWidget>(QStringLiteral("外形框_社区链接"));
        QVERIFY(rows);
        auto* grid = qobject_cast<QGridLayout*>(rows->layout());
        QVERIFY(grid);
        // In grid order from the top; plain char strings, so that they can also serve as failure
        // messages.
        const char* names[4] = {"透明标签_官方论坛", "透明标签_官方贴吧", "图形按钮_QQ群", "图形按钮_技术二"};
        for (int row = 0; row < 4; ++row) {
            // Column 1 holds the control and column 0 its caption; both must agree on being
            // enabled.
            QWidget* control = grid->itemAtPosition(row, 1)->widget();
            QCOMPARE(control->objectName(), QString::fromUtf8(names[row]));
            const bool on = enabled.contains(control->objectName());
            QVERIFY2(control->isEnabled() == on, names[row]);
            QVERIFY2(grid->itemAtPosition(row, 0)->widget()->isEnabled() == on, names[row]);
            // Null for the rows that are buttons, whose text is then read through QPushButton.
            auto* label = qobject_cast<QLabel*>(control);
            const QString text = label ? label->text() : qobject_cast<QPushButton*>(control)->text();
            QVERIFY2(!text.trimmed().isEmpty(), names[row]);  // never a blank row
            // Holds both ways: a disabled row must read 未设置, and an enabled one must not.
            QVERIFY2((text == QStringLiteral("未设置")) == !on, names[row]);
            // Clicked whether enabled or not. The count after the loop then shows that the
            // disabled rows opened nothing: 0 pages for the shipped settings, 2 when the forum and
            // the QQ group are set.
            QTest::mouseClick(control, Qt::LeftButton);
        }
        QCOMPARE(ide.opened.size(), enabled.size());
    }

    void auto_encrypt_tick_is_written() {
        // Braces, because with parentheses this line would declare a function.
        OnlineIde ide{QString()};
        QAction* tick = ide.window().action(QStringLiteral("编译发布版后自动加密APK(&E)"));
        QVERIFY(tick->isChecked());  // a missing key reads as ticked
        // trigger() flips the tick as a user's click would; the file is read straight afterwards,
        // so the change has to be written at once.
        tick->trigger();
        QVERIFY(!tick->isChecked());
        QCOMPARE(ini_read(ide.folder.config_path(), QStringLiteral("编译后自动加密APK"), QStringLiteral("开启")), QStringLiteral("假"));
        tick->trigger();
        QCOMPARE(ini_read(ide.folder.config_path(), QStringLiteral("编译后自动加密APK"), QStringLiteral("开启")), QStringLiteral("真"));
    }

    // The two column lists of the output pane are made when first needed: their page shown by
    // its tab, or the list asked for by name. Until then a plain control of the same name holds
    // their place; the list made takes its place and size, and the queue's view shows the jobs
    // queued before it.
    void lists_are_made_when_first_needed_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("by_tab");
        QTest::newRow("queue, its tab") << QStringLiteral("超级列表框_加密队列") << 4 << true;
        QTest::newRow("queue, by name") << QStringLiteral("超级列表框_加密队列") << 4 << false;
        QTest::newRow("search results, its tab") << QStringLiteral("超级列表框_搜索结果") << 3 << true;
        QTest::newRow("search results, by name") << QStringLiteral("超级列表框_搜索结果") << 3 << false;
    }
    void lists_are_made_when_first_needed() {
        QFETCH(QString, list);
        QFETCH(int, page);
        QFETCH(bool, by_tab);
        // Gives a port on which nothing listens, so a connection to the service fails.
        const test::ClosedPort closed;
        OnlineIde ide(QStringLiteral("[加密服务]\r\n服务地址=https://127.0.0.1:%1\r\n账号=qiv\r\n").arg(closed.port()));
        MainWindow& w = ide.window();
        // The window has to be on screen before sizes are measured and isVisible() means anything.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PagedTabs* tabs = w.tabs(QStringLiteral("选择夹_输出夹"));
        // findChild merely looks, while control() makes the list, so the checks before that point
        // must use findChild.
        QVERIFY(!w.findChild<QTreeWidget*>(list));
        const QWidget* stand_in = w.findChild<QWidget*>(list);
        QVERIFY(stand_in);
        const QRect place = stand_in->geometry();
        QVERIFY(place.width() > 100 && place.height() > 20);
        // Jobs queued while the queue's list is not made (the service cannot be reached).
        ProtectionQueue& queue = ide.online().queue();
        const QString keystore = ide.folder.path() + QStringLiteral("/release.keystore");
        QVERIFY(qiv::test::write_bytes(keystore, "keystore-bytes"));
        queue.queue_apk_for_encryption(QStringLiteral("演示"), ide.folder.path() + QStringLiteral("/发布版_演示"), keystore,
                                       QStringLiteral("secret"), QStringLiteral("qiv"));
        queue.queue_apk_for_encryption(QStringLiteral("二号"), ide.folder.path() + QStringLiteral("/发布版_二号"), keystore,
                                       QStringLiteral("secret"), QStringLiteral("qiv"));
        // Queuing jobs must not bring the list into being.
        QVERIFY(!w.findChild<QTreeWidget*>(list));

        QTreeWidget* made = nullptr;
        if (by_tab) {
            QTabBar* bar = tabs->tab_bar();
            // A real click on the middle of the tab, so the list has to be made by the page change
            // itself.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QCOMPARE(tabs->current_index(), page);
            made = w.findChild<QTreeWidget*>(list);
            QVERIFY(made);
            QVERIFY(made->isVisible());
        } else {
            made = w.control<QTreeWidget>(list);
            QVERIFY(made);
            QVERIFY(!made->isVisible());  // its page is not shown
            // A second request by name returns the same widget.
            QCOMPARE(w.control<QTreeWidget>(list), made);  // made once
        }
        QCOMPARE(made->parentWidget(), tabs);
        QCOMPARE(made->geometry(), place);
        QCOMPARE(w.findChildren<QWidget*>(list).size(), 1);  // the stand-in is gone
        // The window's placement reaches it, as it reached the stand-in.
        w.resize(w.width() - 40, w.height() - 30);
        // Retried, since the new size may arrive through later events. The list must narrow by the
        // same 40 pixels as the window.
        QTRY_COMPARE(made->width(), place.width() - 40);
        if (page == 4) {
            QCOMPARE(made->headerItem()->text(0), QStringLiteral("编号"));
            // Both jobs were queued before the list existed, so their rows come from what the
            // queue had stored. Column 2 is the status, and the first job has already failed.
            QCOMPARE(made->topLevelItemCount(), 2);
            QCOMPARE(made->topLevelItem(0)->text(2), QStringLiteral("启动加密引擎失败。"));
            QCOMPARE(made->topLevelItem(1)->text(1), QStringLiteral("二号"));
            QVERIFY(ide.online().queue_menu());
        } else {
            QCOMPARE(made->headerItem()->text(4), QStringLiteral("结果"));
        }
    }

    void queue_list_and_its_menu() {
        const test::ClosedPort closed;
        OnlineIde ide(QStringLiteral("[加密服务]\r\n服务地址=https://127.0.0.1:%1\r\n账号=qiv\r\n").arg(closed.port()));
        MainWindow& w = ide.window();
        // Asking by name makes the list, so the rows queued further down appear in it directly.
        auto* list = w.control<QTreeWidget>(QStringLiteral("超级列表框_加密队列"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("编号"));
        QCOMPARE(list->headerItem()->text(3), QStringLiteral("目录"));
        QCOMPARE(list->columnWidth(1), 180);
        QVERIFY(w.findChild<QTimer*>(QStringLiteral("时钟_检测加密")));
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("加密队列")));

        // Every hook of the queue is bound to the window.
        ProtectionQueue& queue = ide.online().queue();
        // An unset hook converts to false, so this catches one that was left unbound.
        QVERIFY(queue.hooks.append_output && queue.hooks.show_output_page && queue.hooks.open_apk_folder_ticked &&
                queue.hooks.show_file && queue.resign);
        QVERIFY(!queue.jarsigner.isEmpty());
        // Called directly to prove that it reaches the real tabs: the output page is index 1.
        queue.hooks.show_output_page();
        QCOMPARE(w.tabs(QStringLiteral("选择夹_输出夹"))->current_index(), 1);
        QAction* open_folder = w.action(QStringLiteral("编译后打开APK位置(&G)"));
        open_folder->setChecked(false);
        // The hook must read the menu tick at each call and not a value kept from startup, so it
        // is checked in both states.
        QVERIFY(!queue.hooks.open_apk_folder_ticked());
        open_folder->setChecked(true);
        QVERIFY(queue.hooks.open_apk_folder_ticked());

        // The service cannot be reached: the head fails at verification, the next row waits.
        const QString keystore = ide.folder.path() + QStringLiteral("/release.keystore");
        // Gives the jobs a keystore file that really exists.
        QVERIFY(qiv::test::write_bytes(keystore, "keystore-bytes"));
        ide.online().queue_apk_for_encryption(QStringLiteral("演示"), ide.folder.path() + QStringLiteral("/发布版_演示"),
                                              keystore, QStringLiteral("secret"), QStringLiteral("qiv"));
        ide.online().queue_apk_for_encryption(QStringLiteral("二号"), ide.folder.path() + QStringLiteral("/发布版_二号"),
                                              keystore, QStringLiteral("secret"), QStringLiteral("qiv"));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("启动加密引擎失败。"));
        // The second row shows number 2 and stays ready: the head's failure does not start it.
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("准备就绪.."));
        // The password handed over with the jobs must not show up in any of the four columns.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) QVERIFY(!list->topLevelItem(r)->text(c).contains(QStringLiteral("secret")));
        QVERIFY(w.control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText().contains(QStringLiteral("启动加密引擎失败,请联系管理员...")));

        QMenu* menu = ide.online().queue_menu();
        QCOMPARE(menu->objectName(), QStringLiteral("加密菜单"));
        // Finds a menu entry by its exact caption. It returns null when there is none, and the
        // callers use the result unchecked, so a renamed caption crashes the test.
        const auto item = [menu](const QString& text) {
            for (QAction* a : menu->actions())
                if (a->text() == text) return a;
            // The cast gives both returns the same type, which the deduced return type of the
            // lambda requires.
            return static_cast<QAction*>(nullptr);
        };
        // No row selected: 删除队列 does nothing.
        item(QStringLiteral("删除队列"))->trigger();
        QCOMPARE(list->topLevelItemCount(), 2);
        // A waiting row is not removed; the failed head is.
        list->setCurrentItem(list->topLevelItem(1));
        item(QStringLiteral("删除队列"))->trigger();
        QCOMPARE(list->topLevelItemCount(), 2);
        // The head has failed, so it may be removed, and the waiting row moves up to index 0.
        list->setCurrentItem(list->topLevelItem(0));
        item(QStringLiteral("删除队列"))->trigger();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("二号"));
        // Removing the failed head does not submit the row that takes its place.
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("准备就绪.."));
        // 重试提交 on a waiting row does nothing either.
        list->setCurrentItem(list->topLevelItem(0));
        item(QStringLiteral("重试提交"))->trigger();
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("准备就绪.."));
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWiringOnline)
#include "test_wiring_online.moc"
