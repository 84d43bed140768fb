#include "common/keystore_copies.h"

#include "common/instance_locks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qiv {

namespace {

// The folder of the copies, or empty with what is wrong with it in error.
QString keystore_copy_folder(QString* error) {
#ifdef Q_OS_UNIX
    // A runtime folder named by a relative path is none.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = QDir::isAbsolutePath(runtime)
                               ? runtime + QStringLiteral("/qiv-keystores")
                               : QDir::tempPath() + QStringLiteral("/qiv-keystores-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    const auto refuse = [&](const QString& why) {
        if (error) *error = QStringLiteral("签名证书副本的文件夹") + QDir::toNativeSeparators(folder) + why;
        return QString();
    };
    const auto system_error = [](int number) { return QString::fromLocal8Bit(std::strerror(number)); };
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("无法创建：") + system_error(errno));
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return refuse(QStringLiteral("无法读取：") + system_error(errno));
    if (S_ISLNK(st.st_mode)) return refuse(QStringLiteral("是一个链接，不是文件夹"));
    if (!S_ISDIR(st.st_mode)) return refuse(QStringLiteral("不是文件夹"));
    if (st.st_uid != ::getuid()) return refuse(QStringLiteral("属于其他用户"));
    // The user's own folder, left open to others (made so by hand, or by an older umask): only
    // its owner can make anything in it from now on.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return refuse(QStringLiteral("对其他用户开放，且无法改为仅本用户可用：") + system_error(errno));
    return folder;
#else
    const QString folder = QDir::tempPath() + QStringLiteral("/qiv-keystores");
    if (QDir().mkpath(folder)) return folder;
    if (error) *error = QStringLiteral("签名证书副本的文件夹") + QDir::toNativeSeparators(folder) + QStringLiteral("无法创建");
    return QString();
#endif
}

const QString kCopyPrefix = QStringLiteral("keystore-");
// Named apart from the copies, so that the clean-up of an older instance, which takes every
// keystore-* for a copy, leaves the locks alone.
const QString kLockPrefix = QStringLiteral("copies-");
const QString kLockSuffix = QStringLiteral(".lock");

// The lock of a process's copies, copies-<process id>.lock beside them: held by the instance
// from its first copy to its end.
QString copies_lock_path(const QString& folder, qint64 pid) {
    return folder + QLatin1Char('/') + kLockPrefix + QString::number(pid) + kLockSuffix;
}

// This process's lock, once taken; kept to the end of the process on purpose, as its copies are
// removed by whoever made them, or by the next start-up once the process is gone.
std::unique_ptr<QLockFile>& own_copies_lock() {
    static auto* lock = new std::unique_ptr<QLockFile>;
    return *lock;
}

bool hold_own_copies_lock(const QString& folder) {
    std::unique_ptr<QLockFile>& held = own_copies_lock();
    const QString path = copies_lock_path(folder, QCoreApplication::applicationPid());
    if (held && held->fileName() == path) return true;
    std::unique_ptr<QLockFile> lock = instance_lock(path);
    if (!take_own_lock(*lock)) return false;
    held = std::move(lock);
    return true;
}

}  // namespace

QString private_keystore_copy(const QString& keystore, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    QFile source(keystore);
    if (keystore.isEmpty() || !source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法读取签名证书文件") + QDir::toNativeSeparators(keystore) + QStringLiteral("：") +
                    source.errorString());
    const QString folder = keystore_copy_folder(error);
    if (folder.isEmpty()) return QString();
    // Held before the copy exists: the start-up of another instance never takes it for a killed one's.
    if (!hold_own_copies_lock(folder))
        return fail(QStringLiteral("无法在") + QDir::toNativeSeparators(folder) + QStringLiteral("中创建签名证书副本的锁文件"));
    QTemporaryFile copy(folder + QLatin1Char('/') + kCopyPrefix + QString::number(QCoreApplication::applicationPid()) +
                        QStringLiteral("-XXXXXX"));
    copy.setAutoRemove(false);
    const auto copy_failed = [&] {
        return fail(QStringLiteral("无法在") + QDir::toNativeSeparators(folder) + QStringLiteral("中写入签名证书的副本：") +
                    copy.errorString());
    };
    if (!copy.open()) return copy_failed();  // made owner-only
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) != bytes.size() || !copy.flush()) {
        const QString failed = copy_failed();
        copy.remove();
        return failed;
    }
    return copy.fileName();
}

void remove_stale_keystore_copies() {
    const QString folder = keystore_copy_folder(nullptr);
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    const qint64 own = QCoreApplication::applicationPid();
    const QString own_lock = copies_lock_path(folder, own);
    const bool own_held = own_copies_lock() && own_copies_lock()->fileName() == own_lock;
    // A copy stays while the instance that made it holds its lock: a number that lives tells
    // nothing once it was given to another process.
    for (const QString& name : dir.entryList({kCopyPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool ok = false;
        const qint64 pid = name.mid(kCopyPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        const bool held = ok && pid > 0 && (pid == own ? own_held : lock_held_by(copies_lock_path(folder, pid), pid));
        if (!held) QFile::remove(dir.filePath(name));
    }
    // The locks of instances that no longer run.
    for (const QString& name : dir.entryList({kLockPrefix + QLatin1Char('*') + kLockSuffix}, QDir::Files | QDir::Hidden))
        if (dir.filePath(name) != own_lock) remove_stale_lock(dir.filePath(name));
}

}  // namespace qiv
