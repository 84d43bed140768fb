/*
 * Runs the protection queue through whole jobs against a fake service and checks its states, its
 * output text, its requests and the files it leaves. A QueueRun holds what a job needs; a test
 * first changes the fake, the queue's limits or the fixture, then calls queue_release(), waits in
 * settle() and looks at the result. That order matters because queue_release() already carries the
 * job through the upload before it returns. The rest calls the static helpers directly: the upload
 * body, the jarsigner arguments and the rule for download addresses.
 */
#include <QtTest>

#include "online/http_client.h"
#include "online/protection_queue.h"
#include "support/small_file_system.h"
#include "support_protection_service.h"

using namespace qiv;
namespace ps = protection_status;

namespace {
// The queue over a fake service, with the release APK "发布版_演示.apk" in a project folder
// whose path holds a blank.
struct QueueRun {
    // Declared before fake, whose initializer reads signing.dir; members are built in declaration
    // order. For the same reason projects precedes base, and client precedes queue.
    SigningFixture signing;
    FakeProtectionService fake{signing.dir.path()};
    QTemporaryDir projects;
    // Has no extension, because both file names are derived from it: base + ".apk" is uploaded,
    // and base + "加密后.apk" is where the signed result is expected.
    QString base = projects.filePath(QStringLiteral("我的 工程/发布版_演示"));
    HttpClient client;
    ProtectionQueue queue{client};
    QString output;
    QStringList shown;
    bool folder_ticked = true;
    bool file_manager_answers = true;

    // The uploaded file is plain text, while the fake hands back the fixture's real APK. A result
    // that verifies as signed therefore has to come from the download, not from the local release
    // file.
    QueueRun() {
        QDir().mkpath(QFileInfo(base).path());
        qiv::test::write_bytes(base + QStringLiteral(".apk"), "release apk bytes");
        fake.apk = qiv::test::read_bytes(signing.apk);
        queue.settings = {fake.service->base(), QStringLiteral("qivuser")};
        queue.jarsigner = SigningFixture::jarsigner();
        queue.wait_ms = 0;
        // With 20 ms between polls, a job that needs three of them spends about 60 ms waiting, far
        // inside the 60 seconds settle() allows.
        queue.poll_timer()->setInterval(20);
        // The hooks keep a pointer to this object, so a QueueRun has to stay where it was built.
        // It also has to outlive the queue's last callback, which holds as queue is one of its
        // members.
        queue.hooks.append_output = [this](const QString& t) { output += t; };
        queue.hooks.show_output_page = [] {};
        queue.hooks.open_apk_folder_ticked = [this] { return folder_ticked; };
        queue.hooks.show_file = [this](const QString& p) {
            shown << p;
            return file_manager_answers;
        };
    }
    void queue_release() {
        // The password is read from signing at the moment of the call. A test that wants a wrong
        // one changes signing.password first; the keystore file already exists by then and keeps
        // its own.
        queue.queue_apk_for_encryption(QStringLiteral("演示"), base, signing.keystore, signing.password, signing.alias);
    }
    // An empty queue gives an empty string, since first() on an empty list is not allowed. A
    // finished job thus compares unequal to any real status instead of stopping the program.
    QString head_status() const { return queue.jobs().isEmpty() ? QString() : queue.jobs().first().status; }
    QString result() const { return base + QStringLiteral("加密后.apk"); }
    // Waits until the head settles on a failure or the queue empties.
    bool settle() {
        // True means only that the job ended, well or badly, so callers still check jobs() or
        // head_status(). A head that is merely waiting in ps::ready does not count as settled and
        // would use up the full 60 seconds. QTest::qWait runs the event loop, without which
        // neither the poll timer nor the sockets would make progress.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            if (queue.jobs().isEmpty() || ProtectionQueue::is_failure_status(head_status())) return true;
            QTest::qWait(20);
        }
        return false;
    }
};
}  // namespace

