// The completion catalogues, the filter on the two pinyin fields (and those of a name's other
// readings), the length-then-order sort, the local-variable scan and the member lookup.
#include "common/xml_tree.h"
#include "editor/completion.h"

#include <QtTest>

using namespace qiv;

namespace {
using Entries = std::vector<CompletionEntry>;
// A small catalogue in the order the list joins them: components, local variables, library.
QString fixture_catalogue()
{
    return QStringLiteral(
        "ck1★chuangkou1★窗口1★12\r\n"
        "an1★anniu1★按钮1★13\r\n"
        "abc★abc★abc★0\r\n"
        "a★a★阿★0\r\n"
        "xyz★xyz★anything★5\r\n"           // an "a" in the name field alone does not count
        "ms★mianshu★面数★6\r\n"
        "an★anzhuang★安装★2\r\n"
        "dlgs★duilie_gongsi★队列公司★4\r\n"   // "_" is a word character: no boundary before "g"
        "dcts★danchutishi★弹出提示★3\r\n"     // 弹 dan or tan, 提 ti or di
        "zd★zhangdu★长度★2\r\n");           // 长 zhang or chang, 度 du or duo
}
}  // namespace

class TestCompletion : public QObject {
    Q_OBJECT
private slots:
    void catalogue_lines()
    {
        QCOMPARE(completion_catalogue_line(QStringLiteral("按钮"), 13), QStringLiteral("an★anniu★按钮★13\r\n"));
        QCOMPARE(component_catalogue({{QStringLiteral("窗口1"), 0}, {QStringLiteral("按钮1"), 1}}),
                 QStringLiteral("ck1★chuangkou1★窗口1★12\r\nan1★anniu1★按钮1★13\r\n"));
        QCOMPARE(component_catalogue({}), QString());
    }

