/*
 * Exercises packing, unpacking and listing of archives against real files in temporary folders,
 * plus the owner lookup for part files and the behaviour when libzip cannot be loaded. Folder
 * trees are written from a map of path to content, run through the archive calls and read back
 * into the same kind of map, so one comparison covers names, contents and empty folders. Archives
 * with unusual names, links or sizes are built with libzip and then edited as raw bytes. A failed
 * QVERIFY or QCOMPARE inside a helper returns from that helper alone, so tests ask
 * QTest::currentTestFailed() before relying on an archive it built. The last test switches the
 * shared libzip binding and has to switch it back.
 */
#include "common/gbk_codec.h"
#include "common/zip_api.h"
#include "common/zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zip.h>

#include "support/small_file_system.h"

#include <list>

#include <unistd.h>

using namespace qiv;

namespace {

// Folder trees as "relative path" -> content; folders are marked with a trailing "/" and no content.
using Tree = QMap<QString, QByteArray>;

// Creates missing parent folders first and replaces any earlier content, because WriteOnly
// truncates. The file is closed when the function returns, so the archive calls that follow see
// the full content on disk.
void write_file(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(data), data.size());
}

// Adds the tree to whatever already lies below root; files that the map does not name stay. The
// order of the keys does not matter, since both branches create the parent folders they need.
void make_tree(const QString& root, const Tree& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        if (it.key().endsWith(u'/'))
            QVERIFY(QDir().mkpath(root + u'/' + it.key()));
        else
            write_file(root + u'/' + it.key(), it.value());
    }
}

