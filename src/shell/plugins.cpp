/*
 * Turns the executables of a folder into numbered commands and starts the one chosen. load fills
 * the name list, and ids and program paths are both worked out from it, so load has to run first.
 * The manual is opened here as well.
 */
#include "shell/plugins.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "common/process_runner.h"

namespace qiv {

namespace {
const QString kExe = QStringLiteral(".exe");
}

void PluginTools::load(const QString& plugins_folder) {
    plugin_names.clear();
    const QFileInfoList files = QDir(plugins_folder).entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
    for (const QFileInfo& f : files) {
        QString name = f.fileName();
        if (name.endsWith(kExe, Qt::CaseInsensitive))
            name.chop(4);
        plugin_names << name;
    }
}

QList<PluginCommand> PluginTools::commands() const {
    QList<PluginCommand> list;
    // Ids follow the list position: the third name gets 100003.
    for (int n = 1; n <= plugin_names.size(); ++n)
        list.append({100000 + n, plugin_names[n - 1]});
    return list;
}

QString PluginTools::program_for(int command_id, const QString& plugins_folder) const {
    for (const PluginCommand& c : commands()) {
        if (c.id != command_id)
            continue;
        // The file found at start-up: the name as listed, or with its ".exe" back.
        const QString bare = plugins_folder + QLatin1Char('/') + c.name;
        // The listing dropped the suffix, so the name "fmt" is tried as "fmt.exe", "fmt.EXE" and
        // then "fmt".
        for (const QString& candidate : {bare + kExe, bare + QStringLiteral(".EXE"), bare})
            if (QFileInfo(candidate).isFile())
                return candidate;
        // With no such file left, the bare path is returned, not an empty string.
        return bare;
    }
    return {};
}

void start_detached_program(const QString& program) {
    // The program's own folder is passed along as the third field.
    if (!program.isEmpty())
        start_detached({program, {}, QFileInfo(program).absolutePath()});
}

bool open_manual_file(const QString& program_folder) {
    const QString manual = program_folder + QStringLiteral("/help.CHM");
    if (!QFileInfo::exists(manual))
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
    return true;
}

}  // namespace qiv
