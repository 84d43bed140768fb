#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "libsmith/command_list_file.h"

namespace qiv {

// The four marks of a library tree's texts: " ◆, = ■, & ●, CR LF ★ (a lone CR or LF stays).
QString escape_tree_xml_text(const QString& text);
// A member's 说明: kind prefix, content with full-width "，（）" made ASCII, ★分类：, ★注释：.
QString tree_member_description(const CommandItem& item);

// 类库树.xml: 类库 / <lib>类库 (text 0, 说明, 版本) / <lib> (text 4, 说明 = type) / one member per
// row (text = kind icon). A row whose name cannot be an XML element name, or that repeats the
// name of an earlier row, is left out and named in *skipped. False when the file cannot be written.
bool write_library_tree_xml(const QString& path, const QString& library_name, const QString& description,
                            const QString& version, const QString& type, const QList<CommandItem>& commands,
                            QStringList* skipped = nullptr);

struct LibraryBuildInput {
    QString program_folder;
    QString work_folder;
    QString project_path;  // the .qtp; the package goes beside it
    QString library_name;
    QList<std::pair<QString, QString>> sources;  // name (without .java) and text
    std::function<QList<CommandItem>()> commands;  // read when the tree is written
};

struct LibraryBuildResult {
    bool ok = false;
    QString package_path;  // <folder of the project>/<lib>类库.qtb when written
};

// The whole build: sources written, build/ recreated, javac and jar, the package contents and
// the package. Every step reports through append (texts with CR LF line ends).
LibraryBuildResult build_library_package(const LibraryBuildInput& input, const std::function<void(const QString&)>& append);

}  // namespace qiv
