/*
 * Runs the packaging program as a separate Java process and judges it by its exit code, its
 * printed lines and the APK it leaves. hello_world_apk goes through a BuildFixture build, whose
 * hook starts the program; the other tests that run it fill a WorkFolder by hand and pass further
 * values as environment variables. Both ways meet in run_packager, which collects the merged
 * output and decodes it from GBK. Finished APKs are then examined with aapt, apksigner and the
 * small zip helpers. A WorkFolder's sources must be added before environment() is called, because
 * that call writes their list into the variables.
 */
#include <QtTest>

#include <QProcess>
#include <QRandomGenerator>
#include <zip.h>

#include "packaging/build_sources.h"
#include "packaging/packager_environment.h"
#include "packaging/theme_resources.h"
#include "build_fixture.h"
#include "support/android_tools.h"
#include "common/tool_paths.h"
#include "common/zip_archive.h"

using namespace qiv;

// The packaging program run the way the IDE runs it: the JDK's java, the fixed arguments, the
// tools folder as working folder and the build's environment. Its tools are the real ones,
// reached through small wrappers that note each run's arguments and whether the child saw the
// password variable, so a password passed as an argument or leaked to another tool is caught.
namespace {

// Each name serves three times: to find the real program on the PATH, as the wrapper's file name,
// and in upper case as a variable, so aapt gives QIV_AAPT.
const QStringList kTools = {"aapt", "zipalign", "apksigner", "smali", "keytool"};

// An exit of -1 stands for a program that did not start, ran past the time limit or crashed. The
// raw bytes are kept beside the decoded lines so that tests can look for a CR or a password in
// exactly what was printed.
struct Run {
    int exit = -1;
    QStringList lines;
    QByteArray raw;
};

// Despite its suffix this file is a Java archive: run_packager hands it to java with -jar.
QString built_jar() { return QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) + QStringLiteral("/sdk/tools/lib/jstat.exe"); }

bool install_jar(const QString& program_folder) {
    const QString lib = program_folder + QStringLiteral("/sdk/tools/lib");
    QDir().mkpath(lib);
    // QFile::copy refuses to overwrite, so an older copy has to go first.
    QFile::remove(lib + QStringLiteral("/jstat.exe"));
    return QFile::copy(built_jar(), lib + QStringLiteral("/jstat.exe"));
}

QString java_program(const QString& program_folder) { return jdk_tool(find_jdk_folder(program_folder), QStringLiteral("java")); }

// Wrappers in folder/tools for every tool; each run appends one record to folder/tools.log,
// with the mode of the folder of a -keystore argument as the tool starts.
QProcessEnvironment wrapped_tools(const QString& folder, QProcessEnvironment env) {
    const QString tools = folder + QStringLiteral("/tools");
    QDir().mkpath(tools);
    for (const QString& name : kTools) {
        // Resolved to a full path now, so the wrapper's exec reaches the real program and cannot
        // find itself.
        const QString real = QStandardPaths::findExecutable(name);
        QFile f(tools + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly)) return env;
        // "${STOREPASS+set}" expands to "set" when the variable exists, even if it is empty, and
        // to nothing otherwise, so the log shows its presence without its value. A record is the
        // tool line, one argument per line, then "--"; a keystore-folder line may follow. exec
        // replaces the shell, so the tool's output and exit code reach the packager unchanged. The
        // three-argument arg() fills all places in one pass, so a "%" inside a path is not taken
        // for another place.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "{ printf 'tool=%s STOREPASS=%s\\n' '%1' \"${STOREPASS+set}\"; printf '%s\\n' \"$@\"; printf -- '--\\n'; } >> '%2'\n"
                               "prev=; for a in \"$@\"; do [ \"$prev\" = -keystore ] && stat -c 'keystore-folder=%a' \"$(dirname \"$a\")\" >> '%2'; prev=$a; done\n"
                               "exec '%3' \"$@\"\n")
                    .arg(name, folder + QStringLiteral("/tools.log"), real)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        // The packager picks its tools by these variables; one that is left out of env is not
        // routed through the log.
        env.insert(QStringLiteral("QIV_") + name.toUpper(), f.fileName());
    }
    return env;
}

