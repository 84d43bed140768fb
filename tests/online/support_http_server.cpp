/*
 * Serves canned HTTP or HTTPS replies on the loopback address, so a test can see what its client
 * sent and choose what comes back. Each accepted socket goes to serve, which gathers bytes until a
 * request is whole, records it, asks the handler and writes the reply. The work runs on signals,
 * so the event loop of the server's thread must turn while a client waits. Two helpers make a
 * self-signed certificate and add it to the process-wide TLS defaults, which must happen before
 * the client connects.
 */
#include "support_http_server.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

// The first match wins when a name repeats. An absent header and one with an empty value both give
// an empty array; has_header tells them apart.
QByteArray TestRequest::header(const QByteArray& name) const {
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return QByteArray();
}

bool TestRequest::has_header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Each byte depends only on its offset, so a part can be checked without the rest: offset 1000
// gives 1000 % 251 = 247 whichever piece it came in. As 251 does not divide the 256 KiB pieces, a
// repeated or skipped piece shows in a comparison.
QByteArray generated_bytes(qint64 from, qint64 count) {
    QByteArray out(count, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i) out[i] = char((from + i) % 251);
    return out;
}

TestHttpServer::TestHttpServer(Handler h) : TestHttpServer(std::move(h), QSslCertificate(), QSslKey()) {}

// A null certificate, as the delegating constructor passes, selects plain HTTP.
TestHttpServer::TestHttpServer(Handler h, const QSslCertificate& certificate, const QSslKey& key)
    : handler(std::move(h)), m_tls(!certificate.isNull()) {
    if (m_tls) {
        auto* server = new QSslServer(this);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate);
        config.setPrivateKey(key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
    }
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection()) serve(s);
    });
    m_server->listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::~TestHttpServer() = default;

quint16 TestHttpServer::port() const { return m_server->serverPort(); }

QString TestHttpServer::base() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

void TestHttpServer::serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        for (;;) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            TestRequest request;
            request.head = buffer->left(end + 2);
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.first().trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            // An absent length reads as 0. With the header's end at 100 and a length of 20, 124
            // bytes must be there; until then nothing is removed and the next readyRead parses the
            // head again.
            const qsizetype length = request.header("Content-Length").toLongLong();
            if (buffer->size() < end + 4 + length) return;
            request.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            requests.append(request);
            const TestResponse response = handler(request);
            if (response.never_answer) return;
            const qint64 size = response.generated_size >= 0 ? response.generated_size : response.body.size();
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
            bool has_length = false;
            for (const auto& [n, v] : response.headers) {
                head += n + ": " + v + "\r\n";
                if (n.compare("Content-Length", Qt::CaseInsensitive) == 0) has_length = true;
            }
            // Without a length, the close of the connection is what marks the end of the body.
            if (response.no_length) head += "Connection: close\r\n";
            else if (!has_length) head += "Content-Length: " + QByteArray::number(size) + "\r\n";
            head += "\r\n";
            socket->write(head);
            // The head has already named the full size unless no_length is set, so half the bytes
            // and then a close look like a broken transfer: of 50000, 25000 go out.
            if (response.cut_body_after) {
                socket->write(response.generated_size >= 0 ? generated_bytes(0, size / 2) : response.body.left(size / 2));
                socket->flush();
                socket->disconnectFromHost();
                return;
            }
            if (response.generated_size < 0) {
                socket->write(response.body);
                if (response.no_length) socket->disconnectFromHost();
                continue;
            }
            // A large body goes out as the client takes it, so the server holds little of it.
            auto sent = std::make_shared<qint64>(0);
            auto pump = [socket, sent, size, close = response.no_length] {
                // Over TLS the written bytes wait encrypted, out of bytesToWrite's count.
                const auto* tls = qobject_cast<QSslSocket*>(socket);
                const auto waiting = [socket, tls] { return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0); };
                // Pieces are added while under 1 MiB waits, so at most about 1.25 MiB is queued;
                // bytesWritten calls pump again as it drains.
                while (*sent < size && waiting() < 1 << 20) {
                    const qint64 n = std::min<qint64>(256 * 1024, size - *sent);
                    socket->write(generated_bytes(*sent, n));
                    *sent += n;
                }
                if (close && *sent == size) socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
        }
    });
}

LoopbackCertificate make_loopback_certificate(const QString& folder) {
    LoopbackCertificate out;
    const QString cert = folder + QStringLiteral("/loopback.crt"), key = folder + QStringLiteral("/loopback.key");
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so QSslKey can read it; the IP entry in
    // subjectAltName matches the address base() puts into URLs.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // A missing openssl or a timeout also ends here, with a null certificate, which would make
    // TestHttpServer speak plain HTTP.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return out;
    QFile c(cert), k(key);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) return out;
    out.certificate = QSslCertificate(c.readAll());
    out.key = QSslKey(k.readAll(), QSsl::Rsa);
    out.ok = !out.certificate.isNull() && !out.key.isNull();
    return out;
}

// Changes the default for the whole process, and nothing here undoes it; sockets that already
// exist keep their own configuration.
void trust_certificate(const QSslCertificate& certificate) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(config);
}
