// Open of a small project whose 工程.ini has grown to 50 MB (a resource list written by another
// tool), as the user opens it: through the real main window (its project model, editor
// documents, project tree and designer), until the opened project is painted; against its
// floor: unzip of the project, the five trees parsed, the module's source in a plain Scintilla
// document, that 工程.ini parsed once, and the tree of windows and modules shown and painted.
// "Painted" is, on both sides, when a pass of the event loop paints nothing more and the display
// server has drawn it; each side opens in the window in front, and the two take turns at going
// first. Also the first open's peak memory growth. ROUNDS=n sets the rounds (5).
//
// Run it under xvfb-run with a window manager (or with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "../tests/shell/fixtures/fake_ide.h"
#include "bench_fixtures.h"
#include "bench_project_floor.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "shell/main_window.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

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
    return v.empty() ? 0 : v[v.size() / 2];
}

// The project file, made headless (the fake IDE's documents): a new project whose 工程.ini has
// about 50 MB of keys in sections of their own before the keys an open reads.
bool make_project(const QString& path) {
    FakeIde maker;
    maker.ui.save_file = path;
    maker.model.confirm_new_project(QStringLiteral("com.bench"), QStringLiteral("bench"));
    QFile file(maker.project.project_ini_path());
    if (!file.open(QIODevice::Append))
        return false;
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
    file.close();
    return maker.model.save_project(path, 0, 0);
}

// The floor's one parse of the unpacked 工程.ini, read under a name of its own (unzip wrote the
// raw GBK name; the name is new each round, so nothing parsed before is taken for it).
bool parse_ini(const QByteArray& base, int round) {
    const QByteArray named = base + "floor" + QByteArray::number(round) + ".ini";
    if (std::rename((base + gbk_encode(project_file::ini)).constData(), named.constData()) != 0)
        return false;
    const IniFile ini(QFile::decodeName(named));
    return !ini.read(QStringLiteral("工程属性"), QStringLiteral("英文包名")).isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication app(argc, argv);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        std::fprintf(stderr, "unzip is needed for the comparison\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    // The fake IDE that makes the file works in a folder of its own.
    QDir().mkpath(dir.path() + QStringLiteral("/maker/workspace"));
    FakeIde::fake_program_folder() = dir.path() + QStringLiteral("/maker");
    const QString path = dir.path() + QStringLiteral("/big_ini.qiv");
    if (!make_project(path)) {
        std::fprintf(stderr, "making the project failed\n");
        return 1;
    }

    bench::RealIde ide;
    ide.window().show();
    (void)QTest::qWaitForWindowExposed(&ide.window());
    process_until_painted();
    ProjectModel& model = ide.model();
    QsciScintillaBase plain;
    bench::FloorWindow shown(ide.window().size());
    const int rounds = qEnvironmentVariableIntValue("ROUNDS") > 0 ? qEnvironmentVariableIntValue("ROUNDS") : 5;
    std::vector<double> open_ms, floor_ms, ratios;
    long long peak_growth_kb = -1;
    for (int r = 0; r < rounds; ++r) {
        double o = -1, f = -1;
        const auto open = [&] {
            bench::bring_to_front(ide.window());
            const long long before_kb = status_kb("VmRSS");
            const bool peak_known = r == 0 && before_kb >= 0 && reset_peak_memory();
            QElapsedTimer t;
            t.start();
            model.open_project(path, 1);
            process_until_painted();  // the opened project painted
            o = t.nsecsElapsed() / 1e6;
            if (peak_known)
                peak_growth_kb = status_kb("VmHWM") - before_kb;
            if (!ide.project().project_open)
                o = -1;
            model.close_project_command();
            process_until_painted();
        };
        const auto floor = [&] {
            bench::bring_to_front(shown.frame);
            const QString target = dir.path() + QStringLiteral("/unzipped");
            f = bench::floor_open(unzip, path, target, plain, shown, [r](const QByteArray& base) { return parse_ini(base, r); });
            std::filesystem::remove_all(QFile::encodeName(target).toStdString());
        };
        // The first round opens first, so that its peak of memory is the open's own.
        if (r % 2 == 0) {
            open();
            floor();
        } else {
            floor();
            open();
        }
        if (o < 0 || f < 0) {
            std::fprintf(stderr, o < 0 ? "open failed\n" : "the floor could not read the unpacked project\n");
            return 1;
        }
        open_ms.push_back(o);
        floor_ms.push_back(f);
        ratios.push_back(o / f);
    }
    const double o = median(open_ms), f = median(floor_ms);
    std::printf("project file: %lld bytes (工程.ini of 50 MB), medians of %d rounds\n", QFileInfo(path).size(), rounds);
    std::printf("open through the main window, painted %8.1f ms   unzip + parse trees and 工程.ini + tree painted %8.1f ms\n", o,
                f);
    std::printf("ratio of the medians %.2f, median of the rounds' ratios %.2f\n", o / f, median(ratios));
    if (peak_growth_kb >= 0)
        std::printf("first open: peak memory growth %.0f MB (%.1f× the 工程.ini)\n", peak_growth_kb / 1024.0,
                    peak_growth_kb * 1024.0 / (50.0 * 1024 * 1024));
    return 0;
}
