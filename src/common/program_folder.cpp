#include "common/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace qiv {
namespace {
QString& folder_override() {
    static QString folder;
    return folder;
}
}  // namespace

QString program_folder() {
    if (!folder_override().isEmpty())
        return folder_override();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void set_program_folder(const QString& folder) {
    QString f = QDir::fromNativeSeparators(folder);
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    folder_override() = f;
}

QString program_path(const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));  // names written with Windows separators
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    return program_folder() + '/' + rel;
}

}  // namespace qiv
