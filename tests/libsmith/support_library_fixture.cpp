/*
 * Builds the zip archives and the folder tree that tests open, and reads archives back for
 * comparison. An archive is first written by libzip and then patched on disk, since its headers
 * exist only once libzip has closed the file. Listing and unpacking go through the shared archive
 * functions, so tests see entry names as that code decodes them.
 */
#include "support_library_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <list>
#include <zip.h>

#include "common/gbk_codec.h"
#include "common/zip_archive.h"

namespace qiv::test {

namespace {
// libzip flags every name whose bytes happen to be valid UTF-8 (GBK "图片" is); the Windows
// program never set the flag, so it is cleared in the central and the local headers.
bool clear_utf8_flags(const QString& zip_path)
{
    QFile file(zip_path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    if (end < 0)
        return false;
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    // Offset 10 of the end record is the entry count, offset 16 the start of the central
    // directory.
    const int count = qFromLittleEndian<quint16>(data + end + 10);
    qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
    for (int i = 0; i < count; ++i) {
        if (qFromLittleEndian<quint32>(data + at) != 0x02014b50u)
            return false;
        const quint32 local = qFromLittleEndian<quint32>(data + at + 42);
        // Bit 11 of the flag word is 0x08 in its high byte: byte 9 of a central header, byte 7 of
        // a local one.
        data[at + 9] &= ~0x08;
        data[local + 7] &= ~0x08;
        // Name, extra field and comment follow the 46 fixed bytes; a 6-byte name alone advances by
        // 52.
        at += 46 + qFromLittleEndian<quint16>(data + at + 28) + qFromLittleEndian<quint16>(data + at + 30)
              + qFromLittleEndian<quint16>(data + at + 32);
    }
    file.seek(0);
    return file.write(bytes) == bytes.size();
}
}  // namespace

bool write_raw_archive(const QString& path, const QList<ArchiveEntry>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    std::list<QByteArray> kept;  // libzip reads the buffers when the archive is closed
    for (const ArchiveEntry& e : entries) {
        const QByteArray& data = kept.emplace_back(e.data);
        // The final 0 leaves ownership with kept, which must outlive zip_close.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.constData(), source, ZIP_FL_ENC_RAW);
        if (index < 0)
            return false;
        // The high 16 bits carry the Unix mode: symlink type 0120000 plus permissions 0777.
        if (e.symlink)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    return zip_close(archive) == 0 && clear_utf8_flags(path);
}

QByteArray library_ini(const QString& name, const QString& jar, const QString& type)
{
    return gbk_encode(QStringLiteral("[工程属性]\r\n类库名称=%1\r\n英文jar名=%2\r\n类库类型=%3\r\n").arg(name, jar, type));
}

ProgramFolder::ProgramFolder()
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("workspace"));
    root.mkpath(QStringLiteral("examples/类库例程"));
    QFile qiv(root.filePath(QStringLiteral("Qiv")));
    qiv.open(QIODevice::WriteOnly);
    qiv.write("#!/bin/sh\n");
}

QStringList ProgramFolder::work_folders() const
{
    return QDir(workspace()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QStringList sorted_entries(const QString& zip_path)
{
    QStringList names = list_archive_entries(zip_path);
    names.sort();
    return names;
}

QByteArray entry_bytes(const QString& zip_path, const QString& name)
{
    // The folder vanishes on return, so the bytes are read before that.
    QTemporaryDir dir;
    if (!extract_archive(zip_path, dir.path()))
        return {};
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qiv::test
