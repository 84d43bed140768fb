// Three figures of the build:
//  1. preparing the working folder of a 50-window project (everything before the packager
//     starts: sources, environment, checks, libraries, resources, R class, runtime library),
//     against the javac and aapt runs it makes, replayed alone on the same inputs;
//  2. the process runner's cost per 100 KB of child output, against QProcess reading the same
//     child's output in one piece;
//  3. a debug build of the example 你好世界 through the main window (编译(&C), the packaging
//     program included, up to the APK beside the project file), against the time its javac,
//     smali, aapt, zipalign and apksigner runs take, each timed where it runs.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "packaging/build_run.h"
#include "common/process_runner.h"
#include "packaging/r_class.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/tool_paths.h"
#include "common/xml_tree.h"
#include "../tests/support/copy_folder.h"
#include "packaging/build_session.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/startup.h"
#include "shell/wiring_build.h"

using namespace qiv;

namespace {

// The child takes the last path segment as its name, so 窗口/主窗口/组件 gets a node 组件 inside itself,
// and a path without a slash, such as 窗口, gets 窗口/窗口. The list must already be in the tree.
void placeholder(XmlTree& t, const QString& list) {
    const QString name = list.section(QLatin1Char('/'), -1);
    t.add_child(list, name);
    t.put_attribute(list + QLatin1Char('/') + name, QStringLiteral("说明"), kPlaceholderText);
}

// Holds the generated project and stands in for the editor and the output pane. prepare_ms() has
// to run before tools_ms(), which reads the manifest and resources of the same work folder.
struct Bench50 {
    QString program_folder;
    Project project;
    bool running = false, debug = false;
    // Module source by document number, the same numbers as in project.module_documents. A number
    // not in the table gives an empty text.
    QHash<quintptr, QString> texts;
    // The output pane as a plain string; its ending tells prepare_ms() whether the preparation got
    // through.
    QString pane;

