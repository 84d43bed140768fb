#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace qiv {

// Lock files that an instance of Qiv or libsmith holds for as long as it runs (its registration,
// its working folders, its keystore copies): what the instance left tells the others whether it
// still runs. A process number alone tells nothing once the number was given to another process.

// A lock at path that counts as stale only once its process is gone, never by its age.
std::unique_ptr<QLockFile> instance_lock(const QString& path);

// Takes a lock of this process. A lock under this process's number that a killed process with
// the same number left is taken over. False when the lock cannot be made.
bool take_own_lock(QLockFile& lock);

// Whether the process pid holds the lock at path. A lock that no running process holds is
// removed; one that cannot be told (the folder cannot be read) counts as held.
bool lock_held_by(const QString& path, qint64 pid);

// Removes the lock at path when no running process holds it; true when it was removed or
// missing.
bool remove_stale_lock(const QString& path);

}  // namespace qiv