QString tools_log(const QString& folder) {
    QFile f(folder + QStringLiteral("/tools.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Starts the program and waits for it. The settings path is the first argument the Java program
// sees and tail follows it, so a test can vary the token or leave it out.
Run run_packager(const QString& program_folder, const QString& settings, const QStringList& tail, const QProcessEnvironment& env) {
    QProcess p;
    p.setProgram(java_program(program_folder));
    // java takes the first argument that is not an option as the archive, so the memory options
    // may stand between -jar and the path.
    p.setArguments(QStringList{QStringLiteral("-jar"), QStringLiteral("-Xms64m"), QStringLiteral("-Xmx768m"),
                               program_folder + QStringLiteral("/sdk/tools/lib/jstat.exe"), settings} + tail);
    p.setWorkingDirectory(program_folder + QStringLiteral("/sdk/tools/lib"));
    p.setProcessEnvironment(env);
    // What the program writes to its error stream, such as the line of an uncaught exception, is
    // needed in the same list as its progress lines.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    Run r;
    // Five minutes at most. On a timeout the QProcess kills the child as it goes out of scope, and
    // the caller gets exit -1 with no lines.
    if (!p.waitForStarted() || !p.waitForFinished(300000)) return r;
    r.raw = p.readAll();
    r.exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.lines = gbk_decode(r.raw).split(QLatin1Char('\n'));
    // Output that ends in a line feed splits into one empty item too many: "a\nb\n" gives "a", "b"
    // and "". Dropping it lets tests compare whole lists.
    if (!r.lines.isEmpty() && r.lines.last().isEmpty()) r.lines.removeLast();
    return r;
}

using qiv::test::make_keystore;
using qiv::test::random_password;
using qiv::test::run_program;
using qiv::test::ToolOutput;

// A work folder of module sources written the way the build writes them, without resources.
struct WorkFolder {
    // Owns everything below it, so the program folder, the sources and the APK are deleted
    // together when the WorkFolder goes out of scope.
    QTemporaryDir dir;
    QString program_folder() const { return dir.path() + QStringLiteral("/Qiv"); }
    QString work() const { return dir.path() + QStringLiteral("/w"); }
    QString settings() const { return work() + QStringLiteral("/工程.ini"); }
    // File names in the order they were added, which is also the order in which they are listed
    // for the packager.
    QStringList sources;

    // Lays out a program folder with the platform's android.jar and the packager, and beside it a
    // work folder with the settings. Nothing is compiled here; modules come from add_source.
    WorkFolder() {
        QDir().mkpath(work() + QStringLiteral("/src"));
        const QString platform = program_folder() + QStringLiteral("/sdk/platforms/android-2.2");
        QDir().mkpath(platform);
        QFile::copy(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) + QStringLiteral("/sdk/platforms/android-2.2/android.jar"),
                    platform + QStringLiteral("/android.jar"));
        install_jar(program_folder());
        // The resource the build always writes, so the APK has a resource table.
        QDir().mkpath(work() + QStringLiteral("/res/values"));
        test_write(work() + QStringLiteral("/res/values/qiv_strings.xml"), strings_resource(QStringLiteral("测试")));
        // This package name decides what tests look for later: the APK is t.apk.
        ini_write(settings(), QStringLiteral("工程属性"), QStringLiteral("英文包名"), QStringLiteral("t"));
        ini_write(settings(), QStringLiteral("工程属性"), QStringLiteral("应用名称"), QStringLiteral("测试"));
    }
    void add_source(const QString& file, const QString& code, const QString& trailer) {
        // QVERIFY only leaves this function, so a source that could not be written is not listed,
        // and the failure is already recorded for the running test.
        QVERIFY(write_build_source(work(), file, build_source_text(code, trailer)));
        sources << file;
    }
    // Builds a fresh environment on each call, which a test can change before it passes it to
    // run().
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DEZAVAR"), packager_token());
        // Each name is followed by a bar, the last one too: two modules give "主窗口|窗口1|".
        env.insert(QStringLiteral("SOURCELIST"), sources.join(QLatin1Char('|')) + QLatin1Char('|'));
        env.insert(QStringLiteral("ANDROID_HOME"), program_folder() + QStringLiteral("/sdk"));
        return env;
    }
    // Passes the valid token as the only extra argument; a test of other arguments has to call
    // run_packager itself.
    Run run(const QProcessEnvironment& env) const { return run_packager(program_folder(), settings(), {packager_token()}, env); }
};

// An archive of the given entries, names as they stand (also ones that try to leave).
bool write_zip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them only in
        // zip_close, so the entries must stay alive until then; they do, being the caller's list.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A successful zip_file_add takes over the source; after a failure it still belongs to
            // this function and must be freed here.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The file is written by this call, so its result decides whether the archive exists.
    return zip_close(archive) == 0;
}

// Reads one entry by its exact name. An archive that does not open, a missing entry and a short
// read all give an empty array, the same as an entry without content, so compare against content
// that is not empty.
QByteArray zip_entry(const QString& path, const char* name) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0)
        if (zip_file_t* f = zip_fopen(archive, name, 0)) {
            data.resize(qsizetype(st.size));
            if (zip_fread(f, data.data(), st.size) != zip_int64_t(st.size)) data.clear();
            zip_fclose(f);
        }
    zip_close(archive);
    return data;
}

// Declares a window with a single button 按钮1, the one whose events the module texts below handle.
QString window_trailer(const QString& window) {
    return QStringLiteral("$属性\r\n$资源 $窗口\r\n$定义 %1 $为 窗口\r\n$定义 按钮1 $为 按钮\r\n$结束 $定义\r\n$结束 $定义\r\n$结束 $属性").arg(window);
}

// Joins with CR LF and puts none after the last item, so the n-th string is line n of the module,
// the number that the expected fault texts name.
QString lines(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* l : list) out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

}  // namespace

// The static helpers stand above "private slots:" on purpose: Qt Test runs the private slots as
// tests.
class PackagerTest : public QObject {
    Q_OBJECT

