// The runtime class list and its search, the completion table's filter, snippets and the word
// at the caret.
#include <QTest>

#include "libsmith/java_completion.h"

using namespace qiv;

class TestJavaCompletion : public QObject {
    Q_OBJECT
private slots:
    // The order matters as much as the content, because search() hands out positions in this list.
    // The checks pin both ends, the size and the uniqueness.
    void class_list_order()
    {
        const QStringList& paths = runtime_class_paths();
        QCOMPARE(paths.size(), 350);
        QCOMPARE(paths.mid(0, 3), (QStringList{"com.qiv.runtime.ApplicationFunctions", "com.qiv.runtime.Assertions",
                                               "com.qiv.runtime.Authcode"}));
        QCOMPARE(paths.last(), QStringLiteral("com.qiv.runtime.颜色值操作"));
        // removeDuplicates edits a list in place and returns how many entries it took out, so it
        // runs on a copy of the shared list; 0 means that no path occurs twice.
        QCOMPARE(QStringList(paths).removeDuplicates(), 0);
        // The separator sorts above digits: n19's classes come before n1's.
        const auto place = [&](const QString& folder) {
            // A folder that is not found gives the list's size, 350. The comparison below can
            // therefore hold only if .n19. is found, and the check of 按钮 shows that .n1. is there
            // too.
            return std::find_if(paths.begin(), paths.end(), [&](const QString& p) { return p.contains(folder); }) - paths.begin();
        };
        QVERIFY(place(QStringLiteral(".n19.")) < place(QStringLiteral(".n1.")));
        QVERIFY(paths.contains(QStringLiteral("com.qiv.runtime.components.impl.android.n1.按钮")));
        QVERIFY(!std::any_of(paths.begin(), paths.end(), [](const QString& p) { return p.contains(QStringLiteral(".n22.")); }));
    }

    void search()
    {
        QStringList names;
        // The search returns positions that count from 1, hence the i - 1.
        for (int i : search_runtime_classes(QStringLiteral("view")))
            names.append(simple_class_name(runtime_class_paths()[i - 1]));
        // Case is ignored: "view" finds both ViewUtil and PreviewCallback. Names that begin with
        // the key are not moved to the front, as TextViewComponent comes before ViewComponent.
        QCOMPARE(names, (QStringList{"TextViewComponent", "ViewComponent", "ViewComponentContainer", "MyTextView", "PreviewCallback",
                                     "ViewfinderResultPointCallback", "ViewfinderView", "GifView", "CalendarGridView",
                                     "CalendarGridViewAdapter", "PullToRefreshListView", "TextViewUtil", "ViewUtil"}));
        QCOMPARE(import_line(QStringLiteral("com.qiv.runtime.components.impl.android.n1.按钮")),
                 QStringLiteral("import com.qiv.runtime.components.impl.android.n1.按钮;"));
    }

    // The key has to begin a word inside an entry, whatever its case. "i" finds the long
    // @UsesPermissions entry through INTERNET after the dot, but not the plain @UsesPermissions,
    // whose only i is inside a word.
    void completion_filter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("pu") << QStringLiteral("pu") << QStringList{"public"};
        QTest::newRow("s") << QStringLiteral("s") << QStringList{"SimpleProperty", "@SimpleProperty", "SimpleEvent", "@SimpleEvent", "SimpleComponent",
                                                 "@SimpleComponent", "SimpleObject", "@SimpleObject", "SimpleFunction",
                                                 "@SimpleFunction", "String", "synchronized", "switch", "super", "static", "short"};
        QTest::newRow("@") << QStringLiteral("@") << QStringList{"@SimpleProperty", "@UsesPermissions(permissionNames=\"android.permission.INTERNET\")",
                                                 "@UsesPermissions", "@SimpleEvent", "@SimpleComponent", "@SimpleObject",
                                                 "@SimpleFunction", "@Override"};
        QTest::newRow("i") << QStringLiteral("i") << QStringList{"Integer", "@UsesPermissions(permissionNames=\"android.permission.INTERNET\")",
                                                 "interface", "int", "instanceof", "import", "implements", "if"};
        // Read as a regular expression, "i|" would mean i or nothing and fit every entry. The
        // empty result shows that the key's characters are taken literally.
        QTest::newRow("a pattern character") << QStringLiteral("i|") << QStringList{};
        QTest::newRow("a brace") << QStringLiteral("{") << QStringList{};
    }
    void completion_filter()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, words);
        QCOMPARE(completion_matches(key), words);
    }

    void snippets_and_words()
    {
        QCOMPARE(expand_snippet(QStringLiteral("if")), QStringLiteral("if(){}"));
        // Five line breaks make the switch snippet six lines long.
        QCOMPARE(expand_snippet(QStringLiteral("switch")).count(QStringLiteral("\r\n")), 5);
        // A word without a snippet gives an empty string.
        QCOMPARE(expand_snippet(QStringLiteral("public")), QString());
        // The position is the caret, and the third argument is text being typed there: "u" joins
        // the "p" before the caret to give "pu".
        QCOMPARE(word_around_position(QStringLiteral("\tp"), 2, QStringLiteral("u")), QStringLiteral("pu"));
        // The caret stands between b and the parenthesis; the dot ends the word on the left and
        // the parenthesis ends it on the right.
        QCOMPARE(word_around_position(QStringLiteral("a.b(c"), 3, QString()), QStringLiteral("b"));
        QCOMPARE(word_around_position(QStringLiteral("x = "), 4, QString()), QString());
        // The word also grows to the right of the caret, and an opening brace belongs to it
        // instead of ending it.
        QCOMPARE(word_around_position(QStringLiteral("{整数"), 1, QString()), QStringLiteral("{整数"));
        QCOMPARE(ascii_punctuation(QStringLiteral("，")), QStringLiteral(","));
        QCOMPARE(ascii_punctuation(QStringLiteral("”")), QStringLiteral("\""));
        QCOMPARE(ascii_punctuation(QStringLiteral("a")), QString());
    }
};

QTEST_GUILESS_MAIN(TestJavaCompletion)
#include "test_java_completion.moc"
