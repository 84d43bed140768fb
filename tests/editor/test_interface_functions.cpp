// The interface functions' templates, the proposed name and the checks of names.
#include "editor/interface_functions.h"

#include <QtTest>

using namespace qiv;

// These checks compare exact lines, numbered from 0, so adding or removing one line in a template
// shifts every index after it.
class TestInterfaceFunctions : public QObject {
    Q_OBJECT
private slots:
    void function_template()
    {
        const QString text = interface_function_template(QStringLiteral("网络"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 27);
        // The template begins with a line end, so the first piece is empty and the code starts at
        // index 1.
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[1], QStringLiteral("package com.qiv.runtime.api;//包名必须固定为这个，不能自己修改"));
        QVERIFY(lines[12].startsWith(QStringLiteral("@UsesPermissions(permissionNames = \"android.permission.INTERNET\")//")));
        // The name given to the function appears here as the Java class name, which is why names()
        // below holds it to Java's rules.
        QCOMPARE(lines[14], QStringLiteral("public final class 网络{"));
        QCOMPARE(lines[17], QStringLiteral("    public static void 测试函数(String 参数){ "));
        QCOMPARE(lines[18], QStringLiteral("        应用操作.弹出提示(参数); "));
        QCOMPARE(lines[25], QStringLiteral(" "));
        QCOMPARE(lines[26], QStringLiteral("}"));
        // No ■ may be left over in the finished text.
        QVERIFY(!text.contains(QChar(u'■')));
        QVERIFY(!text.contains(QStringLiteral("\n\n")));  // CR LF throughout
    }

    void application_template()
    {
        const QString text = global_application_template();
        // This template uses bare LF, unlike the interface function's CR LF, so the two must be
        // split differently.
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QVERIFY(text.endsWith(QStringLiteral("}\n")));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 15);  // 14 lines and the empty piece after the last LF
        QCOMPARE(lines[4], QStringLiteral("public class 全局应用 extends Zoravororudiru {"));
        QCOMPARE(lines[10], QStringLiteral("        android.widget.Toast.makeText(this, \"应用创建完毕\", 0).show(); //弹出提示"));
    }

    void proposal_takes_the_first_free_number()
    {
        // 1 and 3 are taken, so the gap at 2 is filled instead of counting on to 4. In the second
        // check 接口 carries no number and blocks nothing, which gives 1.
        QCOMPARE(propose_interface_function_name({"接口", "接口函数1", "接口函数3"}), QStringLiteral("接口函数2"));
        QCOMPARE(propose_interface_function_name({"接口"}), QStringLiteral("接口函数1"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString not_java = QStringLiteral("接口类名只能由字母、数字、下划线和$组成，不能以数字开头，也不能是Java关键字！");
        // An empty refusal means that the name is accepted.
        QTest::newRow("Chinese") << "网络函数" << "";
        QTest::newRow("letters, digits, _ and $") << "$Net_2" << "";
        QTest::newRow("empty") << "" << "接口类名不能为空！";
        // 接口 is itself in the list of existing names that names() passes, so it gets the same
        // answer as a duplicate.
        QTest::newRow("the placeholder") << "接口" << "接口类名不能与现有接口类名相同！";
        QTest::newRow("existing") << "甲" << "接口类名不能与现有接口类名相同！";
        // A valid Java name, but the application template already declares a class 全局应用, so it has
        // a refusal of its own.
        QTest::newRow("global application") << "全局应用" << "接口类名不能为全局应用！";
        QTest::newRow("leading digit") << "1网络" << not_java;
        QTest::newRow("keyword") << "class" << not_java;
        // The dots and the slash are not allowed in a Java name, so the general rule also keeps
        // paths out.
        QTest::newRow("path") << "../甲" << not_java;
        QTest::newRow("XML markup") << "a<b" << not_java;
        QTest::newRow("dot") << "a.b" << not_java;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QCOMPARE(interface_name_refusal(name, {"接口", "甲"}), refusal);
    }

    void imported_names()
    {
        // The same conflicts as for a typed name, but the text tells the user to rename before
        // importing again.
        QCOMPARE(imported_name_refusal("甲", {"接口", "甲"}), QStringLiteral("接口类名不能与现有接口类名相同，请重命名后再导入！"));
        QCOMPARE(imported_name_refusal("全局应用", {"接口"}), QStringLiteral("接口类名不能为全局应用，请重命名后再导入！"));
        QVERIFY(!imported_name_refusal("my file", {"接口"}).isEmpty());
        QCOMPARE(imported_name_refusal("乙", {"接口"}), QString());
        QCOMPARE(interface_window_caption("乙"), QStringLiteral("接口 — 乙"));
    }
};

QTEST_MAIN(TestInterfaceFunctions)
#include "test_interface_functions.moc"
