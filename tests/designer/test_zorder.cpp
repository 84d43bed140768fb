/*
 * Builds a small window tree in memory, applies stacking moves to it and compares the resulting
 * child order. Sibling order is the stacking order: the last child is on top, and the bottom place
 * is the one straight after a placeholder child that stays first. The data-driven sequences check
 * the order both after a save and load and through stacking_order, which leaves the placeholder
 * out. The other tests check that a move loses nothing from the node and that impossible moves
 * return false.
 */
#include <QtTest>

#include "common/xml_tree.h"
#include "designer/z_order.h"

using namespace qiv;

// The stacking moves, checked on the tree as it reads back after a save and a load, since that
// is what the next opening of the window shows.
class TestZOrder : public QObject {
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void moved_node_keeps_everything();
    void missing_nodes_are_refused();
};

namespace {

const QString kWindow = QStringLiteral("主窗口");
const QString kList = QStringLiteral("窗口/主窗口/组件");

// Each parent has to exist before its children are added, because later calls address it by its
// slash-separated path.
void make_window(XmlTree& tree, const QStringList& names)
{
    tree.create(QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), QStringLiteral("窗口"));
    tree.add_child(QStringLiteral("窗口"), kWindow);
    tree.add_child(QStringLiteral("窗口/主窗口"), QStringLiteral("组件"));
    // The placeholder shares its parent's name and goes in before the components, so it holds
    // index 0 in child_names.
    tree.add_child(kList, QStringLiteral("组件"));
    tree.add_attribute(kList + QStringLiteral("/组件"), QStringLiteral("说明"), kPlaceholderText);
    for (const QString& n : names) {
        tree.add_child(kList, n, n + QStringLiteral("的标题"), true);
        tree.add_attribute(kList + u'/' + n, QStringLiteral("类型"), QStringLiteral("按钮"));
        tree.add_attribute(kList + u'/' + n, QStringLiteral("左边"), QStringLiteral("8"));
    }
}

// A failed load comes back as a one-element list, so the comparison in the caller fails with a
// readable text instead of an empty order.
QStringList reloaded_order(const XmlTree& tree)
{
    XmlTree again;
    if (!again.load_bytes(tree.save_bytes()))
        return {QStringLiteral("reload failed")};
    return again.child_names(kList);
}

}  // namespace

void TestZOrder::sequences_data()
{
    QTest::addColumn<QStringList>("moves");  // "+name" to the top, "-name" to the bottom
    QTest::addColumn<QStringList>("order");  // with the placeholder first
    const QString p = QStringLiteral("组件");
    // Starting from 1, 2, 3, raising 1 gives 2, 3, 1; lowering 2 then changes nothing, as it is
    // already lowest.
    QTest::newRow("top then bottom") << QStringList{"+按钮1", "-按钮2"} << QStringList{p, "按钮2", "按钮3", "按钮1"};
    QTest::newRow("top of the last one") << QStringList{"+按钮3"} << QStringList{p, "按钮1", "按钮2", "按钮3"};
    QTest::newRow("bottom of the first one") << QStringList{"-按钮1"} << QStringList{p, "按钮1", "按钮2", "按钮3"};
    QTest::newRow("bottom of the top one") << QStringList{"-按钮3"} << QStringList{p, "按钮3", "按钮1", "按钮2"};
    // The steps give 2, 3, 1, then 3, 1, 2, then 1, 3, 2 and finally 3, 1, 2.
    QTest::newRow("round trip") << QStringList{"+按钮1", "+按钮2", "-按钮1", "-按钮3"} << QStringList{p, "按钮3", "按钮1", "按钮2"};
}

void TestZOrder::sequences()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, order);
    XmlTree tree;
    make_window(tree, {"按钮1", "按钮2", "按钮3"});
    for (const QString& m : moves) {
        const QString name = m.mid(1);
        const bool ok = m.startsWith(u'+') ? bring_component_to_top(tree, kWindow, name)
                                           : send_component_to_bottom(tree, kWindow, name);
        QVERIFY(ok);
    }
    QCOMPARE(reloaded_order(tree), order);
    QCOMPARE(stacking_order(tree, kWindow), order.mid(1));
}

void TestZOrder::moved_node_keeps_everything()
{
    XmlTree tree;
    make_window(tree, {"按钮1", "按钮2"});
    const QString node = kList + QStringLiteral("/按钮1");
    // A null value must survive as an attribute that is present, so has_attribute is asked for it
    // after the reload.
    tree.add_attribute(node, QStringLiteral("空值"), QString());
    tree.add_attribute(node, QStringLiteral("顶边"), QStringLiteral("16"));
    const QStringList names = tree.attribute_names(node);
    QVERIFY(bring_component_to_top(tree, kWindow, QStringLiteral("按钮1")));
    XmlTree again;
    QVERIFY(again.load_bytes(tree.save_bytes()));
    QCOMPARE(again.attribute_names(node), names);
    QVERIFY(again.has_attribute(node, QStringLiteral("空值")));
    QCOMPARE(again.attribute(node, QStringLiteral("顶边")), QStringLiteral("16"));
    QCOMPARE(again.text(node), QStringLiteral("按钮1的标题"));
    QVERIFY(again.text_is_cdata(node));
    // This second move runs on the reloaded tree, and the list comparison also covers the order of
    // the attributes.
    QVERIFY(send_component_to_bottom(again, kWindow, QStringLiteral("按钮1")));
    QCOMPARE(again.attribute_names(node), names);
}

void TestZOrder::missing_nodes_are_refused()
{
    XmlTree tree;
    make_window(tree, {"按钮1"});
    QVERIFY(!bring_component_to_top(tree, kWindow, QStringLiteral("按钮9")));
    QVERIFY(!send_component_to_bottom(tree, kWindow, QStringLiteral("按钮9")));
    // The placeholder exists but is no component, so it must not be movable.
    QVERIFY(!send_component_to_bottom(tree, kWindow, QStringLiteral("组件")));
    QVERIFY(send_component_to_bottom(tree, kWindow, QStringLiteral("按钮1")));
    QCOMPARE(tree.child_names(kList), (QStringList{"组件", "按钮1"}));
}

QTEST_GUILESS_MAIN(TestZOrder)
#include "test_zorder.moc"
