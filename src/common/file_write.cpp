#include "common/file_write.h"

#include <QSaveFile>

namespace qiv {

bool write_file_atomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // commit() does not notice a failed flush of the last buffered bytes and would put a short
    // file in place: flush first and check it.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (error) *error = file.errorString();
    return false;
}

}  // namespace qiv
