// The command list's rows and operations, their generation from annotated declarations, and the
// regular-expression classes behind it.
#include <QTest>

#include "common/gbk_codec.h"
#include "libsmith/command_generation.h"
#include "libsmith/command_list_file.h"
#include "libsmith/library_templates.h"
#include "libsmith/regex_classes.h"

using namespace qiv;

namespace {

// Fields not set here keep their defaults, so whole items can be compared. The content is derived
// from the name: "a" gives "a()".
CommandItem row(const QString& name, int icon = command_icon::method, int position = 0)
{
    CommandItem c;
    c.name = name;
    c.kind_icon = icon;
    c.content = name + QStringLiteral("()");
    c.declaration_position = position;
    return c;
}

QStringList names(const QList<CommandItem>& items)
{
    QStringList out;
    for (const CommandItem& c : items)
        out.append(c.name);
    return out;
}

const QStringList kNone;

}  // namespace

// The slots share no state and may run in any order or alone. A slot ending in _data fills the
// table that the slot of the same name reads with QFETCH, once per row.
class TestCommandGeneration : public QObject {
    Q_OBJECT
private slots:
    // Compares with bytes written out by hand before trying the round trip; a round trip alone
    // would also pass if encoder and decoder agreed on a different layout.
    void file_bytes_of_one_row()
    {
        CommandItem c;
        c.name = QStringLiteral("宽度");
        c.kind_icon = 6;
        c.state_image = -1;
        c.content = QStringLiteral("宽度");
        c.category = QStringLiteral("Demo类库---Demo");
        QByteArray bytes;
        QVERIFY(encode_command_list({c}, &bytes));
        const QByteArray column = QByteArray::fromHex("01ffffffffffffffff0000000000000000");
        // Each text ends in two zero bytes and the same 17-byte column block stands between texts,
        // so the empty last text leaves just the closing pair.
        const QByteArray expected = QByteArray::fromHex("0006000000ffffffff0000000000000000bfedb6c80000") + column
                                    + QByteArray::fromHex("bfedb6c80000") + column + gbk_encode(c.category) + QByteArray(2, 0)
                                    + column + QByteArray(2, 0);
        QCOMPARE(bytes, expected);
        QCOMPARE(decode_command_list(bytes), QList<CommandItem>{c});

        // A line break inside a comment must not end the row; the second row shows that decoding
        // finds the next start after it.
        c.comment = QStringLiteral("第一行\r\n第二行");
        QVERIFY(encode_command_list({c, row(QStringLiteral("b"))}, &bytes));
        QCOMPARE(decode_command_list(bytes), (QList<CommandItem>{c, row(QStringLiteral("b"))}));
        // An empty list is a success with zero bytes. The buffer still holds the previous rows
        // here, so this also shows that encoding replaces its contents instead of appending.
        QVERIFY(encode_command_list({}, &bytes));
        QCOMPARE(bytes.size(), 0);
    }

    // The operations change the list in place and return the row to select afterwards, or -1 when
    // no row is left. The caller has to use that index, since the old one may now point at another
    // row or past the end.
    void list_operations()
    {
        QList<CommandItem> items{row("a"), row("b"), row("c", 8, 77)};
        QCOMPARE(remove_command(items, 2), 1);  // the last of three: the second is selected
        QCOMPARE(names(items), (QStringList{"a", "b"}));
        QList<CommandItem> one{row("a")};
        QCOMPARE(remove_command(one, 0), -1);
        QCOMPARE(remove_command(one, 0), -1);  // nothing selected, nothing removed

        items = {row("a"), row("b"), row("c", 8, 77)};
        // Moving beyond either end is a no-op that returns the same row, so the order stays a, b,
        // c.
        QCOMPARE(move_command(items, 0, -1), 0);
        QCOMPARE(move_command(items, 2, 1), 2);
        QCOMPARE(names(items), (QStringList{"a", "b", "c"}));
        QCOMPARE(move_command(items, 2, -1), 1);
        QCOMPARE(items[1].declaration_position, 77);  // a moved row keeps its declaration

        // The list is a, c, b by now. Inserting after -1 means at the top and gives top, a, c, b;
        // inserting after row 1, which is now "a", puts the new row at 2.
        QCOMPARE(insert_command_after(items, -1, row("top")), 0);
        QCOMPARE(insert_command_after(items, 1, row("below_a")), 2);
        QCOMPARE(names(items), (QStringList{"top", "a", "below_a", "c", "b"}));
    }

