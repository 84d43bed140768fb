/*
 * Checks the once-a-day look for a new release: the day text, the reading of the notice, the
 * question put to the user and the check itself against a local HTTP server. CheckRun holds the
 * config file and the two variables that UpdateNotice reports through, a done flag and a download
 * address. A test runs a check, waits for the flag, then compares the address with the day stored
 * in the config. That stored day decides whether a later check sends a request at all.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "online/update_notice.h"
#include "support/closed_port.h"
#include "support/file_bytes.h"
#include "support_http_server.h"

using namespace qiv;

namespace {
// Written without leading zeros this gives "2026111", the value the tests expect in the config
// file.
const QDate kToday(2026, 1, 11);

struct CheckRun {
    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config.ini"));
    // 0 means a check is under way, 1 that none is. It starts at 1, so the state before the first
    // check looks the same as after a finished one.
    std::atomic<int> done{1};
    // Starts with a value no check would produce, so a test that expects an empty address also
    // proves that the check cleared it.
    QString url = QStringLiteral("stale");
    // Declared last because it is constructed from done and url, which have to exist before it and
    // outlive it.
    UpdateNotice notice{done, url};

    // Runs one check and waits for its end.
    bool run(const QString& notice_url, const QString& release_date) {
        notice.check_update_notice({config, notice_url, release_date, kToday, 3000});
        // The event loop runs while waiting, as the server lives in this process and could not
        // answer otherwise. False after 10 seconds means the check never reported its end; true
        // says nothing about whether a request was sent.
        QElapsedTimer clock;
        clock.start();
        while (done.load() == 0 && clock.elapsed() < 10000) QTest::qWait(10);
        return done.load() == 1;
    }
    // Empty when the file or the key is missing, which is how a test sees that no day was stored.
    QString stored_day() const { return ini_read(config, QStringLiteral("更新通知"), QStringLiteral("更新日期")); }
};

TestHttpServer::Handler notice(const QString& text) {
    // The text is captured by value, because the handler is called long after the argument has
    // gone.
    return [text](const TestRequest&) {
        TestResponse r;
        r.body = gbk_encode(text);
        return r;
    };
}
}  // namespace

class TestUpdateNotice : public QObject {
    Q_OBJECT
private slots:
    void day_text_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("no leading zeros") << QDate(2015, 3, 7) << "201537";
        // Without padding, two days of a year can share one text: 11 January and 1 November 2015
        // both give 2015 + 1 + 11 or 2015 + 11 + 1, "2015111". As a check is left out when the
        // stored text equals today's, code that relies on this value must accept such a match.
        QTest::newRow("11 January") << QDate(2015, 1, 11) << "2015111";
        QTest::newRow("1 November, the same text") << QDate(2015, 11, 1) << "2015111";
        QTest::newRow("two digits each") << QDate(2026, 12, 26) << "20261226";
    }
    void day_text() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(update_day_text(date), text);
    }

    void announcement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("release_date");
        // Empty when nothing is to be announced.
        QTest::addColumn<QString>("url");
        const QString full = QStringLiteral("[版本]5.1[/版本][日期]2027-01-05[/日期][地址]http://d.cn/q.zip[/地址]");
        QTest::newRow("newer date") << full << "2026-12-21" << "http://d.cn/q.zip";
        QTest::newRow("own date") << full << "2027-01-05" << "";
        // The same day written with slashes yields the address, so the dates are compared as text
        // and not as calendar days. The release date in the program has to use the notice's own
        // notation.
        QTest::newRow("other separators count as new") << full << "2027/01/05" << "http://d.cn/q.zip";
        QTest::newRow("empty own date") << full << "" << "http://d.cn/q.zip";
        // Date and address are both required; a notice with only one of them announces nothing.
        QTest::newRow("no date") << "[地址]http://d.cn/q.zip[/地址]" << "2026-12-21" << "";
        QTest::newRow("no address") << "[日期]2027-01-05[/日期]" << "2026-12-21" << "";
        QTest::newRow("no tags") << "<html>down</html>" << "2026-12-21" << "";
    }
    void announcement() {
        QFETCH(QString, text);
        QFETCH(QString, release_date);
        QFETCH(QString, url);
        QCOMPARE(announced_download_url(parse_release_notice(text), release_date), url);
    }

    // The forum's host ends the question; without one the hint to look there is left out.
    void question_names_the_forum_host_data() {
        QTest::addColumn<QString>("forum");
        QTest::addColumn<QString>("question");
        const QString asked = QStringLiteral("发现有新版本发布，是否打开下载页面（调用系统默认浏览器）？");
        // The host is taken out of the address and put in lower case, BBS.Qiv.cn becoming
        // bbs.qiv.cn, and the path is dropped.
        QTest::newRow("a forum") << "http://BBS.Qiv.cn/forum.php"
                                 << asked + QStringLiteral("\r\n如果无法调用浏览器打开下载页面请直接访问论坛发布版块\r\nQiv论坛 bbs.qiv.cn");
        QTest::newRow("no forum") << "" << asked;
    }
    void question_names_the_forum_host() {
        QFETCH(QString, forum);
        QFETCH(QString, question);
        QCOMPARE(update_question_text(forum), question);
    }

    void first_check_of_the_day_stores_the_day() {
        TestHttpServer server(notice(QStringLiteral("[日期]2027-01-05[/日期][地址]http://d.cn/q.zip[/地址]")));
        CheckRun run;
        // An unrelated section stands in the file beforehand, to show that storing the day keeps
        // what is already there.
        QVERIFY(test::write_bytes(run.config, gbk_encode(QStringLiteral("[当前版本]\r\n版本号=5.0\r\n"))));
        QVERIFY(run.run(server.url("/welcome/release.txt"), QStringLiteral("2026-12-21")));
        QCOMPARE(run.url, QStringLiteral("http://d.cn/q.zip"));
        QCOMPARE(run.stored_day(), QStringLiteral("2026111"));
        QCOMPARE(ini_read(run.config, QStringLiteral("当前版本"), QStringLiteral("版本号")), QStringLiteral("5.0"));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().path, QByteArray("/welcome/release.txt"));

        // A second start on the same day: no request, no address.
        QVERIFY(run.run(server.url("/welcome/release.txt"), QStringLiteral("2026-12-21")));
        QCOMPARE(server.requests.size(), 1);
        // The address found by the first check is cleared, so a skipped check cannot announce it a
        // second time.
        QCOMPARE(run.url, QString());
    }

    void unreachable_server_still_counts_the_day() {
        CheckRun run;
        const qiv::test::ClosedPort closed;
        // Port 0 would mean that no closed port was found, and the test would then prove nothing.
        QVERIFY(closed.port());
        QVERIFY(run.run(QStringLiteral("http://127.0.0.1:%1/r.txt").arg(closed.port()), QStringLiteral("x")));
        QCOMPARE(run.url, QString());
        // The day is stored although no notice arrived, so an unreachable server is not asked
        // again on the same day.
        QCOMPARE(run.stored_day(), QStringLiteral("2026111"));
    }

    void silent_server_ends_at_the_deadline() {
        TestHttpServer server([](const TestRequest&) {
            TestResponse r;
            r.never_answer = true;
            return r;
        });
        CheckRun run;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.run(server.url("/r.txt"), QStringLiteral("x")));
        // Tighter than the 10 seconds run() waits, so the check has to end by its own time limit.
        QVERIFY(clock.elapsed() < 8000);
        QCOMPARE(run.url, QString());
    }

    void oversized_notice_is_refused_data() {
        // With a length in the header the size is known before the body; without one it shows only
        // as the bytes arrive. Both ways have to end in a refusal.
        QTest::addColumn<bool>("named");  // the reply names its length
        QTest::newRow("named length") << true;
        QTest::newRow("no length") << false;
    }
    void oversized_notice_is_refused() {
        QFETCH(bool, named);
        // A valid announcement followed by two megabytes of padding.
        const QByteArray text = gbk_encode(QStringLiteral("[日期]2027-01-05[/日期][地址]http://d.cn/q.zip[/地址]")) +
                                QByteArray(2 * 1024 * 1024, ' ');
        TestHttpServer server([text, named](const TestRequest&) {
            TestResponse r;
            r.body = text;
            r.no_length = !named;
            return r;
        });
        CheckRun run;
        QVERIFY(run.run(server.url("/r.txt"), QStringLiteral("2026-12-21")));
        QCOMPARE(run.url, QString());
        QCOMPARE(run.stored_day(), QStringLiteral("2026111"));  // the day still counts as checked
    }

    void no_notice_address_makes_no_check() {
        CheckRun run;
        QVERIFY(run.run(QString(), QStringLiteral("x")));
        // Without an address the day is not used up and not even the config file is created, so a
        // check can still run that day once an address is configured.
        QCOMPARE(run.stored_day(), QString());
        QVERIFY(!QFileInfo::exists(run.config));
    }

    void settings_come_from_config() {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config.ini"));
        // Written in GBK, as the config is read that way; the account 用户 would come out garbled if
        // the encodings differed.
        QVERIFY(test::write_bytes(config, gbk_encode(QStringLiteral(
                                              "[更新通知]\r\n通知地址=http://n.cn/welcome/release.txt\r\n"
                                              "[社区链接]\r\n官方论坛=http://f.cn\r\n腾讯云加固=https://t.cn\r\n"
                                              "[加密服务]\r\n服务地址=http://s.cn\r\n账号=用户\r\n"))));
        const OnlineSettings s = read_online_settings(config);
        QCOMPARE(s.release_notice_url, QStringLiteral("http://n.cn/welcome/release.txt"));
        QCOMPARE(s.forum_url, QStringLiteral("http://f.cn"));
        QCOMPARE(s.hardening_page_url, QStringLiteral("https://t.cn"));
        // The file has no entry for this one, and a missing entry reads as empty.
        QCOMPARE(s.forum_board_url, QString());
        QCOMPARE(s.protection_service_url, QStringLiteral("http://s.cn"));
        QCOMPARE(s.protection_service_account, QStringLiteral("用户"));
    }
};

QTEST_GUILESS_MAIN(TestUpdateNotice)
#include "test_update_notice.moc"