    explicit Bench50(const QString& root) {
        program_folder = root + QStringLiteral("/Qiv");
        // build/bench/bench_build: the built program folder is build/Qiv.
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
        // Of sdk only platforms is copied, for android.jar: this half stops before the packager.
        for (const char* sub : {"JDK6", "resource", "sdk/platforms"})
            qiv::test::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), program_folder + QLatin1Char('/') + QString::fromLatin1(sub));
        project.project_open = true;
        project.project_work_folder = program_folder + QStringLiteral("/workspace/w1");
        project.project_file_folder = root;
        // Also makes the work folder itself on the way, and must come before the icon is saved, as
        // QImage::save() creates no folders.
        QDir().mkpath(project.project_work_folder + QStringLiteral("/res/drawable"));
        // The package name bench is why tools_ms() looks for R.java under com/bench; change both
        // together.
        ini_write(project.project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("英文包名"), QStringLiteral("bench"));
        ini_write(project.project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("应用名称"), QStringLiteral("测速"));
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        icon.save(project.project_work_folder + QStringLiteral("/res/drawable/icon.png"));
        XmlTree& w = project.window_tree;
        XmlTree& c = project.code_tree;
        w.create(QStringLiteral("窗口"));
        placeholder(w, QStringLiteral("窗口"));
        c.create(QStringLiteral("代码"));
        placeholder(c, QStringLiteral("代码"));
        project.thread_tree.create(QStringLiteral("线程"));
        placeholder(project.thread_tree, QStringLiteral("线程"));
        project.service_tree.create(QStringLiteral("服务"));
        placeholder(project.service_tree, QStringLiteral("服务"));
        project.interface_tree.create(QStringLiteral("接口"));
        placeholder(project.interface_tree, QStringLiteral("接口"));
        const char* types[] = {"按钮", "标签", "编辑框", "图片框", "选择框", "单选框", "进度条", "列表框", "时钟", "数据库"};
        QString code;
        // Each pass adds one handler of five lines, so 400 passes give a module of 2,000 lines.
        for (int line = 0; line < 400; ++line)
            code += QStringLiteral("事件 按钮%1.被单击()\r\n\t容错处理首\r\n\t信息框(\"你好\")\r\n\t容错处理尾\r\n结束 事件\r\n").arg(line);
        for (int i = 0; i < 50; ++i) {
            // The names run 主窗口, 窗口2, 窗口3 up to 窗口50; there is no 窗口1.
            const QString name = i == 0 ? QStringLiteral("主窗口") : QStringLiteral("窗口%1").arg(i + 1);
            w.add_child(QStringLiteral("窗口"), name, name);
            w.add_child(QStringLiteral("窗口/") + name, QStringLiteral("组件"));
            placeholder(w, QStringLiteral("窗口/") + name + QStringLiteral("/组件"));
            for (int k = 0; k < 100; ++k) {
                // The types repeat every ten components while the number runs on: 按钮1, 标签2, up to
                // 数据库10, then 按钮11. The running number keeps the names unique within a window.
                const QString type = QString::fromUtf8(types[k % 10]);
                const QString component = type + QString::number(k + 1);
                w.add_child(QStringLiteral("窗口/") + name + QStringLiteral("/组件"), component);
                w.put_attribute(QStringLiteral("窗口/") + name + QStringLiteral("/组件/") + component, QStringLiteral("类型"), type);
            }
            const QString module = name + QStringLiteral("代码");
            c.add_child(QStringLiteral("代码"), module);
            c.put_attribute(QStringLiteral("代码/") + module, QStringLiteral("窗口"), name);
            // Document numbers start at 1, so 0 is never a valid one here. The 50 entries of texts
            // share one string, as QString copies only on write.
            project.module_documents[module] = quintptr(i + 1);
            texts[quintptr(i + 1)] = code;
        }
    }

    // Times compile_command() alone: the session and its callbacks are set up before the clock
    // starts, and the check of the pane comes after it is read. On failure the pane is printed and
    // the time still returned.
    double prepare_ms() {
        BuildSession s(program_folder, project, running, debug);
        // The callbacks hold this object's address; the session is local to the call, so it is
        // gone before the object is.
        s.ui.set_pane_text = [this](const QString& t) { pane = t; };
        s.ui.append_to_pane = [this](const QString& t) { pane += t; };
        s.ui.pane_text = [this] { return pane; };
        s.ui.show_message = [](const QString& t) { std::printf("message: %s\n", qPrintable(t)); };
        s.ui.release_selected = [] { return false; };
        s.ui.code_text = [this](quintptr d) { return texts.value(d); };
        QElapsedTimer t;
        t.start();
        compile_command(s);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!pane.endsWith(prepared_for_packager_text(project.project_work_folder))) std::printf("build failed:\n%s\n", qPrintable(pane));
        return ms;
    }

    // The same tool runs alone: aapt and both javac runs, on the same inputs (the runtime
    // library is written without a tool run).
    double tools_ms() {
        const QString W = project.project_work_folder;
        const QString jdk = find_jdk_folder(program_folder);
        // Resolves to workspace/floor, beside the project's w1, so the replay leaves the prepared
        // folder's own classes and sources alone.
        const QString scratch = W + QStringLiteral("/../floor");
        QDir().mkpath(scratch + QStringLiteral("/classes"));
        QDir().mkpath(scratch + QStringLiteral("/runtime"));
        QDir().mkpath(scratch + QStringLiteral("/gen"));
        // With -m aapt makes the package folders below the -J folder, hence com/bench under gen.
        const QString app_r = scratch + QStringLiteral("/gen/com/bench/R.java");
        QElapsedTimer t;
        qint64 total = 0;
        // The clock covers process start, run and reading of the output; file work between the
        // calls stays out of total. The -1 lifts QProcess's default limit of 30 seconds.
        auto run = [&](const QString& program, const QStringList& args, const QString& folder) {
            QProcess p;
            p.setWorkingDirectory(folder);
            p.setProcessChannelMode(QProcess::MergedChannels);
            t.start();
            p.start(program, args);
            p.waitForFinished(-1);
            p.readAll();
            total += t.nsecsElapsed();
        };
        // Must come first: it writes the R.java that the first javac compiles and that the runtime
        // R class is derived from.
        run(find_aapt(program_folder), {"package", "-v", "-f", "-m", "-J", scratch + "/gen", "-M", W + "/build/AndroidManifest.xml",
                                        "-S", W + "/res", "-I", program_folder + "/sdk/platforms/android-2.2/android.jar"}, scratch);
        run(jdk + "/bin/javac", javac_arguments({}, {app_r}, scratch + "/classes"), scratch);
        QFile r(scratch + "/runtime/R.java");
        r.open(QIODevice::WriteOnly);
        QFile app(app_r);
        app.open(QIODevice::ReadOnly);
        // The drawable fields are taken from the R.java aapt has just written, so the replay
        // compiles the resource numbers of this very run.
        r.write(gbk_encode(runtime_r_class(drawable_fields(QString::fromUtf8(app.readAll())))));
        // Closing flushes the buffered source to disk before javac opens it.
        r.close();
        run(jdk + "/bin/javac", javac_arguments({extension_jar_folder(program_folder) + "/QivRuntime.jar"}, {scratch + "/runtime/R.java"}, scratch + "/runtime"), scratch);
        return total / 1e6;
    }
};

