#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/file_write.h"
#include "libsmith/command_list_file.h"

namespace qiv {

// Section and keys of a library project's 工程.ini.
inline const QString kLibraryIniSection = QStringLiteral("工程属性");
inline const QString kLibraryNameKey = QStringLiteral("类库名称");
inline const QString kLibraryJarKey = QStringLiteral("英文jar名");
inline const QString kLibraryTypeKey = QStringLiteral("类库类型");
inline const QString kLibraryVersionKey = QStringLiteral("类库版本");
inline const QString kLibraryCustom1Key = QStringLiteral("自定义属性名称1");
inline const QString kLibraryCustom2Key = QStringLiteral("自定义属性名称2");
inline const QString kLibraryCommandFile = QStringLiteral("类库命令.item");

// Folders under the working folder that every open project has (created when missing).
QStringList library_resource_folders();

// The working folder of a library project: <program folder>/workspace/<stamp>, shared with Qiv.
QString library_workspace(const QString& program_folder);

struct LibraryInfo {
    QString name;
    QString jar_name;
    QString type;
};

// One Java source: its name (no ".java") and its text as GBK bytes.
struct LibrarySource {
    QString name;
    QByteArray gbk_text;
};

struct OpenedLibrary {
    QString work_folder;
    LibraryInfo info;
    QList<LibrarySource> sources;
    QList<CommandItem> commands;
    bool commands_damaged = false;  // 类库命令.item ended in damage after the rows in commands
};

// Unpacks the project file into a fresh working folder and reads it. Returns the empty text
// on success, else the failure message; a failed open leaves no working folder behind (except
// when none could be made).
QString open_library_files(const QString& program_folder, const QString& project_path, OpenedLibrary* out);

// Writes the command list (unless keep_command_file: the file stays as it is) and the sources
// into the working folder, drops build/, packs the folder into <work folder>.zip and moves that
// over the project file. Every step is checked: the empty text on success, else the failure
// message of the first failed step (the project file then keeps its last saved state).
QString save_library_files(const QString& work_folder, const QString& project_path,
                           const QList<CommandItem>& commands, const QList<LibrarySource>& sources,
                           bool keep_command_file = false);

// Deletes the working folder with its contents.
void remove_library_work_folder(const QString& work_folder);

// The file's bytes; ok false when it cannot be read.
QByteArray read_whole_file(const QString& path, bool* ok = nullptr);

}  // namespace qiv
