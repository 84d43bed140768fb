// The start-up's probe of the debug-bridge port: a port that something listens on answers true,
// a closed one false, each once; a probe whose owner goes first answers nothing.
#include <QtTest>

#include <QTcpServer>

#include "shell/local_port_probe.h"

using namespace qiv;

namespace {

// A loopback port that nothing listens on: one just given back by a server.
quint16 closed_port() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

}  // namespace

class TestLocalPortProbe : public QObject {
    Q_OBJECT
private slots:
    void answers_once() {
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost));
        const struct {
            quint16 port;
            bool expected;
        } cases[] = {{listening.serverPort(), true}, {closed_port(), false}};
        for (const auto& c : cases) {
            QVERIFY(c.port != 0);
            QObject owner;
            QList<bool> answers;
            probe_local_port(c.port, &owner, [&answers](bool listening) { answers << listening; });
            QTRY_COMPARE(answers.size(), 1);
            QCOMPARE(answers.first(), c.expected);
            QTest::qWait(20);
            QCOMPARE(answers.size(), 1);
            QCOMPARE(owner.children().size(), 0);  // the probe is gone with its answer
        }
    }

    void owner_gone_first() {
        bool answered = false;
        {
            QObject owner;
            probe_local_port(closed_port(), &owner, [&answered](bool) { answered = true; });
        }
        QTest::qWait(50);
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestLocalPortProbe)
#include "test_local_port_probe.moc"
