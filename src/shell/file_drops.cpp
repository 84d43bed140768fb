/*
 * Picks the local files out of a drag's data and tests a list for .qiv or .qtb names; null data
 * gives an empty list, for which the test is false.
 */
#include "shell/file_drops.h"

#include <QMimeData>
#include <QUrl>

namespace qiv {

QStringList dropped_local_files(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

bool is_window_file_drop(const QStringList& files) {
    for (const QString& f : files)
        if (f.endsWith(QStringLiteral(".qiv")) || f.endsWith(QStringLiteral(".qtb")))
            return true;
    return false;
}

}  // namespace qiv
