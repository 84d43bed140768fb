/*
 * Checks how the event list of an item shows which events already have a handler: an entry starts
 * with √ when the source text holds a 事件 head for that item and event, and with two blanks
 * otherwise. The first tests call mark_handled_events directly on plain strings. The last one
 * drives a real combo box, whose entries are marked again when a key opens the list.
 */
#include <QtTest>

#include <QComboBox>

#include "common/gbk_codec.h"
#include "properties/event_marks.h"

using namespace qiv;

class TestEventMarks : public QObject {
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
    void marking_twice_changes_nothing();
    void mark_is_one_character();
    void list_marked_before_it_drops_down();
};

void TestEventMarks::marks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("marked");
    const QString handler = QStringLiteral("事件 按钮1.被单击()\r\n结束 事件\r\n");
    QTest::newRow("handler with parameters") << handler << "  被单击" << "√被单击";
    QTest::newRow("already marked") << handler << "√被单击" << "√被单击";
    QTest::newRow("deleted handler loses its mark") << QString() << "√被单击" << "  被单击";
    QTest::newRow("name continues") << QStringLiteral("事件 按钮1.被单击了()") << "  被单击" << "  被单击";
    QTest::newRow("Latin case ignored") << QStringLiteral("事件 button1.Clicked()") << "  clicked" << "√clicked";
    // The head is searched as text, so one inside a comment still marks its event.
    QTest::newRow("in a comment") << QStringLiteral("' 事件 按钮1.被单击") << "  被单击" << "√被单击";
    // 按钮12 begins with 按钮1, so the item's name must be followed at once by the dot.
    QTest::newRow("other item") << QStringLiteral("事件 按钮12.被单击()") << "  被单击" << "  被单击";
    QTest::newRow("longer item ending alike") << QStringLiteral("事件 大按钮1.被单击()") << "  被单击" << "  被单击";
}

// The head starts with 事件, so a name in front of it decides nothing; what follows the event's
// name must end the word.
void TestEventMarks::marks()
{
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QFETCH(QString, marked);
    // Just the Latin row contains "button1"; it passes "Button1", so item and event both differ
    // from the code in case.
    const QString item = code.contains("button1") ? QStringLiteral("Button1") : QStringLiteral("按钮1");
    QCOMPARE(mark_handled_events({entry}, item, code), QStringList{marked});
}

void TestEventMarks::marking_twice_changes_nothing()
{
    const QString code = QStringLiteral("事件 主窗口.创建完毕()\r\n结束 事件");
    const QStringList entries = {"  创建完毕", "  被关闭"};
    const QStringList once = mark_handled_events(entries, "主窗口", code);
    QCOMPARE(once, (QStringList{"√创建完毕", "  被关闭"}));
    // The marked list goes in again, so √ must come off before the name is looked up.
    QCOMPARE(mark_handled_events(once, "主窗口", code), once);
}

void TestEventMarks::mark_is_one_character()
{
    QCOMPARE(kHandledMark.size(), 1);
    QCOMPARE(gbk_length(kHandledMark), 2);
    QCOMPARE(event_name_of_entry("√被单击"), QString("被单击"));
    QCOMPARE(event_name_of_entry("  被单击"), QString("被单击"));
}

// The code is read at each drop-down, so the marks follow handlers added or deleted since.
void TestEventMarks::list_marked_before_it_drops_down()
{
    QComboBox list;
    list.addItems({"  被单击", "  被长按"});
    QString code = QStringLiteral("事件 按钮1.被单击()");
    // The second lambda captures code by reference, so the text assigned below is seen at the next
    // opening.
    install_event_marks(&list, [] { return QStringLiteral("按钮1"); }, [&] { return code; });
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(&list, &f4);
    QCOMPARE(list.itemText(0), QString("√被单击"));
    QCOMPARE(list.itemText(1), QString("  被长按"));
    list.hidePopup();
    code = QStringLiteral("事件 按钮1.被长按()");
    QKeyEvent alt_down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(&list, &alt_down);
    QCOMPARE(list.itemText(0), QString("  被单击"));
    QCOMPARE(list.itemText(1), QString("√被长按"));
    list.hidePopup();
}

QTEST_MAIN(TestEventMarks)
#include "test_event_marks.moc"
