#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <unistd.h>

#include "support/file_bytes.h"

namespace qiv::test {

// The user's folder of keystore copies in a temporary folder of the test's own (TMPDIR points
// there while this lives), holding the copy of a process that no longer runs and one of a
// process that still runs (the test's parent).
struct KeystoreCopiesLeft {
    QTemporaryDir temp;
    QByteArray saved = qgetenv("TMPDIR");
    QString folder = temp.path() + QStringLiteral("/qiv-keystores-") + QString::number(::getuid());
    QString dead = folder + QStringLiteral("/keystore-%1-aaaaaa").arg(std::numeric_limits<int>::max());
    QString running = folder + QStringLiteral("/keystore-%1-bbbbbb").arg(::getppid());
    bool made = false;

    KeystoreCopiesLeft() {
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        made = QDir().mkpath(folder) && write_bytes(dead, "keystore-bytes") && write_bytes(running, "keystore-bytes");
    }
    ~KeystoreCopiesLeft() { saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
    KeystoreCopiesLeft(const KeystoreCopiesLeft&) = delete;
    KeystoreCopiesLeft& operator=(const KeystoreCopiesLeft&) = delete;
};

}  // namespace qiv::test
