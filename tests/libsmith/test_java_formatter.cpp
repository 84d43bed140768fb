/*
 * Runs reindent_braces on short Java texts and compares the whole result, line breaks and TABs
 * included. The table feeds layout() one pair of texts at a time, and most rows cover one case in
 * which a brace must or must not be moved to a line of its own. A last test feeds the result back
 * in, since formatting a text again must leave it as it is.
 */
#include <QTest>

#include "libsmith/java_formatter.h"

using namespace qiv;

namespace {
// Lines joined with CR LF; "»" stands for a TAB so that the tables stay readable.
QString lines(const QStringList& l)
{
    // The TABs are put in after the join, so a table text cannot contain a literal "»". The last
    // line gets no line break.
    return l.join(QStringLiteral("\r\n")).replace(QStringLiteral("»"), QStringLiteral("\t"));
}
}  // namespace

class TestJavaFormatter : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Blank lines go, even those that hold a space or a TAB, and so does the TAB after the
        // method's closing brace.
        QTest::newRow("new-code source") << lines({"package com.qiv.runtime.components.impl.android.X类库;", "",
                                                   "public class Y{", " ",
                                                   "»public static int 示例方法(int 参数一, int 参数二){",
                                                   "»»return 参数一 + 参数二;", "»}»", "»", "}"})
                                         << lines({"package com.qiv.runtime.components.impl.android.X类库;",
                                                   "public class Y", "{",
                                                   "»public static int 示例方法(int 参数一, int 参数二)", "»{",
                                                   "»»return 参数一 + 参数二;", "»}", "}"});
        // "void f()" begins a source line and keeps its own indentation, here none. Text moved to
        // a new line gets one TAB for each open brace: the brace of f gets one, if(x) two and y();
        // three.
        QTest::newRow("nested on one line") << lines({"class A{", "void f(){if(x){y();}}", "}"})
                                            << lines({"class A", "{", "void f()", "»{", "»»if(x)", "»»{", "»»»y();",
                                                      "»»}", "»}", "}"});
        QTest::newRow("brace in a string") << lines({"String s = \"a)b{\";"}) << lines({"String s = \"a)b{\";"});
        // The escaped quote does not end the string, so the brace after it is still text.
        QTest::newRow("escaped quote in a string")
            << lines({"void f(){String s = \"q\\\"{\";}"}) << lines({"void f()", "{", "»String s = \"q\\\"{\";", "}"});
        QTest::newRow("character literals") << lines({"char c = '{'; char d = '\\'';"})
                                            << lines({"char c = '{'; char d = '\\'';"});
        QTest::newRow("brace in a line comment") << lines({"int a; // see {", "int b;"})
                                                 << lines({"int a; // see {", "int b;"});
        QTest::newRow("braces in a block comment") << lines({"/* { } */int a;"}) << lines({"/* { } */int a;"});
        // After g(1) closes, the parenthesis of f is still open, so the brace is an initialiser
        // and stays in its line. This takes a count of open parentheses, not a flag.
        QTest::newRow("initialiser inside nested parentheses")
            << lines({"f(g(1), new int[]{1,2});"}) << lines({"f(g(1), new int[]{1,2});"});
        // Once both parentheses are closed the brace opens a block. The new breaks are CR LF
        // although the source has none.
        QTest::newRow("parenthesis closed, then a block") << lines({"if((a)){b();}"})
                                                          << lines({"if((a))", "{", "»b();", "}"});
        QTest::newRow("extra closing brace") << lines({"}", "{x;}"}) << lines({"}", "{", "x;", "}"});  // depth -1 gives no TABs
        QTest::newRow("only blank lines") << lines({"  ", "»", ""}) << QString();
        QTest::newRow("last line break dropped") << lines({"a;", ""}) << QStringLiteral("a;");
        // LF, CR LF and a lone CR each end a line. The blank lines between go, and the break left
        // over is LF, the one that follows a; in the source.
        QTest::newRow("every line end counts") << QStringLiteral("a;\n\r\n\rb;") << QStringLiteral("a;\nb;");
    }
    void layout()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(reindent_braces(before), after);
    }

    // The braces already stand on their own lines in the first result, so the second pass may add
    // neither breaks nor TABs. The brace in the string must survive both passes.
    void second_run_changes_nothing()
    {
        const QString once = reindent_braces(lines({"class A{void f(){if(x){y(\"}\");}}}"}));
        QCOMPARE(reindent_braces(once), once);
    }
};

QTEST_APPLESS_MAIN(TestJavaFormatter)
#include "test_java_formatter.moc"
