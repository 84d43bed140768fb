/*
 * Takes a project from a compile command up to the packager's inputs: JDK, signing keystore,
 * compiled interface functions, Java sources, packager variables, resources, R classes and the
 * merged runtime library. A command goes through begin_compile and start_build to prepare_build,
 * which resets the session and work folder, and on to generate_build_sources, which runs its steps
 * in a fixed order. The functions share one BuildSession, whose optional callbacks reach the
 * window. A step fails by returning a BuildStop, which stop_build turns into cleanup and output.
 * build_running, set in prepare_build and cleared in end_build, keeps a second build out of the
 * same folder.
 */
#include "packaging/build_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "packaging/build_sources.h"
#include "packaging/component_requirements.h"
#include "packaging/device_commands.h"
#include "common/process_runner.h"
#include "packaging/property_block.h"
#include "packaging/r_class.h"
#include "packaging/theme_resources.h"
#include "packaging/window_requirements.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/keystore_copies.h"
#include "common/tool_paths.h"
#include "common/xml_tree.h"
#include "common/project_settings.h"
#include "common/zip_archive.h"

namespace qiv {

namespace {

QString W(const BuildSession& s) { return s.project.project_work_folder; }

QString package_name_setting(const IniFile& ini) { return read_project_setting(ini, ProjectKey::PackageName, ProjectReader::Build); }
QString app_name_setting(const IniFile& ini) { return read_project_setting(ini, ProjectKey::AppName, ProjectReader::Build); }
QString ext_folder(const BuildSession& s) { return extension_jar_folder(s.program_folder); }
QString ext_runtime(const BuildSession& s) { return ext_folder(s) + QStringLiteral("/QivRuntime.jar"); }
QString platform_jar(const BuildSession& s) { return s.program_folder + QStringLiteral("/sdk/platforms/android-2.2/android.jar"); }
// compile_interface_functions writes this copy. update_runtime_library starts from it when the
// file exists, and deletes it once it is merged into W/runtime.
QString project_runtime(const BuildSession& s) { return W(s) + QStringLiteral("/QivRuntime.jar"); }

// The tools of the build get the JDK's home and nothing of the packager's (no password).
QProcessEnvironment tool_environment(const BuildSession& s) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // insert replaces an inherited value of this name. With no JDK folder the inherited one, if
    // there is one, stays.
    if (!s.jdk_folder.isEmpty()) env.insert(QStringLiteral("Java_Home"), s.jdk_folder);
    return env;
}

ToolRun tool(const BuildSession& s, const QString& program, const QStringList& args, const QString& folder) {
    return {program, args, folder, tool_environment(s)};
}

void remove_folder(const QString& path) { QDir(path).removeRecursively(); }

// QFile::copy refuses to overwrite an existing file, so the target is removed first. If the source
// is missing, the old target is gone and no new one appears.
void copy_over(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::copy(from, to);
}

// True when the file opened, took all the bytes and flushed, so a short write, as on a full disk,
// counts as a failure. The folder has to exist beforehand, since QFile creates none.
bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// The updated library is an archive that still holds the runtime (its annotations) and the R class.
bool runtime_library_complete(const QString& jar) {
    bool ok = false;
    const QStringList entries = list_archive_entries(jar, &ok);
    return ok && entries.contains(QStringLiteral("com/qiv/runtime/R.class")) &&
           entries.contains(QStringLiteral("com/qiv/runtime/annotations/SimpleObject.class"));
}

// Shared by compile_interface_functions and update_runtime_library. The first is not a step that
// returns a StepResult, so it unwraps the value and hands it to stop_build itself.
StepResult runtime_failure() {
    return BuildStop{QStringLiteral("错误：更新运行库QivRuntime.jar失败"), StopForm::Line, StopCleanup::Full, {}};
}

}  // namespace

QString prepared_for_packager_text(const QString& work_folder) {
    return QStringLiteral("打包程序的输入已准备好：") + work_folder + QStringLiteral("\r\n");
}

// ---- ending ----------------------------------------------------------------------------------

void end_build(BuildSession& s) {
    // Clearing this lets the next compile command past refuse_while_building.
    s.build_running = false;
    // A compile-and-run that did not get to start its app leaves no request for the next build.
    s.run_after_build = false;
    // use_signing_keystore stores the path of a private copy here, so this deletion leaves the
    // project's own keystore in place. The path is empty when no copy was made.
    if (!s.signing_keystore_path.isEmpty()) QFile::remove(s.signing_keystore_path);
    s.signing_keystore_path.clear();
    s.typed_password_package.clear();
    s.typed_password_keystore.clear();
}