    // The example project 你好世界: one window whose button shows a greeting.
    static void hello_world(BuildFixture& f) {
        // This name comes back twice in the checks: as qiv.hello.apk and, with "com." in front, as
        // the package inside the APK.
        f.set_property(QStringLiteral("英文包名"), QStringLiteral("qiv.hello"));
        f.set_property(QStringLiteral("应用名称"), QStringLiteral("你好世界"));
        f.add_component(QStringLiteral("按钮1"), QStringLiteral("按钮"));
        f.document_of(QStringLiteral("主窗口代码"), QStringLiteral("事件 按钮1.被单击()\r\n    弹出提示(\"你好，世界！\")\r\n结束 事件"));
        QVERIFY(install_jar(f.program_folder()));
    }

    static QString badging(const QString& apk) { return run_program(QStringLiteral("aapt"), {"dump", "badging", apk}).text; }
    static ToolOutput certificate(const QString& apk) {
        // Level 8 is Android 2.2, which knows only JAR signatures, so apksigner has to accept the
        // APK by that scheme and not just by a newer one.
        return run_program(QStringLiteral("apksigner"), {"verify", "--print-certs", "--min-sdk-version", "8", apk});
    }

private slots:
    // When this fails Qt Test skips the whole class, so a packager that was not built shows up as
    // one failure with its path.
    void initTestCase() { QVERIFY2(QFileInfo(built_jar()).isFile(), qPrintable(built_jar())); }

