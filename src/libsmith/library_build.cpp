/*
 * Builds a library package from a work folder: sources are written and compiled, the classes
 * packed into a jar, and the resources, settings and member tree gathered under build/, which is
 * then compressed into a file beside the project. The steps run in one call and in a fixed order,
 * later ones reading what earlier ones left on disk. A failed compile, jar or final compression
 * ends the build early with ok still false, while rows the tree cannot take are only reported.
 * Progress goes to the caller as text through append.
 */
#include "libsmith/library_build.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "common/file_write.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/process_runner.h"
#include "common/tool_paths.h"
#include "common/xml_tree.h"
#include "common/zip_archive.h"

namespace qiv {

QString escape_tree_xml_text(const QString& text)
{
    // For example a="b" comes out as a■◆b◆.
    QString t = text;
    t.replace(u'"', QStringLiteral("◆"));
    t.replace(u'=', QStringLiteral("■"));
    t.replace(u'&', QStringLiteral("●"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("★"));
    return t;
}

// A kind other than property and event is labelled 方法. A method row with content 加（a，b）, category
// 数学 and comment 求和 gives 方法：加(a,b)★分类：数学★注释：求和, with ★ parting the fields.
QString tree_member_description(const CommandItem& item)
{
    const QString prefix = item.kind_icon == command_icon::property ? QStringLiteral("属性：")
                           : item.kind_icon == command_icon::event  ? QStringLiteral("事件：")
                                                                    : QStringLiteral("方法：");
    QString content = item.content;
    content.replace(QStringLiteral("，"), QStringLiteral(","));
    content.replace(QStringLiteral("（"), QStringLiteral("("));
    content.replace(QStringLiteral("）"), QStringLiteral(")"));
    return prefix + content + QStringLiteral("★分类：") + item.category + QStringLiteral("★注释：")
           + escape_tree_xml_text(item.comment);
}

// Elements are addressed by path, so a parent has to be added before its children and attributes.
// Besides a failed save, a library name that add_child refuses gives false, and then no file is
// written.
bool write_library_tree_xml(const QString& path, const QString& library_name, const QString& description,
                            const QString& version, const QString& type, const QList<CommandItem>& commands,
                            QStringList* skipped)
{
    XmlTree tree;
    tree.create(QStringLiteral("类库"));
    const QString library = QStringLiteral("类库/") + library_name + QStringLiteral("类库");
    const QString main_class = library + u'/' + library_name;
    if (!tree.add_child(QStringLiteral("类库"), library_name + QStringLiteral("类库"), QStringLiteral("0")))
        return false;
    tree.put_attribute(library, QStringLiteral("说明"), escape_tree_xml_text(description));
    tree.put_attribute(library, QStringLiteral("版本"), version);
    if (!tree.add_child(library, library_name, QStringLiteral("4")))
        return false;
    tree.put_attribute(main_class, QStringLiteral("说明"), type);
    for (const CommandItem& item : commands) {
        // A second element of one name could never be addressed by its path.
        if (!tree.add_child(main_class, item.name, QString::number(item.kind_icon))) {
            // skipped may be null; the row is left out either way.
            if (skipped)
                skipped->append(item.name);
            continue;
        }
        tree.put_attribute(main_class + u'/' + item.name, QStringLiteral("说明"), tree_member_description(item));
    }
    return tree.save_file(path);
}

namespace {

// True only when every byte was taken and flushed, so a write that fails late, as on a full disk,
// shows in the result. The old content is gone as soon as the open succeeds.
bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// QFile::copy refuses to overwrite an existing file, hence the removal first.
void copy_over(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

}  // namespace

LibraryBuildResult build_library_package(const LibraryBuildInput& in, const std::function<void(const QString&)>& append)
{
    LibraryBuildResult result;
    const QString ws = in.work_folder;
    const QString lib = in.library_name;
    const QString out = ws + QStringLiteral("/build/") + lib + QStringLiteral("类库");
    const QString ini = ws + QStringLiteral("/工程.ini");
    const QString section = QStringLiteral("工程属性");
    const QString jdk = find_jdk_folder(in.program_folder);
    // A copy of the environment with Java_Home set for the tools alone; this program's own stays
    // unchanged.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Java_Home"), jdk);
    const QDateTime started = QDateTime::currentDateTime();
    append(QStringLiteral("开始编译……\r\n"));

    QDir().mkpath(ws + QStringLiteral("/src"));
    QStringList source_files;
    // The text comes from the input and replaces the files of the same name in src/. Only these
    // files are put on the list for javac, not others that lie in the folder.
    for (const auto& [name, text] : in.sources) {
        const QString file = ws + QStringLiteral("/src/") + name + QStringLiteral(".java");
        write_bytes(file, gbk_encode(text));
        source_files.append(file);
    }
    // Cleared so that nothing from an earlier build, or from a library's former name, gets into
    // the package, which is made from the whole of build/.
    QDir(ws + QStringLiteral("/build")).removeRecursively();
    QDir().mkpath(out);

    QStringList jars;
    // The bare names are kept as well, for the jar list written into the package further down.
    const QStringList jar_names = QDir(ws + QStringLiteral("/resource/libs")).entryList({QStringLiteral("*.jar")}, QDir::Files);
    for (const QString& name : jar_names)
        jars.append(ws + QStringLiteral("/resource/libs/") + name);
    // The product's JDK read the runtime and the platform classes from its ext folder; the
    // system JDK gets them on the class path.
    QStringList class_path = jars;
    class_path << extension_jar_folder(in.program_folder) + QStringLiteral("/QivRuntime.jar")
               << in.program_folder + QStringLiteral("/sdk/platforms/android-2.2/android.jar");

    for (const auto& source : in.sources)
        append(QStringLiteral("正在编译代码：") + source.first + QStringLiteral("\r\n"));
    // The "错误" test runs on the whole output: a word split between two reads still counts.
    QString javac_output;
    // Cut from the lines shown to the user: <work folder>/src/Foo.java:3: appears as Foo.java:3:.
    const QString src_prefix = ws + QStringLiteral("/src/");
    const ToolRunResult javac = run_tool({jdk_tool(jdk, QStringLiteral("javac")), javac_arguments(class_path, source_files, out), ws, env},
                                         [&](QString line) {
                                             javac_output += line;
                                             line.remove(src_prefix);
                                             append(line);
                                         });
    // The output counts as well as the run's own result: a run that reports ok but prints 错误 is a
    // failure too.
    if (!javac.ok() || javac_output.contains(QStringLiteral("错误"))) {
        // A tool that never started has printed nothing, so its error text is the only
        // explanation.
        if (!javac.started)
            append(javac.error_text + QStringLiteral("\r\n"));
        append(QStringLiteral("编译失败，请检查相关代码！"));
        return result;
    }

    append(QStringLiteral("正在打包class文件\r\n"));
    const QString jar_name = ini_read(ini, section, QStringLiteral("英文jar名"), QStringLiteral("newlib"));
    const QString jar_path = out + u'/' + jar_name + QStringLiteral(".jar");
    // Without a com folder the jar step is passed over and the build goes on.
    if (QFileInfo(out + QStringLiteral("/com")).isDir()) {
        // Run inside out with the relative name com, so the jar's entries begin with com/, as the
        // Java package names need.
        const ToolRunResult jar = run_tool({jdk_tool(jdk, QStringLiteral("jar")), {QStringLiteral("cf"), jar_path, QStringLiteral("com")}, out, env},
                                           nullptr);
        if (!jar.ok()) {
            append(QStringLiteral("编译失败，打包class文件失败！"));
            return result;
        }
    }
    // The jar now holds the classes; left here, they would go into the package a second time.
    QDir(out + QStringLiteral("/com")).removeRecursively();

    append(QStringLiteral("正在压缩资源文件\r\n"));
    const QString resource_zip = out + QStringLiteral("/resource.zip");
    // An archive of no bytes is removed again, so that the package does not carry an empty file.
    if (QFileInfo(ws + QStringLiteral("/resource")).isDir() && compress_folder(ws + QStringLiteral("/resource"), resource_zip)
        && QFileInfo(resource_zip).size() == 0)
        QFile::remove(resource_zip);
    // Has to precede the copy below: the copied 工程.ini and the tree then both carry the version
    // 1.0.
    if (ini_read(ini, section, QStringLiteral("类库版本")).isEmpty())
        ini_write(ini, section, QStringLiteral("类库版本"), QStringLiteral("1.0"));
    copy_over(ini, out + QStringLiteral("/工程.ini"));
    // Optional parts: those missing from the work folder are passed over.
    for (const char* file : {"Permission.xml", "Manifest.xml", "mainActivity.xml", "组件区图标.bmp", "属性区图标.bmp", "设计区图标.bmp"}) {
        const QString name = QString::fromUtf8(file);
        if (QFileInfo(ws + u'/' + name).isFile())
            copy_over(ws + u'/' + name, out + u'/' + name);
    }
    if (!jar_names.isEmpty())
        write_bytes(out + QStringLiteral("/jar包清单.txt"), gbk_encode(jar_names.join(QStringLiteral("\r\n"))));

    // A description file that cannot be opened counts as an empty description.
    QFile description_file(ws + QStringLiteral("/类库说明.txt"));
    const QString description = description_file.open(QIODevice::ReadOnly) ? gbk_decode(description_file.readAll()) : QString();
    QStringList skipped;
    // The commands function is called only now, after the compile, so the rows are those of this
    // moment; an unset function gives a tree without members.
    write_library_tree_xml(out + QStringLiteral("/类库树.xml"), lib, description,
                           ini_read(ini, section, QStringLiteral("类库版本"), QStringLiteral("1.0")),
                           ini_read(ini, section, QStringLiteral("类库类型")), in.commands ? in.commands() : QList<CommandItem>{},
                           &skipped);
    // A row is skipped for a repeated name or for one XML does not allow, so the validity test is
    // enough to pick the reason shown.
    for (const QString& name : skipped) {
        append(QStringLiteral("命令“") + name
               + (is_valid_xml_name(name) ? QStringLiteral("”与前面的命令同名，已跳过\r\n")
                                          : QStringLiteral("”的名称不能作为类库树的节点名，已跳过\r\n")));
    }

    append(QStringLiteral("正在生成类库文件\r\n"));
    const QString package = QFileInfo(in.project_path).absolutePath() + u'/' + lib + QStringLiteral("类库.qtb");
    if (!compress_folder(ws + QStringLiteral("/build"), package)) {
        append(QStringLiteral("编译失败，生成类库文件失败！"));
        return result;
    }
    // Whole seconds, cut off and not rounded: 1999 ms shows as 1.
    const qint64 seconds = started.msecsTo(QDateTime::currentDateTime()) / 1000;
    append(QStringLiteral("编译完成，耗时") + QString::number(seconds) + QStringLiteral("秒。"));
    // Set only here, so every early return reports failure with an empty package_path.
    result.ok = true;
    result.package_path = package;
    return result;
}

}  // namespace qiv
