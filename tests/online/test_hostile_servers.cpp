// Every HTTP read against servers that never stop sending: headers without end, a body without
// end at full speed, a slow drip. The read gives up at its bound (its length or its deadline),
// the connection is closed then, and what the process holds stays near the bound.
#include <QtTest>

#include <QTemporaryDir>
#include <thread>

#include "online/http_client.h"
#include "online/update_notice.h"
#include "support_hostile_server.h"

using namespace qiv;

namespace {

using Kind = HostileHttpServer::Kind;
enum class Reader { request, download, notice };

constexpr int kDeadlineMs = 3000;
constexpr qint64 kDownloadLimit = 1024 * 1024;

// The peak of the process's resident memory since the last reset, in bytes.
qint64 peak_resident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
bool reset_peak_resident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The window is busy now and then, as it is while it paints or handles input: whatever the
// network thread reads meanwhile piles up unless it stops at its bound.
class BusyWindow {
public:
    BusyWindow() {
        QObject::connect(&m_timer, &QTimer::timeout, [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

// Runs one read against the server; true when it failed, as a read that never ends must.
bool read_fails(Reader reader, quint16 port, const QString& folder) {
    const QString url = QStringLiteral("http://127.0.0.1:%1/r").arg(port);
    switch (reader) {
    case Reader::request: {
        HttpClient client;
        client.set_timeout(kDeadlineMs / 1000);
        return client.request_bytes(url).isEmpty();
    }
    case Reader::download: {
        HttpClient client;
        client.set_download_limits({kDownloadLimit, kDeadlineMs, kDeadlineMs});
        QString error;
        return !client.download_to_file(url, folder + QStringLiteral("/file"), {}, {}, nullptr, &error) && !error.isEmpty();
    }
    case Reader::notice: {
        std::atomic<int> done{0};
        QString download_url = QStringLiteral("stale");
        UpdateNotice notice(done, download_url);
        notice.check_update_notice({folder + QStringLiteral("/config.ini"), url, QStringLiteral("x"), QDate(2026, 1, 11), kDeadlineMs});
        QElapsedTimer clock;
        clock.start();
        while (done.load() == 0 && clock.elapsed() < 4 * kDeadlineMs) QTest::qWait(10);
        return done.load() == 1 && download_url.isEmpty();
    }
    }
    return false;
}

}  // namespace

class TestHostileServers : public QObject {
    Q_OBJECT
private slots:
    void reads_end_and_close_at_their_bound_data() {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qint64>("limit");  // what the read may hold
        const QList<std::tuple<const char*, Reader, qint64>> readers = {
            {"request", Reader::request, HttpClient::kReplyLimit},
            {"download", Reader::download, 0},
            {"update notice", Reader::notice, 1024 * 1024},
        };
        const QList<std::pair<const char*, Kind>> kinds = {
            {"endless headers", Kind::endless_headers},
            {"endless body", Kind::endless_body},
            {"slow drip", Kind::slow_drip},
        };
        for (const auto& [reader_name, reader, limit] : readers)
            for (const auto& [kind_name, kind] : kinds)
                QTest::addRow("%s, %s", reader_name, kind_name) << reader << kind << limit;
    }
    void reads_end_and_close_at_their_bound() {
        QFETCH(Reader, reader);
        QFETCH(Kind, kind);
        QFETCH(qint64, limit);
        QTemporaryDir folder;
        HostileHttpServer server(kind);
        QVERIFY(server.port());
        QVERIFY(reset_peak_resident());
        const qint64 before = peak_resident();
        QElapsedTimer clock;
        clock.start();
        {
            BusyWindow busy;
            QVERIFY(read_fails(reader, server.port(), folder.path()));
        }
        QVERIFY2(clock.elapsed() < 3 * kDeadlineMs, qPrintable(QString::number(clock.elapsed())));
        // Closed by the reader, not left open for the server to go on.
        QVERIFY(server.wait_closed(2000));
        const qint64 grown = peak_resident() - before;
        const QString figures = QStringLiteral("%1 bytes more, %2 bytes sent").arg(grown).arg(server.bytes_sent());
        // What the server got to send is what the reader took in, plus what the two sockets'
        // buffers hold.
        QVERIFY2(server.bytes_sent() < limit + 16 * 1024 * 1024, qPrintable(figures));
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps what is freed in quarantine, so the process's memory says
        // nothing of what the reader held there.
        QVERIFY2(grown < limit + 3 * 1024 * 1024, qPrintable(figures));
#endif
    }
};

QTEST_GUILESS_MAIN(TestHostileServers)
#include "test_hostile_servers.moc"
