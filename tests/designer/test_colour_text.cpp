/*
 * Checks the conversion between colour texts such as &HFF00A2E8 and integers that hold red in the
 * lowest byte. parse() and format() are driven by tables of single cases, irregular texts among
 * them, and every_colour_comes_back() runs the two conversions against each other over the whole
 * 24-bit range. byte_hex() checks the two-digit hex text on its own.
 */
#include <QtTest>

#include "designer/colour_text.h"

using namespace qiv;

class TestColourText : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void byte_hex_data();
    void byte_hex();
    void every_colour_comes_back();
};

void TestColourText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("colour");
    QTest::newRow("empty text is black") << QString() << qint32(0);
    QTest::newRow("&HFF alone is black") << QStringLiteral("&HFF") << qint32(0);
    QTest::newRow("no colour") << QStringLiteral("&H00000000") << kNoColour;
    QTest::newRow("any &H00 start is no colour") << QStringLiteral("&H00FF0000") << kNoColour;
    QTest::newRow("&H00 alone is no colour") << QStringLiteral("&H00") << kNoColour;
    QTest::newRow("&H00 test is case-sensitive") << QStringLiteral("&h00000000") << qint32(0);
    QTest::newRow("digits are upper-cased") << QStringLiteral("&HFFff0000") << qint32(0x0000FF);
    // The six digits after the first pair are red, green and blue, and red goes to the lowest
    // byte: 00, A2, E8 gives 0x00 + 0xA200 + 0xE80000 = 0xE8A200.
    QTest::newRow("worked value") << QStringLiteral("&HFF00A2E8") << qint32(0xE8A200);
    QTest::newRow("first pair not looked at") << QStringLiteral("&H80FF0000") << qint32(0x0000FF);
    // Zeros are added at the left: FF00 becomes 00FF00, which is green. Added at the right it
    // would read FF0000, red.
    QTest::newRow("four digits padded to six") << QStringLiteral("&HFFFF00") << qint32(0x00FF00);
    QTest::newRow("white") << QStringLiteral("&HFFFFFFFF") << qint32(0xFFFFFF);
    QTest::newRow("sky blue") << QStringLiteral("&HFF0088FF") << colour_from_rgb(0, 136, 255);
    QTest::newRow("digits after the sixth ignored") << QStringLiteral("&HFF112233445566") << colour_from_rgb(0x11, 0x22, 0x33);
    QTest::newRow("shorter than four") << QStringLiteral("&H0") << qint32(0);
    QTest::newRow("a pair that is no hex reads 0") << QStringLiteral("&HFFZZ8800") << colour_from_rgb(0, 0x88, 0);
    // A signed number conversion would accept the pair -1; here it has to read 0, like ZZ in the
    // row above.
    QTest::newRow("a sign is no hex digit") << QStringLiteral("&HFF-10000") << colour_from_rgb(0, 0, 0);
}

void TestColourText::parse()
{
    QFETCH(QString, text);
    QFETCH(qint32, colour);
    QCOMPARE(parse_colour_text(text), colour);
}

void TestColourText::format_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("no colour") << kNoColour << QStringLiteral("&H00000000");
    QTest::newRow("black") << qint32(0) << QStringLiteral("&HFF000000");
    QTest::newRow("white") << qint32(0xFFFFFF) << QStringLiteral("&HFFFFFFFF");
    QTest::newRow("pure red is written first") << qint32(0x0000FF) << QStringLiteral("&HFFFF0000");
    QTest::newRow("worked value") << qint32(0xE8A200) << QStringLiteral("&HFF00A2E8");
    // Bits above the low 24 are dropped before writing, so 0x01FF0000 leaves blue FF. By the same
    // rule -1, with its bits all set, comes out as white.
    QTest::newRow("high bits not looked at") << qint32(0x01FF0000) << QStringLiteral("&HFF0000FF");
    QTest::newRow("-1 is white") << qint32(-1) << QStringLiteral("&HFFFFFFFF");
}

void TestColourText::format()
{
    QFETCH(qint32, colour);
    QFETCH(QString, text);
    QCOMPARE(format_colour_text(colour), text);
}

void TestColourText::byte_hex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("00");
    QTest::newRow("10") << 10 << QStringLiteral("0A");
    QTest::newRow("171") << 171 << QStringLiteral("AB");
    QTest::newRow("255") << 255 << QStringLiteral("FF");
}

void TestColourText::byte_hex()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(format_byte_hex(value), text);
}

void TestColourText::every_colour_comes_back()
{
    for (qint32 v = 0; v <= 0xFFFFFF; ++v) {
        // A plain comparison keeps the loop of 16,777,216 values quick: the message is built just
        // for a value that fails.
        if (parse_colour_text(format_colour_text(v)) != v)
            QFAIL(qPrintable(QStringLiteral("colour %1 does not come back").arg(v, 0, 16)));
    }
    // No colour has a text of its own, &H00000000, while black is written &HFF000000. The loop
    // covers black but not this pair, so it is checked apart.
    QCOMPARE(parse_colour_text(format_colour_text(kNoColour)), kNoColour);
}

QTEST_MAIN(TestColourText)
#include "test_colour_text.moc"
