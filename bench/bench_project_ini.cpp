// Open of a small project whose 工程.ini has grown to 50 MB (a resource list written by another
// tool), against its floor: unzipping that 工程.ini with unzip and parsing it once.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "../tests/shell/fixtures/fake_ide.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/program_folder.h"
#include "common/zip_archive.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

using Ide = FakeIde;

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); -1 when unknown.
long long status_kb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts a new peak of the resident set (VmHWM); false where the kernel cannot.
bool reset_peak_memory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        std::fprintf(stderr, "unzip is needed for the comparison\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    QDir().mkpath(dir.path() + QStringLiteral("/program/workspace"));
    Ide::fake_program_folder() = dir.path() + QStringLiteral("/program");
    const QString path = dir.path() + QStringLiteral("/big_ini.qiv");

    Ide maker;
    maker.ui.save_file = path;
    maker.model.confirm_new_project(QStringLiteral("com.bench"), QStringLiteral("bench"));
    {
        // About 50 MB of keys in sections of their own, before the keys an open reads.
        const QString ini_path = maker.project.project_ini_path();
        QFile file(ini_path);
        if (!file.open(QIODevice::Append))
            return 1;
        const QByteArray value = gbk_encode(QString(40, QChar(u'长')));
        QByteArray block;
        for (int i = 0; file.size() + block.size() < 50 * 1024 * 1024; ++i) {
            block += "[res" + QByteArray::number(i) + "]\r\nname=" + value + "\r\nsize=" + QByteArray::number(i) + "\r\n";
            if (block.size() > (1 << 20)) {
                file.write(block);
                block.clear();
            }
        }
        file.write(block);
    }
    if (!maker.model.save_project(path, 0, 0)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    const int rounds = 5;
    std::vector<double> open_ms, floor_ms;
    long long peak_growth_kb = -1;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        Ide ide;
        const long long before_kb = status_kb("VmRSS");
        const bool peak_known = r == 0 && before_kb >= 0 && reset_peak_memory();
        t.start();
        ide.model.open_project(path, 1);
        open_ms.push_back(t.nsecsElapsed() / 1e6);
        if (peak_known)
            peak_growth_kb = status_kb("VmHWM") - before_kb;
        if (!ide.project.project_open) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(ide.ui.messages.join(u';')));
            return 1;
        }
        ide.model.close_project_command();

        t.restart();
        QProcess p;
        p.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("*.ini")});
        p.waitForFinished(-1);
        const QString copy = dir.path() + QStringLiteral("/round") + QString::number(r) + QStringLiteral(".ini");
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(p.readAllStandardOutput()) < 50 * 1024 * 1024)
            return 1;
        out.close();
        const IniFile ini(copy);
        if (ini.read(QStringLiteral("工程属性"), QStringLiteral("英文包名")).isEmpty()) {
            std::fprintf(stderr, "the unzipped 工程.ini cannot be read\n");
            return 1;
        }
        floor_ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const double o = median(open_ms), f = median(floor_ms);
    std::printf("project file: %lld bytes (工程.ini of 50 MB)\n", QFileInfo(path).size());
    std::printf("open  %8.1f ms   unzip -p + parse 工程.ini once %8.1f ms   ratio %.2f\n", o, f, o / f);
    if (peak_growth_kb >= 0)
        std::printf("first open: peak memory growth %.0f MB (%.1f× the 工程.ini)\n", peak_growth_kb / 1024.0,
                    peak_growth_kb * 1024.0 / (50.0 * 1024 * 1024));
    return 0;
}
