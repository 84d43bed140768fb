/*
 * Checks qiv::XmlTree by building small trees, editing them through slash-separated paths, saving
 * them to GBK bytes or files and loading them back. Most cases start from window_tree(), and many
 * compare against the tree that round_trip() returns, which is empty when the save or the load
 * failed. A slot whose name ends in _data fills a table, and the slot of the same name without
 * that ending runs once per row. The cases that write files share one temporary folder and keep
 * apart by using different file names.
 */
#include <QtTest>

#include <QStringEncoder>
#include <pugixml.hpp>

#include "common/gbk_codec.h"
#include "common/xml_tree.h"

#include "support/file_bytes.h"
#include "support/small_file_system.h"

using qiv::XmlTree;

using qiv::test::gbk;
using qiv::test::read_bytes;
using qiv::test::write_bytes;

namespace {

// The window tree as a new project starts it.
XmlTree window_tree() {
    // Parents are added before their children, because add_child and add_attribute refuse a path
    // that does not exist yet. Their results are not checked here, so a wrong path shows up later,
    // in a case that reads the node.
    XmlTree t;
    t.create(QStringLiteral("窗口"));
    // A child that repeats its parent's name is the placeholder. content_child_names leaves it
    // out, while child_names and child_count include it. The 组件 list below gets one in the same
    // way.
    t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    t.add_attribute(QStringLiteral("窗口/窗口"), QStringLiteral("说明"), qiv::kPlaceholderText);
    // The last argument asks for the text to be stored as CDATA;
    // window_caption_is_written_as_cdata looks for the exact bytes this produces.
    t.add_child(QStringLiteral("窗口"), QStringLiteral("主窗口"), QStringLiteral("Qiv"), true);
    // The order matters: attribute_order_is_kept repeats this list, and
    // window_caption_is_written_as_cdata expects 左边 to be the first attribute in the tag. Change
    // all three places together.
    for (const char* a : {"左边", "顶边", "宽度", "高度", "背景颜色", "背景图片", "代码"})
        t.add_attribute(QStringLiteral("窗口/主窗口"), QString::fromUtf8(a), QStringLiteral("0"));
    t.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    t.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("组件"));
    t.add_attribute(QStringLiteral("窗口/主窗口/组件/组件"), QStringLiteral("说明"), qiv::kPlaceholderText);
    return t;
}

