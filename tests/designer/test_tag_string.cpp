/*
 * Pins down a tag format in which each bar ends a field and text left after the last bar is one
 * more field. split_tag and join_tag are tested as inverses, with a flag that reports when a value
 * would spoil the way back. read_tag and write_tag let a TagMode decide how a tag is treated, and
 * library_kind_from_tag picks a kind number out of the fields that the Library mode yields.
 */
#include <QtTest>

#include "designer/tag_string.h"

using namespace qiv;

class TestTagString : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void fields_come_back_data();
    void fields_come_back();
    void a_bar_inside_a_value_is_reported();
    void whole_value_tags();
    void library_kind_id_data();
    void library_kind_id();
};

void TestTagString::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty tag has no field") << QString() << QStringList();
    QTest::newRow("closing bar of 进度条") << QStringLiteral("真|||") << QStringList{QStringLiteral("真"), QString(), QString()};
    // Four bars give four fields, not five, because nothing follows the last bar.
    QTest::newRow("closing bar of the sliders") << QStringLiteral("真||||")
                                                << QStringList{QStringLiteral("真"), QString(), QString(), QString()};
    QTest::newRow("empty first field counts") << QStringLiteral("|真|1") << QStringList{QString(), QStringLiteral("真"), QStringLiteral("1")};
    QTest::newRow("edit box") << QStringLiteral("||真|真|单行输入|靠上左对齐|255|真")
                              << QStringList{QString(), QString(), QStringLiteral("真"), QStringLiteral("真"),
                                             QStringLiteral("单行输入"), QStringLiteral("靠上左对齐"),
                                             QStringLiteral("255"), QStringLiteral("真")};
    QTest::newRow("a lone bar is one empty field") << QStringLiteral("|") << QStringList{QString()};
    QTest::newRow("two bars") << QStringLiteral("||") << QStringList{QString(), QString()};
    // The number follows the last bar, so it counts as a third field after the two empty ones.
    QTest::newRow("library tag") << QStringLiteral("||97") << QStringList{QString(), QString(), QStringLiteral("97")};
}

void TestTagString::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    // A null and an empty QString compare equal, so this does not pin down which of the two an
    // empty field is.
    QCOMPARE(split_tag(text), fields);
}

void TestTagString::fields_come_back_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("closed");
    // Joined plainly this would be "a|", which splits into the single field "a". An empty last
    // field needs a bar of its own, as in "a||".
    QTest::newRow("empty last field") << QStringList{QStringLiteral("a"), QString()} << false;
    QTest::newRow("only empty fields") << QStringList{QString(), QString(), QString()} << false;
    QTest::newRow("one empty field") << QStringList{QString()} << false;
    QTest::newRow("closed, last field set") << QStringList{QStringLiteral("真"), QStringLiteral("R.a"), QStringLiteral("R.b")} << true;
    // One bar serves both purposes here: the empty last field and the closing together give
    // "真|||", as many bars as fields.
    QTest::newRow("closed, last field empty") << QStringList{QStringLiteral("真"), QString(), QString()} << true;
    // Only an empty text can stand for this list, since a lone bar already means one empty field.
    QTest::newRow("no field") << QStringList() << false;
    QTest::newRow("grid whose 可视 is empty") << QStringList{QStringLiteral("&HFF00A2E8"), QStringLiteral("9"), QString()} << false;
}

void TestTagString::fields_come_back()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, closed);
    // Starts as the opposite of the expected result, so the test passes only if join_tag writes
    // the flag. The test below starts from true for the same reason.
    bool lossless = false;
    const QString text = join_tag(fields, closed, &lossless);
    QVERIFY(lossless);
    QCOMPARE(split_tag(text), fields);
}

void TestTagString::a_bar_inside_a_value_is_reported()
{
    const QStringList fields{QStringLiteral("a|b"), QStringLiteral("真")};
    // Joined with bars these two fields would read back as three: a, b and 真.
    bool lossless = true;
    join_tag(fields, false, &lossless);
    QVERIFY(!lossless);
    // In memory the fields keep their places whatever a value holds.
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(1), QStringLiteral("真"));
}

void TestTagString::whole_value_tags()
{
    // A key or period is the whole tag: an empty key is one empty value, never split.
    QCOMPARE(read_tag(QString(), TagMode::Whole), QStringList{QString()});
    QCOMPARE(read_tag(QStringLiteral("a|b"), TagMode::Whole), QStringList{QStringLiteral("a|b")});
    QCOMPARE(write_tag({QStringLiteral("0")}, TagMode::Whole), QStringLiteral("0"));
    // Unlike Whole, this mode yields no field even when the tag holds text.
    QCOMPARE(read_tag(QStringLiteral("x"), TagMode::None), QStringList());
    QCOMPARE(write_tag({QStringLiteral("真"), QString(), QString()}, TagMode::FieldsClosed), QStringLiteral("真|||"));
}

void TestTagString::library_kind_id_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // The id is the last field, whatever number of values stands before it.
    QTest::newRow("custom value and id") << QStringLiteral("abc|97") << 97;
    QTest::newRow("id alone") << QStringLiteral("98") << 98;
    QTest::newRow("two values") << QStringLiteral("||99") << 99;
    QTest::newRow("empty tag") << QString() << -1;
    // The last field, b, is no number, and the result is the same -1 as for an empty tag.
    QTest::newRow("not a number") << QStringLiteral("a|b") << -1;
}

void TestTagString::library_kind_id()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(library_kind_from_tag(read_tag(text, TagMode::Library)), kind);
}

QTEST_MAIN(TestTagString)
#include "test_tag_string.moc"
