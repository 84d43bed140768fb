// Completion in the main window's code editor finds a name by the way it is spoken: a character
// read in more than one way (弹 dan or tan, 长 zhang or chang, 地 de or di) lists the name under each of its
// readings, and under the first one as before.
#include "test_wiring_fixture.h"

#include <Qsci/qsciscintillabase.h>

using namespace qiv;

class TestCompletionReadings : public QObject {
    Q_OBJECT
    std::unique_ptr<DesignerSession> session;
    DesignerSession& s() { return *session; }
    EditorComponent& editor() { return s().window().code_editor(); }
    QWidget* view() { return editor().editor_handle(); }
    CompletionListView* list() { return s().completion_list(); }
    QStringList list_texts() { return list()->isVisible() ? s().completion_names() : QStringList(); }

private slots:
    void init()
    {
        session = std::make_unique<DesignerSession>();
        QVERIFY(s().new_project_on_code_page());
    }
    void cleanup() { session.reset(); }

    // Typed after "甲 = " in a routine of the module, letter by letter; the name is listed (or
    // not), and listed once however many of its readings hold what was typed.
    void names_listed_by_their_readings_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("initials of the spoken reading") << "tcts" << "弹出提示" << true;
        QTest::newRow("full pinyin of the spoken reading") << "tanchu" << "弹出提示" << true;
        QTest::newRow("its first syllable") << "tan" << "弹出提示" << true;
        QTest::newRow("initials of the first reading") << "dcts" << "弹出提示" << true;
        QTest::newRow("full pinyin of the first reading") << "danchutishi" << "弹出提示" << true;
        QTest::newRow("a reading of no character") << "tctx" << "弹出提示" << false;
        QTest::newRow("another name, spoken") << "czsx" << "长整数型" << true;
        QTest::newRow("its full pinyin") << "changzheng" << "长整数型" << true;
        QTest::newRow("another name, first reading") << "zzsx" << "长整数型" << true;
        QTest::newRow("a later character's other reading") << "gaodedi" << "高德地图" << true;
    }
    void names_listed_by_their_readings()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, listed);
        editor().set_text_bytes("事件 窗口1.创建完毕()\r\n\t甲 = \r\n结束 事件\r\n");
        const int at = editor().get_line_end_position(1);
        editor().grab_focus();
        view()->setFocus();
        editor().set_sel(at, at);
        QTest::keyClicks(view(), typed);
        QStringList texts = list_texts();
        QCOMPARE(texts.count(name), listed ? 1 : 0);
        QCOMPARE(texts.removeDuplicates(), 0);
    }
};

QTEST_MAIN(TestCompletionReadings)
#include "test_completion_readings.moc"