// Saves to GBK bytes and reads them back into a fresh tree.
XmlTree round_trip(const XmlTree& t) {
    // Starts as false, so a save that never sets the flag counts as a failure.
    bool lossless = false;
    const QByteArray bytes = t.save_bytes(&lossless);
    XmlTree back;
    QString error;
    // If the save lost a character, the short circuit skips the load and back stays empty; a
    // failed load leaves it empty as well. The helper can only warn, since QVERIFY leaves its
    // function with a bare return and this one returns a tree. The caller's comparisons then fail
    // on the empty tree.
    if (!lossless || !back.load_bytes(bytes, &error))
        qWarning() << "round trip failed:" << error;
    return back;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, on one object. m_dir therefore
// lives from the first case to the last, and its files are removed when that object is destroyed.
class TestXmlTree : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Crosses 11 texts with both storage forms, which gives 22 rows named like "cdata: lone CR".
    void texts_round_trip_exactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cdata");
        for (bool cdata : {false, true}) {
            const char* kind = cdata ? "cdata" : "text";
            // Captures by reference to use the kind and cdata of the current pass. addRow formats
            // the name, so it can be put together at run time.
            auto row = [&](const char* name, const QString& text) {
                QTest::addRow("%s: %s", kind, name) << text << cdata;
            };
            row("chinese", QStringLiteral("主窗口的标题：欢迎使用"));
            row("leading and trailing blanks", QStringLiteral("  两边有空格  "));
            row("blanks only", QStringLiteral("   "));
            row("markup characters", QStringLiteral("a & b < c > d \" e ' f"));
            // The ampersand itself has to be escaped: if &amp; were written as it stands, it would
            // come back as a single & instead of five characters.
            row("entity look-alike", QStringLiteral("&amp; &lt; &#13;"));
            // By the XML rules a reader turns CR LF and a lone CR into LF. This row and the lone
            // CR row below demand that the CR comes back all the same, so it must get through both
            // saving and loading.
            row("CR LF line breaks", QStringLiteral("第一行\r\n第二行\r\n"));
            row("LF line breaks", QStringLiteral("\n第一行\n第二行"));
            row("lone CR", QStringLiteral("a\rb"));
            row("tabs", QStringLiteral("\t缩进\t"));
            // The marker ]]> closes a CDATA section, so this text cannot stand in a single
            // section. However it is divided up when saved, text() has to return it as one string.
            row("CDATA end marker", QStringLiteral("x]]>y]]>"));
            // The marker starts at the second bracket here, and the text ends in two brackets that
            // would run into the ]]> closing the section. Code that splits at the marker has to
            // get both right.
            row("bracket runs", QStringLiteral("]]]>]]"));
        }
    }
    void texts_round_trip_exactly() {
        QFETCH(QString, text);
        QFETCH(bool, cdata);
        XmlTree t = window_tree();
        QVERIFY(t.set_text(QStringLiteral("窗口/主窗口"), text, cdata));  // beside the 组件 child
        // The same text is tried again in an element without children, so both mixed content and a
        // plain leaf are covered.
        QVERIFY(t.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("标签1"), text, cdata));
        const XmlTree back = round_trip(t);
        QCOMPARE(back.text(QStringLiteral("窗口/主窗口")), text);
        QCOMPARE(back.text(QStringLiteral("窗口/主窗口/组件/标签1")), text);
        // Text and CDATA pieces beside an element must not appear as children: 组件 stays the one
        // name listed.
        QCOMPARE(back.child_names(QStringLiteral("窗口/主窗口")), QStringList{QStringLiteral("组件")});
        // The storage form is checked only for CDATA and only on the leaf; the plain rows compare
        // just the text.
        if (cdata)
            QVERIFY(back.text_is_cdata(QStringLiteral("窗口/主窗口/组件/标签1")));
    }

    void attributes_round_trip_exactly_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("chinese") << QStringLiteral("按钮的说明");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks around") << QStringLiteral("  值  ");
        QTest::newRow("quotes") << QStringLiteral("他说\"好\"，'对'");
        QTest::newRow("markup") << QStringLiteral("<a href=\"x\">&amp;</a>");
        // A conforming XML reader replaces a raw line break or tab in an attribute value with a
        // blank. This row and the next one require the original characters back, so they cannot
        // simply be written raw and read by those rules.
        QTest::newRow("CR LF") << QStringLiteral("行1\r\n行2");
        QTest::newRow("LF and tab") << QStringLiteral("a\n\tb");
        QTest::newRow("colour text") << QStringLiteral("&HFFFFFFFF");
        QTest::newRow("tag string") << QStringLiteral("文本|真|0|12||");
        QTest::newRow("placeholder") << qiv::kPlaceholderText;
    }
    void attributes_round_trip_exactly() {
        QFETCH(QString, value);
        XmlTree t = window_tree();
        QVERIFY(t.add_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("标题"), value));
        const XmlTree back = round_trip(t);
        // Must come before the comparison: attribute() returns an empty string for a missing
        // attribute too, so the "empty" row would otherwise pass even on an empty tree from a
        // failed round trip.
        QVERIFY(back.has_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("标题")));
        QCOMPARE(back.attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("标题")), value);
    }

    void attribute_order_is_kept() {
        XmlTree t = window_tree();
        const QString w = QStringLiteral("窗口/主窗口");
        const QStringList order{"左边", "顶边", "宽度", "高度", "背景颜色", "背景图片", "代码"};
        QCOMPARE(t.attribute_names(w), order);
        // set_attribute changes an attribute that exists and refuses a missing one. put_attribute
        // handles both: 可否滚动 is new and goes to the end, while 左边 is found and keeps its first
        // place.
        QVERIFY(t.set_attribute(w, QStringLiteral("宽度"), QStringLiteral("320")));  // stays in place
        QVERIFY(t.put_attribute(w, QStringLiteral("可否滚动"), QStringLiteral("假")));  // appended
        QVERIFY(t.put_attribute(w, QStringLiteral("左边"), QStringLiteral("8")));
        const XmlTree back = round_trip(t);
        QCOMPARE(back.attribute_names(w), order + QStringList{"可否滚动"});
        QCOMPARE(back.attribute(w, QStringLiteral("宽度")), QStringLiteral("320"));
        QCOMPARE(back.attribute(w, QStringLiteral("左边")), QStringLiteral("8"));
    }

    void attribute_calls_on_missing_things() {
        XmlTree t = window_tree();
        const QString w = QStringLiteral("窗口/主窗口");
        QVERIFY(!t.set_attribute(w, QStringLiteral("无此属性"), QStringLiteral("1")));
        QVERIFY(!t.has_attribute(w, QStringLiteral("无此属性")));
        // Reading something missing yields an empty string, whether the attribute or the whole
        // element is absent. Code that must tell missing from empty has to ask has_attribute.
        QCOMPARE(t.attribute(w, QStringLiteral("无此属性")), QString());
        QCOMPARE(t.attribute(QStringLiteral("窗口/无此窗口"), QStringLiteral("左边")), QString());
        QVERIFY(!t.add_attribute(QStringLiteral("窗口/无此窗口"), QStringLiteral("左边"), QStringLiteral("0")));
        // An XML name cannot start with a digit, so the attribute is refused although its element
        // exists.
        QVERIFY(!t.add_attribute(w, QStringLiteral("1左边"), QStringLiteral("0")));
        QVERIFY(!t.remove_attribute(w, QStringLiteral("无此属性")));
        QVERIFY(t.remove_attribute(w, QStringLiteral("代码")));
        QVERIFY(!t.has_attribute(w, QStringLiteral("代码")));
    }

    // Adding an attribute twice must not make the file unreadable.
    void adding_an_existing_attribute_sets_it() {
        XmlTree t = window_tree();
        QVERIFY(t.add_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("左边"), QStringLiteral("16")));
        // The round trip is the real check. The loader refuses an element with a repeated
        // attribute, as the "duplicate attribute" row of malformed_input_is_refused_data shows, so
        // a second 左边 would save and then come back as an empty tree.
        const XmlTree back = round_trip(t);
        QVERIFY(!back.is_empty());
        QCOMPARE(back.attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("左边")), QStringLiteral("16"));
        QCOMPARE(back.attribute_names(QStringLiteral("窗口/主窗口")).count(QStringLiteral("左边")), 1);
    }

    void window_caption_is_written_as_cdata() {
        XmlTree t = window_tree();
        const QByteArray bytes = t.save_bytes();
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GBK\"?>"));
        QVERIFY(bytes.contains("<![CDATA[Qiv]]>"));
        QVERIFY(bytes.contains(gbk(QStringLiteral("<主窗口 左边=\"0\""))));
        XmlTree back = round_trip(t);
        QVERIFY(back.text_is_cdata(QStringLiteral("窗口/主窗口")));
        QCOMPARE(back.text(QStringLiteral("窗口/主窗口")), QStringLiteral("Qiv"));
        // Without the third argument set_text stores plain text, even where the old text was
        // CDATA. A caller that wants to keep the form has to pass it again.
        QVERIFY(back.set_text(QStringLiteral("窗口/主窗口"), QStringLiteral("新标题")));
        QVERIFY(!back.text_is_cdata(QStringLiteral("窗口/主窗口")));
    }

    void placeholder_is_skipped_by_content_children() {
        XmlTree t = window_tree();
        QVERIFY(t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口1"), QStringLiteral("Qiv"), true));
        // The three are the placeholder 窗口, then 主窗口, then the new 窗口1.
        QCOMPARE(t.child_count(QStringLiteral("窗口")), 3);
        QCOMPARE(t.child_names(QStringLiteral("窗口")), (QStringList{"窗口", "主窗口", "窗口1"}));
        QCOMPARE(t.content_child_names(QStringLiteral("窗口")), (QStringList{"主窗口", "窗口1"}));
        // Three different situations give the same empty list: a list that holds just its
        // placeholder, an element without children, and a path that does not exist.
        QCOMPARE(t.content_child_names(QStringLiteral("窗口/主窗口/组件")), QStringList());
        QCOMPARE(t.content_child_names(QStringLiteral("窗口/主窗口/组件/组件")), QStringList());
        QCOMPARE(t.content_child_names(QStringLiteral("窗口/无此窗口")), QStringList());
        QCOMPARE(t.child_count(QStringLiteral("窗口/主窗口")), 1);  // the caption is no child
        // -1 marks a missing element, so it differs from 0 for an element without children.
        QCOMPARE(t.child_count(QStringLiteral("窗口/无此窗口")), -1);
        QCOMPARE(t.attribute(QStringLiteral("窗口/窗口"), QStringLiteral("说明")), qiv::kPlaceholderText);
    }

    void paths_start_at_the_root_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        // A path names the root first and then one existing child per segment. An empty segment
        // matches nothing, which is why leading, trailing and double slashes fail instead of being
        // ignored.
        QTest::newRow("root") << "窗口" << true;
        QTest::newRow("component") << "窗口/主窗口/组件/组件" << true;
        QTest::newRow("placeholder of the root") << "窗口/窗口" << true;
        QTest::newRow("without the root") << "主窗口" << false;
        QTest::newRow("without the root, deeper") << "主窗口/组件" << false;
        QTest::newRow("other root name") << "代码/主窗口" << false;
        QTest::newRow("trailing slash") << "窗口/主窗口/" << false;
        QTest::newRow("double slash") << "窗口//主窗口" << false;
        QTest::newRow("leading slash") << "/窗口" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("missing leaf") << "窗口/主窗口/组件/按钮1" << false;
    }
    void paths_start_at_the_root() {
        QFETCH(QString, path);
        QFETCH(bool, found);
        const XmlTree t = window_tree();
        QCOMPARE(t.exists(path), found);
    }

    void each_declared_encoding_is_read_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Element names, an attribute value and a text all hold Chinese characters, so a wrong
        // choice of codec shows in at least one of the checks.
        const QString body = QStringLiteral("<代码><代码 说明=\"这是一个空白的节点\"/><主窗口代码 窗口=\"主窗口\">代码</主窗口代码></代码>");
        const QByteArray g = gbk(body);
        const QByteArray u = body.toUtf8();
        QTest::newRow("GBK") << "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n" + g;
        QTest::newRow("gb2312, lower case") << "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n" + g;
        QTest::newRow("GB18030, single quotes") << "<?xml version='1.0' encoding='GB18030'?>" + g;
        QTest::newRow("UTF-8") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + u;
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + u;
        // The bytes after the mark are UTF-8, so following the GBK declaration would garble the
        // names.
        QTest::newRow("BOM wins over a GBK declaration")
            << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?>" + u;
        // When no encoding is named, the loader has to decide from the bytes. The same body in
        // either encoding must lead to the same tree, here and in the two rows that follow.
        QTest::newRow("no declaration, UTF-8 bytes") << u;
        QTest::newRow("no declaration, GBK bytes") << g;
        QTest::newRow("declaration without encoding, GBK bytes") << "<?xml version=\"1.0\"?>" + g;
    }
    void each_declared_encoding_is_read() {
        QFETCH(QByteArray, bytes);
        XmlTree t;
        QString error;
        QVERIFY2(t.load_bytes(bytes, &error), qPrintable(error));
        QCOMPARE(t.root_name(), QStringLiteral("代码"));
        QCOMPARE(t.content_child_names(QStringLiteral("代码")), QStringList{QStringLiteral("主窗口代码")});
        QCOMPARE(t.attribute(QStringLiteral("代码/主窗口代码"), QStringLiteral("窗口")), QStringLiteral("主窗口"));
        QCOMPARE(t.text(QStringLiteral("代码/主窗口代码")), QStringLiteral("代码"));
    }

    void gb18030_four_byte_forms_are_read() {
        // Qt's own encoder makes the bytes, so the input does not depend on the codec under test.
        // The character 𠀀 is U+20000, which GB18030 writes in four bytes.
        QStringEncoder enc("GB18030");
        QVERIFY(enc.isValid());
        const QString body = QStringLiteral("<类库 说明=\"𠀀\"/>");
        // The encoder call returns a lazy result, and turning it into a QByteArray is what runs
        // the encoding.
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"GB18030\"?>" + QByteArray(enc(body));
        XmlTree t;
        QString error;
        QVERIFY2(t.load_bytes(bytes, &error), qPrintable(error));
        QCOMPARE(t.attribute(QStringLiteral("类库"), QStringLiteral("说明")), QStringLiteral("𠀀"));
    }

    void malformed_input_is_refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks only") << QByteArray(" \r\n ");
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?>");
        QTest::newRow("unclosed element") << gbk(QStringLiteral("<窗口><主窗口>"));
        QTest::newRow("mismatched end tag") << QByteArray("<a></b>");
        QTest::newRow("duplicate attribute") << QByteArray("<a x=\"1\" x=\"2\"/>");
        QTest::newRow("two root elements") << QByteArray("<a/><b/>");
        QTest::newRow("text beside the root") << QByteArray("junk<a/>");
        QTest::newRow("binary junk") << QByteArray::fromHex("0001fffe8081c0c1f5ff1b5b");
        // The length is given because a plain C string would end at the zero byte: 3 bytes of
        // start tag, 3 of content and 4 of end tag make 10. The UTF-16 row below gives its length
        // for the same reason.
        QTest::newRow("zero byte inside") << QByteArray("<a>x\0y</a>", 10);
        // A declared encoding is binding. The loader must not fall back to GBK here, although it
        // accepts GBK bytes when nothing is declared.
        QTest::newRow("declared UTF-8, bytes not UTF-8")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + gbk(QStringLiteral("<窗口/>"));
        // Declared UTF-8 with a form that is not well formed: overlong, a surrogate, above
        // U+10FFFF, a bad or missing continuation byte.
        const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>";
        // E0 80 AF spells U+002F in three bytes where one is enough. In the next two rows ED A0 80
        // gives U+D800, and F4 90 80 80 gives U+110000, one past the last code point.
        QTest::newRow("overlong three-byte form") << utf8 + "\xE0\x80\xAF</a>";
        QTest::newRow("surrogate") << utf8 + "\xED\xA0\x80</a>";
        QTest::newRow("above U+10FFFF") << utf8 + "\xF4\x90\x80\x80</a>";
        // E4 announces two continuation bytes, but 41 is the letter A. In the next row a single
        // continuation byte follows before the end tag begins.
        QTest::newRow("bad continuation byte") << utf8 + "\xE4\x41\x80</a>";
        QTest::newRow("BOM, then a form cut short") << QByteArray("\xEF\xBB\xBF<a>\xE4\xB8</a>");
        // The byte after 81 is the < of the end tag, 3C, which lies below the GBK trail bytes that
        // start at 40. No pair can be formed.
        QTest::newRow("declared GBK, lone lead byte") << QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?><a>\x81</a>");
        QTest::newRow("unsupported encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>");
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10);
    }
    void malformed_input_is_refused() {
        QFETCH(QByteArray, bytes);
        XmlTree t = window_tree();  // a previous content must not survive a failed load
        QString error;
        QVERIFY(!t.load_bytes(bytes, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(t.is_empty());
        // The emptied tree has no root, so paths that were valid a moment ago are gone and nothing
        // can be added until create() or a successful load supplies a new root.
        QCOMPARE(t.child_count(QStringLiteral("窗口")), -1);
        QVERIFY(!t.add_child(QStringLiteral("窗口"), QStringLiteral("x")));
    }

    // Indenting this depth would take gigabytes; it must load and save all the same.
    void very_deep_nesting_loads_and_saves() {
        // Code that recursed once per level would need 200000 stack frames, so a change to loading
        // or saving should keep to loops.
        const int depth = 200000;
        const QByteArray bytes = QByteArray("<a>").repeated(depth) + "深处" + QByteArray("</a>").repeated(depth);
        XmlTree t;
        QString error;
        QVERIFY2(t.load_bytes(bytes, &error), qPrintable(error));
        bool lossless = false;
        const QByteArray saved = t.save_bytes(&lossless);
        QVERIFY(lossless);
        // The input takes 7 bytes of tags per level, 1,400,006 bytes with the text, so the limit
        // is 5,600,024. An indent that grew with the depth would go far past that.
        QVERIFY(saved.size() < 4 * bytes.size());
        XmlTree back;
        QVERIFY(back.load_bytes(saved));
        // text() returns what the element holds directly. The text at the bottom does not show up
        // in its ancestors.
        QCOMPARE(back.text(QStringLiteral("a/a/a")), QString());
        QCOMPARE(back.child_count(QStringLiteral("a/a/a")), 1);
    }

    void missing_or_unreadable_file_is_refused() {
        XmlTree t = window_tree();
        QString error;
        QVERIFY(!t.load_file(m_dir.filePath(QStringLiteral("无此文件.xml")), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(t.is_empty());
        // The failed load above emptied the tree. It is filled again, and the message cleared, so
        // that the checks below test the second failure and not what the first one left.
        t = window_tree();
        error.clear();
        QVERIFY(!t.load_file(m_dir.path(), &error));  // a folder
        QVERIFY(!error.isEmpty());
        QVERIFY(t.is_empty());
    }

    void file_round_trip_through_gbk() {
        XmlTree t = window_tree();
        QVERIFY(t.add_child(QStringLiteral("窗口/主窗口/组件"), QStringLiteral("按钮1"), QStringLiteral("确定")));
        QVERIFY(t.add_attribute(QStringLiteral("窗口/主窗口/组件/按钮1"), QStringLiteral("标记"), QStringLiteral("按钮|真|")));
        const QString path = m_dir.filePath(QStringLiteral("窗口树.xml"));
        QString error;
        QVERIFY2(t.save_file(path, &error), qPrintable(error));
        const QByteArray bytes = read_bytes(path);
        QVERIFY(bytes.contains(gbk(QStringLiteral("按钮1"))));
        // The name must be stored as GBK and not as UTF-8, so the bytes are searched for both
        // forms.
        QVERIFY(!bytes.contains(QStringLiteral("按钮1").toUtf8()));
        XmlTree back;
        QVERIFY2(back.load_file(path, &error), qPrintable(error));
        QCOMPARE(back.attribute(QStringLiteral("窗口/主窗口/组件/按钮1"), QStringLiteral("标记")), QStringLiteral("按钮|真|"));
        QCOMPARE(back.save_bytes(), bytes);  // a second save gives the same file
    }

    // Put into an attribute or a text, a character GBK lacks reads back as it was put and fails
    // the save, which names it; a lone surrogate counts as such a character.
    void characters_gbk_lacks_fail_the_save_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("as_text");
        for (const bool as_text : {false, true}) {
            const char* where = as_text ? "text" : "attribute";
            QTest::addRow("%s, Hangul", where) << QStringLiteral("사진.png") << QStringLiteral("사") << as_text;
            // A lone surrogate has no printable form, so the message is expected to give its code
            // instead of the character.
            QTest::addRow("%s, lone high surrogate", where) << QStringLiteral("图") + QChar(0xD83D) + QStringLiteral(".png")
                                                           << QStringLiteral("U+D83D") << as_text;
            QTest::addRow("%s, lone low surrogate at the end", where) << QStringLiteral("图") + QChar(0xDE00)
                                                                     << QStringLiteral("U+DE00") << as_text;
            // The emoji is a valid surrogate pair and must be reported as the single code point
            // U+1F600, not as two halves. It comes before the lone U+D800, so it is the first
            // character that cannot be saved.
            QTest::addRow("%s, high after a pair", where) << QStringLiteral("😀") + QChar(0xD800) + QStringLiteral("x")
                                                         << QStringLiteral("U+1F600") << as_text;
        }
    }
    void characters_gbk_lacks_fail_the_save() {
        QFETCH(QString, value);
        QFETCH(QString, named);
        QFETCH(bool, as_text);
        const QString path = m_dir.filePath(QStringLiteral("代码树.xml"));
        XmlTree t = window_tree();
        // Each row first writes a good file under the same name, so the failing save below has
        // earlier content that it could damage.
        QVERIFY(t.save_file(path));
        const QByteArray before = read_bytes(path);
        const QString node = QStringLiteral("窗口/主窗口");
        if (as_text) {
            QVERIFY(t.set_text(node, value));
            QCOMPARE(t.text(node), value);
        } else {
            QVERIFY(t.put_attribute(node, QStringLiteral("背景图片"), value));
            QCOMPARE(t.attribute(node, QStringLiteral("背景图片")), value);
        }
        // Starts as true, so the check below fails if save_bytes leaves the flag untouched.
        bool lossless = true;
        t.save_bytes(&lossless);
        QVERIFY(!lossless);
        QString error;
        QVERIFY(!t.save_file(path, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
        QCOMPARE(read_bytes(path), before);
    }

    // A folder that takes no more writes (read-only for a user, a full file system for root).
    void save_into_an_unwritable_folder_fails_and_keeps_the_file() {
        QTemporaryDir dir;
        qiv::test::UnwritableFolder folder(dir.filePath(QStringLiteral("工程")));
        if (!folder.ready())
            QSKIP(qPrintable(folder.why()));
        const QString path = folder.path() + QStringLiteral("/窗口树.xml");
        XmlTree t = window_tree();
        QVERIFY(t.save_file(path));
        const QByteArray before = read_bytes(path);
        // The 2000 elements add more than 20 KB of output. That gives the large save a chance to
        // fail while writing, and not just when the file is committed.
        for (int i = 1; i <= 2000; ++i)
            QVERIFY(t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口") + QString::number(i)));
        QVERIFY(folder.lock());
        QString error;
        // Both results are stored and checked after unlock(), because a failing QVERIFY returns at
        // once and would leave before the folder is unlocked.
        const bool saved = t.save_file(path, &error);
        // A small tree too, whose bytes the file only buffers until it is committed.
        const bool saved_small = window_tree().save_file(path);
        folder.unlock();
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QVERIFY(!saved_small);
        QCOMPARE(read_bytes(path), before);
    }

    void save_where_the_parent_is_a_file_or_the_target_a_folder_fails() {
        const XmlTree t = window_tree();
        const QString file = m_dir.filePath(QStringLiteral("a_file"));
        QVERIFY(write_bytes(file, "x"));
        QString error;
        QVERIFY(!t.save_file(file + QStringLiteral("/窗口树.xml"), &error));
        QVERIFY(!error.isEmpty());
        const QString folder = m_dir.filePath(QStringLiteral("a_folder.xml"));
        // Creates the target name itself as a folder with something inside. The last check makes
        // sure the failed save did not remove or replace it.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
        error.clear();
        QVERIFY(!t.save_file(folder, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());
    }

    void save_where_the_folder_is_missing_fails() {
        const XmlTree t = window_tree();
        QString error;
        // Saving does not create missing folders, so the caller has to make them first.
        QVERIFY(!t.save_file(m_dir.filePath(QStringLiteral("无此目录/窗口树.xml")), &error));
        QVERIFY(!error.isEmpty());
    }

    void add_child_checks_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("new window") << "窗口" << "窗口1" << true;
        QTest::newRow("name taken by a sibling") << "窗口" << "主窗口" << false;
        // Names must be unique among siblings only; the full path keeps equal names in different
        // places apart.
        QTest::newRow("same name elsewhere is fine") << "窗口/主窗口/组件" << "主窗口" << true;
        QTest::newRow("missing parent") << "窗口/窗口9" << "按钮1" << false;
        QTest::newRow("invalid name") << "窗口" << "1窗口" << false;
        QTest::newRow("empty name") << "窗口" << "" << false;
        QTest::newRow("name with a slash") << "窗口" << "a/b" << false;
    }
    void add_child_checks() {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(bool, added);
        XmlTree t = window_tree();
        const int before = t.child_count(parent);
        QCOMPARE(t.add_child(parent, name, QStringLiteral("文本")), added);
        // Also holds for the missing parent, where the count is -1 before and after and nothing is
        // added.
        QCOMPARE(t.child_count(parent), before + (added ? 1 : 0));
        if (added)
            QCOMPARE(t.text(parent + '/' + name), QStringLiteral("文本"));
    }

    void children_are_inserted_and_moved_in_order() {
        XmlTree t = window_tree();
        const QString c = QStringLiteral("窗口/主窗口/组件");
        for (const char* n : {"按钮1", "按钮2", "按钮3"})
            QVERIFY(t.add_child(c, QString::fromUtf8(n)));
        // The new element goes directly behind 按钮1 and not at the end.
        QVERIFY(t.insert_child_after(c, QStringLiteral("标签1"), QStringLiteral("按钮1"), QStringLiteral("新"), true));
        QCOMPARE(t.content_child_names(c), (QStringList{"按钮1", "标签1", "按钮2", "按钮3"}));
        QVERIFY(t.text_is_cdata(c + QStringLiteral("/标签1")));
        // Refused when the element to insert behind is missing, and on the next line when the new
        // name is already taken.
        QVERIFY(!t.insert_child_after(c, QStringLiteral("标签2"), QStringLiteral("无此组件")));
        QVERIFY(!t.insert_child_after(c, QStringLiteral("按钮2"), QStringLiteral("按钮1")));
        QVERIFY(t.move_child_after(c, QStringLiteral("按钮1"), QStringLiteral("按钮3")));
        QCOMPARE(t.content_child_names(c), (QStringList{"标签1", "按钮2", "按钮3", "按钮1"}));
        // Moving an element behind itself succeeds and changes nothing; the order checked after
        // the next move depends on that.
        QVERIFY(t.move_child_after(c, QStringLiteral("按钮2"), QStringLiteral("按钮2")));
        QVERIFY(!t.move_child_after(c, QStringLiteral("无此组件"), QStringLiteral("按钮2")));
        QVERIFY(t.move_child_to_end(c, QStringLiteral("标签1")));
        QCOMPARE(t.content_child_names(c), (QStringList{"按钮2", "按钮3", "按钮1", "标签1"}));
        QVERIFY(!t.move_child_to_end(c, QStringLiteral("无此组件")));
        QCOMPARE(round_trip(t).content_child_names(c), (QStringList{"按钮2", "按钮3", "按钮1", "标签1"}));
    }

    void rename_and_remove() {
        XmlTree t = window_tree();
        QVERIFY(t.add_child(QStringLiteral("窗口"), QStringLiteral("窗口1")));
        QVERIFY(t.rename_node(QStringLiteral("窗口/窗口1"), QStringLiteral("设置窗口")));
        QVERIFY(t.exists(QStringLiteral("窗口/设置窗口")));
        QVERIFY(!t.exists(QStringLiteral("窗口/窗口1")));
        QVERIFY(!t.rename_node(QStringLiteral("窗口/设置窗口"), QStringLiteral("主窗口")));  // taken
        QVERIFY(!t.rename_node(QStringLiteral("窗口/设置窗口"), QStringLiteral("设置 窗口")));
        // Renaming to the current name succeeds, so the search for a taken name must not count the
        // element itself.
        QVERIFY(t.rename_node(QStringLiteral("窗口/设置窗口"), QStringLiteral("设置窗口")));
        QVERIFY(!t.rename_node(QStringLiteral("窗口/无此窗口"), QStringLiteral("x")));
        QCOMPARE(t.content_child_names(QStringLiteral("窗口")), (QStringList{"主窗口", "设置窗口"}));
        QVERIFY(t.remove_node(QStringLiteral("窗口/主窗口")));
        // Removing an element takes its whole subtree with it.
        QVERIFY(!t.exists(QStringLiteral("窗口/主窗口/组件")));
        QVERIFY(!t.remove_node(QStringLiteral("窗口/主窗口")));
        QCOMPARE(t.content_child_names(QStringLiteral("窗口")), QStringList{QStringLiteral("设置窗口")});
    }

    void subtrees_are_copied() {
        XmlTree clip;
        clip.create(QStringLiteral("组件"));
        clip.add_child(QStringLiteral("组件"), QStringLiteral("组件"));
        clip.add_child(QStringLiteral("组件"), QStringLiteral("面板1"), QStringLiteral("  面板  "));
        clip.add_attribute(QStringLiteral("组件/面板1"), QStringLiteral("左边"), QStringLiteral("8"));
        clip.add_child(QStringLiteral("组件/面板1"), QStringLiteral("按钮1"), QStringLiteral("a]]>b"), true);
        XmlTree t = window_tree();
        const QString c = QStringLiteral("窗口/主窗口/组件");
        // Takes the element with its attributes, texts and children from another tree and appends
        // it under its own name, so that name must be free in the target list.
        QVERIFY(t.append_copy(c, clip, QStringLiteral("组件/面板1")));
        QCOMPARE(t.attribute(c + QStringLiteral("/面板1"), QStringLiteral("左边")), QStringLiteral("8"));
        QCOMPARE(t.text(c + QStringLiteral("/面板1/按钮1")), QStringLiteral("a]]>b"));
        QVERIFY(!t.append_copy(c, clip, QStringLiteral("组件/面板1")));  // name taken
        QVERIFY(!t.append_copy(c, clip, QStringLiteral("组件/无此组件")));
        QVERIFY(!t.append_copy(QStringLiteral("窗口/无此窗口"), clip, QStringLiteral("组件/面板1")));
        clip.set_text(QStringLiteral("组件/面板1"), QStringLiteral("改了"));  // the copy is independent
        QCOMPARE(t.text(c + QStringLiteral("/面板1")), QStringLiteral("  面板  "));
        // Within one tree, even into the copied element's own subtree.
        QVERIFY(t.append_copy(c + QStringLiteral("/面板1"), t, QStringLiteral("窗口/主窗口")));
        QCOMPARE(t.child_names(c + QStringLiteral("/面板1/主窗口/组件")), (QStringList{"组件", "面板1"}));
        // The target lies inside the element being copied. The copy must show the state before the
        // call: its own 面板1 has no 主窗口 in it, or the copying would feed on its own output.
        QVERIFY(!t.exists(c + QStringLiteral("/面板1/主窗口/组件/面板1/主窗口")));
        const XmlTree back = round_trip(t);
        QCOMPARE(back.text(c + QStringLiteral("/面板1/主窗口/组件/面板1/按钮1")), QStringLiteral("a]]>b"));
    }

    // A window's component list is long enough for the lookup to keep a hash of its names:
    // every edit, through the class or appended through a raw handle, is found afterwards.
    void a_long_child_list_follows_every_edit() {
        XmlTree t = window_tree();
        const QString c = QStringLiteral("窗口/主窗口/组件");
        for (int i = 1; i <= 100; ++i)
            QVERIFY(t.add_child(c, QStringLiteral("按钮%1").arg(i)));
        QVERIFY(t.add_attribute(c + QStringLiteral("/按钮50"), QStringLiteral("左边"), QStringLiteral("8")));
        QVERIFY(!t.add_child(c, QStringLiteral("按钮100")));  // taken, though it came last
        QVERIFY(t.insert_child_after(c, QStringLiteral("标签1"), QStringLiteral("按钮3")));
        QVERIFY(t.exists(c + QStringLiteral("/标签1")));
        // The rename has to free the old name and register the new one. The attribute set on 按钮50
        // is then found under 编辑框1.
        QVERIFY(t.rename_node(c + QStringLiteral("/按钮50"), QStringLiteral("编辑框1")));
        QVERIFY(!t.exists(c + QStringLiteral("/按钮50")));
        QCOMPARE(t.attribute(c + QStringLiteral("/编辑框1"), QStringLiteral("左边")), QStringLiteral("8"));
        QVERIFY(t.add_child(c, QStringLiteral("按钮50")));  // the old name is free again
        QVERIFY(t.remove_node(c + QStringLiteral("/按钮7")));
        QVERIFY(!t.exists(c + QStringLiteral("/按钮7")));
        QVERIFY(t.add_child(c, QStringLiteral("按钮7")));
        QVERIFY(t.move_child_to_end(c, QStringLiteral("按钮1")));
        QVERIFY(t.exists(c + QStringLiteral("/按钮1")));
        // node() gives out a pugixml handle, so XmlTree gets no call when this element is added.
        // The next lookup still has to find it, and add_child has to see its name as taken.
        t.node(c).append_child("图片框1");  // appended behind the class's back
        QVERIFY(t.exists(c + QStringLiteral("/图片框1")));
        QVERIFY(!t.add_child(c, QStringLiteral("图片框1")));
        QVERIFY(!t.exists(c + QStringLiteral("/无此组件")));
        // The placeholder and 100 buttons make 101. 标签1, the second 按钮50 and 图片框1 add three; 按钮7
        // is removed and added again, and renaming or moving changes no count, which leaves 104.
        QCOMPARE(t.child_count(c), 104);
        // A foreign file may name two children alike: the first is the one addressed, as before.
        XmlTree twice;
        QString list = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><组件>");
        // arg() replaces both %1 marks with the same number, so n tells which element was found.
        for (int i = 1; i <= 60; ++i)
            list += QStringLiteral("<按钮%1 n=\"%1\"/>").arg(i);
        // add_child would refuse this repeated name, but the loader accepts it from a file, so
        // lookups must cope with duplicates.
        list += QStringLiteral("<按钮5 n=\"second\"/></组件>");
        QVERIFY(twice.load_bytes(list.toUtf8()));
        QCOMPARE(twice.attribute(QStringLiteral("组件/按钮5"), QStringLiteral("n")), QStringLiteral("5"));
        QCOMPARE(twice.attribute(QStringLiteral("组件/按钮60"), QStringLiteral("n")), QStringLiteral("60"));
    }

    void create_clear_and_empty_trees() {
        XmlTree t;
        QVERIFY(t.is_empty());
        QCOMPARE(t.root_name(), QString());
        QVERIFY(!t.exists(QStringLiteral("窗口")));
        t.create(QStringLiteral("线程"));
        QVERIFY(!t.is_empty());
        // create() makes the bare root; a placeholder has to be added separately, as window_tree()
        // does.
        QCOMPARE(t.child_count(QStringLiteral("线程")), 0);
        QVERIFY(t.save_bytes().contains(gbk(QStringLiteral("<线程"))));
        t.create(QStringLiteral("服务"));  // replaces the document
        QCOMPARE(t.root_name(), QStringLiteral("服务"));
        QVERIFY(!t.exists(QStringLiteral("线程")));
        t.clear();
        QVERIFY(t.is_empty());
        XmlTree moved = std::move(t);
        QVERIFY(moved.is_empty());
        QVERIFY(t.is_empty());  // a moved-from tree is still usable
        t.create(QStringLiteral("接口"));
        QCOMPARE(t.root_name(), QStringLiteral("接口"));
    }

    void foreign_indented_file_reads_without_indentation_texts() {
        XmlTree t;
        QString error;
        // QIV_TEST_FIXTURES must be a string literal, since it is joined with the file name at
        // compile time.
        QVERIFY2(t.load_file(QStringLiteral(QIV_TEST_FIXTURES "/xml_window_tree.xml"), &error), qPrintable(error));
        QCOMPARE(t.text(QStringLiteral("窗口/主窗口")), QStringLiteral("我的应用"));
        QCOMPARE(t.content_child_names(QStringLiteral("窗口/主窗口/组件")), (QStringList{"按钮1", "编辑框1"}));
        QCOMPARE(t.text(QStringLiteral("窗口/主窗口/组件/编辑框1")), QStringLiteral("第一行\r\n第二行"));
        // Blanks between child elements must not count as text here, while
        // texts_round_trip_exactly needs a text of three blanks to survive saving and loading. A
        // change to the handling of blanks has to satisfy both.
        QCOMPARE(t.text(QStringLiteral("窗口/主窗口/组件")), QString());
        QCOMPARE(t.attribute(QStringLiteral("窗口/主窗口/组件/按钮1"), QStringLiteral("标记")), QStringLiteral("确定|真|"));
    }

    void xml_names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("chinese") << "主窗口" << true;
        QTest::newRow("kind and number") << "按钮1" << true;
        QTest::newRow("underscore start") << "_内部" << true;
        // Dots and dashes are allowed inside a name but not at its start, as the "leading dash"
        // row shows.
        QTest::newRow("latin with dot and dash") << "a.b-c" << true;
        QTest::newRow("full-width letters") << "ＡＢ" << true;
        // The comma is U+3001, where a range of allowed name characters begins. The ideographic
        // space refused below is U+3000, just outside it.
        QTest::newRow("ideographic comma") << "甲、乙" << true;
        QTest::newRow("astral ideograph") << "𠀀" << true;
        QTest::newRow("leading digit") << "1按钮" << false;
        QTest::newRow("leading dash") << "-a" << false;
        QTest::newRow("blank inside") << "主 窗口" << false;
        QTest::newRow("leading blank") << " a" << false;
        QTest::newRow("ideographic space") << "主　窗口" << false;
        QTest::newRow("less-than") << "a<b" << false;
        QTest::newRow("ampersand") << "a&b" << false;
        QTest::newRow("quote") << "a\"" << false;
        // A name with a slash would make paths ambiguous, since a/b could mean one element or two
        // levels.
        QTest::newRow("slash") << "窗口/主窗口" << false;
        QTest::newRow("empty") << "" << false;
        // The surrogate is built from its number, and the letter after it cannot complete a pair.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "a" << false;
    }
    void xml_names() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(qiv::is_valid_xml_name(name), valid);
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXmlTree)
#include "test_xml_tree.moc"
