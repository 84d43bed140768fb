#include "platform/work_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <map>
#include <memory>

#include "common/instance_locks.h"
#include "common/zip_archive.h"
#include "platform/instances.h"
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace qiv {

QString make_work_stamp(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day()) +
           QString::number(t.hour()) + QString::number(t.minute()) + QString::number(t.second());
}

namespace {
// Creates exactly this folder; false when it exists already or cannot be made. mkdir is atomic,
// so two instances racing for one stamp never share a folder.
bool make_new_folder(const QString& path) {
#ifdef Q_OS_WIN
    QDir dir;
    if (dir.exists(path))
        return false;
    return dir.mkdir(path);
#else
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
#endif
}

QString owners_folder(const QString& workspace) { return workspace + QStringLiteral("/.owners"); }

QString owner_lock_path(const QString& workspace, const QString& stamp) {
    return owners_folder(workspace) + QLatin1Char('/') + stamp + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> owner_lock(const QString& workspace, const QString& stamp) {
    return instance_lock(owner_lock_path(workspace, stamp));
}

// The working folders this process owns, by path, each with its held lock. Kept to the very
// end of the process on purpose: a lock whose folder outlives it is stale once the process is
// gone, and the next start-up removes both; unlocking at exit would only race with removing a
// workspace that is gone already.
std::map<QString, std::unique_ptr<QLockFile>>& owned_folders() {
    static auto* folders = new std::map<QString, std::unique_ptr<QLockFile>>;
    return *folders;
}
}  // namespace

QString create_work_folder(const QString& parent, const QString& stamp, QString* final_stamp) {
    if (!QDir().mkpath(parent))
        return {};
    const QString base = QDir::cleanPath(parent);
    if (!QDir().mkpath(owners_folder(base)))
        return {};
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? stamp : stamp + QStringLiteral("_") + QString::number(n);
        const QString path = base + QLatin1Char('/') + candidate;
        // Owned first, then made: a start-up clean-up of another instance never sees the folder
        // without its owner.
        std::unique_ptr<QLockFile> lock = owner_lock(base, candidate);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;  // a running instance owns this stamp
            return {};
        }
        if (make_new_folder(path)) {
            owned_folders()[path] = std::move(lock);
            if (final_stamp)
                *final_stamp = candidate;
            return path;
        }
        lock->unlock();
        if (!QFileInfo::exists(path))
            return {};  // not a name clash: the folder cannot be made at all
    }
    return {};
}

void remove_work_folder(const QString& folder) {
    if (folder.isEmpty())
        return;
    QDir(folder).removeRecursively();
    owned_folders().erase(QDir::cleanPath(folder));
}

int remove_orphaned_work_files(const QString& workspace, const InstanceRegistry& instances) {
    int removed = remove_orphaned_archive_parts(workspace, instances);
    const QString base = QDir::cleanPath(workspace);
    const QDir dir(base);
    static const QRegularExpression stamped(QStringLiteral("^([0-9]{9,14}(?:_[0-9]+)?)(\\.zip)?$"));
    QStringList stamps;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System)) {
        const QRegularExpressionMatch m = stamped.match(entry.fileName());
        const bool archive = m.hasMatch() && !m.captured(2).isEmpty();
        if (m.hasMatch() && (archive ? entry.isFile() : entry.isDir()) && !stamps.contains(m.captured(1)))
            stamps.append(m.captured(1));
    }
    for (const QString& stamp : std::as_const(stamps)) {
        const QString folder = base + QLatin1Char('/') + stamp;
        if (owned_folders().count(folder))
            continue;
        std::unique_ptr<QLockFile> lock = owner_lock(base, stamp);
        if (!QDir().mkpath(owners_folder(base)) || !lock->tryLock(0))
            continue;  // a running instance owns it, or no one can tell
        if (QFileInfo(folder).isDir() && QDir(folder).removeRecursively())
            ++removed;
        const QString archive = folder + QStringLiteral(".zip");
        if (QFileInfo(archive).isFile() && QFile::remove(archive))
            ++removed;
    }
    // Locks of ended processes whose folders went another way.
    const QDir owners(owners_folder(base));
    for (const QString& name : owners.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        const QString stamp = name.chopped(5);
        if (owned_folders().count(base + QLatin1Char('/') + stamp))
            continue;
        remove_stale_lock(owner_lock_path(base, stamp));
    }
    return removed;
}

namespace {

// Whether the process `pid` holds the owner lock of the working folder `stamp`. A process
// number alone tells nothing once it was reused (a killed instance's number given to any other
// process); the lock is held only as long as the instance that took it runs.
bool owner_lock_held_by(const QString& base, const QString& stamp, qint64 pid) {
    if (pid == QCoreApplication::applicationPid())
        return owned_folders().count(base + QLatin1Char('/') + stamp) > 0;
    if (!process_is_running(pid))
        return false;
    if (!QDir().mkpath(owners_folder(base)))
        return true;  // no one can tell: kept
    return lock_held_by(owner_lock_path(base, stamp), pid);
}

}  // namespace

int remove_orphaned_archive_parts(const QString& workspace, const InstanceRegistry& instances) {
    const QDir dir(workspace);
    const QStringList parts = dir.entryList({QStringLiteral("*.zip") + archive_part_marker + u'*'},
                                            QDir::Files | QDir::Hidden | QDir::System);
    if (parts.isEmpty())
        return 0;
    const QString base = QDir::cleanPath(workspace);
    const bool alone = instances.running_instance_count() - (instances.registered() ? 1 : 0) == 0;
    int removed = 0;
    for (const QString& name : parts) {
        const qint64 owner = archive_part_owner(name);
        // <stamp>.zip.part-<process id>-...: the part of the save of working folder <stamp>.
        const QString stamp = name.left(name.indexOf(QStringLiteral(".zip") + archive_part_marker));
        const bool orphaned = owner > 0 ? !owner_lock_held_by(base, stamp, owner) : alone;
        if (orphaned && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

}  // namespace qiv
