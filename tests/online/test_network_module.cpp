// The HTTP client and the update check when the network module cannot be loaded: every request
// fails as a failed connection does, says why where the failure has a text, and nothing crashes.
// The check runs in a copy of this program whose modules/ holds a damaged module, which is
// found before the built one.
#include <QtTest>

#include <QTemporaryDir>

#include "common/process_runner.h"
#include "online/http_client.h"
#include "online/http_transport.h"
#include "online/update_notice.h"
#include "support_http_server.h"

using namespace qiv;

namespace {

// Tells the copied program to act as the child instead of running the tests.
const char kChildArgument[] = "--without-network-module";

// The child's side: a live server, requests of every kind, one line per result.
int run_without_module(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestHttpServer server([](const TestRequest&) { return TestResponse{.body = "answer"}; });
    QTemporaryDir dir;
    QTextStream out(stdout);
    HttpClient client;
    out << "text=" << client.request_text(server.url(QStringLiteral("/text"))) << '\n';
    out << "post=" << client.post_bytes(server.url(QStringLiteral("/post")), QByteArray("body")) << '\n';
    QString error;
    const bool fetched = client.download_to_file(server.url(QStringLiteral("/file")), dir.filePath(QStringLiteral("f")), {}, {},
                                                 nullptr, &error);
    out << "download=" << fetched << '\n' << "download_error=" << error << '\n';
    client.set_cookie_mode(1);
    client.set_cookie(server.url(QStringLiteral("/")), QStringLiteral("a=1"));
    out << "system_cookies=" << client.cookie_header_for(server.url(QStringLiteral("/"))) << '\n';
    std::atomic<int> done{0};
    // Starts with a value so that the parent can tell a cleared address from one that was never
    // touched.
    QString download_url = QStringLiteral("stale");
    UpdateNotice notice(done, download_url);
    notice.check_update_notice({dir.filePath(QStringLiteral("config.ini")), server.url(QStringLiteral("/notice")),
                                QStringLiteral("2015-3-7"), QDate(2026, 1, 11), 3000});
    // Lets the event loop run before the results are read, for anything that might still be
    // queued.
    QTest::qWait(50);
    out << "update_done=" << done.load() << '\n' << "update_url=" << download_url << '\n';
    // A count of 0 shows that the requests failed before reaching a server that was ready to
    // answer.
    out << "served=" << server.requests.size() << '\n';
    out << "module_error=" << http_transport_error() << '\n';
    return 0;
}

}  // namespace

class TestNetworkModule : public QObject {
    Q_OBJECT
private slots:
    void requests_fail_without_the_module() {
        // Qt replaces the XXXXXX with characters that make the name unique, and removes the folder
        // with the object.
        QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/network-module-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("without_module"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("modules")));
        // Bears the real module's file name, so the loader picks it and fails on its content. It
        // is closed before the child starts so that the bytes are on disk.
        QFile damaged(dir.filePath(QStringLiteral("modules/") + QString::fromLatin1(kNetworkModule)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a library");
        damaged.close();

        QStringList lines;
        const ToolRunResult run =
            run_tool({.program = program, .arguments = {QString::fromLatin1(kChildArgument)}, .utf8_output = true,
                      .no_input = true, .timeout_ms = 60000},
                     [&lines](const QString& line) { lines << QString(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); });
        // Shows the child's output if it crashed, ran out of time or failed.
        QVERIFY2(run.ok(), qPrintable(lines.join(QLatin1Char('\n'))));
        // A line that is absent gives <missing>, which keeps it apart from a line with an empty
        // value. Several checks below expect empty values and would otherwise pass for a child
        // that printed nothing.
        const auto value = [&lines](const QString& key) {
            for (const QString& line : lines)
                if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
            return QStringLiteral("<missing>");
        };
        QCOMPARE(value(QStringLiteral("text")), QString());
        QCOMPARE(value(QStringLiteral("post")), QString());
        QCOMPARE(value(QStringLiteral("download")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("system_cookies")), QString());
        // The check must report that it is done even when it fails, or whoever waits on the flag
        // would wait forever.
        QCOMPARE(value(QStringLiteral("update_done")), QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("update_url")), QString());
        QCOMPARE(value(QStringLiteral("served")), QStringLiteral("0"));
        const QString error = value(QStringLiteral("download_error"));
        // The failure text has to name the file that could not be loaded, and the download reports
        // the same text as the transport itself.
        QVERIFY2(error.contains(damaged.fileName()), qPrintable(error));
        QCOMPARE(value(QStringLiteral("module_error")), error);
    }
};

// Written by hand because one program plays two parts. The argument is examined before QTest sees
// it, which would reject it as unknown, and before an application object exists, since the child
// creates its own.
int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kChildArgument) == 0) return run_without_module(argc, argv);
    QCoreApplication app(argc, argv);
    TestNetworkModule test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_network_module.moc"
