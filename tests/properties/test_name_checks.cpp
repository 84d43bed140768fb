/*
 * Tests the cleaning of typed cell values and the rules for identifiers, component names and
 * window names. No widgets are involved: each test is a table of inputs with the expected result,
 * where an empty message means that the name is accepted. The two name tests work on a fresh tree
 * from windows(), whose nodes are the names already taken.
 */
#include <QtTest>

#include "common/xml_tree.h"
#include "properties/name_checks.h"

using namespace qiv;

class TestNameChecks : public QObject {
    Q_OBJECT
private slots:
    void cleaned_values_data();
    void cleaned_values();
    void identifiers_data();
    void identifiers();
    void component_names_data();
    void component_names();
    void window_names_data();
    void window_names();
};

void TestNameChecks::cleaned_values_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The CR LF pair is removed without leaving a space; a CR or LF standing alone is kept.
    QTest::newRow("CR LF joins lines") << "一行\r\n二行" << "一行二行";
    QTest::newRow("lone CR and LF stay") << "a\rb\nc" << "a\rb\nc";
    QTest::newRow("quote escaped") << "说\"好\"" << "说\\\"好\\\"";
    // A quotation mark that already has its backslash gets no second one.
    QTest::newRow("escaping twice changes nothing") << "说\\\"好\\\"" << "说\\\"好\\\"";
    QTest::newRow("quote first") << "\"" << "\\\"";
}

void TestNameChecks::cleaned_values()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(clean_cell_value(typed), kept);
    // Applied to every row, so cleaning a value that was cleaned before must change nothing.
    QCOMPARE(clean_cell_value(clean_cell_value(typed)), kept);
}

void TestNameChecks::identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Chinese and digit") << "按钮1" << true;
    QTest::newRow("Latin and underscore") << "Button_2" << true;
    // An underscore is accepted inside a name, as in Button_2, but not at its start.
    QTest::newRow("underscore first") << "_x" << false;
    QTest::newRow("digit first") << "1abc" << false;
    QTest::newRow("dot") << "a.b" << false;
    QTest::newRow("full-width letters") << "ＡＢ" << true;
    QTest::newRow("outside GBK") << "按钮😀" << false;
    // The long dash is not a name character in XML, and the names serve as element names in the
    // tree.
    QTest::newRow("not an element name") << "按钮—1" << false;
}

void TestNameChecks::identifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(is_valid_identifier(name), valid);
}

namespace {

XmlTree windows()
{
    XmlTree t;
    // Contains the special cases: a window node named like the root, a component node named like
    // its own container, and 标签1 without a position.
    QByteArray xml = "<窗口><窗口 说明=\"这是一个空白的节点\"/>"
                     "<主窗口 宽度=\"480\"><组件><组件/><按钮1 左边=\"8\"/><标签1/></组件></主窗口>"
                     "<窗口2 宽度=\"320\"/></窗口>";
    t.load_bytes(xml);
    return t;
}

}  // namespace

void TestNameChecks::component_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("fine") << "按钮_提交" << "";
    QTest::newRow("empty") << "" << kNameEmptyMessage;
    // The name breaks the identifier rule as well, so the order of the checks decides which
    // message appears.
    QTest::newRow("hyphen before identifier") << "my-button" << kNameHyphenMessage;
    QTest::newRow("keyword") << "窗口" << kNameKeywordMessage;
    QTest::newRow("keyword case-sensitive") << "Button" << kNameKeywordMessage;
    QTest::newRow("other case passes") << "button" << "";
    QTest::newRow("reserved 组件") << "组件" << kNameKeywordMessage;
    QTest::newRow("reserved R") << "R" << kNameKeywordMessage;
    QTest::newRow("reserved null") << "null" << kNameKeywordMessage;
    QTest::newRow("digit first") << "1abc" << kNameInvalidMessage;
    QTest::newRow("taken") << "按钮1" << kNameComponentTakenMessage;
    // A node without a position still holds its name: the tree cannot hold two.
    QTest::newRow("taken without position") << "标签1" << kNameComponentTakenMessage;
    // Components and windows are looked up separately, so a window's name may be given to a
    // component and the other way round.
    QTest::newRow("a window's name is free") << "窗口2" << "";
}

void TestNameChecks::component_names()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const XmlTree tree = windows();
    // Splits at the spaces into three keywords. 组件, R and null are not among them, so the check
    // itself must reject those.
    const QSet<QString> keywords = keyword_set(QStringLiteral("窗口 Button 标题"));
    QCOMPARE(check_component_name(name, keywords, tree, QStringLiteral("主窗口")), message);
}

void TestNameChecks::window_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("fine") << "设置窗口" << "";
    QTest::newRow("common module") << "公用模块" << kNameCommonModuleMessage;
    // Window nodes keep no 左边: the node itself decides.
    QTest::newRow("other window") << "窗口2" << kNameWindowTakenMessage;
    // Taken because a child of the root has this name. The keyword set passed to this check is
    // empty, so it cannot be the cause.
    QTest::newRow("placeholder name") << "窗口" << kNameWindowTakenMessage;
    QTest::newRow("a component's name is free") << "按钮1" << "";
    QTest::newRow("hyphen") << "a-b" << kNameHyphenMessage;
}

void TestNameChecks::window_names()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const XmlTree tree = windows();
    QCOMPARE(check_window_name(name, {}, tree), message);
}

QTEST_MAIN(TestNameChecks)
#include "test_name_checks.moc"