    void filter_and_sort_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        // Shortest name★kind first (GBK bytes: 阿★0 is 4, 按钮1★13 is 8), ties in catalogue order.
        QTest::newRow("a") << "a" << QStringList{"阿", "abc", "安装", "按钮1"};
        QTest::newRow("case is ignored") << "AN" << QStringList{"安装", "按钮1"};
        QTest::newRow("full pinyin") << "anz" << QStringList{"安装"};
        QTest::newRow("inside a word is no match") << "niu" << QStringList{};
        QTest::newRow("after an underscore is no boundary") << "gongsi" << QStringList{};
        QTest::newRow("Chinese never matches") << "按" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("pattern characters are literal") << "[" << QStringList{};
        QTest::newRow("backslash") << "a\\" << QStringList{};
        QTest::newRow("star") << "a*" << QStringList{};
        QTest::newRow("escape character") << QString("a") + QChar(27) << QStringList{};
        QTest::newRow("a noncharacter") << QString("a") + QChar(0xFFFF) << QStringList{};
        // A name is also found by its characters' other readings, and listed once.
        QTest::newRow("another reading's initials") << "tcts" << QStringList{"弹出提示"};
        QTest::newRow("another reading's full pinyin") << "tan" << QStringList{"弹出提示"};
        QTest::newRow("the first reading") << "dcts" << QStringList{"弹出提示"};
        QTest::newRow("both readings hold it: listed once") << "d" << QStringList{"队列公司", "弹出提示"};
        QTest::newRow("the first character's other reading") << "changdu" << QStringList{"长度"};
        QTest::newRow("the second character's") << "zhangduo" << QStringList{"长度"};
        QTest::newRow("both characters'") << "changduo" << QStringList{"长度"};
        QTest::newRow("a reading neither character has") << "chongdu" << QStringList{};
    }
    void filter_and_sort()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        QStringList got;
        for (const CompletionEntry& e : filter_completion_candidates(prefix, fixture_catalogue())) got << e.name;
        QCOMPARE(got, names);
    }

    // Where a match can begin: at any word boundary of the two fields, whatever the case of the
    // field, after a blank or a hyphen as well as at the start; a prefix that begins with no word
    // character matches where a word ends.
    void boundaries_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("a later word of the field") << "se" << QStringList{"红色"};
        QTest::newRow("upper case in the field") << "hong" << QStringList{"红色"};
        QTest::newRow("upper case on both sides") << "SE" << QStringList{"红色"};
        QTest::newRow("after a hyphen, shortest first") << "xy" << QStringList{"某", "红色"};
        QTest::newRow("a hyphen begins it") << "-x" << QStringList{"某"};
        QTest::newRow("a digit begins it") << "1" << QStringList{"一"};
        QTest::newRow("letters then digits") << "a1" << QStringList{"一"};
        QTest::newRow("inside a word") << "y" << QStringList{};
        QTest::newRow("a character no field holds") << "q" << QStringList{};
    }
    void boundaries()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, names);
        const QString catalogue = QStringLiteral("xy★Hong Se★红色★5\r\nab★ab-xy★某★6\r\n1a★a1★一★0\r\n");
        QStringList got;
        for (const CompletionEntry& e : filter_completion_candidates(prefix, catalogue)) got << e.name;
        QCOMPARE(got, names);
    }

    // The list filters the three catalogues prepared apart, as if they were one text joined in
    // their order.
    void catalogues_filtered_as_joined_data()
    {
        QTest::addColumn<QString>("prefix");
        for (const char* prefix : {"a", "an", "ck", "x", "d", "m", "1", "g", "A", "anniu1"}) QTest::newRow(prefix) << prefix;
    }
    void catalogues_filtered_as_joined()
    {
        QFETCH(QString, prefix);
        const QStringList lines = fixture_catalogue().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QString parts[3];
        for (qsizetype i = 0; i < lines.size(); ++i) parts[i % 3 == 0 ? 0 : i < 4 ? 1 : 2] += lines[i] + QStringLiteral("\r\n");
        const PreparedCatalogue a = prepare_completion_catalogue(parts[0]), b = prepare_completion_catalogue(parts[1]),
                                c = prepare_completion_catalogue(parts[2]);
        QCOMPARE(filter_completion_entries(prefix, {&a, &b, &c}),
                 filter_completion_candidates(prefix, parts[0] + parts[1] + parts[2]));
        QVERIFY(!filter_completion_candidates(QStringLiteral("a"), parts[0] + parts[1] + parts[2]).empty());
    }

    // Over a catalogue of many short fields (letters of both cases, digits, "_", "-" and blanks),
    // every prefix of up to two of those characters, and some longer, lists what the filter's
    // pattern, "\b" + prefix + ".*★(.*).*★(.*)\s" ignoring case, matches line by line, in the
    // sort's order.
    void filter_lists_what_the_pattern_matches_data()
    {
        QTest::addColumn<QString>("prefix");
        const QString alphabet = QStringLiteral("abAB1_- ");
        for (const QChar a : alphabet) {
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(a))) << QString(a);
            for (const QChar b : alphabet) QTest::newRow(qPrintable(QStringLiteral("'%1%2'").arg(a, b))) << QString(a) + b;
        }
        for (const char* longer : {"ab1", "Ba-", "a b", "-ab", "bb_a", "aaaa"}) QTest::newRow(longer) << longer;
    }
    void filter_lists_what_the_pattern_matches()
    {
        QFETCH(QString, prefix);
        static const QString catalogue = [] {
            const QString alphabet = QStringLiteral("abAB1_- ");
            quint32 seed = 12345;
            const auto next = [&seed](int n) {
                seed = seed * 1103515245u + 12345u;
                return int((seed >> 16) % quint32(n));
            };
            const auto field = [&] {
                QString f;
                for (int i = 1 + next(6); i > 0; --i) f += alphabet.at(next(int(alphabet.size())));
                return f;
            };
            QString text;
            for (int line = 0; line < 400; ++line)
                text += field() + QStringLiteral("★") + field() + QStringLiteral("★名") + QString::number(line).repeated(1 + next(3)) +
                        QStringLiteral("★%1\r\n").arg(next(20));
            return text;
        }();
        const QRegularExpression pattern(QStringLiteral("\\b") + QRegularExpression::escape(prefix) + QStringLiteral(".*★(.*).*★(.*)\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
        Entries expected;
        const QStringList lines = catalogue.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = pattern.match(line + QLatin1Char('\n'));
            if (m.hasMatch()) expected.push_back({m.captured(1), m.captured(2).toInt()});
        }
        sort_completion_entries(expected);
        // Prepared in three parts, filtered as joined.
        QString parts[3];
        for (qsizetype i = 0; i < lines.size(); ++i) parts[i * 3 / lines.size()] += lines[i] + QLatin1Char('\n');
        const PreparedCatalogue a = prepare_completion_catalogue(parts[0]), b = prepare_completion_catalogue(parts[1]),
                                c = prepare_completion_catalogue(parts[2]);
        QCOMPARE(filter_completion_entries(prefix, {&a, &b, &c}), expected);
    }

    // The other keys of a name: one character read another way at a time, the most often read
    // readings of all characters before the less read ones; two characters together where that
    // leaves room; never more than the first reading's key and three others.
    void other_reading_keys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");  // "initials pinyin"
        QTest::newRow("one reading each") << "按钮1" << QStringList{};
        QTest::newRow("no Chinese") << "Abc_1" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one character, two other readings") << "行" << QStringList{"h hang", "h heng"};
        QTest::newRow("two characters, one other each")
            << "弹出提示" << QStringList{"tcts tanchutishi", "dcds danchudishi", "tcds tanchudishi"};
        QTest::newRow("ASCII kept in lower case")
            << "Get长度" << QStringList{"getcd getchangdu", "getzd getzhangduo", "getcd getchangduo"};
        QTest::newRow("characters without a reading give nothing") << "弹，" << QStringList{"t tan"};
        QTest::newRow("characters GBK lacks give nothing")
            << QString::fromUtf16(u"弹\u0E01\U0001F600A") << QStringList{"ta tana"};
        QTest::newRow("more than the keys allow") << "重调长行"
            << QStringList{"cdzx chongdiaozhangxing", "ztzx zhongtiaozhangxing", "zdcx zhongdiaochangxing"};
        QTest::newRow("the more read readings first") << "着重" << QStringList{"zz zhaozhong", "zc zhechong", "zz zhuozhong"};
    }
    void other_reading_keys()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        QStringList got;
        for (const ReadingKey& key : qiv::other_reading_keys(name)) got << key.initials + QLatin1Char(' ') + key.pinyin;
        QCOMPARE(got, keys);
        QVERIFY(int(got.size()) < most_reading_keys);
    }

    void kinds_come_through()
    {
        const Entries e = filter_completion_candidates(QStringLiteral("ck"), fixture_catalogue());
        QCOMPARE(e, (Entries{{QStringLiteral("窗口1"), 12}}));
        QVERIFY(completes_with_brackets(2) && completes_with_brackets(3) && completes_with_brackets(8));
        QVERIFY(!completes_with_brackets(0) && !completes_with_brackets(6) && !completes_with_brackets(13));
    }

    void sort_keeps_order_for_equal_lengths()
    {
        Entries e = {{QStringLiteral("bb"), 2}, {QStringLiteral("甲"), 10}, {QStringLiteral("a"), 3}, {QStringLiteral("cc"), 4}};
        sort_completion_entries(e);
        QCOMPARE(e, (Entries{{QStringLiteral("a"), 3}, {QStringLiteral("bb"), 2}, {QStringLiteral("cc"), 4}, {QStringLiteral("甲"), 10}}));
    }

    void local_variables_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("caret_line");
        QTest::addColumn<QString>("catalogue");
        const QStringList module = {"事件 甲.被单击()", "\t变量 计数 为 整数", "\t  变量  总和 为 小数",
                                    "\t变量 无类型", "\t计数 = 1", "结束 事件", "函数 乙()", "\t变量 丙 为 整数", ""};
        QTest::newRow("nearest first, up to the head")
            << module << 3 << "zh★zonghe★总和★0\r\njs★jishu★计数★0\r\n";
        QTest::newRow("the caret's own line is not read") << module << 1 << "";
        QTest::newRow("a declaration without 为 gives an empty name") << module << 5
            << completion_catalogue_line(QString(), 0) + "zh★zonghe★总和★0\r\njs★jishu★计数★0\r\n";
        QTest::newRow("another routine's end stops the walk") << QStringList{"\t变量 甲 为 整数", "结束 事件", "\t"} << 2 << "";
        QTest::newRow("static head") << QStringList{"静态 事件 甲()", "\t变量 乙 为 整数", ""} << 2 << "y★yi★乙★0\r\n";
    }
    void local_variables()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, caret_line);
        QFETCH(QString, catalogue);
        QCOMPARE(local_variable_catalogue([&](int i) { return lines.value(i); }, caret_line), catalogue);
    }

    void members_of_a_class()
    {
        XmlTree tree;
        tree.create(QStringLiteral("类库"));
        tree.add_child(QStringLiteral("类库"), QStringLiteral("青柚核心类库"));
        tree.add_child(QStringLiteral("类库/青柚核心类库"), QStringLiteral("按钮"), QStringLiteral("4"));
        tree.add_child(QStringLiteral("类库/青柚核心类库/按钮"), QStringLiteral("标题"), QStringLiteral("6"));
        tree.add_child(QStringLiteral("类库/青柚核心类库/按钮"), QStringLiteral("被单击"), QStringLiteral("7"));
        tree.add_child(QStringLiteral("类库/青柚核心类库/按钮"), QStringLiteral("置焦点"), QStringLiteral("8"));
        tree.add_child(QStringLiteral("类库"), QStringLiteral("仪表类库"));
        tree.add_child(QStringLiteral("类库/仪表类库"), QStringLiteral("仪表"), QStringLiteral("4"));
        tree.add_child(QStringLiteral("类库/仪表类库/仪表"), QStringLiteral("读数"), QStringLiteral("6"));
        QCOMPARE(class_members(tree, QStringLiteral("按钮")),
                 (Entries{{QStringLiteral("标题"), 6}, {QStringLiteral("被单击"), 7}, {QStringLiteral("置焦点"), 8}}));
        QCOMPARE(class_members(tree, QStringLiteral("仪表")), (Entries{{QStringLiteral("读数"), 6}}));
        QCOMPARE(class_members(tree, QStringLiteral("没有")), Entries{});
    }

    void text_measure_in_editor_bytes()
    {
        QCOMPARE(hint_text_measure(QStringLiteral("ab")), 2);
        QCOMPARE(hint_text_measure(QStringLiteral("按钮1")), 7);
    }
};

QTEST_MAIN(TestCompletion)
#include "test_completion.moc"