    // The build's first half over 你好世界, then the packaging program as the IDE starts it:
    // a signed launcher APK, its password only ever in the environment of the signer.
    void hello_world_apk_data() {
        QTest::addColumn<bool>("release");
        QTest::newRow("debug") << false;
        QTest::newRow("release") << true;
    }
    // compile() runs the build up to the hook, the hook runs the packager, and the checks follow
    // once compile() has returned. The debug case goes on to a second packager run over the same
    // work folder.
    void hello_world_apk() {
        QFETCH(bool, release);
        BuildFixture f;
        hello_world(f);
        const QString password = random_password();
        if (release) {
            QVERIFY(make_keystore(f.work() + QStringLiteral("/发布.keystore"), QStringLiteral("qivrelease"), password,
                                  QStringLiteral("Qiv Release Test")));
            // The project names the keystore by its file name alone; the file itself was made in
            // the work folder just above.
            QVERIFY(ini_write(f.project.project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书名称"), QStringLiteral("发布.keystore")));
            QVERIFY(ini_write(f.project.project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书别名"), QStringLiteral("qivrelease")));
            QVERIFY(ini_write(f.project.project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书密码"), password));
            f.release = true;
        }
        QProcessEnvironment base = wrapped_tools(f.dir.path(), QProcessEnvironment::systemEnvironment());
        Run run;
        // Stands in for the build step that starts the packager. It captures run by reference and
        // works synchronously, so the result is there when compile() returns; end_build then
        // closes the build.
        f.s().later.run_packager_and_parse_output = [&] {
            run = run_packager(f.program_folder(), f.work() + QStringLiteral("/工程.ini"), {packager_token()},
                               f.s().environment.for_child(base));
            end_build(f.s());
        };
        f.compile();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
        QCOMPARE(run.exit, 0);
        // The whole list is compared, so a stray warning from one of the tools would fail here
        // too.
        QCOMPARE(run.lines, (QStringList{QStringLiteral("正在编译代码：主窗口代码"), QStringLiteral("正在生成文件：classes.dex"),
                                        QStringLiteral("正在打包工程：qiv.hello"), QStringLiteral("正在执行签名：qiv.hello.apk")}));
        QVERIFY(!run.raw.contains('\r'));
        const QString apk = f.work() + QStringLiteral("/build/deploy/qiv.hello.apk");
        const QString dump = badging(apk);
        QVERIFY2(dump.contains(QStringLiteral("package: name='com.qiv.hello'")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("application-label:'你好世界'")), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("launchable-activity: name='com.qiv.runtime.android.mainActivity'")), qPrintable(dump));
        const ToolOutput verified = certificate(apk);
        QVERIFY2(verified.exit == 0, qPrintable(verified.text));
        QVERIFY2(verified.text.contains(release ? QStringLiteral("CN=Qiv Release Test") : QStringLiteral("CN=Qiv Debug")), qPrintable(verified.text));
        // The packager's scratch folder must be gone after a successful run.
        QVERIFY(!QFileInfo::exists(f.work() + QStringLiteral("/build/qiv_packager")));

        // Every tool ran; only the signer saw the password variable, and never as an argument.
        QString log = tools_log(f.dir.path());
        for (const QString& tool : kTools)
            if (tool != QStringLiteral("keytool") || !release) QVERIFY2(log.contains(QStringLiteral("tool=") + tool), qPrintable(tool));
        QVERIFY(!log.contains(password));
        QVERIFY(!gbk_decode(run.raw).contains(password));
        // The log covers each tool run so far, so a count of one means that a single process had
        // the variable; the next check shows that it was apksigner.
        QCOMPARE(log.count(QStringLiteral("STOREPASS=set")), 1);
        QVERIFY(log.contains(QStringLiteral("tool=apksigner STOREPASS=set\nsign\n")));
        // "env:" makes apksigner read the password from the named variable, so the command line
        // holds only the variable's name.
        QVERIFY(log.contains(QStringLiteral("--ks-pass\nenv:STOREPASS\n--key-pass\nenv:STOREPASS\n")));
        if (release) return;

        // The debug keystore is made once: a second build signs with the same certificate.
        // keytool, told to speak Chinese, writes it into a folder only its owner may enter, and
        // it is its owner's alone.
        QVERIFY(log.contains(QStringLiteral("-storepass:env\n")));
        // Nothing after "STOREPASS=" means that the variable was unset for keytool, which takes
        // its password from a variable of another name. Each -J option is passed on to keytool's
        // own Java machine.
        QVERIFY2(log.contains(QStringLiteral("tool=keytool STOREPASS=\n-J-Duser.language=zh\n-J-Duser.region=CN\n")), qPrintable(log));
        // The wrapper notes the mode before it starts the tool, so the folder was already closed
        // to others when the keystore was written.
        QVERIFY2(log.contains(QStringLiteral("keystore-folder=700\n")), qPrintable(log));
        const QString workspace = f.program_folder() + QStringLiteral("/workspace/");
        // Masks out the group and other bits for reading and writing; the result must be empty for
        // the keystore and for the file that holds its password.
        for (const char* file : {"qiv_debug.keystore", "qiv_debug.keystore.password"})
            QCOMPARE(QFileInfo(workspace + QString::fromLatin1(file)).permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(workspace + QStringLiteral("qiv_debug.keystore.new.d")));
        const QString first = certificate(apk).text;
        // Without this the second certificate check could pass on the APK of the first run.
        QVERIFY(QFile::remove(apk));
        // Only the packager runs again: the work folder still holds the sources, and the build's
        // environment is still at hand.
        const Run again = run_packager(f.program_folder(), f.work() + QStringLiteral("/工程.ini"), {packager_token()},
                                       f.s().environment.for_child(base));
        QCOMPARE(again.exit, 0);
        QCOMPARE(certificate(apk).text, first);
        log = tools_log(f.dir.path());
        // The wrappers append, so the log spans both runs and one keytool record means that the
        // second run made no keystore.
        QCOMPARE(log.count(QStringLiteral("tool=keytool")), 1);
        QFile secret(workspace + QStringLiteral("qiv_debug.keystore.password"));
        QVERIFY(secret.open(QIODevice::ReadOnly));
        // Trimmed because a line end in the file is not part of the password, and searching with
        // it could miss a leak.
        const QByteArray debug_password = secret.readAll().trimmed();
        QVERIFY(debug_password.size() >= 16);
        QVERIFY(!log.toUtf8().contains(debug_password));
        QVERIFY(!again.raw.contains(debug_password) && !run.raw.contains(debug_password));
    }

    // The app name reaches the APK's label and the text its activity shows, whatever it holds.
    void app_name_in_label_and_activity_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("chinese") << QStringLiteral("你好世界");
        // These characters have a meaning in XML or in a quoted string, so the name must be
        // escaped on its way into both the manifest and the code.
        QTest::newRow("markup characters") << QStringLiteral("甲&<乙>\"丙\\");
        // aapt reads a leading "@" as a reference to a resource, and a leading "?" as one to a
        // theme attribute, unless they are escaped.
        QTest::newRow("leading at sign") << QStringLiteral("@我的应用");
        QTest::newRow("apostrophe and question mark") << QStringLiteral("?小明's 应用");
    }
    void app_name_in_label_and_activity() {
        QFETCH(QString, name);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        QProcessEnvironment env = wf.environment();
        // Takes precedence over the name 测试 that the WorkFolder wrote into the settings.
        env.insert(QStringLiteral("APPNAME"), name);
        const Run run = wf.run(env);
        QVERIFY2(run.exit == 0, qPrintable(run.lines.join('\n')));
        const QString apk = wf.work() + QStringLiteral("/build/deploy/t.apk");
        const QString dump = badging(apk);
        // aapt prints a backslash and a double quote escaped.
        QString shown = name;
        shown.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
        QVERIFY2(dump.contains(QStringLiteral("application-label:'") + shown + QLatin1Char('\'')), qPrintable(dump));
        // The label is checked a second time on a line where an icon follows it.
        QVERIFY2(dump.contains(QStringLiteral("label='") + shown + QStringLiteral("' icon=")), qPrintable(dump));
        // dex keeps its strings as (modified) UTF-8: the activity's text is the name itself.
        QVERIFY(zip_entry(apk, "classes.dex").contains(name.toUtf8()));
    }

    // The project's assets and native libraries and the runtime library's resources go into the
    // APK; the runtime's classes and signature files do not, nor entries that try to leave.
    void apk_holds_project_files_and_runtime_resources() {
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        const QString w = wf.work();
        QVERIFY(QDir().mkpath(w + QStringLiteral("/assets")) && QDir().mkpath(w + QStringLiteral("/libs/armeabi")) &&
                QDir().mkpath(w + QStringLiteral("/runtime")));
        QVERIFY(test_write(w + QStringLiteral("/assets/readme.txt"), "project"));
        QVERIFY(test_write(w + QStringLiteral("/libs/armeabi/libdemo.so"), "ELF"));
        // The archive mixes what must pass with what must not: a manifest and a class to be
        // dropped, a data file to be kept, a readme.txt that the project has too, and two names
        // that climb out with "..", one of them only after an ordinary first folder.
        QVERIFY(write_zip(w + QStringLiteral("/runtime/QivRuntime.jar"),
                          {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}, {"com/qiv/runtime/Thing.class", "class"},
                           {"com/qiv/runtime/data/table.txt", "table"}, {"assets/readme.txt", "runtime"},
                           {"../outside.txt", "out"}, {"com/../../escape.txt", "out"}}));
        QProcessEnvironment env = wf.environment();
        // Points at the folder above armeabi; the packager puts its content under lib/, so
        // libs/armeabi/libdemo.so becomes lib/armeabi/libdemo.so.
        env.insert(QStringLiteral("LIBSO"), w + QStringLiteral("/libs"));
        env.insert(QStringLiteral("SIMPLE_HOME"), w + QStringLiteral("/runtime"));
        const Run run = wf.run(env);
        QVERIFY2(run.exit == 0, qPrintable(run.lines.join('\n')));
        const QString apk = w + QStringLiteral("/build/deploy/t.apk");
        const QStringList entries = list_archive_entries(apk);
        for (const char* present : {"AndroidManifest.xml", "classes.dex", "lib/armeabi/libdemo.so", "assets/readme.txt",
                                    "com/qiv/runtime/data/table.txt"})
            QVERIFY2(entries.contains(QString::fromUtf8(present)), present);
        // Both sides bring assets/readme.txt, and the project's copy wins over the runtime's.
        QCOMPARE(zip_entry(apk, "assets/readme.txt"), QByteArray("project"));
        QCOMPARE(zip_entry(apk, "com/qiv/runtime/data/table.txt"), QByteArray("table"));
        for (const QString& e : entries)
            QVERIFY2(!e.endsWith(QStringLiteral(".class")) && !e.contains(QStringLiteral("outside")) && !e.contains(QStringLiteral("escape")),
                     qPrintable(e));
        // Searches the whole temporary folder and not just the work folder, because
        // "../outside.txt" would land beside the place it was unpacked to, not in the APK.
        QDirIterator all(wf.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString file = all.next();
            QVERIFY2(!file.endsWith(QStringLiteral("outside.txt")) && !file.endsWith(QStringLiteral("escape.txt")), qPrintable(file));
        }
    }

    // The manifest: the build's additions and values in the launcher's own, or the project's whole
    // manifest when it has its own.
    void manifest_of_the_apk_data() {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QStringList>("expected");
        // aapt prints compiled values with their type: the 7 must arrive as the integer 0x7 and
        // landscape as the number 0, while the version name stays a string.
        QTest::newRow("additions and values") << false
            << QStringList{"E: uses-permission", "A: android:name(0x01010003)=\"android.permission.CAMERA\"", "E: service",
                           "A: android:name(0x01010003)=\"com.example.Push\"", "A: android:versionCode(0x0101021b)=(type 0x10)0x7",
                           "A: android:versionName(0x0101021c)=\"2.1\"", "A: android:screenOrientation(0x0101001e)=(type 0x10)0x0",
                           "A: android:name(0x01010003)=\"MainForm\""};
        QTest::newRow("own manifest") << true << QStringList{"A: android:label(0x01010001)=\"自定义\"", "E: receiver"};
    }
    void manifest_of_the_apk() {
        QFETCH(bool, whole);
        QFETCH(QStringList, expected);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        QProcessEnvironment env = wf.environment();
        if (whole) {
            // With this set the file in the work folder is used as the manifest, so the test
            // writes the file together with the flag.
            env.insert(QStringLiteral("CUSTOMMANIFEST"), QStringLiteral("1"));
            QVERIFY(test_write(wf.work() + QStringLiteral("/AndroidManifest.xml"),
                               QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                              "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.t\">\r\n"
                                              "<application android:label=\"自定义\"><receiver android:name=\"a.B\" /></application>\r\n"
                                              "</manifest>\r\n").toUtf8()));
        } else {
            // The first three variables carry pieces of XML to be placed in the manifest, the
            // other three single values. The main window reaches the manifest as a meta-data
            // element.
            env.insert(QStringLiteral("PERMISSION"), QStringLiteral("<uses-permission android:name=\"android.permission.CAMERA\" />\r\n"));
            env.insert(QStringLiteral("MANIFEST"), QStringLiteral("<service android:name=\"com.example.Push\" />\r\n"));
            env.insert(QStringLiteral("MAINACTIVITY"), QStringLiteral("<meta-data android:name=\"MainForm\" android:value=\"com.t.主窗口\" />"));
            env.insert(QStringLiteral("VERSIONCODE"), QStringLiteral("7"));
            env.insert(QStringLiteral("VERSIONNAME"), QStringLiteral("2.1"));
            env.insert(QStringLiteral("SCREENORIENTATION"), QStringLiteral("landscape"));
        }
        const Run run = wf.run(env);
        QVERIFY2(run.exit == 0, qPrintable(run.lines.join('\n')));
        // Dumps the manifest as packed, so what is compared is the compiled form and not the text
        // that went into aapt.
        const QString tree = run_program(QStringLiteral("aapt"), {"dump", "xmltree", wf.work() + QStringLiteral("/build/deploy/t.apk"),
                                                                   "AndroidManifest.xml"}).text;
        // Each expected line is searched for by itself, so neither the order nor the nesting of
        // the elements is checked.
        for (const QString& line : expected) QVERIFY2(tree.contains(line), qPrintable(line + QStringLiteral("\n") + tree));
    }

    // A package that cannot be made, each with its reason: a project that says it has its own
    // manifest and has none; a 版本序号 that is not an integer, named before aapt would refuse it
    // in English. A fault, no APK.
    void a_package_that_cannot_be_made_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("own manifest missing") << "CUSTOMMANIFEST" << "1" << "错误：找不到自定义的AndroidManifest.xml";
        QTest::newRow("version code not an integer") << "VERSIONCODE" << "1.5" << "错误：版本序号(versionCode)只能为整数：1.5";
    }
    void a_package_that_cannot_be_made() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        QProcessEnvironment env = wf.environment();
        env.insert(variable, value);
        const Run run = wf.run(env);
        QCOMPARE(run.exit, 1);
        // The first three lines are progress: the module, classes.dex and the package. Two lines
        // begin with 错误 after that, yet the count is 1, since both tell of the same fault.
        QCOMPARE(run.lines.mid(3), (QStringList{reason, QStringLiteral("错误：打包工程失败"), QStringLiteral("错误个数：1")}));
        QVERIFY(!QFileInfo::exists(wf.work() + QStringLiteral("/build/deploy/t.apk")));
    }

