/*
 * Drives the dialog callbacks that default_tool_dialog_prompts returns for an owner widget. A call
 * to such a callback blocks until its dialog closes, so the test queues a zero timer beforehand;
 * it fires inside the dialog's own event loop, finds the modal widget and operates it. What the
 * timer reads goes into locals that are checked after the call returns.
 */
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "dialogs/tool_dialog_prompts.h"

using namespace qiv;

class TestToolDialogPrompts : public QObject {
    Q_OBJECT
private slots:
    void every_member_bound() {
        QWidget owner;
        const ToolDialogPrompts p = default_tool_dialog_prompts(&owner);
        QVERIFY(p.tell);
        QVERIFY(p.ask_ok_cancel);
        QVERIFY(p.choose_open_file);
        QVERIFY(p.choose_save_file);
    }

    // The save dialog shows the title and the filter, and a name typed without an extension
    // gets the default one; a cancelled dialog gives nothing.
    void save_dialog() {
        QTemporaryDir dir;
        QWidget owner;
        const ToolDialogPrompts p = default_tool_dialog_prompts(&owner);
        QString title;
        QStringList filters;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(dir.path() + QStringLiteral("/新库"));
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Only the filter part before the bar appears in the dialog; 新库 comes back as 新库.db.
        const QString chosen = p.choose_save_file(QStringLiteral("创建数据库"), QStringLiteral("sqlite数据库(*.db)|*.db"), QStringLiteral("db"));
        QCOMPARE(title, QStringLiteral("创建数据库"));
        QCOMPARE(filters, QStringList{QStringLiteral("sqlite数据库(*.db)")});
        QCOMPARE(chosen, dir.path() + QStringLiteral("/新库.db"));
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(p.choose_open_file(QStringLiteral("打开数据库"), QStringLiteral("sqlite数据库(*.db)|*.db"), QStringLiteral("db")).isEmpty());
    }
};

QTEST_MAIN(TestToolDialogPrompts)
#include "test_tool_dialog_prompts.moc"
