/*
 * Checks the about box in two parts: the function that builds the version line, by a table of
 * inputs, and the dialog itself, by looking up its child widgets by object name. The dialog is
 * inspected before it is shown, then shown and closed through its own button.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/about_dialog.h"
#include "dialogs/about_texts.h"

using namespace qiv;

class TestAboutDialog : public QObject {
    Q_OBJECT
private slots:
    void version_line_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QString("5.0") << QString("Qiv中文编程 V5.0");
        // Even a null version keeps the "V", so the line has no special case for it.
        QTest::newRow("empty") << QString() << QString("Qiv中文编程 V");
        // The stored text goes in untrimmed, leading blank included.
        QTest::newRow("as stored") << QString(" 4.2 beta") << QString("Qiv中文编程 V 4.2 beta");
    }
    void version_line() {
        QFETCH(QString, version);
        QFETCH(QString, line);
        QCOMPARE(about_version_line(version), line);
    }

    void window() {
        AboutDialog d(QStringLiteral("5.1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(d.size(), QSize(381, 262));
        QVERIFY(d.isModal());
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("标签3"))->text(), QStringLiteral("Qiv中文编程 V5.1"));
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
        QVERIFY(text->isReadOnly());
        QVERIFY(text->toPlainText().contains(QStringLiteral(
            "Qiv的核心编译器和支持库扩展自谷歌开源的Simple项目，遵循Apache开源协议，根据该协议规定，后续修改者有权选择是否继续开源以及实行商业化。")));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("图片框1"))->pixmap().size(), QSize(375, 63));
        d.show();
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("按钮_确定"));
        QCOMPARE(ok->text(), QStringLiteral("确定"));
        ok->click();
        // The click has to hide the dialog and record acceptance; both are checked without running
        // an event loop.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
