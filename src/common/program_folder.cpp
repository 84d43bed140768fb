/*
 * Finds the folder the program runs from and joins relative names onto it.
 */
#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace qiv {

QString program_folder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // applicationDirPath needs an application object, so before one exists the current folder
    // stands in.
    return QDir::currentPath();
}

// "/opt/q//" and "\sdk\a.xml" give "/opt/q/sdk/a.xml".
QString program_path(const QString& program_folder, const QString& relative) {
    QString folder = QDir::fromNativeSeparators(program_folder);
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));  // names written with Windows separators
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    return folder + '/' + rel;
}

}  // namespace qiv
