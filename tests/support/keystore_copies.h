#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <unistd.h>

#include "support/file_bytes.h"

namespace qiv::test {

// The user's folder of keystore copies in a runtime folder of the test's own (XDG_RUNTIME_DIR
// points there while this lives), holding the copy of a process that no longer runs and one of
// a process that still runs (the test's parent).
struct KeystoreCopiesLeft {
    QTemporaryDir runtime;
    QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QString folder = runtime.path() + QStringLiteral("/qiv-keystores");
    QString dead = folder + QStringLiteral("/keystore-%1-aaaaaa").arg(std::numeric_limits<int>::max());
    QString running = folder + QStringLiteral("/keystore-%1-bbbbbb").arg(::getppid());
    bool made = false;

    KeystoreCopiesLeft() {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        made = QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && write_bytes(dead, "keystore-bytes") &&
               write_bytes(running, "keystore-bytes");
    }
    ~KeystoreCopiesLeft() { saved.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", saved); }
    KeystoreCopiesLeft(const KeystoreCopiesLeft&) = delete;
    KeystoreCopiesLeft& operator=(const KeystoreCopiesLeft&) = delete;
};

}  // namespace qiv::test
