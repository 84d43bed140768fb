/*
 * Checks the ini reader and writer on real files and compares whole file contents byte for byte,
 * so a change to a line that should have been left alone shows up as a failure. QtTest calls a
 * _data method to fill a table, then runs the method of the same name once per row. Most text is
 * written here as Unicode and turned into GBK bytes by gbk() before it reaches the disk. Edits to
 * an IniFile stay in memory until save(), whereas ini_write() goes to the disk in one call, and
 * the tests cover both routes.
 */
#include <QtTest>

#include <climits>
#include <malloc.h>

#include "common/gbk_codec.h"
#include "common/ini_file.h"

#include "support/file_bytes.h"
#include "support/small_file_system.h"

using qiv::IniFile;

using qiv::test::gbk;
using qiv::test::read_bytes;
using qiv::test::write_bytes;

namespace {

// Bytes this process holds from the allocator, in every arena and in mapped blocks alike.
size_t allocated_bytes() {
    // glibc counts blocks it maps directly in hblkhd and not in uordblks. A buffer of 20000
    // pointers, 160000 bytes on a 64-bit system, is big enough to be mapped, so leaving out either
    // field could hide the very copy being looked for.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

}  // namespace

// One object runs all the tests, so they share m_dir. Tests that need a second file pick a name of
// their own in it, because only m_path is cleared between tests.
class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Names no existing file until a test writes one; several tests rely on that.
    QString m_path;

private slots:
    // QtTest calls this before each test and again before each data row. Without the remove, the
    // "<missing>" rows and the missing-file test would find what an earlier row left behind.
    void init() { m_path = m_dir.filePath(QStringLiteral("config.ini")); QFile::remove(m_path); }