// Cleans up, shows the text, then ends the build. Short removes W/src, RuntimeCopy removes the
// project's QivRuntime.jar, and Full removes both. A bad package name, for example, stops with Box
// and Short: src goes, the runtime copy stays, the text is shown as a message and the pane gets
// the closing line.
void stop_build(BuildSession& s, const BuildStop& stop) {
    if (stop.cleanup == StopCleanup::Short || stop.cleanup == StopCleanup::Full) remove_folder(W(s) + QStringLiteral("/src"));
    if (stop.cleanup == StopCleanup::Full || stop.cleanup == StopCleanup::RuntimeCopy) QFile::remove(project_runtime(s));
    if (!stop.also_delete.isEmpty()) QFile::remove(stop.also_delete);
    switch (stop.form) {
    case StopForm::Box: s.message(stop.text); break;
    case StopForm::Line:
    case StopForm::Ended: s.append(stop.text); break;
    case StopForm::Silent: break;
    }
    end_build(s);
    // An Ended text is itself the last thing shown, so the closing line is left out. Silent shows
    // no text of its own but still gets this line.
    if (stop.form != StopForm::Ended) s.append(QStringLiteral("编译停止\r\n"));
}

// ---- commands and start ----------------------------------------------------------------------

namespace {
// The JDK is looked for before the pane is cleared, so when none is found the earlier output stays
// readable. build_running is not set yet at that point, so returning needs no end_build.
void begin_compile(BuildSession& s) {
    s.jdk_folder = find_jdk_folder(s.program_folder);
    if (s.jdk_folder.isEmpty()) {
        s.message(QStringLiteral("没有找到JDK，请安装JDK后再编译！"));
        return;
    }
    if (s.ui.show_output_page) s.ui.show_output_page();
    if (s.ui.set_pane_text) s.ui.set_pane_text(QString());
    start_build(s);
}
}  // namespace

// A build waits for its tools with window events running, so a compile command can arrive
// during one: it is refused, since both would work on the same working folder.
static bool refuse_while_building(BuildSession& s) {
    if (!s.build_running) return false;
    s.message(QStringLiteral("正在编译，请等待本次编译结束！"));
    return true;
}

void compile_command(BuildSession& s) {
    if (refuse_while_building(s)) return;
    // A request left by an earlier compile-and-run would otherwise start the app after a plain
    // compile.
    s.run_after_build = false;
    begin_compile(s);
}

void compile_and_run_command(BuildSession& s) {
    if (refuse_while_building(s)) return;
    // Both results are reset first so that an earlier build's success is not taken for this one's.
    // The request has to be set before begin_compile, because the build runs inside that call.
    s.build_succeeded = false;
    s.install_succeeded = false;
    s.run_after_build = true;
    begin_compile(s);
}

namespace {
// The password of the project's keystore: the secret store's, or the clear copy an earlier
// version left in 工程.ini, which moves into the secret store once it took it (the key is then
// emptied and the project marked modified, so the next save drops the clear copy). nullopt
// when neither has one: the keystore cannot sign.
std::optional<QString> project_keystore_password(BuildSession& s, IniFile& ini, const QString& keystore) {
    const QString package = package_name_setting(ini);
    const QString clear = read_project_setting(ini, ProjectKey::KeyPassword);
    if (!clear.isEmpty()) {
        // The clear copy is emptied only after the secret store reports that it took the password.
        // Otherwise it stays in the ini, and the next release build offers it again. Either way
        // this build signs with the clear value.
        if (s.ui.keep_keystore_password && s.ui.keep_keystore_password(package, keystore, clear)) {
            write_project_setting(ini, ProjectKey::KeyPassword, QString());
            if (ini.save()) s.project.project_modified = true;
        }
        return clear;
    }
    std::optional<QString> stored = s.ui.stored_keystore_password ? s.ui.stored_keystore_password(package, keystore) : std::nullopt;
    // A stored empty string counts as no password, so start_build handles it like a missing one.
    if (stored && stored->isEmpty()) stored.reset();
    return stored;
}
}  // namespace

// Copies first and changes the session afterwards: if the copy fails, the former path, alias and
// password stay as they were, and false tells the caller not to go on. A second call deletes the
// copy of the first before its path is overwritten.
bool use_signing_keystore(BuildSession& s, const QString& keystore, const QString& alias, const QString& password) {
    // A copy of this build's own: another instance's build, or this one's viewer, never
    // replaces or removes it under the packager.
    QString why;
    const QString copy = private_keystore_copy(keystore, &why);
    if (copy.isEmpty()) {
        s.message(QStringLiteral("无法复制签名证书文件！\r\n") + why);
        return false;
    }
    if (!s.signing_keystore_path.isEmpty()) QFile::remove(s.signing_keystore_path);
    s.signing_keystore_path = copy;
    s.signing_key_alias = alias;
    s.signing_key_password = password;
    return true;
}