    // One module per case, written as the build writes it; the dex step is made to fail so a
    // good module ends right after the check.
    void block_structure_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("faults");
        const QString main = QStringLiteral("主窗口");
        const QString w = window_trailer(main);
        // Closes each kind of block at least once, nested and with both forms of end word, and
        // must yield no fault.
        QTest::newRow("good module, every block") << main << w
            << lines({"变量 计数 为 整数型", "事件 按钮1.被单击()", "\t如果 计数 > 1 则", "\t\t计数 = 0", "\t否则", "\t\t计数 = 1", "\t结束 如果",
                      "\t判断 计数", "\t\t分支 1", "\t\t\t计数 = 2", "\t\t分支 2", "\t结束 判断", "\t变量循环首 i = 1 至 3", "\t变量循环尾",
                      "\t判断循环首 计数 < 3", "\t\t计数 = 计数 + 1", "\t判断循环尾", "\t枚举循环首 项 于 列表", "\t枚举循环尾",
                      "\t容错处理首", "\t\t计数 = 1 / 0", "\t容错处理尾", "结束 事件", "", "静态 函数 加一(数 为 整数型) 为 整数型",
                      "\t返回 数 + 1", "结束 函数", "过程 空过程()", "结束 过程"})
            << QStringList();
        // A keyword counts only as code. The last string holds an apostrophe, which must not start
        // a comment there, and one comment has no space after its apostrophe.
        QTest::newRow("keywords in comments and strings") << main << w
            << lines({"' 如果 这一行是注释", "事件 按钮1.被单击()", "    ' 结束 事件", "    弹出提示(\"结束 如果\") ' 判断", "  '如果 a 则",
                      "    文本 = \"' 如果\"", "结束 事件"})
            << QStringList();
        QTest::newRow("unclosed if") << main << w << lines({"事件 按钮1.被单击()", "    如果 真 则", "结束 事件"})
            << QStringList{"错误：主窗口代码：第2行：“如果”缺少对应的“结束 如果”"};
        QTest::newRow("unclosed event at the end") << main << w << lines({"事件 按钮1.被单击()", "    弹出提示(\"1\")"})
            << QStringList{"错误：主窗口代码：第1行：“事件”缺少对应的“结束 事件”"};
        QTest::newRow("event opened inside an event") << main << w
            << lines({"事件 按钮1.被单击()", "    判断 1", "事件 按钮1.被长按()", "结束 事件"})
            << QStringList{"错误：主窗口代码：第1行：“事件”缺少对应的“结束 事件”", "错误：主窗口代码：第2行：“判断”缺少对应的“结束 判断”"};
        QTest::newRow("unclosed loops and error handling") << main << w
            << lines({"过程 甲()", "    变量循环首 i = 1 至 2", "    判断循环首 真", "    枚举循环首 项 于 表", "    容错处理首", "结束 过程"})
            << QStringList{"错误：主窗口代码：第2行：“变量循环首”缺少对应的“变量循环尾”", "错误：主窗口代码：第3行：“判断循环首”缺少对应的“判断循环尾”",
                           "错误：主窗口代码：第4行：“枚举循环首”缺少对应的“枚举循环尾”", "错误：主窗口代码：第5行：“容错处理首”缺少对应的“容错处理尾”"};
        QTest::newRow("end without its opening") << main << w
            << lines({"事件 按钮1.被单击()", "    结束 如果", "    判断循环尾", "结束 事件", "结束 事件", "容错处理尾"})
            << QStringList{"错误：主窗口代码：第2行：“结束 如果”缺少对应的“如果”", "错误：主窗口代码：第3行：“判断循环尾”缺少对应的“判断循环首”",
                           "错误：主窗口代码：第5行：“结束 事件”缺少对应的“事件”", "错误：主窗口代码：第6行：“容错处理尾”缺少对应的“容错处理首”"};
        QTest::newRow("mismatched ends") << main << w
            << lines({"函数 甲() 为 整数型", "    如果 真 则", "    变量循环首 i = 1 至 2", "    结束 判断", "    结束 如果", "结束 事件"})
            << QStringList{"错误：主窗口代码：第4行：“结束 判断”与第3行的“变量循环首”不匹配", "错误：主窗口代码：第6行：“结束 事件”与第1行的“函数”不匹配"};
        // Here the end word has a partner further out, so the block in between is reported as left
        // open instead of as a mismatch.
        QTest::newRow("inner block left open") << main << w
            << lines({"事件 按钮1.被单击()", "    如果 真 则", "        判断循环首 真", "    结束 如果", "结束 事件"})
            << QStringList{"错误：主窗口代码：第3行：“判断循环首”缺少对应的“判断循环尾”"};
        // 分支 stands inside a block, but the wrong kind: within 如果 it is as misplaced as 否则 is
        // outside it. The blocks themselves stay balanced, so no further faults follow.
        QTest::newRow("else and branch outside their blocks") << main << w
            << lines({"事件 按钮1.被单击()", "    否则", "    如果 真 则", "        分支 1", "    结束 如果", "结束 事件"})
            << QStringList{"错误：主窗口代码：第2行：“否则”必须位于“如果”与“结束 如果”之间",
                           "错误：主窗口代码：第4行：“分支”必须位于“判断”与“结束 判断”之间"};
        QTest::newRow("common module") << "公用模块" << common_module_trailer() << lines({"变量 全局 为 文本型", "函数 取值() 为 文本型"})
            << QStringList{"错误：公用模块代码：第2行：“函数”缺少对应的“结束 函数”"};
        QTest::newRow("thread module") << "线程1" << thread_trailer(QStringLiteral("线程1")) << lines({"事件 线程1.运行()", "    如果 真 则", "结束 事件"})
            << QStringList{"错误：线程1：第2行：“如果”缺少对应的“结束 如果”"};
        QTest::newRow("service module, LF line ends") << "服务1" << service_trailer(QStringLiteral("服务1"))
            << QStringLiteral("事件 服务1.被启动()\n\n    判断 1\n结束 事件")
            << QStringList{"错误：服务1：第3行：“判断”缺少对应的“结束 判断”"};
    }
    void block_structure() {
        QFETCH(QString, file);
        QFETCH(QString, trailer);
        QFETCH(QString, code);
        QFETCH(QStringList, faults);
        WorkFolder wf;
        wf.add_source(file, code, trailer);
        QProcessEnvironment env = wf.environment();
        // The standard program "false" takes smali's place and exits with failure, so a good
        // module gets as far as the dex step and no further.
        env.insert(QStringLiteral("QIV_SMALI"), QStandardPaths::findExecutable(QStringLiteral("false")));
        const Run run = wf.run(env);
        // Repeats how the packager names a module: the common module has a fixed name, a window
        // gets 代码 after its file name, and others such as threads and services go by the file name
        // alone.
        const QString module = trailer == common_module_trailer() ? QStringLiteral("公用模块代码")
                             : trailer.contains(QStringLiteral("$窗口")) ? file + QStringLiteral("代码") : file;
        QStringList expected{QStringLiteral("正在编译代码：") + module};
        // Even the good module ends with one error, that of the dex step; what tells the cases
        // apart is whether the classes.dex line was reached.
        if (faults.isEmpty())
            expected << QStringLiteral("正在生成文件：classes.dex") << QStringLiteral("错误：生成classes.dex文件失败") << QStringLiteral("错误个数：1");
        else
            expected << faults << QStringLiteral("错误个数：%1").arg(faults.size());
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.exit, 1);
        // Neither kind of failure may leave as much as the deploy folder.
        QVERIFY(!QFileInfo::exists(wf.work() + QStringLiteral("/build/deploy")));
    }

    // Every module is checked and named before the count; faults of two modules add up.
    void faults_of_several_modules_are_counted() {
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QStringLiteral("事件 按钮1.被单击()"), window_trailer(QStringLiteral("主窗口")));
        // A stray end in the second module and an open event in the first: had the modules shared
        // one block stack, the two would cancel out.
        wf.add_source(QStringLiteral("窗口1"), QStringLiteral("结束 事件"), window_trailer(QStringLiteral("窗口1")));
        const Run run = wf.run(wf.environment());
        QCOMPARE(run.lines, (QStringList{QStringLiteral("正在编译代码：主窗口代码"), QStringLiteral("错误：主窗口代码：第1行：“事件”缺少对应的“结束 事件”"),
                                        QStringLiteral("正在编译代码：窗口1代码"), QStringLiteral("错误：窗口1代码：第1行：“结束 事件”缺少对应的“事件”"),
                                        QStringLiteral("错误个数：2")}));
        QCOMPARE(run.exit, 1);
    }

    void refused_token_data() {
        // The token has to be given twice, as the single argument after the settings and in the
        // variable DEZAVAR; each row breaks one side of that. The right token with something after
        // it is refused too.
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<bool>("variable_set");
        QTest::newRow("wrong token") << QStringList{QStringLiteral("Xx000000")} << true;
        QTest::newRow("no token") << QStringList() << true;
        QTest::newRow("extra argument") << QStringList{packager_token(), QStringLiteral("x")} << true;
        QTest::newRow("variable missing") << QStringList{packager_token()} << false;
    }
    void refused_token() {
        QFETCH(QStringList, tail);
        QFETCH(bool, variable_set);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        QProcessEnvironment env = wf.environment();
        if (!variable_set) env.remove(QStringLiteral("DEZAVAR"));
        const Run run = run_packager(wf.program_folder(), wf.settings(), tail, env);
        // Exit 2 sets a refused start apart from the 1 of a failed build, and the single line
        // shows that no module was looked at.
        QCOMPARE(run.exit, 2);
        QCOMPARE(run.lines, QStringList{QStringLiteral("错误：打包程序的启动参数无效")});
    }

    // A deploy folder that cannot be made or an APK name taken by a folder: the access line,
    // also for root, whom permissions would not stop.
    void undeliverable_apk_data() {
        QTest::addColumn<bool>("deploy_is_file");
        QTest::newRow("deploy is a file") << true;
        QTest::newRow("apk is a folder") << false;
    }
    void undeliverable_apk() {
        QFETCH(bool, deploy_is_file);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        // Made beforehand so that the obstacle can be placed at the packager's own target path.
        QDir().mkpath(wf.work() + QStringLiteral("/build"));
        if (deploy_is_file) QVERIFY(test_write(wf.work() + QStringLiteral("/build/deploy"), "x"));
        else QVERIFY(QDir().mkpath(wf.work() + QStringLiteral("/build/deploy/t.apk")));
        const Run run = wf.run(wf.environment());
        // Both obstacles give the same message, and it comes before any signing line, so the
        // signer is not announced for an APK that cannot be delivered.
        QCOMPARE(run.lines, (QStringList{QStringLiteral("正在编译代码：主窗口代码"), QStringLiteral("正在生成文件：classes.dex"),
                                        QStringLiteral("正在打包工程：t"),
                                        QStringLiteral("Failed to create '") + wf.work() + QStringLiteral("/build/deploy/t.apk' : 拒绝访问。")}));
        QCOMPARE(run.exit, 1);
    }

    // A release keystore that cannot sign: the signer's one-line reason, the line of a dying Java
    // program and a failed exit; none of the signer's stack trace.
    void signing_failure_data() {
        QTest::addColumn<bool>("keystore_exists");
        QTest::newRow("wrong password") << true;
        QTest::newRow("missing keystore") << false;
    }
    void signing_failure() {
        QFETCH(bool, keystore_exists);
        WorkFolder wf;
        wf.add_source(QStringLiteral("主窗口"), QString(), window_trailer(QStringLiteral("主窗口")));
        const QString keystore = wf.dir.path() + QStringLiteral("/release.keystore");
        // The keystore gets a random password while the environment below offers another one, so
        // it opens for nobody in this run.
        if (keystore_exists) QVERIFY(make_keystore(keystore, QStringLiteral("a"), random_password(), QStringLiteral("T")));
        QProcessEnvironment env = wf.environment();
        // The same three values that a release build supplies: keystore, alias and password.
        env.insert(QStringLiteral("KEYLOCATION"), keystore);
        env.insert(QStringLiteral("KEYALIAS"), QStringLiteral("a"));
        env.insert(QStringLiteral("STOREPASS"), QStringLiteral("not-the-password"));
        const Run run = wf.run(env);
        QVERIFY(run.exit != 0);
        QVERIFY2(run.lines.size() > 4, qPrintable(run.lines.join('\n')));
        QCOMPARE(run.lines.mid(0, 4), (QStringList{QStringLiteral("正在编译代码：主窗口代码"), QStringLiteral("正在生成文件：classes.dex"),
                                                  QStringLiteral("正在打包工程：t"), QStringLiteral("正在执行签名：t.apk")}));
        // Exactly six lines: four of progress, the reason and the exception. A single line of
        // stack trace would make it seven.
        QVERIFY2(run.lines.size() == 6 && run.lines.at(4).startsWith(QStringLiteral("签名失败：")), qPrintable(run.lines.join('\n')));
        // The exact wording is checked only for the wrong password; for the missing file the
        // prefix is enough.
        if (keystore_exists) QCOMPARE(run.lines.at(4), QStringLiteral("签名失败：keystore password was incorrect"));
        QVERIFY2(run.lines.last().startsWith(QStringLiteral("Exception in thread \"main\" ")), qPrintable(run.lines.last()));
        // An APK that could not be signed must not appear in the deploy folder, where it could be
        // mistaken for a finished one.
        QVERIFY(!QFileInfo::exists(wf.work() + QStringLiteral("/build/deploy/t.apk")));
    }
};

QTEST_GUILESS_MAIN(PackagerTest)
#include "test_packager.moc"
