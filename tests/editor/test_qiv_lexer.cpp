// The Qiv tokenizer: which style every byte of a line gets, without an editor.
#include "editor/qiv_lexer.h"

#include <QtTest>

using namespace qiv;

namespace {
// A pattern holds one style per character of the text: '0' to '9' for styles 0 to 9, 'a' for
// 10 (commands) and 'b' for 11 (constants).
QByteArray expand_pattern(const QString& text, const QString& pattern)
{
    QByteArray styles;
    for (int i = 0; i < text.size() && i < pattern.size(); ++i) {
        // Letters continue after the digits: 'b' gives 1 + 10 = 11.
        const char p = pattern.at(i).toLatin1();
        const char style = p >= 'a' ? char(p - 'a' + 10) : char(p - '0');
        // The lexer styles bytes, not characters, so one pattern character is repeated for the
        // whole UTF-8 length: 事 with '3' gives three bytes of 3. Texts must stay in the basic
        // plane, because half a surrogate pair cannot be encoded alone.
        styles.append(QByteArray(QString(text.at(i)).toUtf8().size(), style));
    }
    return styles;
}

QByteArray style_bytes(const QByteArray& utf8, const QivKeywordSets& sets)
{
    // 99 is no style of the patterns, so a byte the lexer skips stays visible as a mismatch.
    QByteArray styles(utf8.size(), char(99));
    style_qiv_text(std::string_view(utf8.constData(), size_t(utf8.size())), sets, styles.data());
    return styles;
}

// Styles as a pattern again, so that a failure shows where the styles part.
QString pattern_of(const QString& text, const QByteArray& styles)
{
    QString out;
    int byte = 0;
    for (QChar c : text) {
        // Looks at the first byte of each character; differences in its later bytes are left to
        // the comparison with expand_pattern().
        const int s = byte < styles.size() ? styles.at(byte) : 99;
        out += s >= 10 ? QChar('a' + s - 10) : QChar('0' + s);
        byte += QString(c).toUtf8().size();
    }
    return out;
}

// The set number decides the style: 0 gives 3, 1 gives 10 and 2 gives 11. The lists mix blanks, a
// tab and a line break as separators, and 事件 stands in sets 0 and 2 to test precedence.
QivKeywordSets language_sets()
{
    QivKeywordSets sets;
    sets.set_list(0, QStringLiteral("事件 结束 如果 静态 文本型 整数型 为 If ").toUtf8());
    sets.set_list(1, QStringLiteral("弹出提示\t到文本\r\n结束程序 ").toUtf8());
    sets.set_list(2, QStringLiteral("真 假 事件 ").toUtf8());
    return sets;
}
}  // namespace

