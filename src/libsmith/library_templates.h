#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "libsmith/command_list_file.h"
#include "libsmith/library_project.h"

namespace qiv {

inline const QString kNonVisualLibrary = QStringLiteral("不可视组件");
inline const QString kVisualLibrary = QStringLiteral("可视组件");

// The sources of a new library: <name> (the interface class) and <name>Impl (the
// implementation class), from the templates of its type with every "★" replaced by the name.
QString library_interface_source(const QString& type, const QString& name);
QString library_implementation_source(const QString& type, const QString& name);

// The source that 新建代码 starts with: "★" is the library name, "■" the new class name.
QString new_code_source(const QString& library_name, const QString& class_name);

// The command rows a new library starts with; category <name>类库---<name>.
QList<CommandItem> default_library_commands(const QString& type, const QString& name);

// The three default icons as uncompressed 24-bit BMP files, in the order 组件区图标.bmp
// (24×24, magenta), 属性区图标.bmp (16×16, magenta) and 设计区图标.bmp (24×24, white).
struct LibraryIcon {
    QString file_name;
    QByteArray bmp;
};
QList<LibraryIcon> default_library_icons();

// First character an ASCII letter, then ASCII letters, digits and "_", judged byte by byte.
bool is_valid_jar_name(const QString& name);

// The text with every space (0x20) removed; tabs and other blanks stay.
QString remove_spaces(const QString& text);

// Makes the working folder of a new library with its folders, 工程.ini and the default icons.
// The empty text on success (work_folder set), else the failure message; a working folder made
// so far stays.
QString create_library_files(const QString& program_folder, const LibraryInfo& info, QString* work_folder);

}  // namespace qiv
