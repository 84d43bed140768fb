/*
 * Plays a remote protection service and prepares files for signing tests. FakeProtectionService
 * makes a certificate, trusts it for the process, and starts two servers whose handlers read the
 * public fields at each request, so a test can change a reply between requests. A client that
 * polls /operate/backResult is sent on to the files server for the APK. SigningFixture runs
 * keytool and packs a tiny ZIP; its ok tells whether both worked.
 */
#pragma once
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/zip_archive.h"
#include "support/file_bytes.h"
#include "support_http_server.h"

// A fake protection service on 127.0.0.1 over https: its four requests on one server, and the
// protected APK served by another on the same host. What they answer is set per test.
struct FakeProtectionService {
    QString verify_reply = QStringLiteral("{\"msg\":\"验证成功\"}");
    QByteArray upload_reply = "{\"appId\":\"A77\"}";
    QByteArray start_reply = "{\"code\":0,\"appId\":\"A77\"}";
    int polls_before_done = 1;  // backResult replies without an address first
    QString down_url;           // empty: the https server's /protected.apk, slashes escaped
    QByteArray apk;             // what the file server sends
    TestResponse apk_reply;     // sent instead when apk_reply_set
    bool apk_reply_set = false;
    std::function<void()> on_download;  // called when the file server is asked
    int polls = 0;

    // Filled before the servers are built from it. A null certificate makes them plain HTTP, so
    // check tls.ok before relying on https.
    LoopbackCertificate tls;
    std::unique_ptr<TestHttpServer> service;
    std::unique_ptr<TestHttpServer> files;

    // The handlers capture this, so the object must stay at the address where it was built.
    explicit FakeProtectionService(const QString& folder) : tls(make_loopback_certificate(folder)) {
        trust_certificate(tls.certificate);
        service = std::make_unique<TestHttpServer>([this](const TestRequest& r) { return answer(r); }, tls.certificate, tls.key);
        files = std::make_unique<TestHttpServer>([this](const TestRequest&) {
            // Runs before the reply is picked, so it can still change apk or apk_reply for this
            // very request.
            if (on_download) on_download();
            if (apk_reply_set) return apk_reply;
            TestResponse out;
            out.body = apk;
            return out;
        }, tls.certificate, tls.key);
    }

    TestResponse answer(const TestRequest& r) {
        TestResponse out;
        out.headers = {{"Content-Type", "application/json;charset=UTF-8"}};
        if (r.path.startsWith("/userVerify")) out.body = verify_reply.toUtf8();
        else if (r.path.startsWith("/operate/uploadByLocal")) out.body = upload_reply;
        else if (r.path.startsWith("/operate/autoEncrypt")) out.body = start_reply;
        else if (r.path.startsWith("/operate/backResult")) {
            // With polls_before_done at 1, the first poll sees 0 < 1 and gets code 1; the second
            // finds 1 < 1 false and gets the address. The count is not reset here, so a second job
            // on the same object gets the address at once.
            if (polls++ < polls_before_done) out.body = "{\"code\":1}";
            else {
                QString address = down_url.isEmpty() ? files->url(QStringLiteral("/protected.apk")) : down_url;
                // Each / becomes \/, legal JSON that a reader has to unescape before it uses the
                // address; a down_url set by the test is escaped too.
                out.body = "{\"downUrl\":\"" + address.replace(QStringLiteral("/"), QStringLiteral("\\/")).toUtf8() + "\"}";
            }
        } else out.status = 404;
        return out;
    }
    QList<TestRequest> requests_to(const QByteArray& path) const {
        QList<TestRequest> out;
        for (const TestRequest& r : service->requests)
            if (r.path.startsWith(path)) out << r;
        return out;
    }
};

// A throwaway keystore made by keytool, and a small APK (a ZIP holding AndroidManifest.xml).
struct SigningFixture {
    QTemporaryDir dir;
    QString keystore = dir.filePath(QStringLiteral("发布 key.keystore"));
    QString password = QStringLiteral("pa ss&word1");
    QString alias = QStringLiteral("qiv");
    QString apk = dir.filePath(QStringLiteral("protected.apk"));
    bool ok = false;

    SigningFixture() {
        QProcess keytool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The :env options take a variable's name, which keeps the password, with its space and
        // ampersand, out of the argument list.
        environment.insert(QStringLiteral("TEST_STOREPASS"), password);
        keytool.setProcessEnvironment(environment);
        keytool.start(QStringLiteral("keytool"),
                      {QStringLiteral("-genkeypair"), QStringLiteral("-keystore"), keystore, QStringLiteral("-storepass:env"),
                       QStringLiteral("TEST_STOREPASS"), QStringLiteral("-keypass:env"), QStringLiteral("TEST_STOREPASS"), QStringLiteral("-alias"), alias, QStringLiteral("-keyalg"),
                       QStringLiteral("RSA"), QStringLiteral("-keysize"), QStringLiteral("2048"), QStringLiteral("-dname"),
                       QStringLiteral("CN=Qiv Test"), QStringLiteral("-validity"), QStringLiteral("2")});
        const bool made = keytool.waitForFinished(120000) && keytool.exitCode() == 0;
        const QString content = dir.filePath(QStringLiteral("apk"));
        QDir().mkpath(content);
        qiv::test::write_bytes(content + QStringLiteral("/AndroidManifest.xml"), "<manifest/>");
        qiv::test::write_bytes(content + QStringLiteral("/classes.dex"), QByteArray(3000, 'd'));
        ok = made && qiv::compress_folder(content, apk);
    }
    static QString jarsigner() { return QStandardPaths::findExecutable(QStringLiteral("jarsigner")); }
    // apksigner's verdict on a signed APK (v1 signatures count from API 19 on).
    static bool verifies(const QString& path) {
        QProcess apksigner;
        apksigner.start(QStringLiteral("apksigner"), {QStringLiteral("verify"), QStringLiteral("--min-sdk-version"),
                                                      QStringLiteral("19"), path});
        // False also when apksigner is absent or runs past two minutes, so it does not by itself
        // prove a bad signature. The exit code means something only after a normal exit.
        return apksigner.waitForFinished(120000) && apksigner.exitStatus() == QProcess::NormalExit && apksigner.exitCode() == 0;
    }
};
