#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/gbk_codec.h"

// Small file helpers the format tests share: GBK bytes of a text, and whole-file writes and reads.
namespace qiv::test {

inline QByteArray gbk(const QString& text)
{
    return qiv::gbk_encode(text);
}

inline bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qiv::test