// Tests that drive the queue build their own QueueRun on the stack, so no job, request list or
// temporary folder passes from one to the next.
class TestProtectionQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failure in initTestCase makes Qt Test leave out the test functions, so a machine
        // without jarsigner reports one clear cause instead of a row of failed signings.
        if (SigningFixture::jarsigner().isEmpty()) QFAIL("jarsigner is needed");
    }

    void a_job_runs_to_a_signed_apk() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        run.fake.polls_before_done = 2;
        QString status_while_downloading;
        // The downloading state is gone once the job ends, so it is sampled from inside the fake
        // while it serves the file. The lambda refers to locals of this test, which settle() keeps
        // in scope until the download is over.
        run.fake.on_download = [&run, &status_while_downloading] { status_while_downloading = run.head_status(); };
        run.queue_release();
        // There is no settle() before this line: the upload has finished by the time
        // queue_release() returns, and only the polling is left to the event loop.
        QCOMPARE(run.head_status(), ps::uploaded);
        QCOMPARE(run.queue.jobs().first().number, 1);
        QVERIFY(run.queue.poll_timer()->isActive());
        QVERIFY(run.settle());
        QVERIFY2(run.queue.jobs().isEmpty(), qPrintable(run.head_status() + run.output));
        QVERIFY(!run.queue.poll_timer()->isActive());
        QVERIFY(SigningFixture::verifies(run.result()));
        QVERIFY(run.output.endsWith(QStringLiteral("APK文件已经加密完成.....\r\n")));
        QVERIFY(!run.output.contains(run.signing.password));
        QCOMPARE(run.shown, QStringList{run.result()});
        QCOMPARE(status_while_downloading, ps::downloading);
        QVERIFY(!run.output.contains(QStringLiteral("无法打开APK所在的文件夹")));

        // The service saw the account, the multipart body and the appId of the start reply.
        const TestRequest verify = run.fake.requests_to("/userVerify").first();
        QCOMPARE(verify.path, QByteArray("/userVerify?userName=qivuser"));
        const TestRequest upload = run.fake.requests_to("/operate/uploadByLocal").first();
        QCOMPARE(upload.method, QByteArray("POST"));
        QCOMPARE(upload.header("Content-Type"), QByteArray("multipart/form-data; boundary=BpnjNTGctftuHAR854GguXp1VFTygX0; charset=UTF-8"));
        QCOMPARE(upload.body, ProtectionQueue::upload_body(QStringLiteral("qivuser"), "release apk bytes"));
        QCOMPARE(run.fake.requests_to("/operate/autoEncrypt").first().path, QByteArray("/operate/autoEncrypt?appId=A77&userName=qivuser"));
        // Two polls answer "not done yet" and the third reports the end: polls_before_done = 2
        // gives 2 + 1 = 3 requests.
        QCOMPARE(run.fake.requests_to("/operate/backResult").size(), 3);
        QCOMPARE(run.fake.requests_to("/operate/backResult").first().path, QByteArray("/operate/backResult?appId=A77&userName=qivuser"));
    }

    void a_missing_release_apk_is_sent_as_an_empty_part() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        // Removed after the QueueRun constructor wrote it and before the job is queued. The upload
        // still goes out, with the same layout and nothing between the part's header and the
        // closing boundary.
        QVERIFY(QFile::remove(run.base + QStringLiteral(".apk")));
        run.queue_release();
        QVERIFY(run.settle());
        QCOMPARE(run.fake.requests_to("/operate/uploadByLocal").first().body, ProtectionQueue::upload_body(QStringLiteral("qivuser"), {}));
    }

    void upload_body_layout() {
        // The file bytes contain a line break, dashes and a NUL, which must pass through
        // unchanged. The explicit length 6 counts \r, \n, two dashes, x and \0; without it
        // QByteArray would stop at the NUL and hold 5 bytes. The account is expected in GBK, where
        // 用户 takes 4 bytes instead of the 6 of UTF-8.
        const QByteArray body = ProtectionQueue::upload_body(QStringLiteral("用户"), QByteArray("\r\n--x\0", 6));
        const QByteArray expected = "--BpnjNTGctftuHAR854GguXp1VFTygX0\r\n"
                                    "Content-Disposition: form-data; name=\"userName\"\r\n\r\n" +
                                    qiv::gbk_encode(QStringLiteral("用户")) +
                                    "\r\n--BpnjNTGctftuHAR854GguXp1VFTygX0\r\n"
                                    "Content-Disposition: form-data; name=\"file\"; filename=\"1234.apk\"\r\n"
                                    "Content-Type: application/octet-stream\r\n\r\n" +
                                    QByteArray("\r\n--x\0", 6) + "\r\n--BpnjNTGctftuHAR854GguXp1VFTygX0--\r\n";
        QCOMPARE(body, expected);
    }

    void failures_data() {
        // The key that failures() compares to decide what to break. A misspelt key breaks nothing;
        // the job then succeeds, the head status is empty and the status comparison fails.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("status");
        // Text the output has to contain. An empty value turns the check round: the output must
        // then not contain 加密 at all.
        QTest::addColumn<QString>("output");
        QTest::newRow("verify refused") << "verify" << ps::engine_failed << "启动加密引擎失败,请联系管理员...\r\n";
        // The reply set for this row is {"appId" : "A77"}, valid JSON that differs from a usable
        // reply only by its blanks. The expected outcome is a failed upload.
        QTest::newRow("blanks around the appId colon") << "start" << ps::upload_failed << "APK文件上传失败,请联系管理员...\r\n";
        QTest::newRow("empty download") << "empty" << ps::download_failed_000 << "";
        QTest::newRow("download not an APK") << "not apk" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("plain http address") << "http" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("another host") << "host" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("file address") << "file" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("user information naming the service") << "user info" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("download says nothing") << "stall" << ps::download_failed_000 << "读取目标数据超时,加密完成,但下载失败";
        QTest::newRow("download never ends") << "endless" << ps::download_failed_000 << "目标数据超过大小上限,加密完成,但下载失败";
        QTest::newRow("wrong store password") << "password" << ps::download_failed_002 << "加密完成,但下载失败";
        QTest::newRow("temporary folder not writable") << "temp" << ps::download_failed_001 << "加密完成,但下载失败";
        QTest::newRow("signed file gone") << "vanished" << ps::download_failed_003 << "加密完成,但保存失败";
    }
    void failures() {
        QFETCH(QString, fault);
        QFETCH(QString, status);
        QFETCH(QString, output);
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        if (fault == "verify") run.fake.verify_reply = QStringLiteral("验证失败");
        if (fault == "start") run.fake.start_reply = "{\"appId\" : \"A77\"}";
        if (fault == "empty") run.fake.apk.clear();
        if (fault == "not apk") run.fake.apk = "PK\3\4 but no archive";
        // Only the scheme changes; host, port and path still lead to the fake's file server. The
        // row therefore shows that the scheme alone is enough for a refusal.
        if (fault == "http") run.fake.down_url = run.fake.files->url(QStringLiteral("/p.apk")).replace(QStringLiteral("https:"), QStringLiteral("http:"));
        if (fault == "host") run.fake.down_url = QStringLiteral("https://localhost:%1/p.apk").arg(run.fake.files->port());
        if (fault == "file") run.fake.down_url = run.signing.apk;
        // The part before "@" names the service's host; the host is another name of the loopback.
        if (fault == "user info") run.fake.down_url = QStringLiteral("https://127.0.0.1:1@localhost:%1/p.apk").arg(run.fake.files->port());
        run.fake.apk_reply_set = fault == "stall" || fault == "endless";
        run.fake.apk_reply.never_answer = fault == "stall";
        run.fake.apk_reply.no_length = fault == "endless";
        // 2^40 bytes, about 1.1 * 10^12, so the 100000 byte limit is passed long before the reply
        // could end. The cast comes first because shifting a plain int by 40 bits is undefined.
        run.fake.apk_reply.generated_size = qint64(1) << 40;
        run.queue.download_limits.stall_ms = 300;
        // Set for all rows, not just the endless one. Rows that must get past the download, such
        // as "wrong store password", need the fixture's APK to stay below 100000 bytes; otherwise
        // they would end in download_failed_000 instead.
        run.queue.download_limits.max_bytes = 100000;
        if (fault == "password") run.signing.password = QStringLiteral("wrong");
        if (fault == "temp") run.queue.temp_folder = run.signing.apk;  // a file, not a folder
        // Reports success without writing a file, so the job goes on to the step after signing and
        // finds nothing there. That separates status 003 from the 002 of a signing that fails.
        if (fault == "vanished") run.queue.resign = [](const ResignRequest&) { return true; };
        run.queue_release();
        QVERIFY(run.settle());
        QCOMPARE(run.head_status(), status);
        // A failed job has to stop the timer and release the in-flight state; otherwise polls
        // would go on for a dead job and a retry could not start cleanly.
        QVERIFY(!run.queue.poll_timer()->isActive());
        QVERIFY(!run.queue.job_in_flight());
        QVERIFY2(output.isEmpty() ? !run.output.contains(QStringLiteral("加密")) : run.output.contains(output), qPrintable(run.output));
        QVERIFY(!QFileInfo::exists(run.result()));
        if (fault == "http" || fault == "host" || fault == "file" || fault == "user info")
            QVERIFY(run.fake.files->requests.isEmpty());  // never fetched
    }

    void an_http_service_is_sent_nothing() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        // Passes requests on to the same fake, so this server could answer a whole job. What
        // differs from a working run is the http scheme of its address.
        TestHttpServer plain([&run](const TestRequest& r) { return run.fake.answer(r); });
        run.queue.settings.service_url = plain.base();
        run.queue_release();
        // Checked without settle(), because the refusal is already in place when queue_release()
        // returns.
        QCOMPARE(run.head_status(), ps::not_https);
        QVERIFY(plain.requests.isEmpty());  // neither the account nor the APK went out
        QVERIFY2(run.output.contains(QStringLiteral("不是https")), qPrintable(run.output));
        QVERIFY(!run.queue.job_in_flight());
        // The row is a failed one: 删除队列 takes it away.
        run.queue.remove_failed_queue_row(0);
        QVERIFY(run.queue.jobs().isEmpty());
    }

    void a_download_past_the_free_space_is_refused() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        const QString disk = run.projects.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        // Declared after run, so it is destroyed first and the device is gone before run.projects
        // deletes the folder it was mounted on.
        qiv::test::SmallFileSystem small(disk, 256 * 1024);
        if (!small.mounted()) QSKIP(qPrintable(small.why()));
        run.queue.temp_folder = disk;
        run.fake.apk_reply_set = true;
        // 1 MiB is announced against a device of 256 KiB, so 1048576 bytes meet at most 262144.
        // The queue's own download limits are left as they are, which leaves the free space as the
        // bound under test.
        run.fake.apk_reply.generated_size = 1024 * 1024;  // a length the device cannot hold
        run.queue_release();
        QVERIFY(run.settle());
        QCOMPARE(run.head_status(), ps::download_failed_000);
        QVERIFY2(run.output.contains(QStringLiteral("目标数据超过大小上限")), qPrintable(run.output));
        // A refused download must leave nothing in the temporary folder, hidden files included.
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Without a file manager to show it, the output names where the protected APK is.
    void a_result_that_cannot_be_shown_is_named() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        // The hook still records the path and then returns false. The job counts as done all the
        // same: its row goes away and only an extra line of output is added.
        run.file_manager_answers = false;
        run.queue_release();
        QVERIFY(run.settle());
        QVERIFY2(run.queue.jobs().isEmpty(), qPrintable(run.head_status() + run.output));
        QCOMPARE(run.shown, QStringList{run.result()});
        const QString line = QStringLiteral("无法打开APK所在的文件夹，APK文件位于：") + QDir::toNativeSeparators(run.result());
        QVERIFY2(run.output.endsWith(line + QStringLiteral("\r\n")), qPrintable(run.output));
    }

    void a_failed_head_blocks_until_retried() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        run.folder_ticked = false;
        run.fake.verify_reply = QStringLiteral("no");
        run.queue_release();
        run.queue_release();  // a second build waits behind the failed head
        QCOMPARE(run.head_status(), ps::engine_failed);
        QCOMPARE(run.queue.jobs().at(1).status, ps::ready);
        QCOMPARE(run.queue.jobs().at(1).number, 2);
        run.queue.retry_queue_row(1);  // not failed: nothing
        // The count of 1 covers two cases: queueing the second APK did not restart the failed
        // head, and retrying a waiting row sent nothing.
        QCOMPARE(run.fake.requests_to("/userVerify").size(), 1);
        run.fake.verify_reply = QStringLiteral("验证成功");
        run.queue.retry_queue_row(0);
        QVERIFY(run.settle());
        QVERIFY2(run.queue.jobs().isEmpty(), qPrintable(run.head_status() + run.output));
        // The first attempt stopped at the account check and never uploaded, so two uploads mean
        // one for the retried row and one for the row behind it, which started without another
        // call.
        QCOMPARE(run.fake.requests_to("/operate/uploadByLocal").size(), 2);  // both rows ran
        QVERIFY(run.shown.isEmpty());  // 编译后打开APK位置 not ticked
    }

    void removing_a_failed_row() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        run.fake.verify_reply = QStringLiteral("no");
        run.queue_release();
        run.queue_release();
        run.queue.remove_failed_queue_row(1);  // waiting, not failed
        // A row number outside the list, as with no row selected, is ignored.
        run.queue.remove_failed_queue_row(-1);
        QCOMPARE(run.queue.jobs().size(), 2);
        run.queue.remove_failed_queue_row(0);
        QCOMPARE(run.queue.jobs().size(), 1);
        // The next row waits until another APK is queued; 重试提交 on it does nothing.
        QCOMPARE(run.head_status(), ps::ready);
        run.queue.retry_queue_row(0);
        QCOMPARE(run.fake.requests_to("/userVerify").size(), 1);
        // Numbers are not renumbered.
        run.fake.verify_reply = QStringLiteral("验证成功");
        run.queue_release();
        // The rows were numbered 1 and 2. With row 1 removed, the remaining row keeps 2, and the
        // new one, second in the list, gets 2 as well. Numbers are therefore for display and
        // cannot identify a job.
        QCOMPARE(run.queue.jobs().last().number, 2);
        QVERIFY(run.settle());
        QVERIFY(run.queue.jobs().isEmpty());
    }

    void the_job_signs_with_its_own_keystore_copy() {
        QueueRun run;
        QVERIFY(run.signing.ok && run.fake.tls.ok);
        // Keeps the job polling long enough for the keystore to be overwritten before signing
        // starts.
        run.fake.polls_before_done = 3;
        run.queue_release();
        // Taken now, because the row that holds the path is gone once the job succeeds.
        const QString copy = run.queue.jobs().first().keystore_copy;
        QVERIFY(copy != run.signing.keystore);
        // Masks out the two read flags and expects none of them: neither the group nor other users
        // may read the copy.
        QCOMPARE(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // A later build replaces the keystore it named; the waiting job still signs.
        QVERIFY(qiv::test::write_bytes(run.signing.keystore, "replaced"));
        QVERIFY(run.settle());
        QVERIFY2(run.queue.jobs().isEmpty(), qPrintable(run.head_status() + run.output));
        QVERIFY(!QFileInfo::exists(copy));  // deleted with its row
    }

    void jarsigner_arguments_keep_the_password_out() {
        // The fields are filled by position: tool, input APK, output APK, keystore, password,
        // alias. Blanks in the paths check that each path stays one argument, with no quoting.
        const ResignRequest r{QStringLiteral("/jdk/bin/jarsigner"), QStringLiteral("/t mp/in.apk"), QStringLiteral("/a b/out加密后.apk"),
                              QStringLiteral("/k s/key"), QStringLiteral("secret"), QStringLiteral("my alias")};
        const QStringList expected{"-digestalg", "SHA1", "-sigalg", "SHA1withRSA", "-verbose", "-keystore", "/k s/key",
                                   "-storepass:env", store_password_variable(), "-signedjar", "/a b/out加密后.apk",
                                   "/t mp/in.apk", "my alias"};
        QCOMPARE(jarsigner_arguments(r), expected);
        QVERIFY(!jarsigner_arguments(r).contains(QStringLiteral("secret")));
    }

    void download_address_rule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fetched");  // empty: refused
        QTest::newRow("https same host") << "https://svc.cn:8443/a.apk" << "https://svc.cn:8443/a.apk";
        QTest::newRow("https same host, capitals") << "HTTPS://SVC.cn/a.apk" << "https://svc.cn/a.apk";
        QTest::newRow("http same host") << "http://svc.cn/a.apk" << "";
        QTest::newRow("https other host") << "https://evil.cn/a.apk" << "";
        QTest::newRow("host as a prefix") << "https://svc.cn.evil.cn/a.apk" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        // What stands before the "@" is user information: user svc.cn, password 1. The real host
        // is evil.cn, so looking for the service's name at the start of the address would be
        // misled.
        QTest::newRow("service host as user, port as password") << "https://svc.cn:1@evil.cn:8443/a.apk" << "";
        QTest::newRow("service host as user") << "https://svc.cn@evil.cn/a.apk" << "";
        // Refused even though the host is right, so user information rules an address out by
        // itself.
        QTest::newRow("user information on the service host") << "https://u:p@svc.cn/a.apk" << "";
        QTest::newRow("no host") << "https:///a.apk" << "";
        QTest::newRow("blank in the host") << "https://svc.cn evil.cn/a.apk" << "";
    }
    void download_address_rule() {
        QFETCH(QString, address);
        QFETCH(QString, fetched);
        const QUrl url = ProtectionQueue::service_download_url(address, QStringLiteral("https://svc.cn"));
        // A refused address comes back as a QUrl whose text is empty, which is why an empty column
        // stands for a refusal. An accepted one is compared in QUrl's normal form, with scheme and
        // host in lower case.
        QCOMPARE(url.toString(QUrl::FullyEncoded), fetched);
    }
};

// Creates a QCoreApplication, which supplies the event loop that timers and sockets need without
// asking for a display.
QTEST_GUILESS_MAIN(TestProtectionQueue)
#include "test_protection_queue.moc"
