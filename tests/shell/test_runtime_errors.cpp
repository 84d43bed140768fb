// A fatal error ends the program from any thread: the message is shown on the GUI thread, or
// written to the error output where that thread cannot take it up. Each case runs in a child
// process, this program started again with the case's name.
#include <QtTest>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "shell/ide_session.h"
#include "shell/runtime_errors.h"

namespace {

const QString kMessage = QStringLiteral("错误：Qiv主程序出现运行时错误，即将关闭！");

class TestRuntimeErrors : public QObject {
    Q_OBJECT
private slots:
    void a_fatal_error_ends_the_program_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("box_shown");  // else the message is in the error output
        QTest::newRow("on the GUI thread") << "gui" << true;
        QTest::newRow("on a worker") << "worker" << true;
        QTest::newRow("on a worker the GUI thread waits for") << "worker, gui waiting" << false;
        QTest::newRow("an exception leaving a worker") << "exception on a worker" << true;
        QTest::newRow("before the application object") << "no application" << false;
    }
    void a_fatal_error_ends_the_program() {
        QFETCH(QString, where);
        QFETCH(bool, box_shown);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fatal"), where});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(60000);  // it ends within seconds
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(ended, qPrintable(out + err));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        QVERIFY2(!err.contains(QStringLiteral("different thread")), qPrintable(err));
        if (box_shown) QVERIFY2(out.contains(QStringLiteral("box:") + kMessage), qPrintable(out + err));
        else QVERIFY2(err.contains(kMessage) && !out.contains(QStringLiteral("box:")), qPrintable(out + err));
    }
};

// The child: installs the handler as start-up does and raises the fatal error where named. A
// message box shown is written to the output and closed, as a user would close it.
int raise_fatal_error(int argc, char** argv) {
    const QString where = QString::fromLocal8Bit(argv[2]);
    if (where == QStringLiteral("no application")) {
        qiv::IdeSession session;
        qiv::install_runtime_error_handler(session);
        qFatal("before the application object");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qiv::IdeSession session;
    qiv::install_runtime_error_handler(session);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box:%s%s\n", box->windowTitle().toUtf8().constData(), box->text().toUtf8().constData());
            std::fflush(stdout);
            box->accept();
        }
    });
    closer.start(50);
    if (where == QStringLiteral("gui")) {
        QTimer::singleShot(0, [] { qFatal("on the GUI thread"); });
    } else if (where == QStringLiteral("exception on a worker")) {
        QTimer::singleShot(0, [] { std::thread([] { throw std::runtime_error("on a worker"); }).detach(); });
    } else {
        QThread* worker = QThread::create([] { qFatal("on a worker"); });
        QTimer::singleShot(0, [worker, where] {
            worker->start();
            if (where == QStringLiteral("worker, gui waiting")) worker->wait();  // as a save waits for its threads
        });
    }
    app.exec();
    return 0;  // not reached: the handler ends the program
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--fatal") == 0) return raise_fatal_error(argc, argv);
    QApplication app(argc, argv);
    TestRuntimeErrors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_runtime_errors.moc"
