/*
 * Moves a library project between its single archive file and a working folder on disk. Opening
 * unpacks the archive into a new folder, checks the names in 工程.ini and only then fills the
 * caller's result; saving writes the edited parts into that folder, packs it and renames the
 * archive over the project file. Between the two the working folder holds the project's state, so
 * it has to live as long as the project is open. Failures travel as message texts, with the empty
 * text for success.
 */
#include "libsmith/library_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "common/file_write.h"
#include "common/ini_file.h"
#include "common/zip_archive.h"
#include "libsmith/new_library_dialog.h"
#include "platform/work_folder.h"

namespace qiv {

QStringList library_resource_folders()
{
    return {QStringLiteral("resource/libs"), QStringLiteral("resource/assets"), QStringLiteral("resource/res"),
            QStringLiteral("resource/res/drawable"), QStringLiteral("resource/res/layout"),
            QStringLiteral("resource/res/values")};
}

QString library_workspace(const QString& program_folder)
{
    return program_folder + QStringLiteral("/workspace");
}

// An unreadable file and an empty one both give empty bytes; only ok tells them apart.
QByteArray read_whole_file(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? file.readAll() : QByteArray();
}

void remove_library_work_folder(const QString& work_folder)
{
    remove_work_folder(work_folder);
}

namespace {

QList<LibrarySource> read_sources(const QString& work_folder)
{
    QList<LibrarySource> sources;
    QDir src(work_folder + QStringLiteral("/src"));
    // Sorting by name gives the sources, and the tabs made from them, the same order on each open.
    const QStringList names = src.entryList({QStringLiteral("*.java")}, QDir::Files, QDir::Name);
    // Taking 5 characters off drops ".java": "DemoImpl.java" has 13, which leaves the 8 of
    // "DemoImpl".
    for (const QString& file_name : names)
        sources.append({file_name.left(file_name.size() - 5), read_whole_file(src.filePath(file_name))});
    return sources;
}

}  // namespace

QString open_library_files(const QString& program_folder, const QString& project_path, OpenedLibrary* out)
{
    // From here on each failure has to remove this folder again before it returns.
    const QString ws = create_work_folder(library_workspace(program_folder), make_work_stamp());
    if (ws.isEmpty())
        return QStringLiteral("打开工程失败！创建工作目录失败！");
    if (!QFileInfo(project_path).isFile() || !extract_archive(project_path, ws)) {
        remove_library_work_folder(ws);
        return QStringLiteral("打开工程失败！解压工程文件失败！");
    }
    IniFile ini(ws + QStringLiteral("/工程.ini"));
    LibraryInfo info;
    info.name = ini.read(kLibraryIniSection, kLibraryNameKey);
    info.jar_name = ini.read(kLibraryIniSection, kLibraryJarKey);
    info.type = ini.read(kLibraryIniSection, kLibraryTypeKey);
    // The two names become paths (the main class, the jar, the package beside the project): a
    // file holding names the new-project dialog would refuse counts as damaged.
    if (info.name.isEmpty() || info.jar_name.isEmpty() || info.type.isEmpty()
        || !check_new_library_names(info.name, info.jar_name).isEmpty()) {
        remove_library_work_folder(ws);
        return QStringLiteral("打开工程失败！读取工程信息失败！");
    }
    QDir root(ws);
    for (const QString& folder : library_resource_folders())
        root.mkpath(folder);
    // The result is filled only after the last check, so a failed open leaves the caller's struct
    // as it was.
    out->work_folder = ws;
    out->info = info;
    out->sources = read_sources(ws);
    // A damaged command list does not fail the open: the rows read so far are handed over with the
    // flag set.
    out->commands = read_command_list_file(ws + QStringLiteral("/") + kLibraryCommandFile, &out->commands_damaged);
    return {};
}

QString save_library_files(const QString& work_folder, const QString& project_path,
                           const QList<CommandItem>& commands, const QList<LibrarySource>& sources,
                           bool keep_command_file)
{
    if (!keep_command_file && !write_command_list_file(work_folder + QStringLiteral("/") + kLibraryCommandFile, commands))
        return QStringLiteral("保存工程失败！导出类库命令失败");
    QDir(work_folder).mkpath(QStringLiteral("src"));
    for (const LibrarySource& source : sources) {
        if (!write_file_atomically(work_folder + QStringLiteral("/src/") + source.name + QStringLiteral(".java"), source.gbk_text))
            return QStringLiteral("保存工程失败！写入代码文件失败：") + source.name;
    }
    // Build output goes before packing, so it never ends up in the project file.
    const QString build = work_folder + QStringLiteral("/build");
    if (QFileInfo::exists(build) && !QDir(build).removeRecursively())
        return QStringLiteral("保存工程失败！压缩工程文件失败");
    // The archive is placed beside the working folder, not in it, so it cannot pack itself.
    const QString zip = work_folder + QStringLiteral(".zip");
    if (!compress_folder(work_folder, zip))
        return QStringLiteral("保存工程失败！压缩工程文件失败");
    // rename(2) replaces the project file in one step, so it is either the old or the new archive.
    const QFileInfo target(project_path);
    // A rename asks for write permission on the folder, not on the file it replaces, so a
    // read-only project file has to be turned down here.
    if (target.isDir() || (target.exists() && !target.isWritable())
        || std::rename(QFile::encodeName(zip).constData(), QFile::encodeName(project_path).constData()) != 0)
        return QStringLiteral("保存工程失败！移动工程文件失败");
    return {};
}

}  // namespace qiv
