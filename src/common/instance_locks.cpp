#include "common/instance_locks.h"

#include <QFileInfo>

namespace qiv {

std::unique_ptr<QLockFile> instance_lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

bool take_own_lock(QLockFile& lock) {
    if (lock.tryLock(0)) return true;
    // The lock names this process's number and so looks held: it is the lock of a killed
    // process that had the number. Its file lock went with that process, so it can be removed.
    return lock.error() == QLockFile::LockFailedError && lock.removeStaleLockFile() && lock.tryLock(0);
}

bool lock_held_by(const QString& path, qint64 pid) {
    const std::unique_ptr<QLockFile> probe = instance_lock(path);
    if (probe->tryLock(0)) {
        probe->unlock();  // no running process holds it: the probe took it and removed the file
        return false;
    }
    if (probe->error() != QLockFile::LockFailedError) return true;
    qint64 holder = 0;
    QString host, application;
    return !probe->getLockInfo(&holder, &host, &application) || holder == pid;
}

bool remove_stale_lock(const QString& path) {
    const std::unique_ptr<QLockFile> probe = instance_lock(path);
    if (!probe->tryLock(0)) return !QFileInfo::exists(path);
    probe->unlock();
    return true;
}

}  // namespace qiv
