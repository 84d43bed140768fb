// The start-up's probe of the debug-bridge port: a port that something listens on answers true,
// a closed one false, each once; a probe whose owner goes first answers nothing.
#include <QtTest>

#include <QTcpServer>

#include "shell/local_port_probe.h"
#include "support/closed_port.h"

using namespace qiv;

class TestLocalPortProbe : public QObject {
    Q_OBJECT
private slots:
    void answers_once() {
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost));
        const test::ClosedPort closed;
        const struct {
            quint16 port;
            bool expected;
        } cases[] = {{listening.serverPort(), true}, {closed.port(), false}};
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
        const test::ClosedPort closed;
        {
            QObject owner;
            probe_local_port(closed.port(), &owner, [&answered](bool) { answered = true; });
        }
        QTest::qWait(50);
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestLocalPortProbe)
#include "test_local_port_probe.moc"