class TestQivLexer : public QObject {
    Q_OBJECT

private slots:
    void styles_of_a_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // The dot joins both names into one word, so 按钮1.被单击 is seven characters of style 7.
        QTest::newRow("keyword, member word, operators")
            << QStringLiteral("事件 按钮1.被单击()") << QStringLiteral("330777777766");
        QTest::newRow("two keywords and a comment") << QStringLiteral("结束 事件 '注释") << QStringLiteral("330330111");
        QTest::newRow("command and string")
            << QStringLiteral("弹出提示(\"你按下了\")") << QStringLiteral("aaaa64444446");
        QTest::newRow("constant") << QStringLiteral("甲 = 真") << QStringLiteral("7060b");
        QTest::newRow("a word in two sets takes the first") << QStringLiteral("事件") << QStringLiteral("33");
        // 结束程序 begins with the keyword 结束 but is looked up as a whole and found as a command; 事件处理
        // is in no set and stays an identifier.
        QTest::newRow("whole words only") << QStringLiteral("事件处理 结束程序 如果a")
                                          << QStringLiteral("77770aaaa0777");
        QTest::newRow("ASCII letters without case") << QStringLiteral("if IF iF") << QStringLiteral("33033033");
        QTest::newRow("doubled quote inside a string") << QStringLiteral("\"a\"\"b\"+1") << QStringLiteral("44444462");
        QTest::newRow("empty string") << QStringLiteral("\"\"+甲") << QStringLiteral("4467");
        QTest::newRow("open string runs to the line end") << QStringLiteral("\"abc 事件") << QStringLiteral("4444444");
        // The minus in 1.5e-3 belongs to the number, while the one after &HFF is an operator. A
        // number may also start with a dot.
        QTest::newRow("numbers")
            << QStringLiteral("1.5e-3+&HFF-.25*&O17") << QStringLiteral("22222262222622262222");
        // Without a valid digit after &H the ampersand falls back to an operator and Hx becomes a
        // word.
        QTest::newRow("ampersand without digits") << QStringLiteral("&Hx &") << QStringLiteral("67706");
        // An e with no digits after it is not an exponent, so 3e splits into a number and a word.
        QTest::newRow("number then word") << QStringLiteral("2个 3e") << QStringLiteral("27027");
        QTest::newRow("digits inside a word") << QStringLiteral("编辑框3 _a1.b2") << QStringLiteral("77770777777");
        QTest::newRow("full-width punctuation and blank")
            << QStringLiteral("甲，乙　丙（") << QStringLiteral("707070");
        // A # that is the first non-blank character claims the rest of the line, so 如果 gets no
        // keyword style there. After other text, # opens a date instead.
        QTest::newRow("preprocessor line") << QStringLiteral("  #如果 调试") << QStringLiteral("00555555");
        QTest::newRow("date") << QStringLiteral("甲 = #2020-1-1# 乙")
                              << QStringLiteral("7060888888888807");
        QTest::newRow("open date") << QStringLiteral("甲 #12") << QStringLiteral("70888");
        QTest::newRow("ASCII operators") << QStringLiteral("a<>b\\c:d;e") << QStringLiteral("7667676767");
        QTest::newRow("indented by tabs") << QStringLiteral("\t\t如果 真") << QStringLiteral("00330b");
        // Each line leaves something open or line-wide: a string, a comment, a preprocessor line,
        // a date. The next line must start afresh, and both bytes of the line break have style 0.
        QTest::newRow("nothing leaks onto the next line")
            << QStringLiteral("\"abc\r\n事件 '注\r\n#如果\r\n结束 #1\r\n甲")
            << QStringLiteral("4444" "00" "33011" "00" "555" "00" "33088" "00" "7");
        QTest::newRow("lone line feeds") << QStringLiteral("'注\n#甲\n如果") << QStringLiteral("11" "0" "55" "0" "33");
        QTest::newRow("empty") << QString() << QString();
    }
    void styles_of_a_text()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        // Reports a miscounted row as such, before expand_pattern() stops silently at the shorter
        // of the two.
        QCOMPARE(pattern.size(), text.size());
        const QByteArray styles = style_bytes(text.toUtf8(), language_sets());
        QCOMPARE(pattern_of(text, styles), pattern);
        QCOMPARE(styles, expand_pattern(text, pattern));  // every byte of a character alike
    }

    // Bytes that are no UTF-8 (text in another code page, a sequence cut off at the end) are
    // styled like letters, and no byte is left without a style or read beyond the text.
    void bytes_that_are_no_utf8()
    {
        const QivKeywordSets sets = language_sets();
        const QByteArray gbk_event("\xCA\xC2\xBC\xFE = 1 \xE4\xBA");
        const QByteArray styles = style_bytes(gbk_event, sets);
        // The length is passed because the array holds zero bytes; without it the expected value
        // would end after the first four.
        QCOMPARE(styles, QByteArray("\x07\x07\x07\x07\x00\x06\x00\x02\x00\x07\x07", 11));
    }

    void a_list_replaces_its_set_only()
    {
        QivKeywordSets sets;
        sets.set_list(0, QStringLiteral("甲 ").toUtf8());
        sets.set_list(1, QStringLiteral("乙 ").toUtf8());
        // The zero character separates words as a blank does, so 丙 and 丁 are both found. The call
        // also drops 甲, while 乙 in set 1 stays.
        sets.set_list(0, QStringLiteral("丙\0丁 ").toUtf8());
        sets.set_list(3, QStringLiteral("戊 ").toUtf8());  // no such set
        QCOMPARE(sets.style_of_word(QStringLiteral("甲").toStdString()), qiv_style::identifier);
        QCOMPARE(sets.style_of_word(QStringLiteral("丙").toStdString()), qiv_style::keyword);
        QCOMPARE(sets.style_of_word(QStringLiteral("丁").toStdString()), qiv_style::keyword);
        QCOMPARE(sets.style_of_word(QStringLiteral("乙").toStdString()), qiv_style::command);
        QCOMPARE(sets.style_of_word(QStringLiteral("戊").toStdString()), qiv_style::identifier);
        QCOMPARE(sets.style_of_word({}), qiv_style::identifier);
        // An empty list clears its set, and the word falls back to an identifier.
        sets.set_list(1, {});
        QCOMPARE(sets.style_of_word(QStringLiteral("乙").toStdString()), qiv_style::identifier);
    }
};

// The lexer works on plain bytes, so no application object is created.
QTEST_APPLESS_MAIN(TestQivLexer)
#include "test_qiv_lexer.moc"
