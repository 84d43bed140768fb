/*
 * Works out where outside tools and the JDK lie, and builds the arguments for running the JDK's
 * tools. Lookups go from the program folder to the environment and give an empty text when nothing
 * fits, while the functions that merely join paths don't check that the result exists. Nothing is
 * cached, so a changed PATH or JAVA_HOME counts at the next call.
 */
#include "common/tool_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace qiv {

QString find_tool(const QString& program_folder, const QString& name, const QStringList& shipped_subfolders) {
    QStringList shipped;
    for (const QString& sub : shipped_subfolders) shipped << program_folder + QLatin1Char('/') + sub;
    // findExecutable searches PATH when its list is empty, so this step is left out when there are
    // no shipped folders.
    if (!shipped.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(name, shipped);
        if (!found.isEmpty()) return found;
    }
    return QStandardPaths::findExecutable(name);
}

namespace {
const QString kToolFolder = QStringLiteral("sdk/tools/lib");
}  // namespace

QString sdk_tool_folder(const QString& program_folder) { return program_folder + QLatin1Char('/') + kToolFolder; }

QString find_adb(const QString& program_folder) { return find_tool(program_folder, QStringLiteral("adb"), {kToolFolder}); }

QStringList adb_search_folders(const QString& program_folder) {
    QStringList folders{sdk_tool_folder(program_folder)};
    const QString path = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH"));
    folders << path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return folders;
}

QString find_aapt(const QString& program_folder) {
    return find_tool(program_folder, QStringLiteral("aapt"), {kToolFolder});
}

namespace {
bool holds_javac(const QString& folder) {
    // An empty JAVA_HOME would otherwise be tested as /bin/javac and could pass.
    if (folder.isEmpty()) return false;
    const QFileInfo javac(folder + QStringLiteral("/bin/javac"));
    return javac.isFile() && javac.isExecutable();
}
}  // namespace

QString find_jdk_folder(const QString& program_folder) {
    const QString shipped = program_folder + QStringLiteral("/JDK6");
    if (holds_javac(shipped)) return shipped;
    const QString java_home = QProcessEnvironment::systemEnvironment().value(QStringLiteral("JAVA_HOME"));
    if (holds_javac(java_home)) return QFileInfo(java_home).absoluteFilePath();
    const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
    if (javac.isEmpty()) return {};
    // /usr/bin/javac is a link into the JDK's own bin folder.
    const QString real = QFileInfo(javac).canonicalFilePath();
    // Goes up twice: /opt/jdk/bin/javac gives /opt/jdk/bin and then /opt/jdk. The check that
    // follows drops a javac that resolves to a place without this layout.
    const QString jdk = QFileInfo(QFileInfo(real).absolutePath()).absolutePath();
    return holds_javac(jdk) ? jdk : QString();
}

QString jdk_tool(const QString& jdk_folder, const QString& name) { return jdk_folder + QStringLiteral("/bin/") + name; }

QString extension_jar_folder(const QString& program_folder) {
    return program_folder + QStringLiteral("/JDK6/jre/lib/ext");
}

QStringList jdk_tool_chinese_options() {
    return {QStringLiteral("-J-Duser.language=zh"), QStringLiteral("-J-Duser.region=CN"), QStringLiteral("-J-Dfile.encoding=GBK")};
}

QStringList javac_arguments(const QStringList& classpath, const QStringList& sources, const QString& output_folder) {
    // The -J options go to the Java machine that runs javac and set its language and default
    // encoding, while -encoding tells javac how to read the sources.
    QStringList args = jdk_tool_chinese_options();
    args << QStringLiteral("-encoding") << QStringLiteral("GBK") << QStringLiteral("-nowarn");
    // The option needs a value, so it is left out together with an empty list.
    if (!classpath.isEmpty()) args << QStringLiteral("-classpath") << classpath.join(QLatin1Char(':'));
    args << sources << QStringLiteral("-d") << output_folder;
    return args;
}

}  // namespace qiv