// Both ways run the same cat on the same file, so the cost of starting the child drops out when
// main() subtracts one from the other.
double runner_ms(const QString& file, bool through_runner) {
    QElapsedTimer t;
    t.start();
    if (through_runner) {
        qint64 bytes = 0;
        run_tool({QStringLiteral("/bin/cat"), {file}, QString(), std::nullopt}, [&](const QString& line) { bytes += line.size(); });
    } else {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/cat"), {file});
        p.waitForFinished(-1);
        p.readAll();  // the floor: the bytes alone, not even decoded
    }
    return t.nsecsElapsed() / 1e6;
}

// A tool behind a wrapper that times the real program and notes "<name> <nanoseconds>".
void timed_wrapper(const QString& path, const QString& name, const QString& real, const QString& log) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The exit code is saved before the second date call overwrites $?, and handed on so that the
    // caller still sees a failing tool. "$@" keeps arguments with spaces whole. Appending lets
    // several runs share one log: a run of 0.85 s adds "javac 850000000". The three-value arg()
    // fills the places in one pass, so a % in a path is not taken for a place.
    f.write(QStringLiteral("#!/bin/sh\ns=$(date +%s%N)\n'%1' \"$@\"\nrc=$?\ne=$(date +%s%N)\necho \"%2 $((e-s))\" >> '%3'\nexit $rc\n")
                .arg(real, name, log)
                .toUtf8());
    f.close();
    // A file newly written by QFile is not executable, and the wrapper could not be started
    // without this.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The debug build of 你好世界 in a program folder of its own, through the real main window.
struct HelloWorldBuild {
    QString root, program_folder, log, project;
    // Made only in the constructor's body, once the folders, wrappers and environment variables
    // are in place.
    std::unique_ptr<IdeSession> session;

