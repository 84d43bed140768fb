/*
 * Counts live instances by testing who still holds a lock file, and ends the processes that were
 * recorded as started. Registration takes a lock named after the process id and then runs the
 * count for its side effect of clearing stale files. StartedProcesses works separately, on process
 * ids and signals.
 */
#include "platform/instances.h"

#include "common/instance_locks.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <cerrno>
#endif

namespace qiv {

struct InstanceRegistry::Lock {
    explicit Lock(const QString& path) : file(path) {}
    QLockFile file;
};

InstanceRegistry::InstanceRegistry(const QString& folder) : m_folder(folder) {}

InstanceRegistry::~InstanceRegistry() { unregister_this_instance(); }

bool InstanceRegistry::register_this_instance() {
    if (m_lock) return true;
    if (!QDir().mkpath(m_folder)) return false;
    const QString path = m_folder + QStringLiteral("/instance-%1.lock").arg(QCoreApplication::applicationPid());
    auto lock = std::make_unique<Lock>(path);
    lock->file.setStaleLockTime(0);  // stale only when its owner is gone
    // On failure the local lock is dropped and m_lock stays null, so a later call can try again.
    if (!take_own_lock(lock->file)) return false;
    // Stored before the count, which recognises this instance's file through m_lock.
    m_lock = std::move(lock);
    running_instance_count();  // counting removes the locks of instances that no longer run
    return true;
}

void InstanceRegistry::unregister_this_instance() {
    if (m_lock) m_lock->file.unlock();
    m_lock.reset();
}

int InstanceRegistry::running_instance_count() const {
    const QDir dir(m_folder);
    int count = 0;
    for (const QString& name : dir.entryList({QStringLiteral("instance-*.lock")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (m_lock && m_lock->file.fileName() == path) {
            ++count;
            continue;
        }
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            probe.unlock();  // its owner is gone: the probe removed the stale file
            continue;
        }
        // Only a lock held by someone else counts; a file that fails for another reason, such as
        // missing permission, is left out.
        if (probe.error() == QLockFile::LockFailedError) ++count;
    }
    return count;
}

void StartedProcesses::record(qint64 pid) {
    // Zero and negative ids are refused because kill() would take them as process groups.
    if (pid > 0 && !m_pids.contains(pid)) m_pids.append(pid);
}

int StartedProcesses::end_all() {
    int ended = 0;
    for (qint64 pid : std::as_const(m_pids)) {
        if (process_is_running(pid) && end_process(pid)) ++ended;
    }
    // The list is emptied even when some processes could not be signalled, so a second call
    // returns 0.
    m_pids.clear();
    return ended;
}

#ifdef Q_OS_UNIX
bool process_is_running(qint64 pid) {
    if (pid <= 0) return false;
    // Signal 0 delivers nothing and only checks the target; EPERM means the process exists but may
    // not be signalled.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
// A process can handle SIGTERM, so true means the request was sent, not that the process has
// ended.
bool end_process(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), SIGTERM) == 0; }
#else
bool process_is_running(qint64) { return false; }
bool end_process(qint64) { return false; }
#endif

}  // namespace qiv
