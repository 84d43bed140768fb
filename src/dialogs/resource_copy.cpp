/*
 * Copies one file piece by piece through a QSaveFile, asking the progress callback after each
 * piece whether to go on.
 */
#include "dialogs/resource_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace qiv {

CopyResult copy_resource_file(const QString& source, const QString& target, const CopyProgress& progress) {
    QFile in(source);
    if (!QFileInfo(source).isFile() || QFileInfo(target).isDir() || !in.open(QIODevice::ReadOnly))
        return CopyResult::failed;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return CopyResult::failed;
    // Pieces are held between 1 and 8 MiB: 50 MiB goes in 50 pieces, 1 GiB in 128.
    const qint64 total = in.size();
    // About a hundred pieces: the progress moves smoothly and each piece is short.
    const qint64 piece = std::clamp<qint64>(total / 100, qint64(1) << 20, qint64(8) << 20);
    QByteArray buffer;
    qint64 done = 0;
    // Called before any byte is read, so the caller can show its progress or cancel at once.
    if (progress && !progress(0, total)) {
        out.cancelWriting();
        return CopyResult::cancelled;
    }
    while (done < total) {
        buffer = in.read(std::min(piece, total - done));
        // An empty read before total is reached, as when the source shrinks meanwhile, counts as a
        // failure.
        if (buffer.isEmpty() || out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            return CopyResult::failed;
        }
        done += buffer.size();
        if (progress && !progress(done, total)) {
            out.cancelWriting();
            return CopyResult::cancelled;
        }
    }
    if (!out.flush() || !out.commit())
        return CopyResult::failed;
    // Comes after the commit, when the target is the new file.
    QFile::setPermissions(target, in.permissions());
    return CopyResult::copied;
}

}  // namespace qiv