    void read_finds_values_like_windows_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString cfg = QStringLiteral("[尺寸位置]\r\n属性区宽度=211\r\n");
        QTest::newRow("chinese names") << cfg << "尺寸位置" << "属性区宽度" << "211";
        QTest::newRow("ascii case of section and key")
            << "[Config]\r\nMemory=768\r\n" << "CONFIG" << "memory" << "768";
        // The section asked for is a prefix of the stored one; a prefix match would wrongly give
        // 211.
        QTest::newRow("chinese name must match exactly") << cfg << "尺寸" << "属性区宽度" << "<none>";
        // Only ASCII letters fold. Qt's case-insensitive comparison follows Unicode and would
        // treat these two full-width letters as equal, so it cannot be used for matching names.
        QTest::newRow("full-width letters are not folded")
            << "[Ａ]\r\nk=1\r\n" << "ａ" << "k" << "<none>";
        // The name asked for is trimmed as well: the leading space in the key passed here does not
        // stop it from matching.
        QTest::newRow("names and value trimmed")
            << "[ 编译 ]\r\n  编译方式 \t=  1  \r\n" << "编译" << " 编译方式" << "1";
        QTest::newRow("value keeps later equal signs") << "[a]\r\nk=b=c\r\n" << "a" << "k" << "b=c";
        QTest::newRow("present empty value is not the default") << "[a]\r\nk=\r\n" << "a" << "k" << "";
        // QString::trimmed() would strip U+3000, since Qt counts it as a space. The value has to
        // keep it on both sides.
        QTest::newRow("full-width space is part of the value")
            << "[a]\r\nk=　值　\r\n" << "a" << "k" << "　值　";
        QTest::newRow("missing key") << cfg << "尺寸位置" << "组件区宽度" << "<none>";
        QTest::newRow("missing section") << cfg << "最近打开" << "记录1" << "<none>";
        QTest::newRow("lines before any section belong to none")
            << "k=top\r\n[a]\r\nx=1\r\n" << "a" << "k" << "<none>";
        QTest::newRow("comment line is no key") << "[a]\r\n;k=1\r\n" << "a" << ";k" << "<none>";
        QTest::newRow("key of the next section is not seen")
            << "[a]\r\nx=1\r\n[b]\r\nk=2\r\n" << "a" << "k" << "<none>";
        QTest::newRow("first of duplicate keys wins") << "[a]\r\nk=1\r\nK=2\r\n" << "a" << "k" << "1";
        QTest::newRow("first of duplicate sections wins")
            << "[a]\r\nk=1\r\n[A]\r\nk=2\r\n" << "a" << "k" << "1";
        // The search does not stop at the first [a], which has no k, but goes on into the later
        // [a]. With the row above, the rule is: the first matching key across all sections of that
        // name.
        QTest::newRow("key found in a repeated section")
            << "[a]\r\nx=1\r\n[b]\r\n[a]\r\nk=2\r\n" << "a" << "k" << "2";
        QTest::newRow("LF line ends") << "[a]\nk=1\n" << "a" << "k" << "1";
        QTest::newRow("last line without line end") << "[a]\r\nk=末行" << "a" << "k" << "末行";
        // Since "[a" opens no section, k=1 stands outside any section and cannot be reached
        // through "a".
        QTest::newRow("unclosed section header is no section")
            << "[a\r\nk=1\r\n" << "a" << "k" << "<none>";
    }
    void read_finds_values_like_windows() {
        QFETCH(QString, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(write_bytes(m_path, gbk(content)));
        IniFile ini(m_path);
        QCOMPARE(ini.read(section, key, QStringLiteral("<none>")), expected);
        QCOMPARE(ini.has_key(section, key), expected != QStringLiteral("<none>"));
        QCOMPARE(qiv::ini_read(m_path, section, key, QStringLiteral("<none>")), expected);
    }

    // Text without digits gives 0, but an empty value gives the default, here 99. This differs
    // from read(), which returns a present empty value as it is.
    void read_int_like_get_private_profile_int_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "139" << 139;
        QTest::newRow("leading digits") << "12px" << 12;
        QTest::newRow("no digits gives 0") << "abc" << 0;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("empty gives the default") << "" << 99;
        QTest::newRow("missing gives the default") << "<missing>" << 99;
        // 99999999999 is beyond the int range, which ends at 2147483647, so the result must stop
        // at the limit and not wrap round.
        QTest::newRow("too large saturates") << "99999999999" << INT_MAX;
        QTest::newRow("too small saturates") << "-99999999999" << INT_MIN;
    }
    void read_int_like_get_private_profile_int() {
        QFETCH(QString, value);
        QFETCH(int, expected);
        // The marker leaves the section in place with no key line at all, while an empty value
        // still writes "宽度=". Both must end in the default, by different routes.
        const QString body = value == QStringLiteral("<missing>") ? QString() : "宽度=" + value + "\r\n";
        QVERIFY(write_bytes(m_path, gbk("[尺寸位置]\r\n" + body)));
        QCOMPARE(IniFile(m_path).read_int(QStringLiteral("尺寸位置"), QStringLiteral("宽度"), 99), expected);
    }

    // Opening a path with no file is no error: each question gets its default or an empty list.
    void missing_file_is_an_empty_profile() {
        IniFile ini(m_path);
        QVERIFY(!ini.exists());
        QVERIFY(ini.sections().isEmpty());
        QCOMPARE(ini.read(QStringLiteral("当前版本"), QStringLiteral("版本号"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ini.read_int(QStringLiteral("尺寸位置"), QStringLiteral("输出区高度"), 139), 139);
        QVERIFY(!QFile::exists(m_path));  // reading never creates it
    }

    // Every write keeps the rest of the file byte for byte.
    void write_keeps_the_file_data() {
        // "<missing>" in the first column means that no file exists before the write.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("after");
        QTest::newRow("new file")
            << "<missing>" << "工程属性" << "英文包名" << "demo" << "[工程属性]\r\n英文包名=demo\r\n";
        QTest::newRow("replace in place, comments and order kept")
            << "; 设置\r\n[a]\r\nk=1\r\n; 说明\r\nz=2\r\n" << "a" << "k" << "5"
            << "; 设置\r\n[a]\r\nk=5\r\n; 说明\r\nz=2\r\n";
        // KEY finds Key regardless of case, and only the part after the equal sign changes.
        QTest::newRow("replace keeps the stored spelling of the key")
            << "[A]\r\nKey=1\r\n" << "a" << "KEY" << "2" << "[A]\r\nKey=2\r\n";
        // Writing the value that is already stored must not tidy the line: the spaces around the
        // equal sign stay.
        QTest::newRow("same value leaves the line as it was")
            << "[a]\r\nk = 1\r\n" << "a" << "k" << "1" << "[a]\r\nk = 1\r\n";
        // The new line goes after k=1, not at the very end of the section, so the blank line and
        // the comment stay next to the [b] header they precede.
        QTest::newRow("new key after the last key, before blank lines")
            << "[a]\r\nk=1\r\n\r\n; b\r\n[b]\r\nx=1\r\n" << "a" << "新键" << "值"
            << "[a]\r\nk=1\r\n新键=值\r\n\r\n; b\r\n[b]\r\nx=1\r\n";
        QTest::newRow("new key in a section without keys")
            << "[a]\r\n\r\n[b]\r\n" << "a" << "n" << "2" << "[a]\r\nn=2\r\n\r\n[b]\r\n";
        QTest::newRow("new key goes to the first of repeated sections")
            << "[a]\r\nk=1\r\n[a]\r\nz=1\r\n" << "A" << "n" << "2"
            << "[a]\r\nk=1\r\nn=2\r\n[a]\r\nz=1\r\n";
        QTest::newRow("new section at the end")
            << "[a]\r\nk=1\r\n" << "最近打开" << "记录1" << "/p/项目.qiv"
            << "[a]\r\nk=1\r\n[最近打开]\r\n记录1=/p/项目.qiv\r\n";
        // The last line first has to be given a line end; otherwise the new key would be glued to
        // it as "k=1n=2".
        QTest::newRow("file without a final line end")
            << "[a]\r\nk=1" << "a" << "n" << "2" << "[a]\r\nk=1\r\nn=2\r\n";
        QTest::newRow("new section after a last line without line end")
            << "[a]\r\nk=1" << "b" << "n" << "2" << "[a]\r\nk=1\r\n[b]\r\nn=2\r\n";
        QTest::newRow("LF file stays LF") << "[a]\nk=1\n" << "b" << "n" << "2" << "[a]\nk=1\n[b]\nn=2\n";
        // The k=0 above the first header is not the k of [a], so a new line is added. It goes
        // right below the header because 杂项 has no equal sign and does not count as a key.
        QTest::newRow("lines outside any section and unknown lines kept")
            << "头行\r\nk=0\r\n[a]\r\n杂项\r\n" << "a" << "k" << "1" << "头行\r\nk=0\r\n[a]\r\nk=1\r\n杂项\r\n";
        QTest::newRow("empty value") << "[a]\r\nk=1\r\n" << "a" << "k" << "" << "[a]\r\nk=\r\n";
    }
    void write_keeps_the_file() {
        QFETCH(QString, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, after);
        if (before != QStringLiteral("<missing>"))
            QVERIFY(write_bytes(m_path, gbk(before)));
        QVERIFY(qiv::ini_write(m_path, section, key, value));
        QCOMPARE(read_bytes(m_path), gbk(after));
        QCOMPARE(qiv::ini_read(m_path, section, key, QStringLiteral("<none>")), value);
    }

    // Files a text editor saved with a UTF-8 byte-order mark or with CR line ends: their sections
    // and keys are found, a write changes the key in place and adds no section or key the file
    // has, and a UTF-8 file stays UTF-8 throughout.
    void files_saved_by_text_editors_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("old_value");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // The mark is the UTF-8 form of U+FEFF. It is put before the encoded text as raw bytes,
        // and the expected results do not contain it.
        const QByteArray mark("\xEF\xBB\xBF");
        // The expected bytes are GBK for the whole file, including the lines of [工程属性] that the
        // write never touched: saving converts a marked UTF-8 file.
        QTest::newRow("UTF-8 mark, CR LF")
            << mark + QString("[保存书签]\r\n现行选中项=2\r\n[工程属性]\r\n应用名称=演示\r\n").toUtf8()
            << "保存书签" << "现行选中项" << "2" << "5"
            << gbk("[保存书签]\r\n现行选中项=5\r\n[工程属性]\r\n应用名称=演示\r\n");
        // The key is absent at first, so the old value is empty, which is what read() gives when
        // called without a default. The new line takes the LF used by the file.
        QTest::newRow("UTF-8 mark, new key")
            << mark + QString("[保存书签]\n现行选中项=2\n[工程属性]\n应用名称=演示\n").toUtf8()
            << "工程属性" << "公用模块" << "" << "有"
            << gbk("[保存书签]\n现行选中项=2\n[工程属性]\n应用名称=演示\n公用模块=有\n");
        QTest::newRow("UTF-8 mark, changed value")
            << mark + QString("[工程属性]\r\n应用名称=演示\r\n").toUtf8()
            << "工程属性" << "应用名称" << "演示" << "新名称€"
            << gbk("[工程属性]\r\n应用名称=新名称€\r\n");
        // A lone CR has to end a line. Otherwise the whole file would be one line and neither
        // section could be found.
        QTest::newRow("CR line ends")
            << gbk("[保存书签]\r现行选中项=2\r[工程属性]\r应用名称=演示\r")
            << "保存书签" << "现行选中项" << "2" << "7"
            << gbk("[保存书签]\r现行选中项=7\r[工程属性]\r应用名称=演示\r");
        // Two line ends are added here, both CR: one to the unfinished last line and one to the
        // new key.
        QTest::newRow("CR line ends, new key takes CR")
            << gbk("[保存书签]\r现行选中项=2\r[工程属性]\r应用名称=演示")
            << "工程属性" << "接口函数" << "" << "无"
            << gbk("[保存书签]\r现行选中项=2\r[工程属性]\r应用名称=演示\r接口函数=无\r");
        QTest::newRow("UTF-8 mark and CR line ends")
            << mark + QString("[保存书签]\r现行选中项=2\r").toUtf8()
            << "保存书签" << "现行选中项" << "2" << "3"
            << gbk("[保存书签]\r现行选中项=3\r");
        // Each line keeps its own end, be it CR, CR LF or LF. Replacing a value in the last line
        // adds no end to it, unlike adding a key after it.
        QTest::newRow("mixed line ends kept")
            << gbk("[a]\rk=1\r\nz=2\n[b]\rx=1") << "b" << "x" << "1" << "2"
            << gbk("[a]\rk=1\r\nz=2\n[b]\rx=2");
    }
    void files_saved_by_text_editors() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, old_value);
        QFETCH(QString, value);
        QVERIFY(write_bytes(m_path, before));
        IniFile ini(m_path);
        QCOMPARE(ini.read(section, key), old_value);
        // Taken before the write and compared with a fresh object after the save. Each row writes
        // into a section the file already has, so a difference means a header was misread or added
        // twice.
        const QStringList sections = ini.sections();
        QVERIFY(ini.write(section, key, value));
        QVERIFY(ini.save());
        QTEST(read_bytes(m_path), "after");
        IniFile again(m_path);
        QCOMPARE(again.sections(), sections);
        QCOMPARE(again.read(section, key), value);
    }

    // A UTF-8 file is saved as GBK: a line it holds that GBK cannot hold, changed or not, fails
    // the save with the character named where it stands, and the file stays as it was.
    void character_utf8_file_holds_and_gbk_lacks_fails_the_save_and_keeps_the_file_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");  // the key written before the save
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        const QString file = QStringLiteral("[a]\r\nk=값\r\nz=1\r\n");
        // Only z is written, yet the untouched k line stops the save, because the whole file has
        // to be converted to GBK.
        QTest::newRow("in a line left as it was") << file << "z" << "2" << "[a] k：字符“값”(U+AC12)无法以GBK保存";
        QTest::newRow("in the changed line") << file << "k" << "값2" << "[a] k：字符“값”(U+AC12)无法以GBK保存";
        QTest::newRow("in a comment") << QStringLiteral("[a]\r\n;값\r\nk=값\r\nz=1\r\n") << "z" << "2" << "第2行：字符“값”(U+AC12)无法以GBK保存";
    }
    void character_utf8_file_holds_and_gbk_lacks_fails_the_save_and_keeps_the_file() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const QByteArray before = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QVERIFY(write_bytes(m_path, before));
        IniFile ini(m_path);
        // Reading works even though saving will not: the character is lost only on the way to GBK.
        QCOMPARE(ini.read(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("값"));
        // write() accepts the value, since whether GBK can hold the text is decided in save().
        QVERIFY(ini.write(QStringLiteral("a"), key, value));
        QString reason;
        QVERIFY(!ini.save(&reason));
        QCOMPARE(reason, error);
        QCOMPARE(read_bytes(m_path), before);
    }

    // 0x81 opens a two-byte GBK character but 0x20 cannot finish one, so this line would not
    // survive being decoded and encoded again. Untouched lines must therefore be written back from
    // their original bytes, and the LF after this one must not become CR LF.
    void untouched_lines_keep_their_exact_bytes() {
        // A byte sequence that is no GBK character, and mixed line ends.
        const QByteArray odd = QByteArray("[a]\r\nodd=\x81\x20x\nk=1\r\n");
        QVERIFY(write_bytes(m_path, odd));
        QVERIFY(qiv::ini_write(m_path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2")));
        QCOMPARE(read_bytes(m_path), QByteArray("[a]\r\nodd=\x81\x20x\nk=2\r\n"));
    }

    // Each row, if written as given, would be read back as something else. For example, key "k=x"
    // with value "1" makes the line k=x=1, which reads as k with the value "x=1".
    void values_that_would_break_the_file_are_refused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Would add a section header of its own to the file.
        QTest::newRow("line break in value") << "a" << "k" << "1\r\n[b]";
        QTest::newRow("LF in value") << "a" << "k" << "1\nx=2";
        QTest::newRow("equal sign in key") << "a" << "k=x" << "1";
        QTest::newRow("line break in section") << "a]\r\n[b" << "k" << "1";
        // Names are trimmed, so a single space is an empty key.
        QTest::newRow("empty key") << "a" << " " << "1";
        QTest::newRow("empty section") << "" << "k" << "1";
        // The line ;k=1 would be a comment, and the value could never be read back.
        QTest::newRow("key read as a comment") << "a" << ";k" << "1";
    }
    void values_that_would_break_the_file_are_refused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = gbk(QStringLiteral("[a]\r\nk=0\r\n"));
        QVERIFY(write_bytes(m_path, before));
        QVERIFY(!qiv::ini_write(m_path, section, key, value));
        QCOMPARE(read_bytes(m_path), before);
    }

    void character_gbk_lacks_fails_the_save_and_keeps_the_file() {
        const QByteArray before = gbk(QStringLiteral("[工程属性]\r\n应用名称=旧\r\n"));
        QVERIFY(write_bytes(m_path, before));
        IniFile ini(m_path);
        // Accepted in memory; the refusal comes from save(), which names the first character that
        // does not fit, here 한 and not 글.
        QVERIFY(ini.write(QStringLiteral("工程属性"), QStringLiteral("应用名称"), QStringLiteral("한글")));
        QString error;
        QVERIFY(!ini.save(&error));
        QCOMPARE(error, QStringLiteral("[工程属性] 应用名称：字符“한”(U+D55C)无法以GBK保存"));
        QCOMPARE(read_bytes(m_path), before);
        // This character lies outside the 16-bit range and takes two QChars. The section [a] is
        // also new, so a partly done write would show up as an added header.
        QVERIFY(!qiv::ini_write(m_path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("😀")));
        QCOMPARE(read_bytes(m_path), before);
    }

    // A folder that takes no more writes (read-only for a user, a full file system for root):
    // the save fails and the file keeps its bytes.
    void save_into_an_unwritable_folder_fails_and_keeps_the_file() {
        // A folder of its own, so that locking it cannot disturb the files other tests keep in
        // m_dir.
        QTemporaryDir dir;
        qiv::test::UnwritableFolder folder(dir.filePath(QStringLiteral("工程")));
        if (!folder.ready())
            QSKIP(qPrintable(folder.why()));
        const QString path = folder.path() + QStringLiteral("/工程.ini");
        const QByteArray before = gbk(QStringLiteral("[工程版本]\r\n版本=5.0\r\n"));
        // The file has to be in place before lock(), after which the folder takes no more writes.
        QVERIFY(write_bytes(path, before));
        QVERIFY(folder.lock());
        IniFile ini(path);
        QVERIFY(ini.write(QStringLiteral("工程版本"), QStringLiteral("版本"), QStringLiteral("6.0")));
        // 65536 characters of two GBK bytes each make 128 KiB, so the result does not slip into a
        // little space left on a full file system.
        QVERIFY(ini.write(QStringLiteral("工程属性"), QStringLiteral("应用名称"), QString(64 * 1024, QChar(u'长'))));
        QString error;
        QVERIFY(!ini.save(&error));
        // Only the presence of a message is checked, because its cause differs between a read-only
        // folder and a full file system.
        QVERIFY(!error.isEmpty());
        QVERIFY(!qiv::ini_write(path, QStringLiteral("工程版本"), QStringLiteral("版本"), QStringLiteral("6.0")));
        folder.unlock();
        QCOMPARE(read_bytes(path), before);
    }

    // Every command that reads a key opens the file anew: a file is parsed once per change of its
    // bytes, and every reader still sees the bytes on disk.
    void a_file_is_parsed_once_per_change() {
        const QString path = m_dir.filePath(QStringLiteral("parsed_once.ini"));
        QVERIFY(write_bytes(path, gbk(QStringLiteral("[工程属性]\r\n公用模块=有\r\n"))));
        // The counter runs on through the whole process, so only differences from this value mean
        // anything.
        const quint64 before = qiv::ini_files_parsed();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(qiv::ini_read(path, QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("有"));
        const IniFile reader(path);
        QCOMPARE(reader.read(QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("有"));
        // Five calls by path and one object make six opens, but one parse.
        QCOMPARE(qiv::ini_files_parsed() - before, quint64(1));

        // Changed in place by another program, to bytes of the same size.
        QVERIFY(write_bytes(path, gbk(QStringLiteral("[工程属性]\r\n公用模块=无\r\n"))));
        // Both characters take two bytes in GBK, so the file size is unchanged and a check of the
        // size alone would return the old value.
        QCOMPARE(qiv::ini_read(path, QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("无"));
        QCOMPARE(qiv::ini_files_parsed() - before, quint64(2));

        // Saved here: read back without parsing it again.
        IniFile writer(path);
        QVERIFY(writer.write(QStringLiteral("工程属性"), QStringLiteral("接口函数"), QStringLiteral("有")));
        QVERIFY(writer.save());
        QCOMPARE(qiv::ini_read(path, QStringLiteral("工程属性"), QStringLiteral("接口函数")), QStringLiteral("有"));
        // Still 2: neither opening the writer, nor its save, nor the read after it parsed the file
        // again. What was saved replaces what was kept.
        QCOMPARE(qiv::ini_files_parsed() - before, quint64(2));

        // A change not saved yet stays with its own object.
        IniFile pending(path);
        QVERIFY(pending.write(QStringLiteral("工程属性"), QStringLiteral("公用模块"), QStringLiteral("有")));
        QCOMPARE(qiv::ini_read(path, QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("无"));
        // This value comes from the first version of the file, read before the change on disk, and
        // not from the unsaved write. A reader keeps what it loaded, even when newer contents have
        // been kept for the same path.
        QCOMPARE(reader.read(QStringLiteral("工程属性"), QStringLiteral("公用模块")), QStringLiteral("有"));
    }

    // A reader of a file read before shares the lines kept for it, and asking it for keys,
    // values and names copies none of them: a copy of a big 工程.ini's lines cost about as much
    // as parsing it again, at every read of a key.
    void asking_a_reader_copies_none_of_the_kept_lines_data() {
        // The numbers select the case in the switch of the test, so the two lists must be changed
        // together.
        QTest::addColumn<int>("ask");
        QTest::newRow("read") << 0;
        QTest::newRow("read_int") << 1;
        QTest::newRow("sections") << 2;
        QTest::newRow("keys") << 3;
        QTest::newRow("has_key") << 4;
    }
    void asking_a_reader_copies_none_of_the_kept_lines() {
        QFETCH(int, ask);
        constexpr int kLines = 20000;
        // The two keys sit above 20000 comment lines, which make a copy expensive without adding
        // to what keys() and sections() return.
        QByteArray bytes = gbk(QStringLiteral("[工程属性]\r\n英文包名=com.bench\r\n版本=3\r\n"));
        for (int i = 0; i < kLines; ++i)
            bytes += ";" + QByteArray::number(i) + "\r\n";
        const QString path = m_dir.filePath(QStringLiteral("kept_lines.ini"));
        QVERIFY(write_bytes(path, bytes));
        const IniFile first(path);  // parsed and kept
        // Opened before the first measurement, so that only the cost of asking is counted and not
        // that of opening.
        const IniFile reader(path);
        const size_t before = allocated_bytes();
        const QString section = QStringLiteral("工程属性");
        switch (ask) {
        case 0: QCOMPARE(reader.read(section, QStringLiteral("英文包名")), QStringLiteral("com.bench")); break;
        case 1: QCOMPARE(reader.read_int(section, QStringLiteral("版本"), 0), 3); break;
        case 2: QCOMPARE(reader.sections(), QStringList{section}); break;
        case 3: QCOMPARE(reader.keys(section).size(), 2); break;
        case 4: QVERIFY(reader.has_key(section, QStringLiteral("版本"))); break;
        }
        // The sizes are unsigned: if memory shrank in between, a plain subtraction would wrap to a
        // huge number and fail the test.
        const size_t grown = allocated_bytes() > before ? allocated_bytes() - before : 0;
        // A copy of the lines takes more than a pointer for each of them.
        QVERIFY2(grown < kLines * sizeof(void*), qPrintable(QStringLiteral("%1 bytes allocated").arg(grown)));
        // The object that loaded the lines must still read correctly after another one sharing
        // them was used.
        QCOMPARE(first.read(section, QStringLiteral("版本")), QStringLiteral("3"));
    }

    // The parent of the path is a plain file, so nothing can be created below it, and that file
    // must not be replaced to make room.
    void save_where_the_parent_is_a_file_fails() {
        const QString file = m_dir.filePath(QStringLiteral("a_file"));
        QVERIFY(write_bytes(file, "x"));
        QVERIFY(!qiv::ini_write(file + QStringLiteral("/config.ini"), QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1")));
        QCOMPARE(read_bytes(file), QByteArray("x"));
    }

    // Saving does not create the folders leading to the file.
    void save_where_the_folder_is_missing_fails() {
        const QString path = m_dir.filePath(QStringLiteral("无此目录/config.ini"));
        QVERIFY(!qiv::ini_write(path, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1")));
        QVERIFY(!QFile::exists(path));
    }

    // A file that exists but cannot be read must not be replaced by the few keys written now.
    void unreadable_file_is_never_replaced() {
        const QString path = m_dir.filePath(QStringLiteral("folder.ini"));
        // A folder with the name of the ini file is a simple way to get a path that exists but
        // cannot be read as a file. Taking it for a missing file would start from an empty profile
        // and save just [a] and k=1.
        QVERIFY(QDir().mkpath(path));
        IniFile ini(path);
        QVERIFY(!ini.reload());
        // The failed reload() does not block edits in memory; save() is what has to refuse.
        QVERIFY(ini.write(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("1")));
        QString error;
        QVERIFY(!ini.save(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
    }

    void sections_and_keys_are_listed_once_in_file_order() {
        QVERIFY(write_bytes(m_path, gbk(QStringLiteral("x=0\r\n[b]\r\nk2=1\r\n;c=1\r\nK1=2\r\n[a]\r\n[B]\r\nk1=3\r\nk3=4\r\n"))));
        IniFile ini(m_path);
        // [B] counts as a repeat of [b], and the spelling met first is listed. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(ini.sections(), (QStringList{"b", "a"}));
        // k1 under [B] repeats K1 and is dropped, while k3 joins the list of b. The commented c
        // and the x above the first header belong to no list.
        QCOMPARE(ini.keys(QStringLiteral("b")), (QStringList{"k2", "K1", "k3"}));
        QVERIFY(ini.has_section(QStringLiteral("A")));
        QVERIFY(!ini.has_section(QStringLiteral("c")));
    }

    void remove_key_and_section_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");  // empty: remove the section
        QTest::addColumn<QString>("after");
        const QString before = QStringLiteral("[a]\r\nk=1\r\nz=2\r\n[b]\r\nk=3\r\n[A]\r\nK=4\r\n");
        // Both k=1 and the K=4 under [A] go, while [b] keeps its own k. The [A] header stays,
        // although nothing is left below it.
        QTest::newRow("key, every copy in the section")
            << "a" << "k" << "[a]\r\nz=2\r\n[b]\r\nk=3\r\n[A]\r\n";
        QTest::newRow("section, every copy") << "A" << "" << "[b]\r\nk=3\r\n";
        // Removing a key that is not there still lets the save succeed, with the same bytes.
        QTest::newRow("missing key changes nothing") << "b" << "x" << before;
    }
    void remove_key_and_section() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, after);
        // Must stay the same text as "before" in the data method, which the last row expects back
        // unchanged.
        QVERIFY(write_bytes(m_path, gbk(QStringLiteral("[a]\r\nk=1\r\nz=2\r\n[b]\r\nk=3\r\n[A]\r\nK=4\r\n"))));
        IniFile ini(m_path);
        if (key.isEmpty())
            ini.remove_section(section);
        else
            ini.remove_key(section, key);
        QVERIFY(ini.save());
        QCOMPARE(read_bytes(m_path), gbk(after));
        // Asked through a new object, so the answer comes from the saved file and not from the
        // edited one in memory.
        if (!key.isEmpty())
            QVERIFY(!IniFile(m_path).has_key(section, key));
        else
            QVERIFY(!IniFile(m_path).has_section(section));
    }

    // The third write returns to the first section after another was added, and the fourth changes
    // a key already written. The result keeps 属性区宽度 first with 300, and 输出区高度 lands above [编译].
    void several_writes_then_one_save() {
        IniFile ini(m_path);
        QVERIFY(ini.write(QStringLiteral("尺寸位置"), QStringLiteral("属性区宽度"), QStringLiteral("211")));
        QVERIFY(ini.write(QStringLiteral("编译"), QStringLiteral("编译方式"), QStringLiteral("1")));
        QVERIFY(ini.write(QStringLiteral("尺寸位置"), QStringLiteral("输出区高度"), QStringLiteral("139")));
        QVERIFY(ini.write(QStringLiteral("尺寸位置"), QStringLiteral("属性区宽度"), QStringLiteral("300")));
        QCOMPARE(ini.read(QStringLiteral("尺寸位置"), QStringLiteral("属性区宽度")), QStringLiteral("300"));
        QVERIFY(ini.save());
        QVERIFY(ini.exists());
        QCOMPARE(read_bytes(m_path),
                 gbk(QStringLiteral("[尺寸位置]\r\n属性区宽度=300\r\n输出区高度=139\r\n[编译]\r\n编译方式=1\r\n")));
    }

    void reload_sees_changes_made_by_others() {
        IniFile ini(m_path);
        QVERIFY(write_bytes(m_path, gbk(QStringLiteral("[a]\r\nk=外部\r\n"))));
        // The object was created while there was no file, and it goes on answering from that state
        // until reload() is called.
        QCOMPARE(ini.read(QStringLiteral("a"), QStringLiteral("k")), QString());
        QVERIFY(ini.reload());
        QCOMPARE(ini.read(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("外部"));
    }

    void shipped_fixture_reads() {
        // QIV_TEST_FIXTURES has to be a string literal, because it is joined to the file name at
        // compile time. The test only reads, so the fixture stays as it is.
        IniFile ini(QStringLiteral(QIV_TEST_FIXTURES "/ini_style.dat"));
        QVERIFY(ini.exists());
        QCOMPARE(ini.read_int(QStringLiteral("风格配置"), QStringLiteral("字体大小"), 0), 10);
        QCOMPARE(ini.read(QStringLiteral("风格配置"), QStringLiteral("背景颜色")), QStringLiteral("16777215"));
        QCOMPARE(ini.keys(QStringLiteral("风格配置")).size(), 3);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
