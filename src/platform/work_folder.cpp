#include "platform/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
}  // namespace

QString create_work_folder(const QString& parent, const QString& stamp, QString* final_stamp) {
    if (!QDir().mkpath(parent))
        return {};
    const QString base = QDir::cleanPath(parent);
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? stamp : stamp + QStringLiteral("_") + QString::number(n);
        const QString path = base + QLatin1Char('/') + candidate;
        if (make_new_folder(path)) {
            if (final_stamp)
                *final_stamp = candidate;
            return path;
        }
        if (!QFileInfo::exists(path))
            return {};  // not a name clash: the folder cannot be made at all
    }
    return {};
}

int remove_orphaned_archive_parts(const QString& workspace, const InstanceRegistry& instances) {
    const QDir dir(workspace);
    const QStringList parts = dir.entryList({QStringLiteral("*.zip") + archive_part_marker + u'*'},
                                            QDir::Files | QDir::Hidden | QDir::System);
    if (parts.isEmpty())
        return 0;
    const bool alone = instances.running_instance_count() - (instances.registered() ? 1 : 0) == 0;
    int removed = 0;
    for (const QString& name : parts) {
        const qint64 owner = archive_part_owner(name);
        const bool orphaned = owner > 0 ? !process_is_running(owner) : alone;
        if (orphaned && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

}  // namespace qiv
