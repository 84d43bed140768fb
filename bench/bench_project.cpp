// Open and save of a large project through the real main window (its project model, editor
// documents, project tree and designer), shown and painted, against what they cannot do
// without: unzip plus parsing the five trees plus one plain Scintilla document per module set to
// its text plus a window showing the windows and modules in a tree and the first window's
// components as labels, painted; and zip -r of the same working folder. "Painted" is, on both
// sides, when a pass of the event loop paints nothing more and the display server has drawn it;
// each side opens in the window in front.
//
//   bench_project            50 windows of 100 components, 50 modules of 2,000 lines, then the
//                            open at 10, 50 and 200 windows (it must grow linearly)
//   ROUNDS=n                 rounds per size (default 5)
//
// Run it under xvfb-run with a window manager (or with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "../tests/shell/fixtures/fake_ide.h"
#include "common/gbk_codec.h"
#include "common/zip_archive.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/project_files.h"
#include "shell/project_model.h"
#include "shell/startup.h"
#include "bench_fixtures.h"
#include "bench_project_floor.h"

using namespace qiv;
using namespace qiv::testing;

namespace {

// 100 event routines of 20 lines each, so that the modules have fold levels to compute.
QString module_text(int window) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        if (i % 20 == 0)
            lines << QStringLiteral("事件 按钮%1.被单击()").arg(i);
        else if (i % 20 == 19)
            lines << QStringLiteral("结束 事件");
        else
            lines << QStringLiteral("    变量 计数%1_%2 为 整数型 '第%2行的说明文字").arg(window).arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// The project file, made headless (the fake IDE's documents) so that making it costs little.
bool make_project(const QString& path, int windows) {
    FakeIde ide;
    ide.ui.save_file = path;
    ide.model.confirm_new_project(QStringLiteral("com.bench"), QStringLiteral("bench"));
    for (int w = 1; w < windows; ++w)
        ide.model.insert_new_window();
    const QStringList names = ide.project.window_tree.content_child_names(QStringLiteral("窗口"));
    int n = 0;
    for (const QString& window : names) {
        const QString list = QStringLiteral("窗口/") + window + QStringLiteral("/组件");
        for (int c = 1; c <= 100; ++c) {
            const QString name = QStringLiteral("按钮") + QString::number(c);
            ide.project.window_tree.add_child(list, name, QStringLiteral("按钮"));
            const QString node = list + QLatin1Char('/') + name;
            ide.project.window_tree.add_attribute(node, QStringLiteral("类型"), QStringLiteral("按钮"));
            ide.project.window_tree.add_attribute(node, QStringLiteral("左边"), QString::number((c % 5) * 90));
            ide.project.window_tree.add_attribute(node, QStringLiteral("顶边"), QString::number((c / 5) * 30));
            ide.project.window_tree.add_attribute(node, QStringLiteral("宽度"), QStringLiteral("80"));
            ide.project.window_tree.add_attribute(node, QStringLiteral("高度"), QStringLiteral("24"));
            ide.project.window_tree.add_attribute(node, QStringLiteral("可用"), QStringLiteral("真"));
            ide.project.window_tree.add_attribute(node, QStringLiteral("可视"), QStringLiteral("真"));
            ide.project.window_tree.add_attribute(node, QStringLiteral("字体大小"), QStringLiteral("9"));
        }
        const QString module = ide.project.window_tree.attribute(QStringLiteral("窗口/") + window, QStringLiteral("代码"));
        ide.docs.set_text(ide.project.module_documents.value(module), module_text(n++));
    }
    return ide.model.save_project(path, 0, 0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    double open = 0, floor = 0, save = 0, zip = 0;
    // The median of each round's ratio: the machine's drift moves a round's two sides together.
    double open_paired = 0, save_paired = 0;
};

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i] > 0) r.push_back(a[i] / b[i]);
    return r;
}

