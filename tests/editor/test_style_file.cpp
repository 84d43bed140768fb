// style.dat: defaults, reading key by key, writing, and the two built-in schemes.
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "editor/editor_style.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qiv;

namespace {
// An unreadable file gives empty bytes, so a missing fixture fails the comparison with the scheme
// text.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestStyleFile : public QObject {
    Q_OBJECT
private slots:
    void defaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        // The rows stand in the order of style_key_at(). Colours have red in the lowest byte:
        // 16711680 is 0xFF0000 and therefore pure blue, 255 pure red.
        const struct { StyleKey key; const char* name; int value; } rows[] = {
            {StyleKey::caret_line, "光标行颜色", 13369041}, {StyleKey::indent_guide, "缩进线颜色", 8421504},
            {StyleKey::font_size, "字体大小", 12}, {StyleKey::background, "背景颜色", 16777215},
            {StyleKey::text, "字体颜色", 0}, {StyleKey::comment, "注释颜色", 32768},
            {StyleKey::number, "数字颜色", 128}, {StyleKey::keyword, "关键字颜色", 16711680},
            {StyleKey::string, "文本颜色", 8421376}, {StyleKey::operator_, "操作符颜色", 128},
            {StyleKey::brace, "匹配括号颜色", 255}, {StyleKey::brace_background, "匹配括号背景色", 65280},
            {StyleKey::command, "命令颜色", 128}, {StyleKey::constant, "常量颜色", 8388608},
            {StyleKey::bookmark, "书签颜色", 255}, {StyleKey::line_number, "行号颜色", 16777215},
            {StyleKey::line_number_background, "行号背景颜色", 8421376},
            {StyleKey::fold_margin, "折叠栏背景色", 15527148}};
        int i = 0;
        for (const auto& r : rows) {
            // Runs while the data is being built, so a key that has moved is reported here, before
            // names and values are compared.
            QCOMPARE(int(style_key_at(i++)), int(r.key));  // file order
            QTest::newRow(r.name) << int(r.key) << QString::fromUtf8(r.name) << r.value;
        }
    }
    void defaults()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, value);
        QCOMPARE(style_key_name(StyleKey(key)), name);
        // A path that does not exist is no error for the reader: every key then has its default.
        QCOMPARE(read_editor_style("/nonexistent/style.dat")[StyleKey(key)], value);
    }

    void java_editor_brace_background_default()
    {
        // The flag turns the default from 65280, green, into 65535, yellow, and leaves the comment
        // colour alone.
        QCOMPARE(read_editor_style("/nonexistent/style.dat", true)[StyleKey::brace_background], 65535);
        QCOMPARE(read_editor_style("/nonexistent/style.dat", true)[StyleKey::comment], 32768);
    }

    // One bad value must not spoil the others: each key is read and judged alone, so the text
    // colour 255 survives between two lines that fall back.
    void malformed_values_fall_back_key_by_key()
    {
        const EditorStyle s = read_editor_style(QIV_TEST_FIXTURES "/style_malformed.dat");
        QCOMPARE(s[StyleKey::background], 16777215);  // "abc"; the other section's 1 is not read
        QCOMPARE(s[StyleKey::text], 255);              // blanks trimmed
        QCOMPARE(s[StyleKey::comment], 32768);         // "12x"
        QCOMPARE(s[StyleKey::number], 128);            // empty
        QCOMPARE(s[StyleKey::keyword], 16711680);      // out of range
        QCOMPARE(s[StyleKey::string], 7);              // after a line without "="
        QCOMPARE(s[StyleKey::fold_margin], 15527148);  // missing
    }

    void parse_value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("blanks") << "  42 " << 42;
        // A minus sign is accepted, so the parser itself does not restrict values to colours.
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("hex") << "&HFF" << 5;
        QTest::newRow("trailing junk") << "42px" << 5;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("full-width digits") << "４２" << 5;
    }
    void parse_value()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // No row contains a 5 as its number, so a result of 5 proves that the fallback was used.
        QCOMPARE(parse_style_value(text, 5), value);
    }

    void schemes_are_exact_bytes()
    {
        // The sizes count GBK bytes, two for each Chinese character, and must change along with
        // the fixtures when a scheme is edited.
        QCOMPARE(style_scheme_text(1).size(), 331);
        QCOMPARE(style_scheme_text(2).size(), 352);
        QCOMPARE(style_scheme_text(1), read_all(QIV_TEST_FIXTURES "/style_scheme_one.dat"));
        QCOMPARE(style_scheme_text(2), read_all(QIV_TEST_FIXTURES "/style_scheme_two.dat"));
        // An unknown scheme number gives empty text instead of one of the schemes.
        QVERIFY(style_scheme_text(3).isEmpty());
        // Scheme one is the readers' defaults but for the font size.
        EditorStyle one = style_scheme(1);
        QCOMPARE(one[StyleKey::font_size], 9);
        one[StyleKey::font_size] = 12;
        QCOMPARE(one, default_editor_style());
    }

    void scheme_text_reads_back_as_the_scheme()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("style.tmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(style_scheme_text(2));
        // Closing flushes the buffered bytes; before that the reader could find an incomplete
        // file.
        f.close();
        // Each scheme exists as text and as values, and this ties the two together.
        QCOMPARE(read_editor_style(path), style_scheme(2));
    }

    void write_round_trip_keeps_other_lines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("style.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A foreign section stands in the file first, so the writer has to add its own without
        // replacing the whole file.
        f.write(gbk_encode(QString::fromUtf8("[别的]\r\n键=值\r\n")));
        f.close();
        EditorStyle s = style_scheme(2);
        // The size is passed as separate text and wins over the one in the style. The style is set
        // to 16 afterwards, just for the comparison.
        QVERIFY(write_editor_style(path, s, "16"));
        s[StyleKey::font_size] = 16;
        QCOMPARE(read_editor_style(path), s);
        QCOMPARE(ini_read(path, QString::fromUtf8("别的"), QString::fromUtf8("键")), QString::fromUtf8("值"));
        // The 18 keys stand in the section in file order.
        const IniFile ini(path);
        QStringList expected;
        for (int i = 0; i < style_key_count; ++i)
            expected << style_key_name(style_key_at(i));
        QCOMPARE(ini.keys(style_section_name()), expected);
    }

    void write_to_an_unwritable_place_fails()
    {
        // The missing folder is not created; the failure comes back as false.
        QVERIFY(!write_editor_style("/nonexistent-folder/style.dat", default_editor_style(), "12"));
    }
};

// Files and values need no window system, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestStyleFile)
#include "test_style_file.moc"
