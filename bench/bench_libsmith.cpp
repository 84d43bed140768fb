// libsmith: start-up to the painted main window beside a bare Qt program with one QsciScintilla,
// and the open of a library project of 50 Java sources of 1,000 lines beside a plain Qt floor
// doing the same visible work (unzip, the sources read, a tree and a tab bar of them, the last
// source coloured by QScintilla's Java lexer, painted), and beside unzip and our own extraction
// alone. The two start-up sides are programs of their own, each linked as its program is:
//   libsmith_start  libsmith's main() (the program's libraries, its program folder a copy of the
//                   built one)
//   libsmith_floor  a bare QMainWindow with one QsciScintilla (Qt Widgets and QScintilla alone)
// "Painted" is, on every side, when a pass of the event loop paints nothing more and the display
// server has drawn it. Start-up is timed from the process start; the sides take turns at going
// first. RUNS=n sets the runs (10).
//
// Run it under xvfb-run with a window manager (or with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bench_first_paint.h"
#include "bench_fixtures.h"
#include "bench_project_floor.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/zip_archive.h"
#include "libsmith/library_tool_window.h"

namespace {

QString built_program_folder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
}

struct Start {
    double ms = -1;
    int objects = 0;
};

Start one_start(const QString& side, const QString& program)
{
    // Each run starts as the first instance would: no lock file of an earlier run is left.
    QDir(program + QStringLiteral("/workspace/.instances")).removeRecursively();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QIV_BENCH_PROGRAM"), program);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(side, {});
    if (!p.waitForStarted())
        return {};
    QByteArray out;
    while (!out.contains("shown") && p.waitForReadyRead(60000))
        out += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(60000);
    out += p.readAllStandardOutput();
    Start run;
    if (out.contains("shown"))
        run.ms = ms;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("objects (\\d+)")).match(QString::fromLatin1(out));
    if (m.hasMatch())
        run.objects = m.captured(1).toInt();
    return run;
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

// What the open's painted floor shows, in a window of libsmith's size: the sources in a tree
// and on a tab bar, the last one in a QsciScintilla coloured by QScintilla's Java lexer.
struct FloorWindow {
    QWidget frame;
    QTreeWidget tree{&frame};
    QTabBar tabs{&frame};
    QsciScintilla editor{&frame};
    QsciLexerJava lexer;

    FloorWindow() {
        frame.setGeometry(50, 50, 782, 585);
        tree.setGeometry(0, 0, 200, 585);
        tabs.setGeometry(200, 0, 582, 24);
        tabs.setExpanding(false);
        editor.setGeometry(200, 24, 582, 360);
        editor.setUtf8(true);
        // One fixed-pitch face for every style, no margins and a caret line, as libsmith's
        // editors have.
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSize(12);
        lexer.setFont(fixed);
        editor.setLexer(&lexer);
        editor.setMarginWidth(1, 0);
        editor.setCaretLineVisible(true);
        frame.show();
    }
    // The project unpacked by unzip into target, every source read, the tree and the tabs
    // filled, the last source decoded into the editor, painted; the time in milliseconds.
    double open(const QString& project, const QString& target) {
        const std::filesystem::path folder(QFile::encodeName(target).toStdString());
        std::filesystem::remove_all(folder);
        tree.clear();
        while (tabs.count() > 0)
            tabs.removeTab(0);
        editor.clear();
        process_until_painted();
        QElapsedTimer t;
        t.start();
        if (!qiv::bench::run_program(QStringLiteral("unzip"), {QStringLiteral("-qo"), project, QStringLiteral("-d"), target}))
            return -1;
        // unzip writes the raw GBK entry names: the sources are found and read by those bytes.
        std::vector<std::pair<QString, QByteArray>> sources;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "src")) {
            const std::string raw = entry.path().filename().string();
            sources.emplace_back(qiv::gbk_decode(QByteArray::fromStdString(raw)),
                                 qiv::bench::read_raw(QByteArray::fromStdString(entry.path().string())));
        }
        std::sort(sources.begin(), sources.end());
        auto* code = new QTreeWidgetItem(&tree, {QStringLiteral("代码")});
        for (const auto& [name, bytes] : sources) {
            new QTreeWidgetItem(code, {name});
            tabs.addTab(name);
        }
        tree.expandAll();
        tabs.setCurrentIndex(tabs.count() - 1);
        if (!sources.empty())
            editor.setText(qiv::gbk_decode(sources.back().second));
        process_until_painted();
        const double ms = t.nsecsElapsed() / 1e6;
        std::filesystem::remove_all(folder);
        return sources.size() == 50 ? ms : -1;
    }
};

