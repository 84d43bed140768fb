#include "common/zip_archive.h"
#include "common/file_write.h"

#include "common/gbk_codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/zip_api.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace qiv {
namespace {

// Unix mode bits kept in the high half of an entry's external attributes.
constexpr zip_uint32_t unix_type_mask = 0170000;
constexpr zip_uint32_t unix_symlink = 0120000;
constexpr zip_uint32_t unix_regular_file = 0100644;
constexpr zip_uint32_t unix_folder = 040755;
constexpr zip_uint32_t dos_folder_attribute = 0x10;
// zlib's usual level, as other archivers use; libzip's own default (9) is several times slower
// on text for a fraction of a percent in size.
constexpr zip_uint32_t deflate_level = 6;

struct ZipDiscard {
    void operator()(zip_t* archive) const { libzip().discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { libzip().fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString libzip_text(int code)
{
    zip_error_t e;
    libzip().error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(libzip().error_strerror(&e));
    libzip().error_fini(&e);
    return text;
}

QString libzip_text(zip_t* archive)
{
    return QString::fromUtf8(libzip().error_strerror(libzip().get_error(archive)));
}

std::filesystem::path fs_path(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

ZipHandle open_for_reading(const QString& zip_path, QString* error)
{
    if (!libzip_functions().get()) {
        fail(error, QStringLiteral("cannot open archive %1: %2").arg(zip_path, libzip_functions().error()));
        return nullptr;
    }
    int code = 0;
    zip_t* archive = libzip().open(QFile::encodeName(zip_path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        fail(error, QStringLiteral("cannot open archive %1: %2").arg(zip_path, libzip_text(code)));
    return ZipHandle(archive);
}

// ---- entry names -------------------------------------------------------------------------------

bool is_ascii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool is_valid_utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

// A name is UTF-8 when the entry's UTF-8 flag is set (or it carries a Unicode path field), else
// GBK. libzip does not expose the flag, but its strict mode returns the stored bytes unchanged
// exactly for names it knows to be UTF-8 and a CP437 conversion (always longer) for the others.
QString decode_entry_name(zip_t* archive, zip_uint64_t index, bool* ok)
{
    const char* raw = libzip().get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw) {
        *ok = false;
        return {};
    }
    *ok = true;
    const QByteArray bytes(raw);
    if (is_ascii(bytes))
        return QString::fromLatin1(bytes);
    const char* strict = libzip().get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && qstrcmp(strict, raw) == 0)
        return QString::fromUtf8(bytes);
    bool lossless = true;
    const QString gbk = gbk_decode(bytes, &lossless);
    // Archives written on Linux often hold UTF-8 names without the flag; where the bytes are no
    // GBK text at all, reading them as UTF-8 keeps the name instead of mangling it.
    if (!lossless && is_valid_utf8(bytes))
        return QString::fromUtf8(bytes);
    return gbk;
}

bool is_symlink_entry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (libzip().file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & unix_type_mask) == unix_symlink;
}

struct ArchiveEntry {
    zip_uint64_t index = 0;
    QString name;       // as stored, with "/" as separator
    QString safe_path;  // relative path below the target, "" for the target itself
    bool is_folder = false;
    bool is_safe = false;
    bool is_symlink = false;
};

// The relative path an entry may be written to, or false when it would leave the target folder.
bool safe_relative_path(const QString& name, QString* relative)
{
    if (name.startsWith(u'/'))
        return false;
    const QStringList steps = name.split(u'/', Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& step : steps) {
        if (step == QLatin1String(".."))
            return false;
        if (step != QLatin1String("."))
            kept.append(step);
    }
    if (!kept.isEmpty() && kept.first().size() >= 2 && kept.first().at(1) == u':'
        && kept.first().at(0).isLetter() && kept.first().at(0).unicode() < 0x80)
        return false;
    *relative = kept.join(u'/');
    return true;
}

bool read_entries(zip_t* archive, std::vector<ArchiveEntry>* entries, QString* error)
{
    const zip_int64_t count = libzip().get_num_entries(archive, 0);
    if (count < 0)
        return fail(error, QStringLiteral("cannot read the archive's directory"));
    entries->reserve(static_cast<size_t>(count));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        ArchiveEntry entry;
        entry.index = i;
        bool ok = false;
        // Old Windows archives separate folders with backslashes.
        entry.name = decode_entry_name(archive, i, &ok).replace(u'\\', u'/');
        if (!ok)
            return fail(error, QStringLiteral("cannot read the name of entry %1").arg(i));
        entry.is_folder = entry.name.endsWith(u'/');
        entry.is_symlink = is_symlink_entry(archive, i);
        entry.is_safe = safe_relative_path(entry.name, &entry.safe_path);
        entries->push_back(std::move(entry));
    }
    return true;
}

// ---- writing -----------------------------------------------------------------------------------

struct FolderItem {
    QString path;      // full path on disk
    QString relative;  // entry name; folders end with "/"
    bool is_folder = false;
};

// Every file and every empty folder below root, sorted by path. A folder that cannot be listed or
// an item that is neither file nor folder (a dangling link, a socket) fails the walk, so that an
// archive is never silently missing part of the folder.
bool collect_items(const QString& root, const QString& folder, const QString& skip_path,
                   QSet<QString>* visited, QList<FolderItem>* items, QString* error)
{
    QDir dir(folder);
    if (!dir.isReadable())
        return fail(error, QStringLiteral("cannot read folder %1").arg(folder));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (visited->contains(canonical))
        return true;  // a link back to a folder already packed
    visited->insert(canonical);

    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    const QString prefix = folder == root ? QString() : folder.mid(root.size() + 1) + u'/';
    if (infos.isEmpty() && folder != root)
        items->append({folder, prefix, true});
    for (const QFileInfo& info : infos) {
        const QString path = info.filePath();
        if (info.isDir()) {
            if (!collect_items(root, path, skip_path, visited, items, error))
                return false;
        } else if (info.isFile()) {
            if (info.absoluteFilePath() != skip_path)
                items->append({path, prefix + info.fileName(), false});
        } else {
            return fail(error, QStringLiteral("cannot read %1").arg(path));
        }
    }
    return true;
}

// A file deflated before the archive is written, so that the files of a folder are compressed
// on several threads (libzip compresses one entry after the other as it closes). libzip copies a
// source that reports itself deflated as it is. ok is false where it could not be done ahead:
// that file is then read and compressed by libzip itself, which also reports its failures.
struct Deflated {
    QByteArray data;  // the raw deflate stream
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    time_t mtime = 0;
    bool ok = false;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

// Files up to this size, and up to this much in all, are deflated ahead (they are held in memory
// until the archive is written).
constexpr qint64 kDeflateAheadFileLimit = 16 << 20;
constexpr qint64 kDeflateAheadTotalLimit = 256 << 20;

bool deflate_raw(const QByteArray& in, QByteArray* out)
{
    z_stream z{};
    if (deflateInit2(&z, int(deflate_level), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out->resize(qsizetype(deflateBound(&z, uLong(in.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = uInt(out->size());
    const int r = deflate(&z, Z_FINISH);
    out->resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END;
}

void deflate_one(const FolderItem& item, Deflated* d)
{
    QFile file(item.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size() || !deflate_raw(bytes, &d->data))
        return;
    d->size = zip_uint64_t(bytes.size());
    d->crc = zip_uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    d->mtime = time_t(QFileInfo(item.path).lastModified().toSecsSinceEpoch());
    d->ok = true;
}

// One slot per item (folders and large files stay not ok).
std::vector<Deflated> deflate_ahead(const QList<FolderItem>& items)
{
    std::vector<Deflated> out(std::size_t(items.size()));
    std::vector<qsizetype> chosen;
    qint64 total = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        libzip().error_init(&out[std::size_t(i)].error);
        if (items[i].is_folder)
            continue;
        const qint64 size = QFileInfo(items[i].path).size();
        if (size > kDeflateAheadFileLimit || total + size > kDeflateAheadTotalLimit)
            continue;
        total += size;
        chosen.push_back(i);
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < chosen.size(); k = next++)
            deflate_one(items[chosen[k]], &out[std::size_t(chosen[k])]);
    };
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads && std::size_t(t) < chosen.size(); ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    return out;
}

zip_int64_t deflated_source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* d = static_cast<Deflated*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        d->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(length, zip_uint64_t(d->data.size()) - d->offset);
        std::memcpy(data, d->data.constData() + d->offset, std::size_t(n));
        d->offset += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t))
            return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        libzip().stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
        st->size = d->size;
        st->comp_size = zip_uint64_t(d->data.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = d->crc;
        st->mtime = d->mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return libzip().error_to_data(&d->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return libzip().source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        libzip().error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Names go in as GBK bytes without the UTF-8 flag. A name GBK cannot hold is written as UTF-8
// with the flag rather than losing characters. libzip flags every name whose bytes happen to be
// valid UTF-8, which some GBK names are ("一" is D2 BB, also the UTF-8 form of "һ"); those names
// are collected in *flagged_gbk_names so that the flag can be cleared once the archive is written.
zip_int64_t add_item(zip_t* archive, const FolderItem& item, Deflated* deflated, QSet<QByteArray>* flagged_gbk_names,
                     QString* error)
{
    bool lossless = true;
    QByteArray name = gbk_encode(item.relative, &lossless);
    zip_flags_t encoding = ZIP_FL_ENC_GUESS;
    if (!lossless) {
        name = item.relative.toUtf8();
        encoding = ZIP_FL_ENC_UTF_8;
    } else if (!is_ascii(name) && is_valid_utf8(name)) {
        flagged_gbk_names->insert(name);
    }
    zip_int64_t index = -1;
    if (item.is_folder) {
        index = libzip().dir_add(archive, name.constData(), encoding);
    } else {
        zip_error_t e;
        libzip().error_init(&e);
        zip_source_t* source = deflated && deflated->ok
                                   ? libzip().source_function_create(deflated_source, deflated, &e)
                                   : libzip().source_file_create(QFile::encodeName(item.path).constData(), 0, -1, &e);
        if (!source) {
            fail(error, QStringLiteral("cannot read %1: %2").arg(item.path, QString::fromUtf8(libzip().error_strerror(&e))));
            libzip().error_fini(&e);
            return -1;
        }
        libzip().error_fini(&e);
        index = libzip().file_add(archive, name.constData(), source, encoding);
        if (index < 0)
            libzip().source_free(source);
    }
    if (index < 0) {
        fail(error, QStringLiteral("cannot add %1: %2").arg(item.relative, libzip_text(archive)));
        return -1;
    }
    const zip_uint32_t mode = item.is_folder ? unix_folder : unix_regular_file;
    const zip_uint32_t attributes = (mode << 16) | (item.is_folder ? dos_folder_attribute : 0);
    if (libzip().file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, attributes) != 0
        || (!item.is_folder && libzip().set_file_compression(archive, index, ZIP_CM_DEFLATE, deflate_level) != 0)) {
        fail(error, QStringLiteral("cannot add %1: %2").arg(item.relative, libzip_text(archive)));
        return -1;
    }
    return index;
}

quint16 le16(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 le32(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint64 le64(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint64>(b.constData() + at);
}

struct CentralDirectory {
    qint64 offset = 0;
    qint64 size = 0;
    quint64 count = 0;
};

// Where the central directory lies, from the end record (and its ZIP64 form for big archives).
bool find_central_directory(QFile& file, CentralDirectory* cd)
{
    const qint64 size = file.size();
    const qint64 tail_size = qMin<qint64>(size, 22 + 0xFFFF + 20);
    if (!file.seek(size - tail_size))
        return false;
    const QByteArray tail = file.read(tail_size);
    const qsizetype end = tail.lastIndexOf("PK\x05\x06");
    if (end < 0 || end + 22 > tail.size())
        return false;
    cd->count = le16(tail, end + 10);
    cd->size = le32(tail, end + 12);
    cd->offset = le32(tail, end + 16);
    if (cd->count != 0xFFFF && cd->size != 0xFFFFFFFF && cd->offset != 0xFFFFFFFF)
        return true;
    if (end < 20 || le32(tail, end - 20) != 0x07064b50 || !file.seek(qint64(le64(tail, end - 20 + 8))))
        return false;
    const QByteArray record = file.read(56);
    if (record.size() != 56 || le32(record, 0) != 0x06064b50)
        return false;
    cd->count = le64(record, 32);
    cd->size = qint64(le64(record, 40));
    cd->offset = qint64(le64(record, 48));
    return true;
}

// The local header offset of a central record, read from its ZIP64 field when it did not fit.
qint64 local_header_offset(const QByteArray& cd, qint64 at, quint16 name_length, quint16 extra_length)
{
    const quint32 offset = le32(cd, at + 42);
    if (offset != 0xFFFFFFFF)
        return offset;
    qint64 field = at + 46 + name_length;
    const qint64 extra_end = field + extra_length;
    while (field + 4 <= extra_end) {
        const quint16 id = le16(cd, field);
        const quint16 length = le16(cd, field + 2);
        if (id == 0x0001) {
            qint64 value = field + 4;
            value += (le32(cd, at + 24) == 0xFFFFFFFF) ? 8 : 0;  // uncompressed size
            value += (le32(cd, at + 20) == 0xFFFFFFFF) ? 8 : 0;  // compressed size
            return value + 8 <= field + 4 + length ? qint64(le64(cd, value)) : -1;
        }
        field += 4 + length;
    }
    return -1;
}

// Clears the UTF-8 flag (general purpose bit 11) of the named entries in both their headers.
bool clear_utf8_flags(const QString& zip_path, const QSet<QByteArray>& names, QString* error)
{
    QFile file(zip_path);
    CentralDirectory where;
    if (!file.open(QIODevice::ReadWrite) || !find_central_directory(file, &where) || !file.seek(where.offset))
        return fail(error, QStringLiteral("cannot reread %1").arg(zip_path));
    QByteArray cd = file.read(where.size);
    qint64 at = 0;
    for (quint64 i = 0; i < where.count; ++i) {
        if (at + 46 > cd.size() || le32(cd, at) != 0x02014b50)
            return fail(error, QStringLiteral("cannot reread %1").arg(zip_path));
        const quint16 flags = le16(cd, at + 8);
        const quint16 name_length = le16(cd, at + 28);
        const quint16 extra_length = le16(cd, at + 30);
        if ((flags & 0x0800) && names.contains(cd.mid(at + 46, name_length))) {
            const quint16 cleared = flags & ~0x0800;
            qToLittleEndian<quint16>(cleared, cd.data() + at + 8);
            const qint64 local = local_header_offset(cd, at, name_length, extra_length);
            QByteArray header;
            if (local >= 0 && file.seek(local))
                header = file.read(8);
            if (header.size() != 8 || le32(header, 0) != 0x04034b50 || !file.seek(local + 6))
                return fail(error, QStringLiteral("cannot reread %1").arg(zip_path));
            const quint16 local_flags = le16(header, 6) & ~0x0800;
            char bytes[2];
            qToLittleEndian<quint16>(local_flags, bytes);
            if (file.write(bytes, 2) != 2)
                return fail(error, QStringLiteral("cannot write %1").arg(zip_path));
        }
        at += 46 + name_length + extra_length + le16(cd, at + 32);
    }
    if (!file.seek(where.offset) || file.write(cd) != cd.size() || !file.flush())
        return fail(error, QStringLiteral("cannot write %1").arg(zip_path));
    return true;
}

// libzip writes no file for an archive without entries; an empty folder still gives an archive.
bool write_empty_archive(const QString& zip_path, QString* error)
{
    // The end-of-central-directory record alone: signature, then zero counts, sizes and offsets.
    QByteArray end_record("PK\x05\x06", 4);
    end_record.append(18, '\0');
    if (!write_file_atomically(zip_path, end_record))
        return fail(error, QStringLiteral("cannot write %1").arg(zip_path));
    return true;
}

// ---- extracting --------------------------------------------------------------------------------

// The bytes an extraction may still write. The sizes an archive declares are checked before
// anything is written, but they can lie: every byte actually written is counted against it too.
struct ByteBudget {
    qint64 left = 0;
    qint64 limit = 0;
};

QString too_big_text(qint64 limit)
{
    return QStringLiteral("refused: the archive expands to more than %1 bytes").arg(limit);
}

bool write_entry(zip_t* archive, const ArchiveEntry& entry, const QString& path,
                 std::vector<char>& buffer, ByteBudget* budget, QString* error)
{
    const QString location = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(location))
        return fail(error, QStringLiteral("cannot create folder for %1").arg(entry.name));
    ZipFileHandle in(libzip().fopen_index(archive, entry.index, 0));
    if (!in)
        return fail(error, QStringLiteral("cannot read %1: %2").arg(entry.name, libzip_text(archive)));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    for (;;) {
        const zip_int64_t n = libzip().fread(in.get(), buffer.data(), buffer.size());
        if (n < 0)
            return fail(error, QStringLiteral("damaged entry %1: %2")
                                   .arg(entry.name, QString::fromUtf8(libzip().file_strerror(in.get()))));
        if (n == 0)
            break;
        if (n > budget->left)
            return fail(error, too_big_text(budget->limit));
        budget->left -= n;
        if (out.write(buffer.data(), n) != n)
            return fail(error, QStringLiteral("cannot write %1").arg(path));
    }
    if (libzip().fclose(in.release()) != 0)
        return fail(error, QStringLiteral("damaged entry %1").arg(entry.name));
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool extract_into(zip_t* archive, const std::vector<ArchiveEntry>& entries, const QString& folder,
                  ByteBudget* budget, QString* error)
{
    std::vector<char> buffer(1 << 20);
    for (const ArchiveEntry& entry : entries) {
        if (entry.safe_path.isEmpty())
            continue;
        const QString path = folder + u'/' + entry.safe_path;
        if (entry.is_folder) {
            if (!QDir().mkpath(path))
                return fail(error, QStringLiteral("cannot create folder %1").arg(entry.name));
        } else if (!write_entry(archive, entry, path, buffer, budget, error)) {
            return false;
        }
    }
    return true;
}

struct Move {
    QString from;
    QString to;
    bool replaces = false;
};

// How the extracted tree is laid into the target: new items move over whole, folders that exist
// on both sides are merged, files replace files. A link in the target or a file meeting a folder
// fails before anything is moved, so nothing is ever written through a link out of the target.
bool plan_moves(const QString& from_folder, const QString& to_folder, const QString& staging,
                QList<Move>* moves, QString* error)
{
    const QFileInfoList infos = QDir(from_folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& from : infos) {
        const QString to = to_folder + u'/' + from.fileName();
        const QFileInfo existing(to);
        if (to == staging)
            return fail(error, QStringLiteral("entry clashes with the extraction folder"));
        if (existing.isSymLink())
            return fail(error, QStringLiteral("%1 is a link").arg(to));
        if (!existing.exists()) {
            moves->append({from.filePath(), to, false});
        } else if (from.isDir() && existing.isDir()) {
            if (!plan_moves(from.filePath(), to, staging, moves, error))
                return false;
        } else if (from.isFile() && existing.isFile()) {
            moves->append({from.filePath(), to, true});
        } else {
            return fail(error, QStringLiteral("%1 is in the way").arg(to));
        }
    }
    return true;
}

void remove_path(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(fs_path(path), ignored);
}

bool apply_moves(const QList<Move>& moves, QString* error)
{
    for (qsizetype i = 0; i < moves.size(); ++i) {
        std::error_code ec;
        std::filesystem::rename(fs_path(moves[i].from), fs_path(moves[i].to), ec);
        if (ec) {
            for (qsizetype j = 0; j < i; ++j)
                if (!moves[j].replaces)
                    remove_path(moves[j].to);
            return fail(error, QStringLiteral("cannot move %1 into place").arg(moves[i].to));
        }
    }
    return true;
}

// The outermost folder of target that does not exist yet (it and all below are made by us).
QString first_missing_folder(const QString& target)
{
    QString missing;
    QFileInfo info(QFileInfo(target).absoluteFilePath());
    while (!info.exists() && !info.isSymLink()) {
        missing = info.absoluteFilePath();
        const QString parent = info.absolutePath();
        if (parent == missing)
            break;
        info = QFileInfo(parent);
    }
    return missing;
}

// A name beside path that no file has, for writing path's new content first. It carries this
// process's id, so that the part a killed process left can be told from one still being written.
QString unused_name_beside(const QString& path)
{
    for (;;) {
        const QString name = path + archive_part_marker + QString::number(QCoreApplication::applicationPid())
                             + u'-' + QString::number(QRandomGenerator::global()->generate(), 36);
        if (!QFileInfo::exists(name))
            return name;
    }
}

// Two entries that land on one path (the same name twice, names whose undecodable bytes read the
// same, "a" beside "a/", "a/./b" beside "a/b") would overwrite each other: which one wins is no
// choice to make silently.
bool check_entries(const std::vector<ArchiveEntry>& entries, QString* error)
{
    QSet<QString> paths;
    paths.reserve(static_cast<qsizetype>(entries.size()));
    for (const ArchiveEntry& entry : entries) {
        if (entry.is_symlink)
            return fail(error, QStringLiteral("refused: %1 is a symbolic link").arg(entry.name));
        if (!entry.is_safe)
            return fail(error, QStringLiteral("refused: %1 leaves the target folder").arg(entry.name));
        if (entry.safe_path.isEmpty())
            continue;
        if (paths.contains(entry.safe_path))
            return fail(error, QStringLiteral("refused: two entries are named %1").arg(entry.safe_path));
        paths.insert(entry.safe_path);
    }
    return true;
}

// The sum of the sizes the entries declare, or -1 when the directory cannot be read.
qint64 declared_size(zip_t* archive, const std::vector<ArchiveEntry>& entries)
{
    quint64 total = 0;
    for (const ArchiveEntry& entry : entries) {
        zip_stat_t st;
        libzip().stat_init(&st);
        if (libzip().stat_index(archive, entry.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return -1;
        total += st.size;
        if (total > quint64(std::numeric_limits<qint64>::max()) / 2)
            return std::numeric_limits<qint64>::max() / 2;
    }
    return qint64(total);
}

// What an extraction into target may write: the smaller of the caller's limit (at most
// max_extracted_bytes) and the space free on target's file system.
qint64 extraction_limit(const QString& target, qint64 requested)
{
    qint64 limit = requested < 0 ? max_extracted_bytes : qMin(requested, max_extracted_bytes);
    QStorageInfo storage(target);
    if (storage.isValid() && storage.bytesAvailable() >= 0)
        limit = qMin(limit, storage.bytesAvailable());
    return limit;
}

bool extract_checked(zip_t* archive, const std::vector<ArchiveEntry>& entries, const QString& target,
                     qint64 size_limit, QString* error)
{
    ByteBudget budget;
    budget.limit = extraction_limit(target, size_limit);
    budget.left = budget.limit;
    const qint64 declared = declared_size(archive, entries);
    if (declared < 0)
        return fail(error, QStringLiteral("cannot read the archive's directory"));
    if (declared > budget.limit)
        return fail(error, too_big_text(budget.limit));
    // Everything is unpacked into a private folder inside the target first, so a damaged archive
    // leaves the target as it was; only a complete extraction is moved into place.
    QTemporaryDir staging(target + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid())
        return fail(error, QStringLiteral("cannot write into %1").arg(target));
    const QString staged = QDir::cleanPath(staging.path());
    if (!extract_into(archive, entries, staged, &budget, error))
        return false;
    QList<Move> moves;
    return plan_moves(staged, QDir::cleanPath(target), staged, &moves, error) && apply_moves(moves, error);
}

}  // namespace

bool compress_folder(const QString& folder, const QString& zip_path, QString* error)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(root).isDir())
        return fail(error, QStringLiteral("folder %1 does not exist").arg(folder));
    if (!libzip_functions().get())
        return fail(error, QStringLiteral("cannot create %1: %2").arg(zip_path, libzip_functions().error()));
    const QString target = QFileInfo(zip_path).absoluteFilePath();
    QList<FolderItem> items;
    QSet<QString> visited;
    if (!collect_items(root, root, target, &visited, &items, error))
        return false;
    if (items.isEmpty())
        return write_empty_archive(target, error);

    // Before the archive, which refers to them until it is closed or discarded.
    std::vector<Deflated> deflated = deflate_ahead(items);
    const auto free_errors = qScopeGuard([&] {
        for (Deflated& d : deflated)
            libzip().error_fini(&d.error);
    });
    // The archive is made under a name of its own beside the target and moved over it when done.
    const QString part = unused_name_beside(target);
    int code = 0;
    ZipHandle archive(libzip().open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive)
        return fail(error, QStringLiteral("cannot create %1: %2").arg(zip_path, libzip_text(code)));
    QSet<QByteArray> flagged_gbk_names;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (add_item(archive.get(), items[i], &deflated[std::size_t(i)], &flagged_gbk_names, error) < 0)
            return false;
    if (libzip().close(archive.get()) != 0)
        return fail(error, QStringLiteral("cannot write %1: %2").arg(zip_path, libzip_text(archive.get())));
    archive.release();  // closed

    std::error_code ec;
    if (!flagged_gbk_names.isEmpty() && !clear_utf8_flags(part, flagged_gbk_names, error)) {
        std::filesystem::remove(fs_path(part), ec);
        return false;
    }
    std::filesystem::rename(fs_path(part), fs_path(target), ec);
    if (ec) {
        std::filesystem::remove(fs_path(part), ec);
        return fail(error, QStringLiteral("cannot move the archive to %1").arg(zip_path));
    }
    return true;
}

bool extract_archive(const QString& zip_path, const QString& target_folder, QString* error,
                     qint64 size_limit)
{
    ZipHandle archive = open_for_reading(zip_path, error);
    if (!archive)
        return false;
    std::vector<ArchiveEntry> entries;
    if (!read_entries(archive.get(), &entries, error) || !check_entries(entries, error))
        return false;

    const QString target = QDir::cleanPath(QFileInfo(target_folder).absoluteFilePath());
    const QFileInfo target_info(target);
    if (target_info.exists() && !target_info.isDir())
        return fail(error, QStringLiteral("%1 is not a folder").arg(target_folder));
    const QString created = first_missing_folder(target);
    if (!QDir().mkpath(target))
        return fail(error, QStringLiteral("cannot create folder %1").arg(target_folder));
    if (extract_checked(archive.get(), entries, target, size_limit, error))
        return true;
    if (!created.isEmpty())
        remove_path(created);
    return false;
}

qint64 archive_part_owner(const QString& file_name)
{
    const qsizetype at = file_name.lastIndexOf(archive_part_marker);
    if (at < 0)
        return 0;
    const qsizetype start = at + archive_part_marker.size();
    const qsizetype dash = file_name.indexOf(u'-', start);
    if (dash <= start)
        return 0;
    bool ok = false;
    const qint64 pid = QStringView(file_name).mid(start, dash - start).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

QStringList list_archive_entries(const QString& zip_path, bool* ok)
{
    if (ok)
        *ok = false;
    ZipHandle archive = open_for_reading(zip_path, nullptr);
    std::vector<ArchiveEntry> entries;
    if (!archive || !read_entries(archive.get(), &entries, nullptr))
        return {};
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries.size()));
    for (const ArchiveEntry& entry : entries)
        names.append(entry.name);
    if (ok)
        *ok = true;
    return names;
}

// ---- Java archives --------------------------------------------------------------------------

namespace {

struct AddedItem {
    QString path;     // on disk
    QByteArray name;  // UTF-8 entry name; folders end with "/"
    bool is_folder = false;
};

// The folder itself, the folders below it and its files, sorted by entry name.
bool collect_folder(const JarFolder& f, QList<AddedItem>* items, QString* error)
{
    const QString top = f.root + QLatin1Char('/') + f.folder;
    if (!QFileInfo(top).isDir()) return fail(error, QStringLiteral("no folder %1").arg(top));
    QList<AddedItem> found{{top, (f.folder + QLatin1Char('/')).toUtf8(), true}};
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const qsizetype cut = f.root.size() + 1;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) found.append({path, (path.mid(cut) + QLatin1Char('/')).toUtf8(), true});
        else if (info.isFile()) found.append({path, path.mid(cut).toUtf8(), false});
        else return fail(error, QStringLiteral("cannot read %1").arg(path));
    }
    std::sort(found.begin(), found.end(), [](const AddedItem& a, const AddedItem& b) { return a.name < b.name; });
    items->append(found);
    return true;
}

bool removed(const QByteArray& name, const QList<QByteArray>& folders)
{
    for (const QByteArray& folder : folders)
        if (name.startsWith(folder)) return true;
    return false;
}

// An entry of another archive, its data copied without being inflated.
bool copy_entry(zip_t* to, zip_t* from, zip_uint64_t index, const QByteArray& name, QString* error)
{
    const zip_flags_t encoding = is_valid_utf8(name) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
    zip_int64_t added = -1;
    if (name.endsWith('/')) {
        added = libzip().dir_add(to, name.constData(), encoding);
    } else {
        zip_source_t* data = libzip().source_zip(to, from, index, ZIP_FL_COMPRESSED, 0, -1);
        if (data) {
            added = libzip().file_add(to, name.constData(), data, encoding);
            if (added < 0) libzip().source_free(data);
        }
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (added < 0 || libzip().file_get_external_attributes(from, index, 0, &system, &attributes) != 0 ||
        libzip().file_set_external_attributes(to, zip_uint64_t(added), 0, system, attributes) != 0)
        return fail(error, QStringLiteral("cannot copy %1: %2").arg(QString::fromUtf8(name), libzip_text(to)));
    return true;
}

bool add_item(zip_t* to, const AddedItem& item, QString* error)
{
    zip_int64_t added = -1;
    if (item.is_folder) {
        added = libzip().dir_add(to, item.name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
        zip_error_t e;
        libzip().error_init(&e);
        zip_source_t* data = libzip().source_file_create(QFile::encodeName(item.path).constData(), 0, -1, &e);
        libzip().error_fini(&e);
        if (!data) return fail(error, QStringLiteral("cannot read %1").arg(item.path));
        added = libzip().file_add(to, item.name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (added < 0) libzip().source_free(data);
    }
    const zip_uint32_t mode = item.is_folder ? unix_folder : unix_regular_file;
    if (added < 0 ||
        libzip().file_set_external_attributes(to, zip_uint64_t(added), 0, ZIP_OPSYS_UNIX,
                                         (mode << 16) | (item.is_folder ? dos_folder_attribute : 0)) != 0 ||
        (!item.is_folder && libzip().set_file_compression(to, zip_uint64_t(added), ZIP_CM_DEFLATE, deflate_level) != 0))
        return fail(error, QStringLiteral("cannot add %1: %2").arg(item.path, libzip_text(to)));
    return true;
}

}  // namespace

bool update_java_archive(const QString& source, const QString& target, const QList<JarFolder>& added,
                         const QStringList& removed_folders, QString* error)
{
    QList<AddedItem> items;
    for (const JarFolder& f : added)
        if (!collect_folder(f, &items, error)) return false;
    QSet<QByteArray> added_files;
    for (const AddedItem& item : items)
        if (!item.is_folder) added_files.insert(item.name);
    QList<QByteArray> removed_prefixes;
    for (const QString& folder : removed_folders) removed_prefixes << (folder + QLatin1Char('/')).toUtf8();

    ZipHandle from = open_for_reading(source, error);
    if (!from) return false;
    // libzip writes the new archive beside the target and moves it into place when it is closed,
    // so the source (possibly the same file) stays readable until then.
    int code = 0;
    ZipHandle to(libzip().open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!to) return fail(error, QStringLiteral("cannot write archive %1: %2").arg(target, libzip_text(code)));
    const zip_int64_t count = libzip().get_num_entries(from.get(), 0);
    if (count < 0) return fail(error, QStringLiteral("cannot read the entries of %1").arg(source));
    QSet<QByteArray> written;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char* name = libzip().get_name(from.get(), i, ZIP_FL_ENC_RAW);
        if (!name) return fail(error, QStringLiteral("cannot read the entries of %1").arg(source));
        const QByteArray bytes(name);
        if (removed(bytes, removed_prefixes) || added_files.contains(bytes) || written.contains(bytes)) continue;
        if (!copy_entry(to.get(), from.get(), i, bytes, error)) return false;
        written.insert(bytes);
    }
    for (const AddedItem& item : items) {
        if (written.contains(item.name)) continue;
        if (!add_item(to.get(), item, error)) return false;
        written.insert(item.name);
    }
    if (libzip().close(to.get()) != 0) return fail(error, QStringLiteral("cannot write %1: %2").arg(target, libzip_text(to.get())));
    (void)to.release();
    return true;
}

}  // namespace qiv
