#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/instances.h"
#include "shell/startup.h"

using namespace qiv;

namespace {
// A long-running child that is not an IDE.
qint64 start_sleeper(QProcess& p) {
    p.start("sleep", {"60"});
    return p.waitForStarted() ? p.processId() : 0;
}

// A process id that no process can have: one past the largest the kernel hands out.
qint64 dead_pid() {
    QFile file(QStringLiteral("/proc/sys/kernel/pid_max"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() + 1 : 4194305;
}

// A lock file as another live instance leaves it (its pid and program name).
void write_lock(const QString& folder, qint64 pid, const QString& app) {
    QFile f(folder + QStringLiteral("/instance-%1.lock").arg(pid));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(pid) + '\n' + app.toUtf8() + "\n\n");
}
}  // namespace

class TestShutdownInstances : public QObject {
    Q_OBJECT
private slots:
    void counts_live_instances_only() {
        QTemporaryDir dir;
        InstanceRegistry me(dir.path());
        QCOMPARE(me.running_instance_count(), 0);
        QVERIFY(me.register_this_instance());
        QCOMPARE(me.running_instance_count(), 1);
        QProcess other;
        const qint64 pid = start_sleeper(other);
        QVERIFY(pid > 0);
        write_lock(dir.path(), pid, "sleep");
        QCOMPARE(me.running_instance_count(), 2);
        other.kill();
        other.waitForFinished();
        // The other instance is gone: its lock counts as stale and is removed.
        QCOMPARE(me.running_instance_count(), 1);
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/instance-%1.lock").arg(pid)));
        me.unregister_this_instance();
        QCOMPARE(me.running_instance_count(), 0);
    }

    // Registering clears the locks of instances that no longer run, which would otherwise pile up:
    // a killed instance's, one whose number now belongs to another program, and one under this
    // process's own number (a killed instance had it), which is taken over. A running one's stays.
    void registering_clears_the_locks_of_ended_instances_data() {
        QTest::addColumn<QString>("holder");  // "dead", "other program", "running", "this number"
        QTest::newRow("killed instance") << "dead";
        QTest::newRow("its number now another program's") << "other program";
        QTest::newRow("running instance") << "running";
        QTest::newRow("this process's number, from a killed instance") << "this number";
    }
    void registering_clears_the_locks_of_ended_instances() {
        QFETCH(QString, holder);
        QTemporaryDir dir;
        QProcess other;
        const qint64 other_pid = start_sleeper(other);
        QVERIFY(other_pid > 0);
        const qint64 pid = holder == "dead" ? dead_pid() : holder == "this number" ? QCoreApplication::applicationPid() : other_pid;
        write_lock(dir.path(), pid, holder == "running" ? QStringLiteral("sleep") : QCoreApplication::applicationName());
        const QString left = dir.path() + QStringLiteral("/instance-%1.lock").arg(pid);
        InstanceRegistry me(dir.path());
        QVERIFY(me.register_this_instance());
        QCOMPARE(QFileInfo::exists(left), holder == "running" || holder == "this number");
        QCOMPARE(me.running_instance_count(), holder == "running" ? 2 : 1);
        other.kill();
        other.waitForFinished();
    }

    void ends_only_the_processes_it_recorded() {
        QProcess mine, theirs;
        const qint64 my_pid = start_sleeper(mine);
        const qint64 their_pid = start_sleeper(theirs);
        StartedProcesses started;
        started.record(my_pid);
        started.record(my_pid);  // recorded once
        QCOMPARE(started.pids().size(), 1);
        QCOMPARE(started.end_all(), 1);
        QVERIFY(mine.waitForFinished(5000));
        QVERIFY(process_is_running(their_pid));
        theirs.kill();
        theirs.waitForFinished();
        QVERIFY(!process_is_running(their_pid));
        QCOMPARE(started.end_all(), 0);
    }

    // At exit the started tools end only when this is the only instance.
    void exit_clean_up_waits_for_the_last_instance() {
        QTemporaryDir dir;
        IdeSession session;
        session.ide.program_folder = dir.path();
        session.instances = std::make_unique<InstanceRegistry>(dir.path() + "/workspace/.instances");
        QVERIFY(session.instances->register_this_instance());
        QProcess tool, other_instance;
        session.started_processes.record(start_sleeper(tool));
        write_lock(dir.path() + "/workspace/.instances", start_sleeper(other_instance), "sleep");
        end_started_tool_processes(session);
        QVERIFY(process_is_running(tool.processId()));
        other_instance.kill();
        other_instance.waitForFinished();
        end_started_tool_processes(session);
        QVERIFY(tool.waitForFinished(5000));
    }
};

QTEST_MAIN(TestShutdownInstances)
#include "test_shutdown_instances.moc"
