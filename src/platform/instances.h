#pragma once
#include <QList>
#include <QString>
#include <memory>

namespace qiv {

// Tracks the running instances of the IDE through one lock file per instance in a folder of
// the program folder's workspace. A lock file whose owner is gone counts as stale and is
// removed, so a crashed instance never blocks the clean-up of the next one.
class InstanceRegistry {
public:
    explicit InstanceRegistry(const QString& folder);
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    // Registers this process and removes the lock files of instances that no longer run; false
    // when the folder cannot hold the lock file.
    bool register_this_instance();
    void unregister_this_instance();

    bool registered() const { return m_lock != nullptr; }
    // Live instances, this one included when registered.
    int running_instance_count() const;

private:
    QString m_folder;
    struct Lock;
    std::unique_ptr<Lock> m_lock;
};

// Processes this instance started and must end at exit. Only recorded ids are ever ended.
class StartedProcesses {
public:
    void record(qint64 pid);
    const QList<qint64>& pids() const { return m_pids; }
    // Ends every recorded process still running; a process that cannot be ended is skipped.
    // Returns the number of processes asked to end.
    int end_all();

private:
    QList<qint64> m_pids;
};

// True while a process of that id runs.
bool process_is_running(qint64 pid);
// Asks the process to end; false when it cannot be signalled.
bool end_process(qint64 pid);

}  // namespace qiv