    // The existing rows are Width at 0 and 高度 at 1. The editing column is the row being changed,
    // or -1 for a new one; that row is left out of the duplicate check, so a command can keep its
    // own name but not take another's. An empty message means the name is accepted, and names that
    // differ in case count as different.
    void command_name_rule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editing");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("命令名称不合法！");
        const QString dup = QStringLiteral("已经存在相同的命令名称！");
        QTest::newRow("new name") << QStringLiteral("示例方法") << -1 << QStringLiteral("");
        QTest::newRow("empty") << QStringLiteral("") << -1 << bad;
        QTest::newRow("digit first") << QStringLiteral("1a") << -1 << bad;
        QTest::newRow("underscore first") << QStringLiteral("_a") << -1 << bad;
        QTest::newRow("hyphen") << QStringLiteral("a-b") << -1 << bad;
        QTest::newRow("taken when adding") << QStringLiteral("Width") << -1 << dup;
        QTest::newRow("other case is free") << QStringLiteral("width") << -1 << QStringLiteral("");
        QTest::newRow("own name when editing") << QStringLiteral("Width") << 0 << QStringLiteral("");
        QTest::newRow("another row's name when editing") << QStringLiteral("高度") << 0 << dup;
    }
    void command_name_rule()
    {
        QFETCH(QString, name);
        QFETCH(int, editing);
        QFETCH(QString, message);
        QCOMPARE(check_command_name({row("Width"), row("高度")}, name, editing), message);
    }

    // The icon number selects the label in front of the content: 0 gives the method wording and 7
    // the event wording. A default item gives an empty text instead of labels with nothing behind
    // them.
    void details_and_keys()
    {
        CommandItem c = row(QStringLiteral("x"), 0);
        c.category = QStringLiteral("分");
        c.comment = QStringLiteral("注");
        QCOMPARE(command_details_text(c), QStringLiteral("方法：x()\r\n分类：分\r\n注释：注"));
        c.kind_icon = 7;
        QVERIFY(command_details_text(c).startsWith(QStringLiteral("事件：")));
        QCOMPARE(command_details_text(CommandItem{}), QString());

        // Delete works with Shift held, but the Ctrl letters are refused as soon as Shift or Alt
        // is added. The keypad modifier is ignored, so Ctrl+B still jumps with it set.
        QCOMPARE(command_list_key_action(Qt::Key_Delete, Qt::ShiftModifier), CommandListKey::remove);
        QCOMPARE(command_list_key_action(Qt::Key_S, Qt::ControlModifier), CommandListKey::remove_all);
        QCOMPARE(command_list_key_action(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier), CommandListKey::none);
        QCOMPARE(command_list_key_action(Qt::Key_B, Qt::ControlModifier | Qt::KeypadModifier), CommandListKey::jump);
        QCOMPARE(command_list_key_action(Qt::Key_D, Qt::NoModifier), CommandListKey::none);
        QCOMPARE(command_list_key_action(Qt::Key_U, Qt::ControlModifier), CommandListKey::update);
        QCOMPARE(command_list_key_action(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier), CommandListKey::none);
    }

    // Type names are looked for inside the text, not compared as a whole: List<String> is found
    // through String and Point through its "int". Several array dimensions shrink to one pair of
    // brackets, and a type that matches nothing becomes 对象.
    void type_map_data()
    {
        QTest::addColumn<QString>("java");
        QTest::addColumn<QString>("qiv");
        QTest::newRow("String") << QStringLiteral("String") << QStringLiteral("文本型");
        QTest::newRow("byte[]") << QStringLiteral("byte[]") << QStringLiteral("字节型[]");
        QTest::newRow("int [ ]") << QStringLiteral("int [ ]") << QStringLiteral("整数型[]");
        QTest::newRow("Integer") << QStringLiteral("Integer") << QStringLiteral("整数型");
        QTest::newRow("long[][]") << QStringLiteral("long[][]") << QStringLiteral("长整数型[]");
        QTest::newRow("Float") << QStringLiteral("Float") << QStringLiteral("单精度小数型");
        QTest::newRow("Calendar") << QStringLiteral("java.util.Calendar") << QStringLiteral("日期时间型");
        QTest::newRow("void") << QStringLiteral("void") << QStringLiteral("空");
        QTest::newRow("List<String>") << QStringLiteral("List<String>") << QStringLiteral("文本型");
        QTest::newRow("Point holds int") << QStringLiteral("Point") << QStringLiteral("整数型");
        QTest::newRow("char") << QStringLiteral("char") << QStringLiteral("对象");
        QTest::newRow("a source") << QStringLiteral("MyView") << QStringLiteral("MyView");
        // A project class is compared without its package and without regard to case; the result
        // takes the spelling from the project's list, so myview comes back as MyView.
        QTest::newRow("a source, qualified") << QStringLiteral("com.demo.myview") << QStringLiteral("MyView");
    }
    void type_map()
    {
        QFETCH(QString, java);
        QFETCH(QString, qiv);
        QCOMPARE(java_type_to_language_type(java, {QStringLiteral("MyView")}), qiv);
    }

    // The templates' main classes: names, kinds, contents and positions that point at the name.
    void generation_from_the_templates()
    {
        const QString name = QStringLiteral("演示");
        const QString text = library_interface_source(kNonVisualLibrary, name);
        // The last argument lists the project's own class names, which type mapping returns as
        // they are instead of as 对象.
        const QList<CommandRecord> records = parse_simple_declarations(text, name, {name});
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].name, QStringLiteral("示例方法"));
        QCOMPARE(records[0].kind, 2);
        QCOMPARE(records[0].content, QStringLiteral("示例方法(参数一 为 整数型,参数二 为 整数型) 为 整数型"));
        QCOMPARE(records[0].category, QStringLiteral("演示类库---演示"));
        QCOMPARE(records[1].content, QStringLiteral("示例事件(返回结果 为 整数型)"));
        QCOMPARE(records[1].kind, 3);
        // Declaration positions count GBK bytes of the text with CR LF line ends, not characters
        // of the QString. In "a\n演" the last character is at index 2 of the string but at byte 3
        // after conversion, so the text must be converted the same way before a position is
        // applied.
        const QByteArray bytes = gbk_encode(to_crlf(text));
        for (const CommandRecord& r : records)
            QVERIFY(bytes.mid(r.declaration_position).startsWith(gbk_encode(r.name)));

        const QList<CommandRecord> visual = parse_simple_declarations(library_interface_source(kVisualLibrary, name), name, {name});
        // Feeds the records through the update in source order, with adding allowed. The order
        // matters: a later record overwrites the row an earlier one of the same name created.
        const QList<CommandItem> rows = [&] {
            QList<CommandItem> items;
            for (const CommandRecord& r : visual)
                update_or_add_command_item(items, r, true);
            return items;
        }();
        int getter = -1, setter = -1;
        for (int i = 0; i < visual.size(); ++i) {
            // The first hit becomes the getter and a later one the setter. A third declaration
            // would overwrite setter, and the adjacency check below would then fail.
            if (visual[i].name == QStringLiteral("宽度"))
                (getter < 0 ? getter : setter) = i;
        }
        QVERIFY(getter >= 0 && setter == getter + 1);
        QCOMPARE(visual[getter].kind, 1);
        QCOMPARE(visual[getter].content, QStringLiteral("宽度"));
        QVERIFY(visual[setter].declaration_position > visual[getter].declaration_position);
        // One row per name after an update; the setter's position wins.
        const auto width = std::find_if(rows.begin(), rows.end(), [](const CommandItem& c) { return c.name == QStringLiteral("宽度"); });
        QCOMPARE(width->declaration_position, visual[setter].declaration_position);
        // Record kinds and row icons are numbered separately: kind 1 is stored as icon 6.
        QCOMPARE(width->kind_icon, 6);
        QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const CommandItem& c) { return c.name == QStringLiteral("宽度"); }), 1);
    }

    // Each row is one declaration with the exact content and comment it yields. Changing how the
    // parser splits text shows up here first, so read the traces below before adjusting an
    // expectation.
    void generation_edge_cases_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("comment");
        QTest::newRow("two spaces") << QStringLiteral("@SimpleFunction\n\tint 加(int  a,int b);") << QStringLiteral("加(a 为 整数型,b 为 整数型) 为 整数型") << QStringLiteral("");
        QTest::newRow("void function") << QStringLiteral("@SimpleFunction\nvoid 停();") << QStringLiteral("停() 为 空") << QStringLiteral("");
        QTest::newRow("colour property") << QStringLiteral("@SimpleProperty(type = SimpleProperty.PROPERTY_TYPE_COLOR)\nvoid 颜色(int c);") << QStringLiteral("颜色") << QStringLiteral("");
        // Parameters are split at every comma, also inside angle brackets. "Map<String" has no
        // name after a space and leaves an empty piece; " int> m" gives m with the type found
        // through "int".
        QTest::newRow("generic comma") << QStringLiteral("@SimpleFunction\nvoid 放(Map<String, int> m);") << QStringLiteral("放(,m 为 整数型) 为 空") << QStringLiteral("");
        // The first word of a parameter is taken as its type and the next as its name, so "final"
        // maps to 对象 and "int" becomes the name.
        QTest::newRow("final modifier") << QStringLiteral("@SimpleEvent\nvoid 到(final int a);") << QStringLiteral("到(int 为 对象)") << QStringLiteral("");
        // A semicolon in the comment starts a new line: CR LF is inserted after it. The closing CR
        // comes from the conversion to CR LF, as the comment runs up to the LF; the leading space
        // is kept.
        QTest::newRow("comment lines") << QStringLiteral("@SimpleFunction\nlong 时(); //返回结果;单位毫秒\n") << QStringLiteral("时() 为 长整数型")
                                       << QStringLiteral(" 返回结果;\r\n单位毫秒\r");
        // A source that already has CR LF ends with a single CR too, so the conversion does not
        // double it.
        QTest::newRow("CR LF source") << QStringLiteral("@SimpleEvent\r\nvoid 响();//响了\r\n") << QStringLiteral("响()") << QStringLiteral("响了\r");
    }
    void generation_edge_cases()
    {
        QFETCH(QString, source);
        QFETCH(QString, content);
        QFETCH(QString, comment);
        const QList<CommandRecord> records = parse_simple_declarations(source, QStringLiteral("L"), kNone);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].content, content);
        QCOMPARE(records[0].comment, comment);
        // The position has to hold for every row, including those with CR LF already in the
        // source.
        QVERIFY(gbk_encode(to_crlf(source)).mid(records[0].declaration_position).startsWith(gbk_encode(records[0].name)));
    }

    void declarations_that_give_no_row()
    {
        // A space before "(" gives an empty name; a blank line between marker and declaration
        // gives no match.
        QVERIFY(parse_simple_declarations("@SimpleFunction\nvoid 停 ();", "L", kNone).isEmpty());
        QVERIFY(parse_simple_declarations("@SimpleFunction\n\nvoid 停();", "L", kNone).isEmpty());
    }

    // The last argument differs in meaning between the two functions. For add_command_item it
    // permits a second row of the same name; for update_or_add_command_item it permits a new row
    // when no row has the name. Either returns the row's index, or -1 if nothing was changed.
    void add_and_update_rows()
    {
        QList<CommandItem> items{row("a", 8)};
        items[0].state_image = 5;
        CommandRecord r{"a", 1, "a", "cat", "new", 40};
        QCOMPARE(add_command_item(items, r, false), -1);
        QCOMPARE(add_command_item(items, r, true), 1);
        // Two rows are named "a" now, and the update takes the first. It replaces icon and comment
        // but leaves state_image, which is no part of a record.
        QCOMPARE(update_or_add_command_item(items, r, false), 0);
        QCOMPARE(items[0].kind_icon, 6);
        QCOMPARE(items[0].comment, QStringLiteral("new"));
        QCOMPARE(items[0].state_image, 5);
        QCOMPARE(update_or_add_command_item(items, CommandRecord{"z", 0, "", "", "", 1}, false), -1);
        QCOMPARE(update_or_add_command_item(items, CommandRecord{"z", 0, "", "", "", 1}, true), 2);
        QCOMPARE(items[2].kind_icon, 0);
    }

    // Writing back finds declarations by name, not by position: the record's position 0 points at
    // neither, yet getter and setter both get the comment. An old comment is replaced, and the
    // line breaks that generation put after semicolons are taken out again, so the comment stays
    // on one source line.
    void comment_write_back()
    {
        const QString text = QStringLiteral("@SimpleProperty\n\tString 图像();//旧\n@SimpleProperty\n\tvoid 图像(String imagePath);\n"
                                            "\tint 最大图像(int a);\n\tint width();\n");
        CommandRecord r{QStringLiteral("图像"), 1, "", "", QStringLiteral("返回结果;\r\n单位毫秒\r"), 0};
        QCOMPARE(write_comment_into_text(text, r),
                 QStringLiteral("@SimpleProperty\n\tString 图像();//返回结果;单位毫秒\n@SimpleProperty\n"
                                "\tvoid 图像(String imagePath);//返回结果;单位毫秒\n\tint 最大图像(int a);\n\tint width();\n"));
        // Case counts here: Width does not touch width(). Likewise 最大图像 above stays unchanged,
        // although it ends with the name.
        r.name = QStringLiteral("Width");
        QCOMPARE(write_comment_into_text(text, r), text);
        r.name = QStringLiteral("a|b(");  // a name is matched as text, never as a pattern
        QCOMPARE(write_comment_into_text(text, r), text);
    }

    // A matcher that has no pattern yet answers with zero matches, an empty text and index -1.
    // Matches and groups are numbered from 1, text positions from 0.
    void matcher_before_and_after_a_run()
    {
        RegexMatcher m;
        QCOMPARE(m.execute(QStringLiteral("abc")), 0);
        QCOMPARE(m.submatch(1, 1), QString());
        QCOMPARE(m.match_index(1), -1);
        QVERIFY(m.create(QStringLiteral("^(b.)"), true, true, true));
        // With these options ^ matches at each line start and case is ignored, so "Bx" at index 2
        // and "by" are found. Asking for a third match gives an empty text.
        QCOMPARE(m.execute(QStringLiteral("a\nBx\nby")), 2);
        QCOMPARE(m.submatch(2, 1), QStringLiteral("by"));
        QCOMPARE(m.match_index(1), 2);
        QCOMPARE(m.match_value(3), QString());
        QVERIFY(m.create(QStringLiteral("(unclosed"), true, false, true));  // accepted, fails on run
        QCOMPARE(m.execute(QStringLiteral("unclosed")), 0);
    }

    // Positions count a Chinese character as two, as in GBK bytes: in "汉a" the letter is at 2.
    // They belong to the requested match and not to the first place where its text occurs, so the
    // second 名 is at 2 and not at 0.
    void session_positions_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("position");
        QTest::newRow("start") << QStringLiteral("a") << QStringLiteral("ab") << 1 << 0;
        QTest::newRow("second a") << QStringLiteral("a") << QStringLiteral("aa") << 2 << 1;
        QTest::newRow("after a letter") << QStringLiteral("b") << QStringLiteral("ab") << 1 << 1;
        QTest::newRow("after a Chinese character") << QStringLiteral("a") << QStringLiteral("汉a") << 1 << 2;
        QTest::newRow("same text earlier") << QStringLiteral("名") << QStringLiteral("名名") << 2 << 2;
    }
    void session_positions()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, subject);
        QFETCH(int, match);
        QFETCH(int, position);
        RegexSession s;
        QVERIFY(s.create_and_execute(pattern, subject));
        // No row expects -5, so a call that leaves the position unwritten fails the comparison.
        int at = -5;
        s.match_value(match, &at);
        QCOMPARE(at, position);
    }

    void session_options_and_replace()
    {
        RegexSession s;
        QVERIFY(s.create_and_execute(QStringLiteral("^X(.)"), QStringLiteral("x1\r\nx2\nX3")));
        QCOMPARE(s.match_count(), 3);
        int at = 0;
        // The position is that of the group, not of the whole match: "x1\r\n" takes 0 to 3, the
        // second x is at 4 and its digit at 5.
        QCOMPARE(s.submatch(2, 1, &at), QStringLiteral("2"));
        QCOMPARE(at, 5);
        // The last option turns #引号 in the pattern into a double quote. Without it, as in the next
        // pattern, the word is matched literally.
        QVERIFY(s.create_and_execute(QStringLiteral("#引号(.*)#引号"), QStringLiteral("a\"中\"b"), false, true, true, true));
        QCOMPARE(s.submatch(1, 1), QStringLiteral("中"));
        QVERIFY(s.create_and_execute(QStringLiteral("#引号"), QStringLiteral("#引号")));
        QCOMPARE(s.match_count(), 1);

        QVERIFY(s.create_and_execute(QStringLiteral("(a)(b)"), QStringLiteral("abab"), false, true, false));
        // These options limit the replacement to the first match: "ab" becomes "ba$" and the
        // remaining "ab" is kept. The repeated call gives the same result because replace starts
        // from the stored subject and does not alter it.
        QCOMPARE(s.replace(QStringLiteral("$2$1$$")), QStringLiteral("ba$ab"));
        QCOMPARE(s.replace(QStringLiteral("$2$1$$")), QStringLiteral("ba$ab"));
        QVERIFY(s.create_and_execute(QStringLiteral("(a)(b)"), QStringLiteral("abab")));
        QCOMPARE(s.replace(QStringLiteral("[$&]")), QStringLiteral("[ab][ab]"));
        // Unlike RegexMatcher, the session reports a malformed pattern at once. The two matches of
        // the previous run are dropped too, so no stale result can be read.
        QVERIFY(!s.create_and_execute(QStringLiteral("(a"), QStringLiteral("a")));
        QCOMPARE(s.match_count(), 0);
        QCOMPARE(s.match_value(1), QString());
    }
};

// No slot needs a window, so a core application is enough. The class has Q_OBJECT in a .cpp file,
// which is why the moc output is included below it.
QTEST_GUILESS_MAIN(TestCommandGeneration)
#include "test_command_generation.moc"
