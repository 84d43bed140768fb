// Builds the example class-library projects shipped in the program folder's examples/类库例程,
// through libsmith's own library-project code: a new project's working folder, its properties,
// its sources, the command list generated from their annotated declarations, and the save.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "common/gbk_codec.h"
#include "libsmith/command_generation.h"
#include "libsmith/library_project.h"
#include "libsmith/library_properties.h"
#include "libsmith/library_templates.h"

using namespace qiv;

namespace {

// This one name serves as the library's name, the first source's name, the interface name given to
// the parser and the base name of the .qtp file. The Java texts below spell it out literally, so a
// rename must change them too.
const QString kName = QStringLiteral("文本工具");

// Returned as plain text because it is used twice: parsed for the command list, and converted to
// bytes as the first source.
QString text_tools_interface()
{
    return QStringLiteral(
        "package com.qiv.runtime.components.impl.android.文本工具类库;\n"
        "\n"
        "import com.qiv.runtime.components.Component;\n"
        "import com.qiv.runtime.annotations.SimpleComponent;\n"
        "import com.qiv.runtime.annotations.SimpleObject;\n"
        "import com.qiv.runtime.annotations.SimpleFunction;//函数标记\n"
        "import com.qiv.runtime.annotations.SimpleEvent;//事件标记\n"
        "\n"
        "@SimpleComponent\n"
        "@SimpleObject\n"
        "//文本工具：不可视组件，把文本重复或倒过来\n"
        "public interface 文本工具 extends Component {\n"
        "\n"
        "\t@SimpleFunction\n"
        "\tString 重复文本(String 文本,int 次数);//返回把文本重复指定次数后的文本\n"
        "\n"
        "\t@SimpleFunction\n"
        "\tString 倒转文本(String 文本);//返回把文本的字符倒过来排列后的文本\n"
        "\n"
        "\t@SimpleEvent\n"
        "\tvoid 处理完毕(String 结果);//每次处理完一段文本时触发，返回处理的结果\n"
        "\n"
        "}\n");
}

// Both functions fire the event with their result before returning it. 重复文本("ab", 3) builds
// "ababab"; a count of zero or less skips the loop, so the event still fires, with an empty text.
// The class name must stay kName plus "Impl", the name its source is stored under.
QString text_tools_implementation()
{
    return QStringLiteral(
        "package com.qiv.runtime.components.impl.android.文本工具类库;\n"
        "\n"
        "import com.qiv.runtime.components.ComponentContainer;\n"
        "import com.qiv.runtime.components.impl.android.文本工具类库.文本工具;\n"
        "import com.qiv.runtime.components.impl.ComponentImpl;\n"
        "import com.qiv.runtime.events.EventDispatcher;//Qiv事件注册者\n"
        "\n"
        "//这个是类库的实现类\n"
        "public class 文本工具Impl extends ComponentImpl implements 文本工具{\n"
        "\n"
        "\tpublic 文本工具Impl(ComponentContainer container) {\n"
        "\t\tsuper(container);\n"
        "\t}\n"
        "\n"
        "\t@Override\n"
        "\tpublic String 重复文本(String 文本, int 次数){\n"
        "\t\tStringBuilder result = new StringBuilder();\n"
        "\t\tfor (int i = 0; i < 次数; i++)\n"
        "\t\t\tresult.append(文本);\n"
        "\t\t处理完毕(result.toString());\n"
        "\t\treturn result.toString();\n"
        "\t}\n"
        "\n"
        "\t@Override\n"
        "\tpublic String 倒转文本(String 文本){\n"
        "\t\tString result = new StringBuilder(文本).reverse().toString();\n"
        "\t\t处理完毕(result);\n"
        "\t\treturn result;\n"
        "\t}\n"
        "\n"
        "\t@Override\n"
        "\tpublic void 处理完毕(String 结果){\n"
        "\t\tEventDispatcher.dispatchEvent(this, \"处理完毕\", 结果);\n"
        "\t}\n"
        "\n"
        "}\n");
}

// The project file at path; the empty text on success, else the failure message.
QString text_tools(const QString& path, const QString& scratch_folder)
{
    QString ws;
    QString failure = create_library_files(scratch_folder, {kName, QStringLiteral("texttools"), kNonVisualLibrary}, &ws);
    if (!failure.isEmpty())
        return failure;
    // Loading first and changing two fields keeps the other properties as the new working folder
    // has them.
    LibraryProperties properties = load_library_properties(ws);
    properties.version = QStringLiteral("1.0");
    properties.description = QStringLiteral("文本工具类库：重复文本、倒转文本，处理完毕时触发事件。");
    // The result is only tested after the commands are built, so that a failed save still reaches
    // the folder removal below.
    const PropertiesSaveResult saved = save_library_properties(ws, properties);
    const QStringList names{kName, kName + QStringLiteral("Impl")};
    // The order follows names: interface first, then implementation. Each text gets its CRLF line
    // ends before it is encoded as GBK.
    const QList<LibrarySource> sources{{names[0], gbk_encode(to_crlf(text_tools_interface()))},
                                       {names[1], gbk_encode(to_crlf(text_tools_implementation()))}};
    QList<CommandItem> commands;
    // Only the interface is parsed, since the annotations stand there and not in the
    // implementation.
    for (const CommandRecord& record : parse_simple_declarations(text_tools_interface(), kName, names))
        add_command_item(commands, record, true);
    // The first failure wins, and the project file is saved only when both checks pass. Three is
    // the two @SimpleFunction declarations plus the one @SimpleEvent; declaring another in the
    // interface means raising this number.
    if (!saved.saved)
        failure = saved.message;
    else if (commands.size() != 3)
        failure = QStringLiteral("命令生成失败");
    else
        failure = save_library_files(ws, path, commands, sources);
    // Must follow the save, which still takes the working folder.
    remove_library_work_folder(ws);
    return failure;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for a failed step and 0 on success.
int main(int argc, char** argv)
{
    // The default icons are painted, which needs a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while constructing this object, so the variable has to be set before
    // it. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_library_examples <examples folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/类库例程");
    if (!QDir().mkpath(folder))
        return 1;
    // The working folder lies beside the project file, so that the save's rename stays on one
    // file system.
    QTemporaryDir scratch(folder + QStringLiteral("/.make_library_examples-XXXXXX"));
    // The scratch folder is deleted with its contents when main returns, on the failure paths too.
    if (!scratch.isValid() || !QDir().mkpath(scratch.path() + QStringLiteral("/workspace")))
        return 1;
    // For the argument "out" the project file is out/类库例程/文本工具.qtp.
    const QString failure = text_tools(folder + QStringLiteral("/") + kName + QStringLiteral(".qtp"), scratch.path());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "make_library_examples: %s\n", failure.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
