// libsmith: start-up to the shown main window beside a bare Qt program with one QsciScintilla,
// and the open of a library project of 50 Java sources of 1,000 lines beside unzipping it.
//
//   bench_libsmith            runs both measurements and prints the medians and ratios
//   bench_libsmith bare|libsmith  one start-up run of one side (used by the parent)
//
// Run it with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/zip_archive.h"
#include "libsmith/library_tool_window.h"
#include "bench_first_paint.h"

namespace {

QString program_folder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
}

int run_bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(782, 585);
    window.show();
    window.installEventFilter(new FirstPaint);
    return app.exec();
}

int run_libsmith(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto window = qiv::start_library_tool(program_folder(), {});
    if (!window)
        return 1;
    window->installEventFilter(new FirstPaint);
    window->update();
    return app.exec();
}

double one_start(const QString& self, const QString& side)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {side});
    if (!p.waitForStarted())
        return -1;
    QByteArray out;
    while (!out.contains("shown") && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(60000);
    return out.contains("shown") ? ms : -1;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// A project file of 50 sources of 1,000 lines of GBK Java with Chinese names and comments.
bool make_project(const QString& folder, const QString& project)
{
    QDir root(folder);
    root.mkpath(QStringLiteral("src"));
    root.mkpath(QStringLiteral("resource/assets"));
    qiv::IniFile ini(root.filePath(QStringLiteral("工程.ini")));
    ini.write(QStringLiteral("工程属性"), QStringLiteral("类库名称"), QStringLiteral("测试"));
    ini.write(QStringLiteral("工程属性"), QStringLiteral("英文jar名"), QStringLiteral("test"));
    ini.write(QStringLiteral("工程属性"), QStringLiteral("类库类型"), QStringLiteral("不可视组件"));
    ini.save();
    for (int s = 0; s < 50; ++s) {
        QString text;
        for (int line = 0; line < 1000; ++line)
            text += QStringLiteral("\tpublic int 方法%1_%2(int 参数一) { return 参数一 + %2; } // 注释：计算结果\r\n").arg(s).arg(line);
        QFile f(root.filePath(QStringLiteral("src/类%1.java").arg(s)));
        if (!f.open(QIODevice::WriteOnly) || f.write(qiv::gbk_encode(text)) < 0)
            return false;
    }
    return qiv::compress_folder(folder, project);
}

void bench_open(int runs)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("测试.qtp"));
    if (!make_project(dir.filePath(QStringLiteral("source")), project)) {
        std::printf("could not make the project\n");
        return;
    }
    auto window = qiv::start_library_tool(program_folder(), {});
    if (!window)
        return;
    window->prompts.tell = [](const QString& text, const QString&) { std::printf("%s\n", qPrintable(text)); };
    QList<double> unzip, unzip_program, open;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer t;
        const QString target = dir.filePath(QStringLiteral("unzip%1").arg(i));
        t.start();
        qiv::extract_archive(project, target);
        const double u = t.nsecsElapsed() / 1e6;
        QDir(target).removeRecursively();
        t.start();
        const bool unzipped = QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-qo"), project, QStringLiteral("-d"), target}) == 0;
        const double up = unzipped ? t.nsecsElapsed() / 1e6 : 0.0;  // 0: no unzip program here
        QDir(target).removeRecursively();

        window->close_library_project();
        QCoreApplication::processEvents();  // what the close left to do is not part of the open
        t.start();
        window->open_from_command_line({project});
        QCoreApplication::processEvents();  // the window painted with the project
        const double o = t.nsecsElapsed() / 1e6;
        if (window->editors().size() != 50)
            std::printf("open failed\n");
        if (i > 0) {  // the first pass warms the file cache
            unzip << u;
            unzip_program << up;
            open << o;
        }
    }
    window->close_library_project();
    const double u = median(unzip), up = median(unzip_program), o = median(open);
    std::printf("extraction of the project (50 sources, 1,000 lines each): median %.1f ms over %d runs\n", u, runs);
    std::printf("the unzip program on the same archive: median %.1f ms over %d runs\n", up, runs);
    std::printf("libsmith open of the same project, painted: median %.1f ms over %d runs\n", o, runs);
    std::printf("ratio to the extraction %.2f, to the unzip program %.2f (target at most 1.50)\n", u > 0 ? o / u : 0.0,
                up > 0 ? o / up : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "bare")
        return run_bare(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "libsmith")
        return run_libsmith(argc, argv);
    const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 10;
    {
        QCoreApplication app(argc, argv);
        const QString self = QCoreApplication::applicationFilePath();
        QList<double> bare, tool;
        one_start(self, QStringLiteral("bare"));
        one_start(self, QStringLiteral("libsmith"));
        for (int i = 0; i < runs; ++i) {
            bare << one_start(self, QStringLiteral("bare"));
            tool << one_start(self, QStringLiteral("libsmith"));
        }
        const double b = median(bare), l = median(tool);
        std::printf("bare QMainWindow + QsciScintilla: median %.1f ms over %d runs\n", b, runs);
        std::printf("libsmith start-up to the shown main window: median %.1f ms over %d runs\n", l, runs);
        std::printf("ratio %.2f (target at most 2.00)\n", b > 0 ? l / b : 0.0);
    }
    QApplication app(argc, argv);
    bench_open(runs);
    return 0;
}