// A debug build (type 1) goes straight to prepare_build. A release build (type 2) first needs a
// password for the project's keystore, sought in the clear setting, then the secret store, then
// from the user. If none of these gives one, the choice of a keystore is handed to the window and
// this call returns without preparing anything.
void start_build(BuildSession& s) {
    const bool release = s.ui.release_selected && s.ui.release_selected();
    if (!release) {
        s.build_type = 1;
        prepare_build(s);
        return;
    }
    s.build_type = 2;
    IniFile ini(s.project.project_ini_path());
    // A bare file name of the work folder: the keystore never comes from elsewhere.
    const QString name = project_keystore_name(W(s));
    const QString keystore = W(s) + QLatin1Char('/') + name;
    const QString alias = read_project_setting(ini, ProjectKey::KeyAlias);
    // An empty name means there is no project keystore to use: the password lookup and the prompt
    // are both skipped, and control falls through to the keystore chooser.
    const bool usable = !name.isEmpty();
    std::optional<QString> password = usable ? project_keystore_password(s, ini, name) : std::nullopt;
    // The project names its keystore and alias, but the password kept for it could not be read
    // (the keyring locked or its prompt cancelled, no secret service): the user types it, and
    // the secret store is not asked again during this build.
    bool typed = false;
    // Without an alias the user is not asked, since a password alone does not say which key to
    // sign with. That case also ends at the chooser.
    if (!password && usable && !alias.isEmpty() && s.ui.ask_keystore_password) {
        password = s.ui.ask_keystore_password(package_name_setting(ini), name);
        if (!password) {  // given up: the build does not start
            s.append(QStringLiteral("没有输入签名证书密码，编译已取消！"));
            return;
        }
        typed = true;
    }
    if (password) {
        if (!use_signing_keystore(s, keystore, alias, *password)) return;
        // Recorded once the keystore copy is in place, so a failed copy leaves no record.
        // end_build clears the pair.
        if (typed) {
            s.typed_password_package = package_name_setting(ini);
            s.typed_password_keystore = name;
        }
        prepare_build(s);
        return;
    }
    if (s.ui.choose_keystore) s.ui.choose_keystore();
    else s.message(QStringLiteral("发布版需要签名证书，请先在工程属性中设置签名证书！"));  // no dialog to choose one
}

// ---- preparation and the interface functions -------------------------------------------------

namespace {

// Declared ahead because compile_interface_functions continues with it after a successful compile.
void generate_build_sources(BuildSession& s);

// Compiles the .java files that prepare_build wrote to W/api, with the classes going to W/api/com,
// and merges them into a project copy of the runtime library. It then carries on with
// generate_build_sources itself, so the caller must not call that as well.
void compile_interface_functions(BuildSession& s, const QStringList& names) {
    const QString api = W(s) + QStringLiteral("/api");
    for (const QString& name : names) s.append(QStringLiteral("正在编译代码：") + name + QStringLiteral("\r\n"));
    QStringList sources;
    for (const QString& name : names) sources << api + QLatin1Char('/') + name + QStringLiteral(".java");
    // The product's JDK read the runtime library and the platform classes from its ext folder;
    // the system JDK gets them on the class path.
    QStringList classpath = s.library_jars;
    classpath << ext_runtime(s) << platform_jar(s);
    bool failed = false;
    const QString api_prefix = api + QLatin1Char('/');
    const ToolRunResult r = run_tool(tool(s, jdk_tool(s.jdk_folder, QStringLiteral("javac")), javac_arguments(classpath, sources, api), api),
                                     [&](QString line) {
        // Tested on the raw line, before the path is cut and the deprecation notes are dropped, so
        // the filtering below cannot hide a failure.
        if (line.contains(QStringLiteral("错误"))) failed = true;
        // Empties the pane before a line that would take it past 30000 as gbk_length counts. With
        // 29990 held and a line of 20, the sum is 30010, so the pane is cleared and the line
        // starts it afresh; a sum of exactly 30000 still fits.
        if (s.ui.pane_text && gbk_length(s.ui.pane_text()) + gbk_length(line) > 30000 && s.ui.set_pane_text) s.ui.set_pane_text(QString());
        // Shortens the paths in the messages: with the work folder /w, "/w/api/Foo.java:3" becomes
        // "Foo.java:3".
        line.remove(api_prefix);
        if (line.contains(QStringLiteral("使用或覆盖了已过时的 API")) || line.contains(QStringLiteral("请使用 -Xlint:deprecation 重新编译"))) return;
        s.append(line);
    });
    // Catches a failure whose output lacks the word 错误, as when javac reports in another language.
    // error_text is added only when the tool did not start, because then it printed no lines of
    // its own.
    if (!r.ok()) {
        if (!r.started) s.append(QStringLiteral("javac: ") + r.error_text + QStringLiteral("\r\n"));
        failed = true;
    }
    if (failed) {
        s.append(QStringLiteral("编译失败，请检查接口函数代码！"));
        // Ends without stop_build's cleanup and closing line. prepare_build has already removed
        // W/src, and nothing has been written there since.
        end_build(s);
        return;
    }
    // A fresh copy of the IDE's runtime library with the compiled classes.
    if (!update_java_archive(ext_runtime(s), project_runtime(s), {{api, QStringLiteral("com")}}, {})) {
        stop_build(s, *runtime_failure());
        return;
    }
    // The classes are in the library now. Left here, the class of a function deleted later would
    // be merged into the next build's library.
    remove_folder(api + QStringLiteral("/com"));
    generate_build_sources(s);
}

}  // namespace

