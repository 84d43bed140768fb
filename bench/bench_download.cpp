// Downloading a 50 MB file over loopback: HttpClient::download_to_file against `curl -o` on the
// same server, and the download's memory growth at 10 MB and at 50 MB (it must not depend on the
// file's size). The server runs on a thread of its own on 127.0.0.1 and streams a generated body.
// Run: bench_download; prints the best of three runs of each.

#include "online/http_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Client, server and measurements share one process: main starts the server on its own thread,
// asks it for a port, and passes URLs whose path is the wanted body size to the two download
// functions. The server keeps little queued per connection, so its share of the resident memory
// measured here doesn't grow with the file. Times keep the lowest of the runs and memory growth
// the highest. The server must be listening before the first URL is built, and is deleted while
// its thread's event loop still runs.
constexpr qint64 kMiB = 1024 * 1024;

// Serves GET /<size in bytes> with that many bytes, written as the client takes them.
class StreamServer : public QObject {
public:
    QTcpServer server;
    StreamServer() {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) serve(s);
        });
    }
    static void serve(QTcpSocket* s) {
        // Shared with the handlers, which outlive this call; a request may arrive in several
        // pieces, so the text gathers here until the blank line that ends its headers.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, request] {
            request->append(s->readAll());
            if (!request->contains("\r\n\r\n")) return;
            // The number starts after the five characters of "GET /": in "GET /1048576 HTTP/1.1"
            // the next space is at 12, so 7 characters are taken. Text that is no number gives 0,
            // an empty body.
            const qint64 size = request->mid(5, request->indexOf(' ', 5) - 5).toLongLong();
            request->clear();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                     QByteArray::number(size) + "\r\nConnection: close\r\n\r\n");
            auto sent = std::make_shared<qint64>(0);
            static const QByteArray block(256 * 1024, 'q');
            auto pump = [s, sent, size] {
                // Tops the socket's queue up to about 512 KiB and returns; bytesWritten calls it
                // again as the queue drains. The last block is cut to what remains, so the total
                // matches Content-Length.
                while (*sent < size && s->bytesToWrite() < 2 * block.size()) {
                    const qint64 n = std::min<qint64>(block.size(), size - *sent);
                    s->write(block.constData(), n);
                    *sent += n;
                }
                // Closing waits for an empty queue, which also covers a size of 0, where just the
                // headers have to drain.
                if (*sent >= size && s->bytesToWrite() == 0) s->disconnectFromHost();
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, pump);
            pump();
        });
    }
};

// Resident memory of the whole process in KiB, or 0 when the status can't be read.
qint64 resident_kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

struct Run {
    double ms = 0;
    qint64 peak_growth_kib = 0;
};

Run download_with_client(const QString& url, const QString& path) {
    qiv::HttpClient client;
    const qint64 before = resident_kib();
    qint64 peak = before;
    int calls = 0;
    QElapsedTimer clock;
    clock.start();
    const bool ok = client.download_to_file(url, path, [&](qint64, qint64, qint64, qint64) {
        // Reading the status file on every progress call would weigh on the timing, so one call in
        // 256 samples it.
        if (++calls % 256 == 0) peak = std::max(peak, resident_kib());
    });
    // Braced values are evaluated left to right, so the clock is read before the last memory
    // sample. The peak starts at the earlier reading, so growth is never negative.
    Run r{double(clock.nsecsElapsed()) / 1e6, std::max(peak, resident_kib()) - before};
    if (!ok) std::fprintf(stderr, "download failed\n");
    return r;
}

double download_with_curl(const QString& url, const QString& path) {
    QProcess curl;
    QElapsedTimer clock;
    // Started before the process, so curl's launch counts in its time.
    clock.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), path, url});
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed (is it installed?)\n");
        return 0;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QThread server_thread;
    auto* server = new StreamServer;
    server->moveToThread(&server_thread);
    // The QTcpServer is a plain member without a parent, so moving its owner doesn't move it
    // along.
    server->server.moveToThread(&server_thread);
    server_thread.start();
    quint16 port = 0;
    // Listening must happen on the server's thread; the blocking call keeps port alive and filled
    // in before it is used. Port 0 lets the system pick a free one.
    QMetaObject::invokeMethod(server, [server, &port] {
        server->server.listen(QHostAddress::LocalHost, 0);
        port = server->server.serverPort();
    }, Qt::BlockingQueuedConnection);
    const auto url = [port](qint64 size) { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(size); };

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.bin")), theirs = dir.filePath(QStringLiteral("curl.bin"));
    double best_ours = 1e18, best_curl = 1e18;
    qint64 growth_50 = 0, growth_10 = 0;
    download_with_client(url(kMiB), ours);  // first use of the network stack, not measured
    for (int i = 0; i < 3; ++i) {
        const Run r = download_with_client(url(50 * kMiB), ours);
        best_ours = std::min(best_ours, r.ms);
        growth_50 = std::max(growth_50, r.peak_growth_kib);
        best_curl = std::min(best_curl, download_with_curl(url(50 * kMiB), theirs));
        growth_10 = std::max(growth_10, download_with_client(url(10 * kMiB), ours).peak_growth_kib);
    }
    // The last download into ours.bin was the 10 MiB one, hence the different sizes.
    if (QFile(ours).size() != 10 * kMiB || QFile(theirs).size() != 50 * kMiB) std::fprintf(stderr, "wrong file sizes\n");
    std::printf("download 50 MB: %.1f ms, curl %.1f ms (%.2fx)\n", best_ours, best_curl, best_ours / best_curl);
    std::printf("memory growth during the download: %lld KiB at 10 MB, %lld KiB at 50 MB\n", (long long)growth_10,
                (long long)growth_50);

    // Deleted on the thread it lives in, before quit, since a blocking call needs that event loop
    // to answer.
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    server_thread.quit();
    server_thread.wait();
    return 0;
}
