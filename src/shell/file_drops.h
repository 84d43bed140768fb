#pragma once
#include <QStringList>

class QMimeData;

namespace qiv {

// The local files a drag carries, in the order the drag source lists them.
QStringList dropped_local_files(const QMimeData* data);

// Project files and class-library packages belong to the main window's drop rule wherever they
// are dropped: a drop that carries one of them goes there, whatever else it carries.
bool is_window_file_drop(const QStringList& files);

}  // namespace qiv
