#include "online/apk_resign.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include "common/zip_archive.h"

namespace qiv {

QString store_password_variable() { return QStringLiteral("QIV_STOREPASS"); }

QStringList jarsigner_arguments(const ResignRequest& r) {
    return {QStringLiteral("-digestalg"), QStringLiteral("SHA1"), QStringLiteral("-sigalg"), QStringLiteral("SHA1withRSA"),
            QStringLiteral("-verbose"), QStringLiteral("-keystore"), r.keystore,
            QStringLiteral("-storepass:env"), store_password_variable(), QStringLiteral("-signedjar"), r.output, r.input,
            r.key_alias};
}

bool resign_protected_apk(const ResignRequest& request, const std::function<void(const QString& line)>& output) {
    if (request.jarsigner.isEmpty()) return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(store_password_variable(), request.store_password);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(request.jarsigner).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray pending;
    const auto flush_lines = [&](bool all) {
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
            if (output) output(QString::fromLocal8Bit(pending.left(nl)).remove(QLatin1Char('\r')));
            pending.remove(0, nl + 1);
        }
        if (all && !pending.isEmpty() && output) output(QString::fromLocal8Bit(pending));
    };
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] {
        pending += process.readAll();
        flush_lines(false);
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    process.start(request.jarsigner, jarsigner_arguments(request));
    if (process.state() != QProcess::NotRunning) loop.exec();
    pending += process.readAll();
    flush_lines(true);
    const bool signed_ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                           process.error() != QProcess::FailedToStart;
    return signed_ok && QFileInfo::exists(request.output);
}

bool is_apk_file(const QString& path) {
    bool ok = false;
    const QStringList entries = list_archive_entries(path, &ok);
    return ok && entries.contains(QStringLiteral("AndroidManifest.xml"));
}

}  // namespace qiv
