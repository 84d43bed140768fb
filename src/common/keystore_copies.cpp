#include "common/keystore_copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qiv {

namespace {

// The folder of the copies: the user's own under the system's temporary folder, which no other
// user may enter. Empty when it cannot be had (a folder of that name that is another user's, or
// not a folder).
QString keystore_copy_folder() {
#ifdef Q_OS_UNIX
    const QString folder = QDir::tempPath() + QStringLiteral("/qiv-keystores-") + QString::number(::getuid());
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return QString();
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return QString();
    return folder;
#else
    const QString folder = QDir::tempPath() + QStringLiteral("/qiv-keystores");
    return QDir().mkpath(folder) ? folder : QString();
#endif
}

const QString kCopyPrefix = QStringLiteral("keystore-");

// Whether the process of that number still runs (one of another user's counts as running).
bool process_runs(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    return pid > 0;
#endif
}

}  // namespace

QString private_keystore_copy(const QString& keystore) {
    if (keystore.isEmpty()) return QString();
    QFile source(keystore);
    if (!source.open(QIODevice::ReadOnly)) return QString();
    const QString folder = keystore_copy_folder();
    if (folder.isEmpty()) return QString();
    QTemporaryFile copy(folder + QLatin1Char('/') + kCopyPrefix + QString::number(QCoreApplication::applicationPid()) +
                        QStringLiteral("-XXXXXX"));
    copy.setAutoRemove(false);
    if (!copy.open()) return QString();  // made owner-only
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) != bytes.size() || !copy.flush()) {
        copy.remove();
        return QString();
    }
    return copy.fileName();
}

void remove_stale_keystore_copies() {
    const QString folder = keystore_copy_folder();
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kCopyPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool ok = false;
        const qint64 pid = name.mid(kCopyPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || (pid != QCoreApplication::applicationPid() && !process_runs(pid))) QFile::remove(dir.filePath(name));
    }
}

}  // namespace qiv