// Clears what an earlier build left in the session and the work folder, then continues with the
// interface functions or, when there are none, straight with the sources. build_running is set
// first, because the tools run with window events going on and a compile command arriving then
// must be refused.
void prepare_build(BuildSession& s) {
    s.build_running = true;
    s.interface_functions_present = false;
    s.global_application_present = false;
    s.environment = PackagerEnvironment();
    const QString w = W(s);
    QDir drawable(w + QStringLiteral("/res/drawable"));
    // The old seekbar drawables and their counter are reset together. The counter is shared by the
    // property blocks of the windows, so it has to go back to 0 before the first window is
    // written, not between windows.
    for (const QString& f : drawable.entryList({QStringLiteral("qiv_seekbar_*.xml")}, QDir::Files)) drawable.remove(f);
    s.seekbar_drawable_count = 0;

    const QStringList functions = s.project.interface_tree.content_child_names(QStringLiteral("接口"));
    if (!functions.isEmpty()) {
        s.interface_functions_present = true;
        QDir().mkpath(w + QStringLiteral("/api"));
        for (const QString& name : functions) {
            // A function of this name makes set_look_variables pass com.qiv.runtime.android.全局应用
            // as APPLICATION_NAME in place of the default class.
            if (name == QStringLiteral("全局应用")) s.global_application_present = true;
            // The function's document is the interface editor's one named by its 指针.
            const quintptr document =
                quintptr(s.project.interface_tree.attribute(QStringLiteral("接口/") + name, QStringLiteral("指针")).toULongLong());
            // A 指针 that is not a number converts to 0, and that 0 is what the editor is asked for.
            // Without the callback the text is empty, but the file is still written.
            const QString text = s.ui.interface_text ? s.ui.interface_text(document) : QString();
            write_bytes(w + QStringLiteral("/api/") + name + QStringLiteral(".java"), gbk_encode(text));
        }
    }
    // This goes into the packager's variables, so it has to follow the reset of s.environment
    // above. javac and aapt get theirs from tool_environment instead.
    s.environment.set(QStringLiteral("Java_Home"), s.jdk_folder);

    QDir().mkpath(w + QStringLiteral("/libs"));
    // Deleted before the listing below, so that these jars do not get into library_jars and from
    // there onto the class path and into LIBJAR.
    for (const char* old : {"pushservice-4.2.0.63.jar", "pushservice-4.4.0.71.jar", "yjfsdk_00.jar", "AMap_2DMap_V2.3.0.jar",
                            "AMap_Services_V2.3.0.jar"})
        QFile::remove(w + QStringLiteral("/libs/") + QString::fromUtf8(old));
    s.library_jars.clear();
    // Sorted by name, so the order of the jars does not depend on the file system. Subfolders of
    // libs are not searched.
    for (const QString& jar : QDir(w + QStringLiteral("/libs")).entryList({QStringLiteral("*.jar")}, QDir::Files, QDir::Name))
        s.library_jars << w + QStringLiteral("/libs/") + jar;
    // These three folders hold build output and are made again from nothing. libs, res and api are
    // kept, since later steps read from them.
    for (const char* folder : {"runtime", "build", "src"}) remove_folder(w + QLatin1Char('/') + QString::fromLatin1(folder));

    if (s.interface_functions_present) compile_interface_functions(s, functions);
    else generate_build_sources(s);
}

// ---- the packager's inputs -------------------------------------------------------------------

