// Working folders in the workspace: the start-up clean-up of archive parts left by killed saves.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "platform/instances.h"
#include "platform/work_folder.h"

using namespace qiv;

namespace {

// A process id that no process can have: one past the largest the kernel hands out.
qint64 dead_pid() {
    // A pid_max of 4194304 gives 4194305, the same number as the fallback for a system where the
    // file cannot be read.
    QFile file(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (file.open(QIODevice::ReadOnly))
        return file.readAll().trimmed().toLongLong() + 1;
    return 4194305;
}

}  // namespace

// The clean-up is judged by the process number in a part's name, by the folder the name begins
// with and by which instances are registered; the folder test covers how names are picked.
class TestWorkFolder : public QObject {
    Q_OBJECT

private slots:
    void orphaned_parts_are_removed_data() {
        // %1: a dead process id, %2: this one's, %3: a running process that is no instance
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed_alone");   // when no other instance runs
        QTest::addColumn<bool>("removed_beside");  // while another instance runs
        QTest::newRow("part of a killed save") << "2024151230.zip.part-%1-k3x9" << true << true;
        QTest::newRow("libzip's temporary of a killed save") << "2024151230.zip.part-%1-k3x9.AbC123" << true << true;
        // Kept because both halves match: the number is this process's and 2024151230 is the
        // folder it holds during the test.
        QTest::newRow("part of a save under way") << "2024151230.zip.part-%2-k3x9" << false << false;
        QTest::newRow("killed save, its number reused") << "2024151230.zip.part-%3-k3x9" << true << true;
        // The number alone does not protect a part: this process holds 2024151230, not 2024151229.
        QTest::newRow("this process's number, another folder") << "2024151229.zip.part-%2-k3x9" << true << true;
        // With no number to look up, the owner might be another instance, so the part goes only
        // when none runs.
        QTest::newRow("part naming no process") << "2024151230_2.zip.part-k3x9" << true << false;
        QTest::newRow("an archive") << "2024151230.zip" << false << false;
        QTest::newRow("a part of something else") << "2024151230.ini.part-%1-k3x9" << false << false;
    }
    void orphaned_parts_are_removed() {
        QFETCH(QString, name);
        QFETCH(bool, removed_alone);
        QFETCH(bool, removed_beside);
        QProcess other_process;  // holds a number but no working folder
        other_process.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(other_process.waitForStarted());
        // A failing check returns from the test at once; the guard ends the sleeping process on
        // that path too.
        const auto end_other = qScopeGuard([&other_process] {
            other_process.kill();
            other_process.waitForFinished();
        });
        // Replaced by marker rather than with arg(), which fills the lowest number present: a name
        // holding only %2 would get the dead id meant for %1.
        const QString file_name = QString(name)
                                      .replace(QStringLiteral("%1"), QString::number(dead_pid()))
                                      .replace(QStringLiteral("%2"), QString::number(QCoreApplication::applicationPid()))
                                      .replace(QStringLiteral("%3"), QString::number(other_process.processId()));
        // Each round has its own workspace, so a part removed or kept in the first cannot affect
        // the second.
        for (const bool beside : {false, true}) {
            QTemporaryDir workspace;
            const QString path = workspace.filePath(file_name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            const QString folder = workspace.filePath(QStringLiteral("2024151230"));  // this process's working folder
            QCOMPARE(create_work_folder(workspace.path(), QStringLiteral("2024151230")), folder);
            // Declared after the workspace, so it runs first and the working folder is released
            // while its parent still exists.
            const auto release = qScopeGuard([&folder] { remove_work_folder(folder); });
            const QString locks = workspace.filePath(QStringLiteral(".instances"));
            // Two registries over one lock folder play two instances inside this process.
            InstanceRegistry other(locks);
            InstanceRegistry mine(locks);
            // Just one of them registers per round. In the second round that is the other one,
            // while the clean-up is still handed the unregistered one of this process.
            QVERIFY(beside ? other.register_this_instance() : mine.register_this_instance());
            const int removed = remove_orphaned_archive_parts(workspace.path(), mine);
            const bool expected = beside ? removed_beside : removed_alone;
            // Both the count and the disk are checked, so a part counted but not deleted, or the
            // reverse, fails.
            QCOMPARE(removed, expected ? 1 : 0);
            QCOMPARE(QFile::exists(path), !expected);
            QVERIFY(QFileInfo(workspace.filePath(QStringLiteral("2024151230"))).isDir());
        }
    }

    void fresh_folders_never_reuse_a_stamp() {
        QTemporaryDir workspace;
        QString first, second;
        // The return value is the full path, while the last argument receives the bare name in
        // use, with its suffix if one was added.
        QCOMPARE(create_work_folder(workspace.path(), QStringLiteral("2024151230"), &first),
                 workspace.path() + QStringLiteral("/2024151230"));
        QCOMPARE(create_work_folder(workspace.path(), QStringLiteral("2024151230"), &second),
                 workspace.path() + QStringLiteral("/2024151230_2"));
        QCOMPARE(second, QStringLiteral("2024151230_2"));
        // A parent that is a file holds no folder.
        QFile file(workspace.filePath(QStringLiteral("a_file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Failure shows as an empty path.
        QCOMPARE(create_work_folder(workspace.filePath(QStringLiteral("a_file")), QStringLiteral("1")), QString());
    }
};

// Without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestWorkFolder)
#include "test_work_folder.moc"
