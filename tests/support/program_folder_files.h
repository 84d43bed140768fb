#pragma once
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace qiv::test {

// The program folder the build lays out, whose programs, tools and stand-ins the tests copy;
// QIV_TEST_PROGRAM_FOLDER names another (a copy of one that the program has been used in).
inline QString built_program_folder() {
    const QString other = qEnvironmentVariable("QIV_TEST_PROGRAM_FOLDER");
    return other.isEmpty() ? QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) : other;
}

// A file as the program folder is shipped (config.ini, examples/...): the tests start from
// these, never from the program folder's own, which the program changes as it is used (the
// settings, the recent list, an example saved over).
inline QString shipped_file(const QString& relative) { return QStringLiteral(QIV_SHIPPED_FOLDER "/") + relative; }

// The shipped config.ini in place of folder's.
inline bool copy_shipped_config(const QString& folder) {
    const QString to = folder + QStringLiteral("/config.ini");
    QFile::remove(to);
    return QFile::copy(shipped_file(QStringLiteral("config.ini")), to);
}

}  // namespace qiv::test