namespace {

// A missing or unreadable file gives empty text. For the manifest pieces, or_zero later turns that
// into "0".
QString read_utf8(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes the build sources of one tree's modules, adding their names to the source list.
StepResult write_tree_sources(BuildSession& s, const XmlTree& tree, const QString& root, QStringList& list,
                              const std::function<QString(const QString& name, QString* file_name)>& trailer_of) {
    for (const QString& name : tree.content_child_names(root)) {
        const QString text = s.ui.code_text ? s.ui.code_text(s.project.module_documents.value(name)) : QString();
        QString file_name = name;
        // Must run before file_name is used, because trailer_of may change it:
        // write_window_sources names the file after the window instead of the module, while
        // threads and services keep their own names.
        const QString trailer = trailer_of(name, &file_name);
        if (!write_build_source(W(s), file_name, build_source_text(text, trailer)))
            return BuildStop{QStringLiteral("错误：写出源文件失败：") + file_name, StopForm::Line, StopCleanup::Full, {}};
        // Added after a successful write. SOURCELIST keeps this order: window modules, then
        // threads, then services.
        list << file_name;
    }
    return std::nullopt;
}

// Has aapt generate the app's R.java, compiles it, then builds the runtime library's own R class
// from its drawable fields. After each tool both its result and the expected output file are
// checked. The last class lands in W/com, where update_runtime_library picks it up, so this step
// has to come before that one.
StepResult build_r_classes(BuildSession& s, const QString& package) {
    const QString w = W(s);
    // Removes the APK of an earlier build, so that a failed build does not leave an old one
    // looking like its result.
    QFile::remove(s.project.project_file_folder + QLatin1Char('/') + package + QStringLiteral(".apk"));
    if (s.ui.clear_error_markers) s.ui.clear_error_markers();
    s.append(QStringLiteral("正在生成文件：R.java\r\n"));
    QDir().mkpath(w + QStringLiteral("/build"));
    write_bytes(w + QStringLiteral("/build/AndroidManifest.xml"), build_manifest(package, s.project.project_app_name));
    const QString aapt = find_aapt(s.program_folder);
    const ToolRunResult a = run_tool_to_output(
        tool(s, aapt, {QStringLiteral("package"), QStringLiteral("-v"), QStringLiteral("-f"), QStringLiteral("-m"), QStringLiteral("-J"),
                       w + QStringLiteral("/build"), QStringLiteral("-M"), w + QStringLiteral("/build/AndroidManifest.xml"),
                       QStringLiteral("-S"), w + QStringLiteral("/res"), QStringLiteral("-I"), platform_jar(s)},
             w + QStringLiteral("/build")),
        [&](const QString& line) { s.append(line); }, OutputFilter::ErrorsOnly);
    // With -m and -J, aapt creates the package's folders below W/build. The name is kept without
    // its "com." prefix, so the package name demo.test is looked for as
    // build/com/demo/test/R.java.
    const QString p = QString(package).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QString app_r = w + QStringLiteral("/build/com/") + p + QStringLiteral("/R.java");
    if (!a.ok() || !QFileInfo(app_r).isFile()) {
        const QString help = ini_read(s.program_folder + QStringLiteral("/config.ini"), QStringLiteral("编译"), QStringLiteral("R文件帮助地址"),
                                      QStringLiteral("https://developer.android.com/tools/aapt2"));
        // RuntimeCopy deletes the project's runtime library but leaves the sources already written
        // to W/src.
        return BuildStop{refused_resource_name_lines(w + QStringLiteral("/res")) + QStringLiteral("错误：生成R.java文件失败\r\n解决办法可参考 ") + help,
                         StopForm::Ended, StopCleanup::RuntimeCopy, {}};
    }
    const QString r_java = read_utf8(app_r);
    QDir().mkpath(w + QStringLiteral("/build/classes"));
    const QString javac = jdk_tool(s.jdk_folder, QStringLiteral("javac"));
    const auto to_pane = [&](const QString& line) { s.append(line); };
    const ToolRunResult j1 = run_tool_to_output(
        tool(s, javac, javac_arguments({}, {app_r}, w + QStringLiteral("/build/classes")), QFileInfo(app_r).absolutePath()), to_pane,
        OutputFilter::HideAdding);
    if (!j1.ok() || !QFileInfo(w + QStringLiteral("/build/classes/com/") + p + QStringLiteral("/R.class")).isFile())
        return BuildStop{refused_resource_name_lines(w + QStringLiteral("/res")) + QStringLiteral("错误：编译R文件失败(1)"), StopForm::Ended,
                         StopCleanup::RuntimeCopy, {}};
    // The runtime library has an R class of its own, com.qiv.runtime.R. Its drawable fields come
    // from the R.java aapt has just made, so it has to be generated again whenever the resources
    // are.
    write_bytes(w + QStringLiteral("/R.java"), gbk_encode(runtime_r_class(drawable_fields(r_java))));
    const ToolRunResult j2 = run_tool_to_output(
        tool(s, javac, javac_arguments({ext_runtime(s)}, {w + QStringLiteral("/R.java")}, w), w), to_pane, OutputFilter::HideAdding);
    if (!j2.ok() || !QFileInfo(w + QStringLiteral("/com/qiv/runtime/R.class")).isFile())
        return BuildStop{QStringLiteral("错误：编译R文件失败(2)"), StopForm::Ended, StopCleanup::RuntimeCopy, {}};
    return std::nullopt;
}

// The working folder's copy of the runtime library (after the interface functions it holds
// their classes; else the IDE's library) with the R class and the activity classes of W/com,
// less the packages of the kinds no window uses, written once as W/runtime/QivRuntime.jar.
StepResult update_runtime_library(BuildSession& s, const WindowCollection& c) {
    const QString w = W(s);
    const QString jar = project_runtime(s);
    const QString source = QFileInfo(jar).isFile() ? jar : ext_runtime(s);
    const QString android = w + QStringLiteral("/com/qiv/runtime/android");
    // Ready-made classes are put into W/com before the merge below, which takes that folder. One
    // is copied when its kind is needed and the other when its kind is absent, so a project may
    // get both, one or neither.
    if (c.requirements.has(Need::BaiduPush)) {
        QDir().mkpath(android);
        copy_over(s.program_folder + QStringLiteral("/resource/Zoravororudiru.class"), android + QStringLiteral("/Zoravororudiru.class"));
    }
    if (!c.requirements.has(Need::RongConversationList)) {
        QDir().mkpath(android);
        copy_over(s.program_folder + QStringLiteral("/resource/mainActivity.class"), android + QStringLiteral("/mainActivity.class"));
    }
    if (!c.absent_component_codes.isEmpty()) s.append(QStringLiteral("正在执行操作：抽取编译所需组件\r\n"));
    const QString moved = w + QStringLiteral("/runtime/QivRuntime.jar");
    QFile::remove(moved);
    if (!QDir().mkpath(w + QStringLiteral("/runtime")) ||
        !update_java_archive(source, moved, {{w, QStringLiteral("com")}}, pruned_component_folders(c.absent_component_codes)))
        return runtime_failure();
    // These go only after the merge has read them: source may be this same jar, and W/com holds
    // the new R class.
    remove_folder(w + QStringLiteral("/com"));
    QFile::remove(w + QStringLiteral("/R.java"));
    QFile::remove(jar);
    // An incomplete library is deleted because SIMPLE_HOME points the packager at this folder.
    if (!runtime_library_complete(moved)) {
        QFile::remove(moved);
        return runtime_failure();
    }
    return std::nullopt;
}

// Takes the texts and the jar list as they stand now, so it has to run after add_libraries, which
// is given pointers to them.
void set_signing_and_manifest_variables(BuildSession& s, const IniFile& ini, const WindowCollection& c) {
    PackagerEnvironment& e = s.environment;
    const bool whole = custom_manifest_whole(ini);
    e.set(QStringLiteral("CUSTOMMANIFEST"), whole ? QStringLiteral("1") : QStringLiteral("0"));
    const auto or_zero = [](const QString& t) { return t.isEmpty() ? QStringLiteral("0") : t; };
    // With a whole custom manifest the three pieces are left unset, and CUSTOMMANIFEST is "1".
    if (!whole) {
        e.set(QStringLiteral("MANIFEST"), or_zero(c.manifest_text));
        e.set(QStringLiteral("PERMISSION"), or_zero(c.permission_text));
        e.set(QStringLiteral("MAINACTIVITY"), or_zero(c.main_activity_text));
    }
    // The jars are joined with bars and no bar at the end, so two of them give "a.jar|b.jar"; an
    // empty list gives "0".
    e.set(QStringLiteral("LIBJAR"), or_zero(s.library_jars.join(QLatin1Char('|'))));
    e.set(QStringLiteral("LIBSO"), native_library_value(W(s)));
    e.set(QStringLiteral("BOOTSTART"), boot_start_value(ini));
    e.set(QStringLiteral("VERSIONCODE"), version_code_value(ini));
    e.set(QStringLiteral("VERSIONNAME"), version_name_value(ini));
    const bool release = s.build_type == 2;
    // A debug build passes "0" for all three, so signing values still held in the session from a
    // release build do not reach the packager.
    e.set(QStringLiteral("KEYLOCATION"), release ? s.signing_keystore_path : QStringLiteral("0"));
    e.set(QStringLiteral("KEYALIAS"), release ? s.signing_key_alias : QStringLiteral("0"));
    e.set(QStringLiteral("STOREPASS"), release ? s.signing_key_password : QStringLiteral("0"));
}

void set_look_variables(BuildSession& s, const IniFile& ini) {
    PackagerEnvironment& e = s.environment;
    e.set(QStringLiteral("ANDROID_APILEVEL"), QStringLiteral("8"));
    bool delete_v21 = false;
    e.set(QStringLiteral("THEMESTYLE"), theme_style(ini, &delete_v21));
    // write_resources calls this after write_theme_resources, so a styles file written there is
    // removed too, and before build_r_classes, whose aapt run reads res.
    if (delete_v21) QFile::remove(W(s) + QStringLiteral("/res/values-v21/styles.xml"));
    e.set(QStringLiteral("SCREENORIENTATION"), screen_orientation(ini));
    e.set(QStringLiteral("FONTSIZE"), font_size_value(ini));
    e.set(QStringLiteral("CHENJIN"), chenjin_value(ini));
    e.set(QStringLiteral("ANDROID_HOME"), s.program_folder + QStringLiteral("/sdk"));
    // The merged library is put in this folder by a later step, so the packager works with the
    // project's library and not the IDE's.
    e.set(QStringLiteral("SIMPLE_HOME"), W(s) + QStringLiteral("/runtime"));
    e.set(QStringLiteral("APPLICATION_NAME"), s.global_application_present ? QStringLiteral("com.qiv.runtime.android.全局应用")
                                                                           : QStringLiteral("com.qiv.runtime.android.Zoravororudiru"));
}

}  // namespace

// Opens the ini afresh, so a name changed in the file since the project was opened takes effect.
void reread_project_names(BuildSession& s) {
    const IniFile ini(s.project.project_ini_path());
    s.project.package_name = package_name_setting(ini);
    s.project.project_app_name = app_name_setting(ini);
}

namespace {

StepResult read_project_names(BuildSession& s) {
    Project& p = s.project;
    PackagerEnvironment& e = s.environment;
    e.set(QStringLiteral("PROJECT"), W(s));
    reread_project_names(s);
    // Checked before the name becomes part of folder paths and Java packages. A valid demo.test
    // gives NAMETAG demo.test and PACKAGENAME com.demo.test.
    if (!is_java_package_name(p.package_name)) return BuildStop{bad_package_name_message(), StopForm::Box, StopCleanup::Short, {}};
    e.set(QStringLiteral("DEZAVAR"), packager_token());
    e.set(QStringLiteral("NAMETAG"), p.package_name);
    e.set(QStringLiteral("PACKAGENAME"), QStringLiteral("com.") + p.package_name);
    e.set(QStringLiteral("APPNAME"), p.project_app_name);
    return std::nullopt;
}

// A class-library component is visible when its class node's 说明 is 可视组件.
bool library_is_visible(const LibraryKinds& libraries, const QString& type) {
    // An unknown type, or one whose tree file cannot be loaded, counts as not visible.
    const LibraryKind* library = libraries.by_name(type);
    if (!library) return false;
    XmlTree tree;
    if (!tree.load_file(library->tree_file_path())) return false;
    // The type name goes in twice: for a type Map the path is 类库/Map类库/Map.
    const QString node = QStringLiteral("类库/") + type + QStringLiteral("类库/") + type;
    return tree.attribute(node, QStringLiteral("说明")) == QStringLiteral("可视组件");
}

// The window code modules, with what their windows need collected on the way.
StepResult write_window_sources(BuildSession& s, WindowCollection& c, QStringList& sources) {
    Project& p = s.project;
    const IniFile ini(p.project_ini_path());
    // Stands in when the session has no installed libraries. The lambda below holds a reference to
    // it, so it must live until write_tree_sources returns.
    const LibraryKinds none;
    const LibraryKinds& libraries = s.installed_libraries ? *s.installed_libraries : none;
    return write_tree_sources(s, p.code_tree, QStringLiteral("代码"), sources, [&](const QString& module, QString* file) {
        const QString window = p.code_tree.attribute(QStringLiteral("代码/") + module, QStringLiteral("窗口"));
        *file = window;
        if (window == QStringLiteral("公用模块")) return common_module_trailer();
        // c gathers the messages of all the windows, so only those added from here on are shown.
        // If it held two and this window adds one, just the third appears and the first two are
        // not repeated.
        const qsizetype shown = c.messages.size();
        collect_window_requirements(c, p.window_tree, window, libraries, {s.library_tree, W(s), &s.library_jars});
        for (qsizetype i = shown; i < c.messages.size(); ++i) s.message(c.messages[i]);
        bool picture_missing = false;
        PropertyBlockContext block{p.window_tree, ini, W(s), s.seekbar_drawable_count, picture_missing,
                                   [&s](const QString& text) { s.message(text); },
                                   [&libraries](const QString& type) { return library_is_visible(libraries, type); }};
        const QString trailer = generate_window_properties(block, window);
        // Noted in c instead of stopping at once, so the remaining windows are still gone through
        // and their messages shown. write_all_sources stops the build afterwards.
        if (picture_missing) c.requirements.resource_error = true;
        return trailer;
    });
}

// Every module, thread and service, the checks of what the windows hold, and the source list.
StepResult write_all_sources(BuildSession& s, WindowCollection& c) {
    Project& p = s.project;
    QDir().mkpath(W(s) + QStringLiteral("/src"));
    QStringList sources;
    // The windows come first because writing them fills c.requirements, which the checks below and
    // the later steps read.
    if (StepResult stop = write_window_sources(s, c, sources)) return stop;
    if (c.requirements.resource_error || c.requirements.missing_library_error)
        return BuildStop{QString(), StopForm::Silent, StopCleanup::Short, {}};
    if (StepResult stop = check_component_requirements(c.requirements, s.build_type == 2)) return stop;
    if (c.requirements.has(Need::AdvancedList) || c.requirements.has(Need::PictureList)) {
        const QString picture = QStringLiteral("res/drawable/qivlistview_new_message.png");
        QDir().mkpath(W(s) + QStringLiteral("/res/drawable"));
        // Has to be in res before build_r_classes runs aapt, which makes the R fields from the
        // files there.
        write_bytes(W(s) + QLatin1Char('/') + picture, carried_file(picture));
    }
    if (StepResult stop = write_tree_sources(s, p.thread_tree, QStringLiteral("线程"), sources,
                                             [](const QString& name, QString*) { return thread_trailer(name); }))
        return stop;
    if (StepResult stop = write_tree_sources(s, p.service_tree, QStringLiteral("服务"), sources,
                                             [](const QString& name, QString*) { return service_trailer(name); }))
        return stop;
    const bool services = !p.service_tree.content_child_names(QStringLiteral("服务")).isEmpty();
    s.environment.set(QStringLiteral("SERVICE"), services ? QStringLiteral("1") : QStringLiteral("0"));
    // Unlike LIBJAR, this list has a bar after the last name too: Main and Timer give
    // "Main|Timer|". No sources at all gives "0".
    s.environment.set(QStringLiteral("SOURCELIST"), sources.isEmpty() ? QStringLiteral("0") : sources.join(QLatin1Char('|')) + QLatin1Char('|'));
    if (!c.requirements.switch_pictures_complete)
        return BuildStop{QStringLiteral("错误：开关组件的图片不能为空！请在属性框中设置相关图片"), StopForm::Line, StopCleanup::Full, {}};
    return std::nullopt;
}

// The chain gets pointers to the session's and the collection's own data, so what it adds to the
// manifest, permissions, jars or variables is there for write_resources, the next step. The
// pointers are valid only during this call.
StepResult add_libraries(BuildSession& s, WindowCollection& c) {
    LibraryChainContext chain;
    chain.work_folder = W(s);
    chain.program_folder = s.program_folder;
    chain.extension_folder = ext_folder(s);
    chain.package_name = s.project.package_name;
    chain.requirements = &c.requirements;
    chain.jar_list = &s.library_jars;
    chain.manifest_text = &c.manifest_text;
    chain.permission_text = &c.permission_text;
    chain.environment = &s.environment;
    chain.compile_wechat_entry_class = [&s](int kind) {
        if (s.later.compile_wechat_entry_class) return s.later.compile_wechat_entry_class(kind);
        // Without the entry-class compile the WeChat component cannot be built: its failure.
        static const char* const failures[] = {"编译微信分享接口类失败，编译停止！", "编译微信支付接口类失败，编译停止！",
                                               "编译万普微信支付接口类失败，编译停止！"};
        // Kinds count from 1 and the array from 0, so kind 2 shows the second text. Another kind
        // shows none, but the result is still false.
        if (kind >= 1 && kind <= 3) s.append(QString::fromUtf8(failures[kind - 1]));
        return false;
    };
    return add_component_libraries(chain);
}

StepResult write_resources(BuildSession& s, const IniFile& ini, const WindowCollection& c) {
    set_signing_and_manifest_variables(s, ini, c);
    QString error;
    if (!write_theme_resources(W(s), ini, s.project.project_app_name, &error))
        return BuildStop{QStringLiteral("错误：写出资源文件失败：") + error, StopForm::Line, StopCleanup::Full, {}};
    set_look_variables(s, ini);
    return std::nullopt;
}

// Runs the steps until one returns a BuildStop. Their order carries the data: names before
// sources, window requirements before libraries, libraries before the manifest variables,
// resources before aapt, and the R class before the library merge.
void generate_build_sources(BuildSession& s) {
    const IniFile ini(s.project.project_ini_path());
    WindowCollection c;
    // Loaded before the steps run, because the window and library steps are handed c and its texts
    // to work on.
    if (custom_manifest_pieces(ini)) {
        c.manifest_text = read_utf8(W(s) + QStringLiteral("/Manifest.xml"));
        c.permission_text = read_utf8(W(s) + QStringLiteral("/Permission.xml"));
        c.main_activity_text = read_utf8(W(s) + QStringLiteral("/mainActivity.xml"));
    }
    const std::function<StepResult()> steps[] = {
        [&] { return read_project_names(s); },
        [&] { return write_all_sources(s, c); },
        [&] { return add_libraries(s, c); },
        [&] { return write_resources(s, ini, c); },
        [&] { return build_r_classes(s, s.project.package_name); },
        [&] { return update_runtime_library(s, c); },
    };
    for (const auto& step : steps) {
        if (StepResult stop = step()) {
            stop_build(s, *stop);
            return;
        }
    }
    // With this callback set, the build is not ended here, so build_running and the keystore copy
    // last until the callback's side calls end_build.
    if (s.later.run_packager_and_parse_output) {
        s.later.run_packager_and_parse_output();
        return;
    }
    // With no packager callback the build stops at this point: the pane names the folder holding
    // the inputs, and end_build lets the next compile command in.
    s.append(prepared_for_packager_text(W(s)));
    end_build(s);
}

}  // namespace

}  // namespace qiv
