#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <limits>
#include <unistd.h>

#include "support/file_bytes.h"

namespace qiv::test {

// The user's folder of keystore copies in a runtime folder of the test's own (XDG_RUNTIME_DIR
// points there while this lives), holding the copy of a process that no longer runs, one named
// after a process that runs but is no instance and holds no lock (the test's parent: a killed
// instance's number given to another process), and one of a running instance that holds its lock
// (a child standing in for it, as its lock file names it).
struct KeystoreCopiesLeft {
    QTemporaryDir runtime;
    QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QString folder = runtime.path() + QStringLiteral("/qiv-keystores");
    QString dead = folder + QStringLiteral("/keystore-%1-aaaaaa").arg(std::numeric_limits<int>::max());
    QString reused = folder + QStringLiteral("/keystore-%1-cccccc").arg(::getppid());
    QProcess instance;
    QString running;
    bool made = false;

    KeystoreCopiesLeft() {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        instance.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        if (!instance.waitForStarted()) return;
        const QString pid = QString::number(instance.processId());
        running = folder + QStringLiteral("/keystore-%1-bbbbbb").arg(pid);
        made = QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && write_bytes(dead, "keystore-bytes") &&
               write_bytes(reused, "keystore-bytes") && write_bytes(running, "keystore-bytes") &&
               write_bytes(folder + QStringLiteral("/copies-%1.lock").arg(pid), pid.toLatin1() + "\nsleep\n\n");
    }
    ~KeystoreCopiesLeft() {
        saved.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", saved);
        instance.kill();
        instance.waitForFinished();
    }
    KeystoreCopiesLeft(const KeystoreCopiesLeft&) = delete;
    KeystoreCopiesLeft& operator=(const KeystoreCopiesLeft&) = delete;
};

}  // namespace qiv::test