void bench_open(int runs, const QString& program)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("测试.qtp"));
    if (!make_project(dir.filePath(QStringLiteral("source")), project)) {
        std::printf("could not make the project\n");
        return;
    }
    QDir(program + QStringLiteral("/workspace/.instances")).removeRecursively();
    auto window = qiv::start_library_tool(program, {});
    if (!window || !QTest::qWaitForWindowExposed(window.get()))
        return;
    window->prompts.tell = [](const QString& text, const QString&) { std::printf("%s\n", qPrintable(text)); };
    FloorWindow floor;
    QList<double> unzip, unzip_program, open, painted, paired;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer t;
        const QString target = dir.filePath(QStringLiteral("unzipped"));
        const std::filesystem::path unpacked(QFile::encodeName(target).toStdString());
        t.start();
        qiv::extract_archive(project, target);
        const double u = t.nsecsElapsed() / 1e6;
        std::filesystem::remove_all(unpacked);
        t.start();
        const bool unzipped = qiv::bench::run_program(QStringLiteral("unzip"), {QStringLiteral("-qo"), project, QStringLiteral("-d"), target});
        const double up = unzipped ? t.nsecsElapsed() / 1e6 : 0.0;  // 0: no unzip program here
        std::filesystem::remove_all(unpacked);

        // libsmith's open and the painted floor take turns at going first, each in the window
        // in front.
        double o = -1, f = -1;
        const auto libsmith = [&] {
            qiv::bench::bring_to_front(*window);
            window->close_library_project();
            process_until_painted();  // what the close left to do is not part of the open
            t.start();
            window->open_from_command_line({project});
            process_until_painted();  // the window painted with the project
            o = window->editors().size() == 50 ? t.nsecsElapsed() / 1e6 : -1;
        };
        const auto bare = [&] {
            qiv::bench::bring_to_front(floor.frame);
            f = floor.open(project, target);
        };
        if (i % 2) {
            bare();
            libsmith();
        } else {
            libsmith();
            bare();
        }
        if (o < 0 || f < 0) {
            std::printf(o < 0 ? "open failed\n" : "the floor could not read the unpacked project\n");
            return;
        }
        if (i > 0) {  // the first pass warms the file cache
            unzip << u;
            unzip_program << up;
            open << o;
            painted << f;
            paired << o / f;
        }
    }
    window->close_library_project();
    const double u = median(unzip), up = median(unzip_program), o = median(open), f = median(painted);
    std::printf("extraction of the project (50 sources, 1,000 lines each): median %.1f ms over %d runs\n", u, runs);
    std::printf("the unzip program on the same archive: median %.1f ms over %d runs\n", up, runs);
    std::printf("unzip + the sources read + tree, tabs and the last source coloured, painted: median %.1f ms\n", f);
    std::printf("libsmith open of the same project, painted: median %.1f ms over %d runs\n", o, runs);
    std::printf("ratio to the painted floor %.2f (median of the paired ratios %.2f; target at most 1.50), to the unzip "
                "program %.2f, to the extraction %.2f\n",
                o / f, median(paired), up > 0 ? o / up : 0.0, u > 0 ? o / u : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 10;
    // Both parts run in a copy of the built program folder (its workspace takes their files).
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program");
    {
        QCoreApplication app(argc, argv);
        const QString bench = QCoreApplication::applicationDirPath();
        const QString tool = bench + QStringLiteral("/libsmith_start"), bare = bench + QStringLiteral("/libsmith_floor");
        qiv::bench::RealIde::copy_folder(built_program_folder(), program);
        one_start(bare, program);  // warm-up: the file cache for both
        one_start(tool, program);
        QList<double> bares, tools, paired;
        Start b, l;
        for (int i = 0; i < runs; ++i) {
            if (i % 2) {
                l = one_start(tool, program);
                b = one_start(bare, program);
            } else {
                b = one_start(bare, program);
                l = one_start(tool, program);
            }
            if (b.ms <= 0 || l.ms <= 0) {
                std::printf("a run did not reach its painted window\n");
                return 1;
            }
            bares << b.ms;
            tools << l.ms;
            paired << l.ms / b.ms;
        }
        const double bm = median(bares), lm = median(tools);
        std::printf("bare QMainWindow + QsciScintilla (libsmith_floor): median %.1f ms over %d runs, %d shared objects\n", bm,
                    runs, b.objects);
        std::printf("libsmith start-up to the painted main window:     median %.1f ms over %d runs, %d shared objects\n", lm,
                    runs, l.objects);
        std::printf("ratio of the medians %.2f, median of the paired ratios %.2f (target at most 2.00)\n", lm / bm,
                    median(paired));
    }
    QApplication app(argc, argv);
    bench_open(runs, program);
    return 0;
}
