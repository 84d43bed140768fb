#pragma once
// Shared pieces of the fuzz targets: a scratch folder for the readers that want a file, and the
// input cut into several texts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace qiv::fuzz {

// One folder per process, removed at exit.
inline const QString& scratch_folder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qiv-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

inline QString write_scratch_file(const QString& name, const uint8_t* data, size_t size) {
    const QString path = scratch_folder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

// The input cut at every zero byte, padded with empty pieces up to count.
inline QList<QByteArray> pieces(const uint8_t* data, size_t size, int count) {
    QList<QByteArray> out = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    while (out.size() < count) out.append(QByteArray());
    return out;
}

// A broken promise of the code under test: libFuzzer keeps the input that led here.
inline void expect(bool holds) {
    if (!holds) std::abort();
}

}  // namespace qiv::fuzz
