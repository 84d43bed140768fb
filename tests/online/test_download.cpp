/*
 * Checks HttpClient::download_to_file against loopback servers that each test sets up with its own
 * handler. The usual path is a handler that builds a reply, a download into a temporary folder,
 * and a comparison of the file with the bytes expected, along with the return value, the error
 * text or the requests the server recorded. Client and server share one thread, so the download
 * must run events while it waits or the server could not answer. Two tests, failures and bounds,
 * are driven by tables whose rows name a situation and its outcome.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "online/http_client.h"
#include "support/closed_port.h"
#include "support/file_bytes.h"
#include "support_http_server.h"

using qiv::HttpClient;

Q_DECLARE_METATYPE(qiv::HttpDownloadLimits)

namespace {
// A server of one generated file of the given size that honours "Range: bytes=N-" (unless told
// not to).
TestHttpServer::Handler file_of(qint64 size, bool honour_range = true) {
    return [size, honour_range](const TestRequest& r) {
        TestResponse out;
        const QByteArray range = r.header("Range");
        if (honour_range && range.startsWith("bytes=")) {
            // In "bytes=1000-" the dash is at index 10, so mid(6, 4) gives 1000, and a file of
            // 5000 bytes is answered with the last 4000. An end after the dash is not looked at.
            const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
            out.status = 206;
            out.reason = "Partial Content";
            out.body = generated_bytes(from, size - from);
        } else {
            out.body = generated_bytes(0, size);
        }
        return out;
    };
}

TestResponse redirect_to(const QByteArray& location) {
    TestResponse r;
    r.status = 302;
    r.reason = "Found";
    r.headers = {{"Location", location}};
    return r;
}

// Keeps the arguments of each progress call in order: total length, position reached in the file,
// milliseconds, bytes received. The routine holds this, so the object must outlive the download.
struct Progress {
    QList<QList<qint64>> calls;
    qiv::DownloadProgress routine() {
        return [this](qint64 length, qint64 reached, qint64 ms, qint64 received) { calls.append({length, reached, ms, received}); };
    }
};
}  // namespace

class TestDownload : public QObject {
    Q_OBJECT
private slots:
    void whole_file_with_progress() {
        TestHttpServer server(file_of(25000));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("下载 文件.bin"));
        QVERIFY(qiv::test::write_bytes(path, QByteArray(99999, 'x')));  // emptied first
        Progress p;
        HttpClient client;
        QVERIFY(client.download_to_file(server.url("/f.apk"), path, p.routine()));
        // The old content is longer than the new, so any of it left behind would make the
        // comparison fail.
        QCOMPARE(qiv::test::read_bytes(path), generated_bytes(0, 25000));
        // 25000 bytes split at best into 10240 + 10240 + 4520, hence three calls or more.
        QVERIFY(p.calls.size() >= 3);  // pieces of at most 10240 bytes
        qint64 previous = 0;
        // From an empty start, what this call received equals the position reached; the strict
        // rise also rules out a call that brings no new bytes.
        for (const QList<qint64>& c : p.calls) {
            QCOMPARE(c[0], 25000);
            QVERIFY(c[1] > previous && c[1] - previous <= 10240);
            QVERIFY(c[2] > 0);
            QCOMPARE(c[3], c[1]);
            previous = c[1];
        }
        QCOMPARE(previous, 25000);
        QCOMPARE(server.requests.first().header("Referer"), server.url("/f.apk").toLatin1());
        QVERIFY(!server.requests.first().has_header("Range"));
    }

    // The jar's cookies go with the download where it was asked, and with a redirect on the same
    // server; a redirect to another server gets none.
    void cookies_stay_with_their_server() {
        // Both servers are on the same loopback address and differ only by port, so a cookie check
        // by host alone would send the cookie here too.
        TestHttpServer other([](const TestRequest&) {
            TestResponse r;
            r.body = "elsewhere";
            return r;
        });
        const QByteArray elsewhere = other.url("/file").toLatin1();
        TestHttpServer server([elsewhere](const TestRequest& r) {
            TestResponse out;
            if (r.path == "/login") out.headers = {{"Set-Cookie", "sid=abc; path=/"}};
            else if (r.path == "/here") out = redirect_to("/file");
            else if (r.path == "/away") out = redirect_to(elsewhere);
            else out.body = "here";
            return out;
        });
        HttpClient client;
        client.request_bytes(server.url("/login"));
        QTemporaryDir dir;
        QVERIFY(client.download_to_file(server.url("/here"), dir.filePath(QStringLiteral("a"))));
        QCOMPARE(server.requests.last().path, QByteArray("/file"));
        QCOMPARE(server.requests.last().header("Cookie").trimmed(), QByteArray("sid=abc;"));
        QVERIFY(client.download_to_file(server.url("/away"), dir.filePath(QStringLiteral("b"))));
        QCOMPARE(qiv::test::read_bytes(dir.filePath(QStringLiteral("b"))), QByteArray("elsewhere"));
        QCOMPARE(other.requests.size(), 1);
        QVERIFY(!other.requests.first().has_header("Cookie"));
    }

    // The part on disk is the start of the same generated sequence, so only an append at exactly
    // offset 1000 gives the full file.
    void resume_appends_the_rest() {
        TestHttpServer server(file_of(5000));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("part"));
        QVERIFY(qiv::test::write_bytes(path, generated_bytes(0, 1000)));
        Progress p;
        HttpClient client;
        QVERIFY(client.download_to_file(server.url("/f"), path, p.routine(), 1000));
        QCOMPARE(server.requests.first().header("Range"), QByteArray("bytes=1000-"));
        QCOMPARE(qiv::test::read_bytes(path), generated_bytes(0, 5000));
        QVERIFY(!p.calls.isEmpty());
        QVERIFY(p.calls.first()[1] > 1000);
        QCOMPARE(p.calls.first()[3], p.calls.first()[1] - 1000);  // this call's bytes only
        QCOMPARE(p.calls.last()[1], 5000);
    }

    // The server ignores the range and answers with all 3000 bytes and no 206. Appending them
    // would give 4000 bytes, so the client has to start the file over.
    void resume_refused_by_the_server_rewrites_the_file() {
        TestHttpServer server(file_of(3000, false));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("part"));
        QVERIFY(qiv::test::write_bytes(path, generated_bytes(0, 1000)));
        HttpClient client;
        QVERIFY(client.download_to_file(server.url("/f"), path, {}, 1000));
        QCOMPARE(qiv::test::read_bytes(path), generated_bytes(0, 3000));
    }

    void cancel_keeps_the_part_received() {
        TestHttpServer server(file_of(2000000));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big"));
        bool cancel = false;
        // The flag is set by a handler that runs during the download's event processing.
        QTimer::singleShot(0, [&cancel] { cancel = true; });
        HttpClient client;
        // A cancelled download returns true, so the caller has to look at its own flag to tell it
        // from a finished one.
        QVERIFY(client.download_to_file(server.url("/f"), path, {}, {}, &cancel));
        const QByteArray got = qiv::test::read_bytes(path);
        QVERIFY(got.size() > 0 && got.size() < 2000000);
        QCOMPARE(got, generated_bytes(0, got.size()));
    }

    // Three messages cover the six rows: one when the local file can't be opened, one when the
    // address can't be opened, one when the transfer breaks off later.
    void failures_data() {
        QTest::addColumn<QString>("target");  // "folder", "under a file", "full device", or a file name
        QTest::addColumn<QString>("what");    // "closed port", "cut", "bad url", "ok"
        QTest::addColumn<QString>("error");
        QTest::newRow("target is a folder") << "folder" << "ok" << "打开本地文件失败，文件被锁死或权限不足";
        QTest::newRow("parent is a file") << "under a file" << "ok" << "打开本地文件失败，文件被锁死或权限不足";
        // /dev/full can be opened but refuses writes for lack of space, so a failed write shares
        // the message of a failed read.
        QTest::newRow("device full") << "full device" << "ok" << "读取目标数据时发生错误";
        QTest::newRow("nothing listens") << "f" << "closed port" << "打开目标地址失败";
        QTest::newRow("not an address") << "f" << "bad url" << "打开目标地址失败";
        QTest::newRow("connection cut in the body") << "f" << "cut" << "读取目标数据时发生错误";
    }
    void failures() {
        QFETCH(QString, target);
        QFETCH(QString, what);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // A regular file here makes file/inside impossible to create, as its parent is no folder.
        QVERIFY(qiv::test::write_bytes(dir.filePath(QStringLiteral("file")), "x"));
        QString path = dir.filePath(target);
        if (target == "folder") path = dir.path();
        if (target == "under a file") path = dir.filePath(QStringLiteral("file/inside"));
        if (target == "full device") path = QStringLiteral("/dev/full");
        TestHttpServer server([what](const TestRequest&) {
            TestResponse r;
            r.body = generated_bytes(0, 50000);
            // Announces 50000 bytes and closes after 25000.
            r.cut_body_after = what == "cut";
            return r;
        });
        const qiv::test::ClosedPort closed;
        QString url = server.url("/f");
        if (what == "closed port") url = QStringLiteral("http://127.0.0.1:%1/f").arg(closed.port());
        if (what == "bad url") url = QStringLiteral("::not a url");
        HttpClient client;
        // A starting text that no row expects, so an error left unset can't pass.
        QString got = QStringLiteral("unchanged");
        QVERIFY(!client.download_to_file(url, path, {}, {}, nullptr, &got));
        QCOMPARE(got, error);
    }

    // The limits are, in order, bytes, milliseconds of stall and milliseconds in all, as the rows
    // use them; a time of 0 sets no bound.
    void bounds_data() {
        QTest::addColumn<QString>("reply");  // "silent", "named length", "no length"
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qiv::HttpDownloadLimits>("limits");
        QTest::addColumn<QString>("error");  // empty: the download succeeds
        QTest::addColumn<QString>("left");   // "whole file", "no file", "within the limit"
        QTest::newRow("at the size limit") << "named length" << qint64(50000) << qiv::HttpDownloadLimits{50000, 0, 0} << ""
                                           << "whole file";
        // A length over the limit is refused before anything is written: no file is made.
        QTest::newRow("named length over the limit") << "named length" << qint64(50001) << qiv::HttpDownloadLimits{50000, 0, 0}
                                                     << "目标数据超过大小上限" << "no file";
        // No length is announced, so the limit can act only while bytes come in. The cast comes
        // before the shift because 40 places are too many for an int. The server makes the 1 TiB
        // piece by piece as it is taken, so it is never held whole.
        QTest::newRow("endless body") << "no length" << (qint64(1) << 40) << qiv::HttpDownloadLimits{1 << 20, 0, 0}
                                      << "目标数据超过大小上限" << "within the limit";
        QTest::newRow("server says nothing, stall") << "silent" << qint64(0) << qiv::HttpDownloadLimits{0, 200, 0}
                                                    << "读取目标数据超时" << "no file";
        QTest::newRow("server says nothing, deadline") << "silent" << qint64(0) << qiv::HttpDownloadLimits{0, 0, 200}
                                                       << "读取目标数据超时" << "no file";
    }
    void bounds() {
        QFETCH(QString, reply);
        QFETCH(qint64, size);
        QFETCH(qiv::HttpDownloadLimits, limits);
        QFETCH(QString, error);
        QFETCH(QString, left);
        TestHttpServer server([reply, size](const TestRequest&) {
            TestResponse r;
            r.never_answer = reply == "silent";
            r.no_length = reply == "no length";
            r.generated_size = size;
            return r;
        });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f"));
        HttpClient client;
        client.set_download_limits(limits);
        QString got;
        // The return value must agree with the table: an empty expected error means success, and
        // got must then still be empty.
        QCOMPARE(client.download_to_file(server.url("/f"), path, {}, {}, nullptr, &got), error.isEmpty());
        QCOMPARE(got, error);
        const QByteArray written = qiv::test::read_bytes(path);
        if (left == "no file") {
            QVERIFY2(!QFileInfo::exists(path), qPrintable(QString::number(written.size()) + " bytes written"));
        } else if (left == "whole file") {
            QCOMPARE(written, generated_bytes(0, size));
        } else {  // nothing beyond the limit reached the file
            // How much was written before the stop may vary, even nothing, but it must be a
            // correct start of the data.
            QVERIFY(written.size() <= limits.max_bytes);
            QCOMPARE(written, generated_bytes(0, written.size()));
        }
    }

    // True means that the body was stored, whatever the HTTP status: the 500 page lands in the
    // file and the error text is left alone.
    void error_status_is_written() {
        TestHttpServer server([](const TestRequest&) {
            TestResponse r;
            r.status = 500;
            r.reason = "Oops";
            r.body = "error page";
            return r;
        });
        QTemporaryDir dir;
        QString error = QStringLiteral("unchanged");
        HttpClient client;
        QVERIFY(client.download_to_file(server.url("/f"), dir.filePath("e"), {}, {}, nullptr, &error));
        QCOMPARE(qiv::test::read_bytes(dir.filePath("e")), QByteArray("error page"));
        QCOMPARE(error, QStringLiteral("unchanged"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