    explicit HelloWorldBuild(const QString& root_) : root(root_) {
        program_folder = root + QStringLiteral("/Qiv");
        log = root + QStringLiteral("/tools.log");
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../Qiv");
        // The whole sdk is needed here, as this build goes on through packaging.
        for (const char* sub : {"JDK6", "resource", "sdk"})
            qiv::test::copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), program_folder + QLatin1Char('/') + QString::fromLatin1(sub));
        QFile::copy(built + QStringLiteral("/config.ini"), program_folder + QStringLiteral("/config.ini"));
        project = root + QStringLiteral("/projects/你好世界.qiv");
        QDir().mkpath(root + QStringLiteral("/projects"));
        // The build runs on a copy, so the APK lands in the temporary folder and not among the
        // examples.
        QFile::copy(built + QStringLiteral("/examples/初级例程/你好世界.qiv"), project);
        // The JDK of the program folder: javac and jar timed, java (the packager's JVM) as it is.
        const QString system_jdk = find_jdk_folder(QStringLiteral("/nonexistent"));
        QDir().mkpath(program_folder + QStringLiteral("/JDK6/bin"));
        for (const char* tool : {"javac", "jar"})
            timed_wrapper(jdk_tool(program_folder + QStringLiteral("/JDK6"), QString::fromLatin1(tool)), QString::fromLatin1(tool),
                          jdk_tool(system_jdk, QString::fromLatin1(tool)), log);
        QFile::link(jdk_tool(system_jdk, QStringLiteral("java")), jdk_tool(program_folder + QStringLiteral("/JDK6"), QStringLiteral("java")));
        // aapt of the first half from the program folder, the packager's tools through QIV_<TOOL>.
        timed_wrapper(program_folder + QStringLiteral("/sdk/tools/lib/aapt"), QStringLiteral("aapt"), QStandardPaths::findExecutable(QStringLiteral("aapt")), log);
        QDir().mkpath(root + QStringLiteral("/tools"));
        for (const char* tool : {"aapt", "zipalign", "apksigner", "smali", "keytool"}) {
            const QString name = QString::fromLatin1(tool);
            const QString wrapper = root + QStringLiteral("/tools/") + name;
            timed_wrapper(wrapper, name, QStandardPaths::findExecutable(name), log);
            // zipalign becomes QIV_ZIPALIGN. Both aapt wrappers log under the same name, so their
            // runs are added together.
            qputenv(("QIV_" + name.toUpper()).toLatin1().constData(), wrapper.toUtf8());
        }
        session = std::make_unique<IdeSession>();
        session->ide.program_folder = program_folder;
        // Replaced before start-up runs, so that the benchmark starts no adb server and leaves the
        // file association alone.
        session->start_adb_server = [](const QString&) {};
        session->check_file_association = [] {};
        start_up_program(*session, {});
        session->window->tell_user = [](const QString& text, const QString&) { std::printf("message: %s\n", qPrintable(text)); };
        session->commands->model().open_project(project, 1);
        for (const char* tick : {"编译后打开APK位置(&G)", "编译发布版后自动加密APK(&E)"})
            if (QAction* a = session->window->action(QString::fromUtf8(tick))) a->setChecked(false);
    }

    // One build: its time, and the time of the tools it ran (the floor and the jar runs apart).
    bool build(double* build_ms, double* floor_ms, double* jar_ms) {
        // The wrappers append, so without this the sums would include the builds before.
        QFile::remove(log);
        QElapsedTimer t;
        t.start();
        // The figure relies on trigger() returning only after the build has ended.
        session->window->action(QStringLiteral("编译(&C)"))->trigger();
        *build_ms = t.nsecsElapsed() / 1e6;
        *floor_ms = *jar_ms = 0;
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            // Skips the empty piece after the last newline. A line "aapt 42000000" counts as 42
            // ms.
            if (parts.size() != 2) continue;
            const double ms = parts[1].toDouble() / 1e6;
            if (parts[0] == "jar" || parts[0] == "keytool") *jar_ms += ms;
            else *floor_ms += ms;
        }
        return session->build->build_succeeded;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which loads the platform plugin; a platform set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_up_application();
    QTemporaryDir dir;
    {
        // Both benchmarks put a Qiv folder under their root, so this one gets a root of its own.
        HelloWorldBuild b(dir.path() + QStringLiteral("/hello"));
        double build = 0, floor = 0, other = 0;
        b.build(&build, &floor, &other);  // the first build also makes the debug keystore
        for (int i = 0; i < 3; ++i) {
            if (!b.build(&build, &floor, &other)) std::printf("the build of 你好世界 failed\n");
            std::printf("debug build of 你好世界: %.0f ms; its javac, smali, aapt, zipalign and apksigner runs: %.0f ms (%.2fx); "
                        "its jar and keytool runs besides: %.0f ms (%.2fx with them)\n",
                        build, floor, build / floor, other, build / (floor + other));
        }
    }
    {
        Bench50 b(dir.path());
        const double prepare = b.prepare_ms();
        const double tools = b.tools_ms();
        std::printf("prepare 50 windows x 100 components: %.0f ms; its javac and aapt runs alone: %.0f ms (%.2fx)\n",
                    prepare, tools, prepare / tools);
    }
    const QString file = dir.path() + QStringLiteral("/output.txt");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        const QByteArray line = gbk_encode(QStringLiteral("正在添加: com/qiv/runtime/components/impl/android/n12/Component.class(输入 = 300) (输出 = 200)\n"));
        // Whole lines only, so the file ends less than one line short of 10 MB.
        for (int i = 0; i < 10 * 1024 * 1024 / line.size(); ++i) f.write(line);
    }
    // 102,400 bytes are 100 KB, so 10 MB is about 102.4 units; a difference of 20 ms would print
    // as about 0.195 ms per 100 KB.
    const double size_100k = QFileInfo(file).size() / 102400.0;
    double best_runner = 1e9, best_plain = 1e9;
    for (int i = 0; i < 5; ++i) {
        // The two ways take turns, so a change in the machine's load touches both, and the minimum
        // drops the disturbed rounds.
        best_runner = std::min(best_runner, runner_ms(file, true));
        best_plain = std::min(best_plain, runner_ms(file, false));
    }
    std::printf("runner over 10 MB of output: %.1f ms, QProcess reading the bytes alone %.1f ms: %.3f ms per 100 KB added\n", best_runner, best_plain,
                (best_runner - best_plain) / size_100k);
    return 0;
}