Figures measure(bench::RealIde& ide, const QString& dir, int windows, int rounds, bool with_save,
                const QString& unzip, const QString& zip) {
    const QString path = dir + QStringLiteral("/big%1.qiv").arg(windows);
    if (!make_project(path, windows)) {
        std::fprintf(stderr, "making the project failed\n");
        std::exit(1);
    }
    ProjectModel& model = ide.model();
    QsciScintillaBase plain;
    bench::FloorWindow shown(ide.window().size());
    std::vector<double> open_ms, floor_ms, save_ms, zip_ms;
    for (int r = 0; r < rounds; ++r) {
        // Each side opens in the window in front, as the user's is.
        bench::bring_to_front(ide.window());
        QElapsedTimer t;
        t.start();
        model.open_project(path, 1);
        process_until_painted();  // the opened project painted
        open_ms.push_back(t.nsecsElapsed() / 1e6);
        if (!ide.project().project_open) {
            std::fprintf(stderr, "open failed\n");
            std::exit(1);
        }
        bench::bring_to_front(shown.frame);
        const double floor = bench::floor_open(unzip, path, dir + QStringLiteral("/unzipped"), plain, shown);
        if (floor < 0) {
            std::fprintf(stderr, "floor open failed\n");
            std::exit(1);
        }
        floor_ms.push_back(floor);
        if (with_save) {
            t.restart();
            if (!model.save_project(path, 0, 0)) {
                std::fprintf(stderr, "save failed\n");
                std::exit(1);
            }
            save_ms.push_back(t.nsecsElapsed() / 1e6);
            // zip -r over the same working folder (its sources are files again after the save).
            const QString out = dir + QStringLiteral("/zipped.zip");
            QFile::remove(out);
            t.restart();
            bench::run_program(zip, {QStringLiteral("-r"), QStringLiteral("-q"), out, QStringLiteral(".")},
                ide.project().project_work_folder);
            zip_ms.push_back(t.nsecsElapsed() / 1e6);
            QFile::remove(out);
        }
        model.close_project_command();
        process_until_painted();
    }
    QFile::remove(path);
    return {median(open_ms), median(floor_ms), median(save_ms), median(zip_ms), median(ratios(open_ms, floor_ms)),
            median(ratios(save_ms, zip_ms))};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (unzip.isEmpty() || zip.isEmpty()) {
        std::fprintf(stderr, "zip and unzip are needed for the comparison\n");
        return 1;
    }
    const int rounds = qEnvironmentVariableIntValue("ROUNDS") > 0 ? qEnvironmentVariableIntValue("ROUNDS") : 5;
    QTemporaryDir dir;
    const auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    // The fake IDE that makes the files works in a folder of its own.
    QDir().mkpath(dir.path() + QStringLiteral("/maker/workspace"));
    FakeIde::fake_program_folder() = dir.path() + QStringLiteral("/maker");
    bench::RealIde ide;
    ide.window().show();
    (void)QTest::qWaitForWindowExposed(&ide.window());
    process_until_painted();
    const Figures big = measure(ide, dir.path(), 50, rounds, true, unzip, zip);
    std::printf("50 windows x 100 components, 50 modules x 2,000 lines\n");
    std::printf("open  %8.1f ms   unzip + parse + plain documents %8.1f ms   ratio %.2f, per round %.2f (target <= 1.5)\n",
                big.open, big.floor, big.open / big.floor, big.open_paired);
    std::printf("save  %8.1f ms   zip -r                          %8.1f ms   ratio %.2f, per round %.2f (target <= 1.5)\n",
                big.save, big.zip, big.save / big.zip, big.save_paired);
    std::printf("open by the number of windows (it should grow linearly):\n");
    for (int windows : {10, 50, 200}) {
        const Figures f = measure(ide, dir.path(), windows, std::max(1, windows >= 200 ? rounds / 2 : rounds), false, unzip, zip);
        std::printf("  %3d windows: open %8.1f ms   floor %8.1f ms   ratio %.2f, per round %.2f\n", windows, f.open, f.floor,
                    f.open / f.floor, f.open_paired);
    }
    return 0;
}
