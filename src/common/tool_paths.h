#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// Where an outside tool is found: the folders of the program folder where the IDE ships it
// come first, then the platform's own search path. Empty when the tool is nowhere.
QString find_tool(const QString& program_folder, const QString& name, const QStringList& shipped_subfolders);

// Where the IDE ships the SDK's tools and jars: <program folder>/sdk/tools/lib.
QString sdk_tool_folder(const QString& program_folder);

// The Android debug bridge: <program folder>/sdk/tools/lib first, then PATH.
QString find_adb(const QString& program_folder);
// Where find_adb looks, in its order: the program folder's sdk/tools/lib, then PATH's folders.
QStringList adb_search_folders(const QString& program_folder);

// The resource compiler: <program folder>/sdk/tools/lib first, then PATH.
QString find_aapt(const QString& program_folder);

// The JDK the build runs its tools from (the folder holding bin/javac): a JDK in the program
// folder's JDK6 folder when it holds one, else JAVA_HOME when it holds one, else the JDK of the
// javac found on PATH. Empty when there is none.
QString find_jdk_folder(const QString& program_folder);

// A tool of that JDK ("javac", "jar", "java", "keytool"): <jdk>/bin/<name>.
QString jdk_tool(const QString& jdk_folder, const QString& name);

// The folder of the extension jars the build requires (QivRuntime.jar and the SDK jars):
// <program folder>/JDK6/jre/lib/ext, where the IDE ships them.
QString extension_jar_folder(const QString& program_folder);

// The options that make a JDK tool (javac, keytool) speak Chinese in GBK, whatever locale the
// IDE itself runs in; they come first on the tool's command line.
QStringList jdk_tool_chinese_options();

// The javac arguments of the IDE's own compiles and of libsmith's: GBK sources, Chinese messages.
QStringList javac_arguments(const QStringList& classpath, const QStringList& sources, const QString& output_folder);

}  // namespace qiv
