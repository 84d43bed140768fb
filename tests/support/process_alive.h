#pragma once
#include <QFile>
#include <QString>

namespace qiv::test {

// Whether a process has not ended yet; a zombie waiting for its parent to collect it counts as
// ended. Read from /proc, so it also tells about processes that are not this one's children.
inline bool process_alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');  // the state follows the command name
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

}  // namespace qiv::test
