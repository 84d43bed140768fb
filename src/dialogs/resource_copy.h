#pragma once
#include <QString>
#include <functional>

namespace qiv {

// Told the bytes copied so far and the whole size after each piece; false cancels the copy.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

enum class CopyResult { copied, cancelled, failed };

// Files from this size on are copied with a progress dialog that can cancel them.
inline constexpr qint64 kLargeResourceBytes = qint64(16) << 20;

// Copies source to target in pieces through a temporary file beside the target, which replaces
// the target only once the copy is whole: a failed or cancelled copy leaves no file behind and
// a target that was there unchanged.
CopyResult copy_resource_file(const QString& source, const QString& target, const CopyProgress& progress = {});

}  // namespace qiv
