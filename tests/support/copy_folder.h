#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace qiv::test {

// Copies a folder with everything under it (a test's own program folder from the built one).
inline void copy_folder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) QDir().mkpath(target);
        else QFile::copy(path, target);
    }
}

}  // namespace qiv::test
