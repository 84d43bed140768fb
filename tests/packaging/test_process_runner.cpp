#include <QtTest>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "common/process_runner.h"
#include "common/gbk_codec.h"

using namespace qiv;

// The test program is also its own child: "--emit <hex> ..." writes each hex piece with a
// separate flush and a pause between, so the reader sees the pieces as separate reads.
static int emit_child(int argc, char** argv) {
    int code = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "exit=", 5) == 0) { code = std::atoi(argv[i] + 5); continue; }
        const QByteArray bytes = QByteArray::fromHex(argv[i]);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), (i % 2) ? stdout : stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        QThread::msleep(60);
    }
    return code;
}

class ProcessRunnerTest : public QObject {
    Q_OBJECT
    static ToolRun child(const QList<QByteArray>& pieces, int exit_code = 0) {
        QStringList args{QStringLiteral("--emit")};
        for (const QByteArray& p : pieces) args << QString::fromLatin1(p.toHex());
        if (exit_code) args << QStringLiteral("exit=%1").arg(exit_code);
        return {QCoreApplication::applicationFilePath(), args, QString(), std::nullopt};
    }
    static QStringList lines_of(const ToolRun& run, ToolRunResult* result = nullptr) {
        QStringList lines;
        const ToolRunResult r = run_tool(run, [&](const QString& line) { lines << line; });
        if (result) *result = r;
        return lines;
    }

private slots:
    // LF becomes CR LF whatever precedes it; a split two-byte character and a split line come
    // out whole, however the reads fall (stdout and stderr alternate: both are merged).
    void lines_are_whole_and_end_in_cr_lf_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QStringList>("expected");
        const QByteArray cuo = gbk_encode(QStringLiteral("错误"));  // four bytes
        QTest::newRow("cr lf doubled") << QList<QByteArray>{"a\r\nb\n"} << QStringList{"a\r\r\n", "b\r\n"};
        QTest::newRow("character split between reads")
            << QList<QByteArray>{cuo.left(1), cuo.mid(1, 2), cuo.mid(3) + "\n"} << QStringList{QStringLiteral("错误\r\n")};
        QTest::newRow("marker split between reads")
            << QList<QByteArray>{"x err", "or: y\nrest"} << QStringList{"x error: y\r\n", "rest"};
        QTest::newRow("last line without lf") << QList<QByteArray>{"only"} << QStringList{"only"};
        QTest::newRow("nothing") << QList<QByteArray>{} << QStringList{};
    }
    void lines_are_whole_and_end_in_cr_lf() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QStringList, expected);
        ToolRunResult r;
        QCOMPARE(lines_of(child(pieces), &r), expected);
        QVERIFY(r.ok());
    }

    // The verdict: exit code, crash and start failure, whatever was printed.
    void verdict_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exit 0") << QString() << 0 << true << true;
        QTest::newRow("exit 3") << QString() << 3 << true << false;
        QTest::newRow("missing program") << QStringLiteral("/nonexistent/tool") << 0 << false << false;
        QTest::newRow("a folder as program") << QStringLiteral("/tmp") << 0 << false << false;
    }
    void verdict() {
        QFETCH(QString, program);
        QFETCH(int, exit_code);
        QFETCH(bool, started);
        QFETCH(bool, ok);
        ToolRun run = child({"Success\n"}, exit_code);
        if (!program.isEmpty()) run.program = program;
        ToolRunResult r;
        const QStringList lines = lines_of(run, &r);
        QCOMPARE(r.started, started);
        QCOMPARE(r.ok(), ok);
        if (!started) {
            QVERIFY(lines.isEmpty());
            QVERIFY(!r.error_text.isEmpty());
        }
    }

    // Filters look at whole lines: a marker split between reads still decides.
    void filters_act_on_whole_lines_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << int(OutputFilter::All)
                             << QStringList{QStringLiteral("正在添加: a.class\r\n"), "res error: Error: bad\r\n", "plain\r\n"};
        QTest::newRow("errors only") << int(OutputFilter::ErrorsOnly) << QStringList{"res error: Error: bad\r\n"};
        QTest::newRow("hide adding") << int(OutputFilter::HideAdding) << QStringList{"res error: Error: bad\r\n", "plain\r\n"};
    }
    void filters_act_on_whole_lines() {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        const QByteArray adding = gbk_encode(QStringLiteral("正在添加: a.class\n"));
        QStringList out;
        run_tool_to_output(child({adding.left(5), adding.mid(5) + "res error: Err", "or: bad\nplain\n"}),
                           [&](const QString& t) { out << t; }, OutputFilter(filter));
        QCOMPARE(out, shown);
    }

    // The child gets the environment it is given; the IDE's own stays as it was.
    void environment_is_the_childs_own() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QIV_RUNNER_SECRET"), QStringLiteral("s3cret"));
        ToolRun run{QStringLiteral("/usr/bin/env"), {}, QString(), env};
        QStringList lines;
        QVERIFY(run_tool(run, [&](const QString& l) { lines << l; }).ok());
        QVERIFY(lines.contains(QStringLiteral("QIV_RUNNER_SECRET=s3cret\r\n")));
        QVERIFY(!qEnvironmentVariableIsSet("QIV_RUNNER_SECRET"));
    }

    // Ending the run from its line handler: no later line arrives, the run returns once the
    // child has been ended (killed, not run to its end) and counts as failed.
    void an_end_from_the_line_handler_ends_the_child() {
        QList<QByteArray> pieces{"one\n", "stop\n"};
        for (int i = 0; i < 30; ++i) pieces << "late\n";
        QStringList seen;
        ToolRunEnd end;
        ToolRun run = child(pieces);
        run.end = &end;
        const ToolRunResult r = run_tool(run, [&](const QString& line) {
            seen << line;
            if (line == QStringLiteral("stop\r\n")) end.end();
        });
        QCOMPARE(seen, (QStringList{"one\r\n", "stop\r\n"}));
        QVERIFY(r.started && r.ended_early && !r.ok());
        QVERIFY2(r.crashed, "the child ended by itself instead of being ended");
    }

    // The options of a run: the null device as input, owner-only files, a time limit, and
    // lines in UTF-8 or, where a line is not UTF-8, GBK.
    void run_options_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no input") << "no_input" << QStringList{"-c", "cat; echo done"} << QStringList{"done\r\n"} << true;
        QTest::newRow("private files") << "private_files" << QStringList{"-c", "umask"} << QStringList{"0077\r\n"} << true;
        QTest::newRow("own umask otherwise") << "" << QStringList{"-c", "umask 022; umask"} << QStringList{"0022\r\n"} << true;
        QTest::newRow("outlasts its time") << "timeout" << QStringList{"-c", "exec sleep 60"} << QStringList{} << false;
        const QString mixed = QStringLiteral("printf '\\344\\270\\255\\n\\264\\355\\316\\363\\n'");  // 中 in UTF-8, 错误 in GBK
        QTest::newRow("utf-8 else gbk") << "utf8_else_gbk" << QStringList{"-c", mixed} << QStringList{QStringLiteral("中\r\n"), QStringLiteral("错误\r\n")}
                                        << true;
    }
    void run_options() {
        QFETCH(QString, option);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        ToolRun run{QStringLiteral("/bin/sh"), arguments, QString(), std::nullopt};
        run.no_input = option == QStringLiteral("no_input");
        run.private_files = option == QStringLiteral("private_files");
        run.utf8_else_gbk_output = option == QStringLiteral("utf8_else_gbk");
        if (option == QStringLiteral("timeout")) run.timeout_ms = 200;
        ToolRunResult r;
        QCOMPARE(lines_of(run, &r), lines);
        QCOMPARE(r.ok(), ok);
        QCOMPARE(r.timed_out, option == QStringLiteral("timeout"));
        QVERIFY(r.started);
    }

    // A detached start: the program runs in its folder with its environment and is not waited
    // for; one that cannot start says why.
    void detached_start() {
        QTemporaryDir folder;
        const QString fifo = folder.path() + QStringLiteral("/answer");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QIV_DETACHED"), QStringLiteral("from-env"));
        qint64 pid = 0;
        QVERIFY(start_detached({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("{ pwd; echo \"$QIV_DETACHED\"; } > answer")},
                                folder.path(), env},
                               &pid));
        QVERIFY(pid > 0);
        QFile answer(fifo);
        QVERIFY(answer.open(QIODevice::ReadOnly));  // waits for the child to open it
        QCOMPARE(QString::fromUtf8(answer.readAll()), QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("\nfrom-env\n"));
        QString error;
        QVERIFY(!start_detached({QStringLiteral("/nonexistent/tool")}, nullptr, &error));
        QVERIFY(!error.isEmpty());
    }

    void splitter_keeps_a_lone_lead_byte_visible() {
        OutputLineSplitter s;
        QVERIFY(s.feed(QByteArray("ab\xb4", 3)).isEmpty());
        QCOMPARE(s.finish(), QStringLiteral("ab") + QChar(QChar::ReplacementCharacter));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--emit") == 0) return emit_child(argc, argv);
    QCoreApplication app(argc, argv);
    ProcessRunnerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_process_runner.moc"