// Every file with its content and every empty folder below root.
Tree read_tree(const QString& root)
{
    Tree tree;
    // Hidden is needed for names such as ".keep", and System makes broken links show up too.
    // Without them a leftover of that kind would go unnoticed in the comparisons.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(root).relativeFilePath(info.filePath());
        // isDir() follows links, so the second test is what keeps a link to a folder from being
        // recorded as a folder.
        if (info.isDir() && !info.isSymLink()) {
            // A folder with content is implied by the paths below it and gets no key of its own.
            // An empty "a/b/c" therefore yields the single key "a/b/c/", without "a/" or "a/b/",
            // which is also the form the trees in the tests are written in.
            if (QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                tree.insert(relative + u'/', {});
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

// The same seed gives the same bytes on each run, so a failure can be repeated. The size must be a
// multiple of 4, because whole 32-bit values are filled in: 300000 bytes are 75000 values, while a
// remainder would stay uninitialized.
QByteArray random_bytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray data(size, Qt::Uninitialized);
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    return data;
}

// One entry of an archive built byte for byte in a test.
struct RawEntry {
    // A trailing "/" turns the entry into a folder, and data is then ignored. Tests fill this
    // struct by position, so the order of the fields must stay as it is.
    QByteArray name;  // stored bytes
    // For a symbolic link this is the path the link points to.
    QByteArray data;
    bool utf8_flag = false;
    bool symlink = false;
    bool store = false;  // no compression, so a flipped byte is a flipped content byte
};

}  // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed before it
// and opened again after it. QFETCH and addColumn need the registration to carry a RawEntry
// through a test table.
Q_DECLARE_METATYPE(RawEntry)

namespace {

void clear_utf8_flags(const QString& zip_path, const QSet<QByteArray>& names);

// libzip flags any name whose bytes are valid UTF-8; entries meant to carry GBK names without the
// flag get it cleared afterwards, as Windows archivers write them.
void build_archive(const QString& path, const QList<RawEntry>& entries)
{
    int code = 0;
    // ZIP_TRUNCATE drops the content of an archive already at this path, so the result holds just
    // the given entries.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive);
    std::list<QByteArray> contents;  // libzip reads buffers when the archive is closed
    for (const RawEntry& entry : entries) {
        // With the UTF-8 flag requested, libzip checks that the name is valid UTF-8 and refuses it
        // otherwise. The guess accepts arbitrary bytes, which GBK names and broken names need.
        const zip_flags_t encoding = entry.utf8_flag ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
        zip_int64_t index = -1;
        if (entry.name.endsWith('/')) {
            index = zip_dir_add(archive, entry.name.constData(), encoding);
        } else {
            const QByteArray& data = contents.emplace_back(entry.data);
            // The final 0 leaves ownership of the bytes with the caller, so libzip will not free
            // them. The matching element in contents has to outlive zip_close.
            zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
            index = zip_file_add(archive, entry.name.constData(), source, encoding);
        }
        QVERIFY(index >= 0);
        // The upper 16 bits of the external attributes hold the Unix mode. 0120777 is the link
        // type 0120000 plus permissions 0777; without it the entry would be an ordinary file
        // containing a path.
        if (entry.symlink)
            QCOMPARE(zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, 0120777u << 16), 0);
        if (entry.store)
            QCOMPARE(zip_set_file_compression(archive, index, ZIP_CM_STORE, 0), 0);
    }
    // The archive reaches the disk here, so the flags can be cleared only after this call.
    QCOMPARE(zip_close(archive), 0);
    // Collected by name because the later pass sees just the stored bytes. Names that libzip did
    // not flag in the first place are included too, where clearing the bit changes nothing.
    QSet<QByteArray> unflagged;
    for (const RawEntry& entry : entries)
        if (!entry.utf8_flag)
            unflagged.insert(entry.name);
    clear_utf8_flags(path, unflagged);
}

// The name is kept as undecoded bytes, and bit 0x0800 of the flags says whether they are declared
// as UTF-8.
struct CentralRecord {
    QByteArray name;
    quint16 flags = 0;
};

// The central directory as stored, read without libzip.
QList<CentralRecord> central_directory(const QString& zip_path)
{
    QFile file(zip_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The end record closes the archive, so the search runs from the back and is not misled by the
    // same four bytes inside earlier content.
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    // The fixed part of the end record takes 22 bytes. Checking for them here keeps the reads at
    // offsets 10 and 16 within the buffer.
    if (end < 0 || end + 22 > bytes.size())
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int count = qFromLittleEndian<quint16>(data + end + 10);
    qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
    QList<CentralRecord> records;
    // A directory that breaks off early ends the loop and gives a shorter list than count, which
    // the caller notices by comparing sizes. A wrong signature instead discards everything read so
    // far.
    for (int i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        if (qFromLittleEndian<quint32>(data + at) != 0x02014b50)
            return {};
        const quint16 name_length = qFromLittleEndian<quint16>(data + at + 28);
        const quint16 extra_length = qFromLittleEndian<quint16>(data + at + 30);
        const quint16 comment_length = qFromLittleEndian<quint16>(data + at + 32);
        records.append({bytes.mid(at + 46, name_length), qFromLittleEndian<quint16>(data + at + 8)});
        // The fixed header of 46 bytes is followed by name, extra field and comment, each of
        // variable length. A 5-byte name with neither of the others moves the position on by 51.
        at += 46 + name_length + extra_length + comment_length;
    }
    return records;
}

// Works on the finished file, since the flag is stored twice per entry: in the central directory
// and in the local header before the data. Both copies are cleared so that they agree, and the
// file keeps its length.
void clear_utf8_flags(const QString& zip_path, const QSet<QByteArray>& names)
{
    QFile file(zip_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    QVERIFY(end >= 0);
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    const int count = qFromLittleEndian<quint16>(data + end + 10);
    qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
    for (int i = 0; i < count; ++i) {
        // Reading a wrong length would send the walk into unrelated bytes, so the signature is
        // confirmed before anything in the record is used or changed.
        QCOMPARE(qFromLittleEndian<quint32>(data + at), 0x02014b50u);
        const quint16 name_length = qFromLittleEndian<quint16>(data + at + 28);
        if (names.contains(bytes.mid(at + 46, name_length))) {
            // Offset 42 of a central record holds the position of the entry's local header.
            const quint32 local = qFromLittleEndian<quint32>(data + at + 42);
            // The flags are a little-endian 16-bit value at offset 8 here and at offset 6 in the
            // local header. Bit 0x0800 thus lies in the second byte, at 9 and 7, as 0x08.
            data[at + 9] &= ~0x08;
            data[local + 7] &= ~0x08;
        }
        at += 46 + name_length + qFromLittleEndian<quint16>(data + at + 30)
              + qFromLittleEndian<quint16>(data + at + 32);
    }
    // readAll() left the position at the end, and writing from there would append a second copy.
    // As the length is unchanged, overwriting from 0 needs no truncation.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A Chinese character whose two GBK bytes also form one valid UTF-8 character, so that a reader
// or writer guessing the encoding from the bytes would get it wrong.
QString gbk_character_that_looks_like_utf8()
{
    // Searched at run time through gbk_encode instead of being written down, so the character is
    // sure to fit the codec under test. The result is empty if none is found, which callers have
    // to check.
    for (char16_t c = 0x4E00; c < 0x9FA6; ++c) {
        const QByteArray bytes = gbk_encode(QString(QChar(c)));
        if (bytes.size() != 2)
            continue;
        const auto lead = static_cast<uchar>(bytes[0]);
        const auto trail = static_cast<uchar>(bytes[1]);
        // This is the two-byte form of UTF-8. The bytes C4 A3 pass, while D6 D0 fail because a
        // trail byte may not exceed BF.
        if (lead >= 0xC2 && lead <= 0xDF && trail >= 0x80 && trail <= 0xBF)
            return QString(QChar(c));
    }
    return {};
}

// A Chinese character whose second GBK byte is 0x5C, the byte of "\\".
QString gbk_character_with_backslash_trail()
{
    for (char16_t c = 0x4E00; c < 0x9FA6; ++c) {
        const QByteArray bytes = gbk_encode(QString(QChar(c)));
        // The size check comes first, so the second byte is read only where there is one.
        if (bytes.size() == 2 && bytes[1] == '\\')
            return QString(QChar(c));
    }
    return {};
}

// Rewrites the uncompressed size an entry declares, in its central and its local header, as a
// hostile archive would.
void set_declared_size(const QString& zip_path, const QByteArray& name, quint32 size)
{
    QFile file(zip_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    QVERIFY(end >= 0);
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    const int count = qFromLittleEndian<quint16>(data + end + 10);
    qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
    // Records whether the name occurred at all. Otherwise a misspelt name would leave the archive
    // untouched and the test would run on true sizes.
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const quint16 name_length = qFromLittleEndian<quint16>(data + at + 28);
        if (bytes.mid(at + 46, name_length) == name) {
            const quint32 local = qFromLittleEndian<quint32>(data + at + 42);
            // The uncompressed size sits at offset 24 in the central record and at offset 22 in
            // the local header. Compressed size, checksum and data stay as they are, so the entry
            // still unpacks to its real content.
            qToLittleEndian<quint32>(size, data + at + 24);
            qToLittleEndian<quint32>(size, data + local + 22);
            found = true;
        }
        at += 46 + name_length + qFromLittleEndian<quint16>(data + at + 30)
              + qFromLittleEndian<quint16>(data + at + 32);
    }
    QVERIFY(found);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Replaces every occurrence of a name's bytes in the archive (same length), so that two entries
// carry names libzip would not let us write.
void rename_entry_bytes(const QString& zip_path, const QByteArray& from, const QByteArray& to)
{
    // With equal lengths all offsets and name lengths in the archive stay valid. A longer name
    // would shift the data behind it.
    QCOMPARE(from.size(), to.size());
    QFile file(zip_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains(from));
    // Covers local and central headers in one go, but contents as well, so the name must not occur
    // in stored data.
    bytes.replace(from, to);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Looks at direct children only and returns them sorted by name, so results can be compared with
// literal lists. Broken links and hidden leftovers are included.
QStringList names_in(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

// A slot ending in "_data" supplies the rows for the slot of the same name without that ending,
// which then runs once per row. Each test works in its own QTemporaryDir, apart from the shared
// libzip binding.
class TestZipArchive : public QObject {
    Q_OBJECT

private slots:
    void round_trip_keeps_folder_data();
    void round_trip_keeps_folder();
    void names_are_gbk_without_utf8_flag();
    void stored_names_are_decoded_data();
    void stored_names_are_decoded();
    void unsafe_archive_is_refused_data();
    void unsafe_archive_is_refused();
    void link_in_target_is_not_followed();
    void damaged_archive_leaves_target_as_it_was_data();
    void damaged_archive_leaves_target_as_it_was();
    void extraction_replaces_files_and_keeps_others();
    void unreadable_item_fails_compression();
    void empty_folder_gives_empty_archive();
    void archive_inside_its_folder_is_not_packed_into_itself();
    void unreadable_archive_is_reported();
    void entries_landing_on_one_path_are_refused_data();
    void entries_landing_on_one_path_are_refused();
    void archive_past_the_size_limit_is_refused_data();
    void archive_past_the_size_limit_is_refused();
    void part_files_name_their_process_data();
    void part_files_name_their_process();
    void without_libzip_every_call_fails();
};

void TestZipArchive::round_trip_keeps_folder_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::newRow("chinese names in nested folders")
        << Tree{{"工程.ini", "[工程版本]\r\n版本=5.0\r\n"},
                {"窗口树.xml", "<窗口/>"},
                {"资源/图片/图标.png", "png"},
                {"代码/模块/主窗口代码.cde", gbk_encode("事件 按钮1.被单击()\r\n结束 事件\r\n")}};
    // The row has a top-level empty folder and a nested one beside a file, since "a" itself is not
    // empty and must come back without an entry of its own.
    QTest::newRow("empty folders kept") << Tree{{"工程.ini", "x"}, {"空文件夹/", {}}, {"a/b/c/", {}},
                                                {"a/d.txt", "d"}};
    // The contents cover 16 runs of all byte values, including zero and line ends, noise that
    // deflate cannot shrink, one MiB that shrinks to almost nothing, and a file of length zero.
    QTest::newRow("binary and incompressible content")
        << Tree{{"res/all_bytes.bin", [] {
                     QByteArray b;
                     for (int i = 0; i < 4096; ++i)
                         b.append(char(i & 0xFF));
                     return b;
                 }()},
                {"res/noise.bin", random_bytes(300000, 7)},
                {"res/zeros.bin", QByteArray(1 << 20, '\0')},
                {"empty.txt", {}}};
    QTest::newRow("hidden files") << Tree{{".keep", "k"}, {"libs/.gitignore", "*"}};
}

void TestZipArchive::round_trip_keeps_folder()
{
    QFETCH(Tree, tree);
    QTemporaryDir work;
    const QString source = work.filePath("源");
    make_tree(source, tree);
    const QString zip_path = work.filePath("工程.zip");
    QString error;
    QVERIFY2(compress_folder(source, zip_path, &error), qPrintable(error));

    // Relative names, no enclosing folder entry.
    bool ok = false;
    QStringList names = list_archive_entries(zip_path, &ok);
    QVERIFY(ok);
    // Only the set of names matters here, not the order in which the folder was walked, so both
    // sides are sorted.
    names.sort();
    QStringList expected = tree.keys();
    expected.sort();
    QCOMPARE(names, expected);

    // Neither the target nor its parent exists yet, so extraction has to create both levels.
    const QString target = work.filePath("解压/工作目录");
    QVERIFY2(extract_archive(zip_path, target, &error), qPrintable(error));
    QCOMPARE(read_tree(target), tree);

    // Other archivers check every entry's data and checksum too: the entries are deflated on
    // threads of our own, not by libzip.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QVERIFY2(!unzip.isEmpty(), "unzip is needed to check the archive");
    QProcess test;
    // "-t" unpacks in memory and compares checksums without writing files. The exit code is 0 only
    // if the tool found nothing to complain about.
    test.start(unzip, {QStringLiteral("-tq"), zip_path});
    QVERIFY(test.waitForFinished());
    QVERIFY2(test.exitCode() == 0, test.readAllStandardOutput().constData());
}

void TestZipArchive::names_are_gbk_without_utf8_flag()
{
    const QString tricky = gbk_character_that_looks_like_utf8();
    QVERIFY(!tricky.isEmpty());
    // A character GBK lacks keeps its name as UTF-8, flagged, instead of turning into "?".
    const QString outside_gbk = QString::fromUtf8("图标\xF0\x9F\x98\x80.png");
    QVERIFY(!gbk_can_encode(outside_gbk));
    const Tree tree{{"资源/" + tricky + ".png", "a"}, {tricky + "/", {}}, {"工程.ini", "b"}, {outside_gbk, "c"}};
    QTemporaryDir work;
    make_tree(work.filePath("src"), tree);
    const QString zip_path = work.filePath("out.qiv");
    QVERIFY(compress_folder(work.filePath("src"), zip_path));

    // The directory is parsed by hand because a library would return decoded names and hide which
    // bytes and flag were really stored.
    const QList<CentralRecord> records = central_directory(zip_path);
    // Compared before the records go into a map, where two records with equal names would collapse
    // into one.
    QCOMPARE(records.size(), tree.size());
    QMap<QByteArray, bool> stored;  // name bytes -> flagged
    for (const CentralRecord& record : records)
        stored.insert(record.name, record.flags & 0x0800);
    // Folder keys keep their trailing "/", which is part of the stored name too.
    QMap<QByteArray, bool> expected;
    for (const QString& name : tree.keys())
        expected.insert(name == outside_gbk ? name.toUtf8() : gbk_encode(name), name == outside_gbk);
    QCOMPARE(stored, expected);

    QVERIFY(extract_archive(zip_path, work.filePath("out")));
    QCOMPARE(read_tree(work.filePath("out")), tree);
}

void TestZipArchive::stored_names_are_decoded_data()
{
    QTest::addColumn<QList<RawEntry>>("entries");
    QTest::addColumn<QStringList>("expected_files");
    const QString tricky = gbk_character_that_looks_like_utf8();
    QTest::newRow("utf-8 flag set")
        << QList<RawEntry>{{QString("中文/说明.txt").toUtf8(), "u", true}}
        << QStringList{"中文/说明.txt"};
    // Neither name carries the flag, and the second one is valid UTF-8 as well. Decoding by trying
    // UTF-8 first would produce a different character for it.
    QTest::newRow("gbk without flag")
        << QList<RawEntry>{{gbk_encode("资源/图片/背景.png"), "g"}, {gbk_encode(tricky + ".txt"), "t"}}
        << QStringList{"资源/图片/背景.png", tricky + ".txt"};
    QTest::newRow("backslash separators of old windows archives")
        << QList<RawEntry>{{gbk_encode("资源\\图片\\a.png"), "b"}, {"res\\layout\\", {}}}
        << QStringList{"资源/图片/a.png", "res/layout/"};
    const QString trail_backslash = gbk_character_with_backslash_trail();
    QVERIFY(!trail_backslash.isEmpty());
    // The stored name has the byte 5C twice: once as a separator and once as the second half of a
    // character. Separators can thus be converted only after decoding; doing it on the raw bytes
    // would split the character.
    QTest::newRow("gbk trail byte 5C is no separator")
        << QList<RawEntry>{{gbk_encode("资源\\" + trail_backslash + ".png"), "s"}}
        << QStringList{"资源/" + trail_backslash + ".png"};
    QTest::newRow("utf-8 without flag that is no gbk text")
        << QList<RawEntry>{{QString("说明书.txt").toUtf8(), "x"}}
        << QStringList{"说明书.txt"};
}

void TestZipArchive::stored_names_are_decoded()
{
    QFETCH(QList<RawEntry>, entries);
    QFETCH(QStringList, expected_files);
    QTemporaryDir work;
    const QString zip_path = work.filePath("names.zip");
    build_archive(zip_path, entries);
    if (QTest::currentTestFailed())
        return;
    // The last row only makes sense where those UTF-8 bytes are really invalid as GBK.
    if (QString(QTest::currentDataTag()).contains("no gbk text")) {
        bool lossless = true;
        gbk_decode(entries.first().name, &lossless);
        if (lossless)
            QSKIP("these UTF-8 bytes happen to be valid GBK");
    }
    QString error;
    QVERIFY2(extract_archive(zip_path, work.filePath("out"), &error), qPrintable(error));
    // read_tree returns keys in map order, so the expected names are sorted to match. The listing
    // further down is compared unsorted and must follow the order of the entries in the archive.
    QCOMPARE(read_tree(work.filePath("out")).keys(), [&] {
        QStringList sorted = expected_files;
        sorted.sort();
        return sorted;
    }());
    QStringList listed = list_archive_entries(zip_path);
    QCOMPARE(listed, expected_files);
}

void TestZipArchive::unsafe_archive_is_refused_data()
{
    QTest::addColumn<RawEntry>("bad");
    QTest::newRow("parent step") << RawEntry{"../evil", "e"};
    // The path starts inside the target and leaves it only in the middle: "ok" goes one level down
    // and the two steps up end one level above. A check of the first part alone would accept it.
    QTest::newRow("parent step deeper") << RawEntry{"ok/../../evil", "e"};
    QTest::newRow("absolute") << RawEntry{"/abs", "e"};
    QTest::newRow("absolute folder") << RawEntry{"/tmp/qiv-evil/", {}};
    QTest::newRow("drive letter") << RawEntry{"C:/x", "e"};
    QTest::newRow("drive relative") << RawEntry{"d:x", "e"};
    // Becomes a step out of the target only once backslashes are treated as separators, so the
    // check has to look at the converted name.
    QTest::newRow("backslash parent steps") << RawEntry{"a\\..\\..\\b", "e"};
    QTest::newRow("unc path") << RawEntry{"\\\\server\\share\\x", "e"};
    // The name itself is harmless; the entry is refused for its link type.
    QTest::newRow("symbolic link") << RawEntry{"link", "/etc", false, true};
    QTest::newRow("symbolic link in a folder") << RawEntry{"资源/link", "../..", false, true};
}

void TestZipArchive::unsafe_archive_is_refused()
{
    QFETCH(RawEntry, bad);
    QTemporaryDir work;
    const QString zip_path = work.filePath("bad.zip");
    // Good entries before and after the bad one: nothing at all may be written.
    build_archive(zip_path, {{"good.txt", "g"}, {"资源/", {}}, bad, {"later/ok.txt", "o"}});
    if (QTest::currentTestFailed())
        return;
    // Taken after the archive is built, so "bad.zip" belongs to the expected state.
    const QStringList before = names_in(work.path());

    // None of these folders exists yet. If the refusal left even a parent behind, "a" would show
    // up in the comparison with the earlier listing.
    const QString target = work.filePath("a/b/target");
    QString error;
    QVERIFY(!extract_archive(zip_path, target, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(names_in(work.path()), before);
    QVERIFY(!QFileInfo::exists("/abs"));

    // Into an existing, empty target: it stays empty.
    QVERIFY(QDir().mkpath(target));
    QVERIFY(!extract_archive(zip_path, target));
    QCOMPARE(names_in(target), QStringList());
    // The names with a parent step would land right here, beside the target, as would a temporary
    // folder that was not removed.
    QCOMPARE(names_in(work.filePath("a/b")), QStringList{"target"});
}

void TestZipArchive::link_in_target_is_not_followed()
{
    QTemporaryDir work;
    const QString outside = work.filePath("outside");
    const QString target = work.filePath("libs");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::link(outside, target + "/lib"));
    const QString zip_path = work.filePath("lib.qtb");
    // The entry's name is an ordinary relative path. It leaves the target only through the link
    // already lying there, so checking names alone cannot catch it.
    build_archive(zip_path, {{"lib/payload.txt", "p"}});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!extract_archive(zip_path, target));
    QCOMPARE(names_in(outside), QStringList());
    // The link stays in place; it is neither replaced by a folder nor removed.
    QCOMPARE(names_in(target), QStringList{"lib"});
}

void TestZipArchive::damaged_archive_leaves_target_as_it_was_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in half") << "cut";
    QTest::newRow("content byte flipped") << "flip";
}

void TestZipArchive::damaged_archive_leaves_target_as_it_was()
{
    QFETCH(QString, damage);
    QTemporaryDir work;
    const QString zip_path = work.filePath("damaged.qiv");
    const QByteArray content = random_bytes(64 * 1024, 3);
    // "first.txt" is intact and comes before the damaged entry, so extraction that wrote straight
    // into the target would already have changed something. "big.bin" is stored so that its bytes
    // can be found in the file.
    build_archive(zip_path, {{"first.txt", "first"}, {"资源/", {}}, {"big.bin", content, false, false, true},
                             {"last.txt", "last"}});
    if (QTest::currentTestFailed())
        return;
    QFile file(zip_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == "cut") {
        // The directory lies at the end of the archive and is lost with the second half.
        bytes.truncate(bytes.size() / 2);
    } else {
        const qsizetype at = bytes.indexOf(content.left(16));
        QVERIFY(at > 0);
        // Position 1000 is well within the 65536 content bytes, so headers and sizes stay valid
        // and only the checksum gives the change away. XOR with a non-zero value is sure to alter
        // the byte.
        bytes[at + 1000] = char(bytes[at + 1000] ^ 0x5A);
    }
    // Emptying the file also moves the position back to 0, so the write starts at the beginning
    // and a shortened archive keeps no old tail.
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    // A target the call creates is removed again, with the folders made for it.
    const QString made = work.filePath("new");
    QVERIFY(!extract_archive(zip_path, made + "/工作目录"));
    QVERIFY(!QFileInfo::exists(made));

    // An existing target keeps exactly what it had.
    const QString existing = work.filePath("libs");
    // "first.txt" exists on both sides with different content, so replacing it too early would
    // show as "first" instead of "mine".
    make_tree(existing, {{"first.txt", "mine"}, {"other/keep.txt", "k"}});
    QString error;
    QVERIFY(!extract_archive(zip_path, existing, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(read_tree(existing), (Tree{{"first.txt", "mine"}, {"other/keep.txt", "k"}}));
}

void TestZipArchive::extraction_replaces_files_and_keeps_others()
{
    QTemporaryDir work;
    const QString target = work.filePath("libs");
    make_tree(target, {{"甲类库/类库树.xml", "old"}, {"甲类库/图标/a.png", "a"}, {"乙类库/工程.ini", "b"}});
    const QString zip_path = work.filePath("甲.qtb");
    // One entry meets an existing file and the other adds to an existing folder. "a.png" must
    // survive next to it: folders are merged, not replaced.
    build_archive(zip_path, {{gbk_encode("甲类库/类库树.xml"), "new"}, {gbk_encode("甲类库/图标/b.png"), "b"}});
    if (QTest::currentTestFailed())
        return;
    QString error;
    QVERIFY2(extract_archive(zip_path, target, &error), qPrintable(error));
    QCOMPARE(read_tree(target), (Tree{{"甲类库/类库树.xml", "new"},
                                      {"甲类库/图标/a.png", "a"},
                                      {"甲类库/图标/b.png", "b"},
                                      {"乙类库/工程.ini", "b"}}));
}

void TestZipArchive::unreadable_item_fails_compression()
{
    QTemporaryDir work;
    const QString source = work.filePath("src");
    make_tree(source, {{"工程.ini", "x"}, {"res/a.png", "a"}});
    const QString zip_path = work.filePath("out.qiv");
    // A recognizable older content at the destination shows whether a failed run has touched it.
    write_file(zip_path, "previous archive");

    // A link whose file is gone cannot be read.
    QVERIFY(QFile::link(work.filePath("gone.png"), source + "/res/dangling.png"));
    QString error;
    QVERIFY(!compress_folder(source, zip_path, &error));
    QVERIFY(!error.isEmpty());
    QFile previous(zip_path);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("previous archive"));
    QCOMPARE(names_in(work.path()), (QStringList{"out.qiv", "src"}));
    // The link is removed so that the next failure can come only from its own cause.
    QVERIFY(QFile::remove(source + "/res/dangling.png"));

    // A file that cannot be opened: permissions for a normal user; root reads everything, so
    // for root the archive is written where nothing fits any more. Either way the previous
    // archive stays and no part file is left beside it.
    if (geteuid() != 0) {
        QFile::setPermissions(source + "/res/a.png", QFileDevice::Permissions());
        QVERIFY(!compress_folder(source, zip_path, &error));
        QCOMPARE(names_in(work.path()), (QStringList{"out.qiv", "src"}));
        // The permissions are given back because the source is packed once more below, where the
        // destination has to be the reason for the failure.
        QFile::setPermissions(source + "/res/a.png", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    test::UnwritableFolder full(work.filePath("full"));
    if (!full.ready())
        QSKIP(qPrintable(full.why()));
    write_file(full.path() + "/out.qiv", "previous archive");
    // Random bytes keep the archive at about the size of its input. Compressible content might
    // still fit.
    write_file(source + "/big.bin", random_bytes(512 * 1024, 9));
    QVERIFY(full.lock());
    QVERIFY(!compress_folder(source, full.path() + "/out.qiv", &error));
    QVERIFY(!error.isEmpty());
    QStringList left = names_in(full.path());
    // This file is not from the archive call, so it is taken out before the leftovers are
    // compared.
    left.removeAll(".filler");
    QCOMPARE(left, QStringList{"out.qiv"});
    QFile kept(full.path() + "/out.qiv");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("previous archive"));
}

void TestZipArchive::empty_folder_gives_empty_archive()
{
    QTemporaryDir work;
    QVERIFY(QDir().mkpath(work.filePath("empty")));
    const QString zip_path = work.filePath("empty.zip");
    write_file(zip_path, "old");
    QVERIFY(compress_folder(work.filePath("empty"), zip_path));
    // An empty list is also what a failed listing returns; only ok tells the two apart.
    bool ok = false;
    QCOMPARE(list_archive_entries(zip_path, &ok), QStringList());
    QVERIFY(ok);
    QVERIFY(extract_archive(zip_path, work.filePath("out")));
    QVERIFY(QFileInfo(work.filePath("out")).isDir());
}

void TestZipArchive::archive_inside_its_folder_is_not_packed_into_itself()
{
    QTemporaryDir work;
    make_tree(work.path(), {{"工程.ini", "x"}});
    const QString zip_path = work.filePath("self.zip");
    QVERIFY(compress_folder(work.path(), zip_path));
    // The first run leaves "self.zip" in the folder being packed, so the second one meets a
    // finished archive there and has to pass over it.
    QVERIFY(compress_folder(work.path(), zip_path));
    QCOMPARE(list_archive_entries(zip_path), QStringList{"工程.ini"});
}

void TestZipArchive::unreadable_archive_is_reported()
{
    QTemporaryDir work;
    write_file(work.filePath("not.zip"), "this is no archive at all, just text");
    // Starts as true, so the check below proves that the call sets it to false and does not merely
    // leave it alone.
    bool ok = true;
    QCOMPARE(list_archive_entries(work.filePath("not.zip"), &ok), QStringList());
    QVERIFY(!ok);
    QCOMPARE(list_archive_entries(work.filePath("missing.zip"), &ok), QStringList());
    QVERIFY(!ok);
    QString error;
    QVERIFY(!extract_archive(work.filePath("missing.zip"), work.filePath("out"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(work.filePath("out")));
}

void TestZipArchive::entries_landing_on_one_path_are_refused_data()
{
    // Archives are built with distinct names; "from" is then rewritten into "to" in the bytes.
    QTest::addColumn<QList<RawEntry>>("entries");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    // libzip refuses to add a name that is already present, so the second entry is added as
    // "b.txt" and renamed in the bytes.
    QTest::newRow("one name twice") << QList<RawEntry>{{"a.txt", "first"}, {"b.txt", "second"}}
                                    << QByteArray("b.txt") << QByteArray("a.txt");
    // 0x81 and 0x82 are GBK lead bytes; followed by "." neither is a character.
    QTest::newRow("undecodable bytes read alike")
        << QList<RawEntry>{{"\x81.cde", "first"}, {"\x82.cde", "second"}} << QByteArray() << QByteArray();
    // The names differ by the slash, yet both need the path "res", which cannot be a file and a
    // folder at once.
    QTest::newRow("a file and a folder") << QList<RawEntry>{{"res", "file"}, {"res/", {}}} << QByteArray()
                                         << QByteArray();
    QTest::newRow("a dot step") << QList<RawEntry>{{"res/a.png", "1"}, {"res/./a.png", "2"}} << QByteArray()
                                << QByteArray();
    QTest::newRow("backslash and slash") << QList<RawEntry>{{"res/a.png", "1"}, {"res\\a.png", "2"}}
                                         << QByteArray() << QByteArray();
    // Refused as well, although creating the same folder twice would lose no content.
    QTest::newRow("one folder twice") << QList<RawEntry>{{"res/", {}}, {"rez/", {}}} << QByteArray("rez/")
                                      << QByteArray("res/");
}

void TestZipArchive::entries_landing_on_one_path_are_refused()
{
    QFETCH(QList<RawEntry>, entries);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QTemporaryDir work;
    const QString zip_path = work.filePath("twice.qiv");
    // A valid entry follows the clashing ones; it must not be written either.
    build_archive(zip_path, entries + QList<RawEntry>{{"工程.ini", "x"}});
    if (!from.isEmpty())
        rename_entry_bytes(zip_path, from, to);
    if (QTest::currentTestFailed())
        return;
    const QString target = work.filePath("target");
    make_tree(target, {{"mine.txt", "m"}});
    QString error;
    QVERIFY(!extract_archive(zip_path, target, &error));
    // The text is checked so that a refusal for some other reason, such as a damaged archive, does
    // not count as success.
    QVERIFY2(error.contains("two entries"), qPrintable(error));
    QCOMPARE(read_tree(target), (Tree{{"mine.txt", "m"}}));
}

void TestZipArchive::archive_past_the_size_limit_is_refused_data()
{
    QTest::addColumn<quint32>("declared");  // of zeros.bin (and of b.txt when huge); 0: true sizes
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("extracted");
    QTest::newRow("within the limit") << 0u << qint64(300 * 1024) << true;
    // The true sizes are 1 + 1 + 262144 = 262146 bytes, which equals the limit. The next row
    // allows 262145 and must fail, so the limit itself still counts as allowed.
    QTest::newRow("exactly the limit") << 0u << qint64(256 * 1024 + 2) << true;
    QTest::newRow("one byte past the limit") << 0u << qint64(256 * 1024 + 1) << false;
    // The declared total is 1 + 1 + 100 = 102 bytes, far below the limit of 65536, while the
    // content really expands to 262144. The count has to be taken during unpacking to notice.
    QTest::newRow("declared small, expands past the limit") << 100u << qint64(64 * 1024) << false;
    QTest::newRow("declared past 4 GiB") << 0xFFFFFFF0u << qint64(8LL << 30) << false;
}

void TestZipArchive::archive_past_the_size_limit_is_refused()
{
    QFETCH(quint32, declared);
    QFETCH(qint64, limit);
    QFETCH(bool, extracted);
    QTemporaryDir work;
    const QString zip_path = work.filePath("bomb.qiv");
    // 256 KiB of zeros packs into a few hundred bytes.
    build_archive(zip_path, {{"a.txt", "a"}, {"b.txt", "b"}, {"zeros.bin", QByteArray(256 * 1024, '\0')}});
    if (declared != 0) {
        set_declared_size(zip_path, "zeros.bin", declared);
        // Of the declared values in the table, 100 stays below this bound and changes "zeros.bin"
        // alone; 0xFFFFFFF0 lies above it and is given to "b.txt" too.
        if (declared > 0xFFFFu)
            set_declared_size(zip_path, "b.txt", declared);
    }
    if (QTest::currentTestFailed())
        return;
    const QString target = work.filePath("target");
    make_tree(target, {{"mine.txt", "m"}});
    QString error;
    QCOMPARE(extract_archive(zip_path, target, &error, limit), extracted);
    if (extracted) {
        QCOMPARE(read_tree(target).value("zeros.bin").size(), 256 * 1024);
        return;
    }
    // Refused for its size, also where the declared sizes lie (not only as a damaged entry
    // once everything has been written).
    QVERIFY2(error.contains("more than"), qPrintable(error));
    QCOMPARE(read_tree(target), (Tree{{"mine.txt", "m"}}));
}

void TestZipArchive::part_files_name_their_process_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("owner");
    // The owner is the number between "part-" and the next "-", here 4711. The digits at the start
    // of the name play no part.
    QTest::newRow("a save's part") << "2024151230.zip.part-4711-k3x9" << qint64(4711);
    QTest::newRow("libzip's own temporary beside it") << "2024151230.zip.part-4711-k3x9.AbC123" << qint64(4711);
    // What follows "part-" is not a number, so the answer is 0, the same as for names with no part
    // suffix at all.
    QTest::newRow("no process id") << "2024151230.zip.part-k3x9" << qint64(0);
    QTest::newRow("no part") << "2024151230.zip" << qint64(0);
    QTest::newRow("a working folder") << "2024151230" << qint64(0);
}

void TestZipArchive::part_files_name_their_process()
{
    QFETCH(QString, name);
    QFETCH(qint64, owner);
    QCOMPARE(archive_part_owner(name), owner);
}

// Where libzip cannot be opened, every archive call fails with a message naming it and writes
// nothing; once it can, the same calls work.
void TestZipArchive::without_libzip_every_call_fails()
{
    QTemporaryDir work;
    make_tree(work.filePath("in"), Tree{{"a.txt", "a"}});
    // Has to happen while libzip is still available, as the calls below need a valid archive to
    // fail on.
    QVERIFY(compress_folder(work.filePath("in"), work.filePath("a.zip")));
    const QString missing = QStringLiteral("libqiv-no-zip.so.4");
    libzip_functions().reopen_for_tests(missing);
    // A failed check returns from the test at once, and the guard puts the real library back on
    // that path too.
    const auto restore = qScopeGuard([] { libzip_functions().reopen_for_tests(QStringLiteral(QIV_LIBZIP_SONAME)); });
    QString error;
    QVERIFY(!compress_folder(work.filePath("in"), work.filePath("b.zip"), &error));
    QVERIFY2(error.contains(QStringLiteral("无法载入") + missing), qPrintable(error));
    QVERIFY(!QFileInfo::exists(work.filePath("b.zip")));
    // Cleared before the next call so that the earlier message cannot satisfy the check that
    // follows.
    error.clear();
    QVERIFY(!extract_archive(work.filePath("a.zip"), work.filePath("out"), &error));
    QVERIFY2(error.contains(missing), qPrintable(error));
    QVERIFY(!QFileInfo::exists(work.filePath("out")));
    bool ok = true;
    QCOMPARE(list_archive_entries(work.filePath("a.zip"), &ok), QStringList());
    QVERIFY(!ok);
    error.clear();
    QVERIFY(!update_java_archive(work.filePath("a.zip"), work.filePath("c.zip"), {}, {}, &error));
    QVERIFY2(error.contains(missing), qPrintable(error));
    QVERIFY(!QFileInfo::exists(work.filePath("c.zip")));

    // Called explicitly ahead of the guard, because the listing below must work again within the
    // same process. The guard later repeats it with the same name.
    libzip_functions().reopen_for_tests(QStringLiteral(QIV_LIBZIP_SONAME));
    QCOMPARE(list_archive_entries(work.filePath("a.zip"), &ok), QStringList{"a.txt"});
    QVERIFY(ok);
}

// Runs the tests with a QCoreApplication, so no display is needed. The generated include after it
// is required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_zip_archive.moc"
