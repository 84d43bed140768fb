/*
 * Replays short scripts of writes against an OutputPane laid over a real QPlainTextEdit and
 * compares the text left at the end. Each row gives the steps as strings plus the expected text,
 * and writes() turns a step into one call on the pane or on the box. The result is read through
 * the pane and straight from the widget, so both views must agree.
 */
#include <QtTest>

#include <QPlainTextEdit>

#include "shell/output_pane.h"

using namespace qiv;

// The output pane's writer: what the pane holds after the build's, the services' and the
// window's writes.
class TestOutputPane : public QObject {
    Q_OBJECT
private slots:
    void writes_data() {
        QTest::addColumn<QStringList>("writes");  // "append:", "line:", "set:", "caret-home", "clear"
        QTest::addColumn<QString>("text");
        QTest::newRow("tool output with CR LF") << QStringList{"append:a\r\nb\r\n"} << "a\nb\n";
        QTest::newRow("a lone CR goes") << QStringList{"append:50%\r100%\r\n"} << "50%100%\n";
        QTest::newRow("pieces join") << QStringList{"append:编译", "append:成功\r\n"} << "编译成功\n";
        // append_line puts its break before the new line and only when there is text above: "x"
        // then "y" gives "x\ny", with no break at the end.
        QTest::newRow("a line below the text") << QStringList{"append:x", "line:y"} << "x\ny";
        QTest::newRow("a line into the empty pane") << QStringList{"line:y"} << "y";
        QTest::newRow("the whole text replaced") << QStringList{"append:old\r\n", "set:new\r\n"} << "new\n";
        QTest::newRow("at the end wherever the caret is") << QStringList{"append:ab", "caret-home", "append:c"} << "abc";
        QTest::newRow("cleared") << QStringList{"append:a", "clear"} << "";
    }
    void writes() {
        QFETCH(QStringList, writes);
        QFETCH(QString, text);
        QPlainTextEdit box;
        OutputPane pane(&box);
        for (const QString& w : writes) {
            // Only the first colon splits a step, so an argument may hold colons itself.
            // "caret-home" and "clear" have none and get an empty argument.
            const QString kind = w.section(':', 0, 0), arg = w.section(':', 1);
            if (kind == "append") pane.append(arg);
            else if (kind == "line") pane.append_line(arg);
            else if (kind == "set") pane.set_text(arg);
            else if (kind == "caret-home") box.moveCursor(QTextCursor::Start);
            else if (kind == "clear") pane.clear();
        }
        QCOMPARE(pane.text(), text);
        QCOMPARE(box.toPlainText(), text);
    }
};

QTEST_MAIN(TestOutputPane)
#include "test_output_pane.moc"
