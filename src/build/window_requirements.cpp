/*
 * Gathers what the windows need from a build into one WindowCollection. Each component's type is
 * looked up first among the built-in kinds, then among the class libraries; a type found in
 * neither is recorded as an error. The same collection has to go through every window before its
 * remaining codes reach pruned_component_folders, since a kind counts as absent until some window
 * is seen using it.
 */
#include "build/window_requirements.h"

#include <QFile>

#include "build/manifest_pieces.h"
#include "common/ini_file.h"
#include "common/text_helpers.h"
#include "common/xml_tree.h"
#include "designer/component_kinds.h"
#include "designer/library_kinds.h"

namespace qiv {

QStringList all_component_codes() {
    QStringList codes;
    for (int k = 1; k <= kBuiltInKindCount; ++k) codes << QStringLiteral("n%1").arg(k);
    return codes;
}

// Starts with every code absent; the walk only takes codes away.
WindowCollection::WindowCollection() : absent_component_codes(all_component_codes()) {}

namespace {

QString read_utf8_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The node's value of the library's custom property at `index`; empty when the library has no
// such property or its name cannot be stored.
QString custom_value(const LibraryKind& library, int index, const XmlTree& tree, const QString& node) {
    if (index >= library.custom.size() || !library.custom.at(index).usable()) return {};
    return tree.attribute(node, library.custom.at(index).name);
}

void add_library_pieces(WindowCollection& c, const LibraryKind& library, const XmlTree& tree, const QString& node) {
    const bool has_first = !library.custom.isEmpty();
    const bool has_second = library.custom.size() > 1;
    const struct { const char* file; QString* text; } pieces[] = {
        {"Manifest.xml", &c.manifest_text}, {"Permission.xml", &c.permission_text}, {"mainActivity.xml", &c.main_activity_text}};
    for (const auto& p : pieces) {
        const QString path = library.folder_path + QLatin1Char('/') + QString::fromUtf8(p.file);
        // A library need not supply all three files; one it lacks adds nothing.
        if (!QFile::exists(path)) continue;
        QString piece = read_utf8_file(path);
        if (has_first) {
            // The value is escaped before it goes in, so a "<" or "&" typed by the user cannot
            // break the manifest's XML.
            piece.replace(QStringLiteral("★"), xml_escaped(custom_value(library, 0, tree, node)));
            if (has_second) piece.replace(QStringLiteral("◆"), xml_escaped(custom_value(library, 1, tree, node)));
        }
        insert_manifest_piece(*p.text, piece + QStringLiteral("\r\n"));
    }
}

}  // namespace

void collect_window_requirements(WindowCollection& c, const XmlTree& tree, const QString& window_name,
                                 const LibraryKinds& libraries) {
    const QString list = QStringLiteral("窗口/") + window_name + QStringLiteral("/组件");
    const ComponentKindTable& kinds = component_kinds();
    for (const QString& name : tree.content_child_names(list)) {
        const QString node = list + QLatin1Char('/') + name;
        const QString type = tree.attribute(node, QStringLiteral("类型"));
        if (const KindRow* row = kinds.by_type_name(type)) {
            const int kind = row->kind_id;
            // The lambda reports presence apart from the value, so an attribute set to empty text
            // can be told from one that is not there.
            note_component_needs(c.requirements, kind, [&](const QString& attribute, bool* present) {
                *present = tree.has_attribute(node, attribute);
                return tree.attribute(node, attribute);
            });
            // One empty picture on one switch clears the flag for the whole build; nothing here
            // sets it again.
            if (type == QStringLiteral("开关"))
                for (const char* a : {"开启图片", "关闭图片", "滑块图片"})
                    if (tree.attribute(node, QString::fromUtf8(a)).isEmpty()) c.requirements.switch_pictures_complete = false;
            // A second component of the same kind finds its code already gone, and the call then
            // changes nothing.
            c.absent_component_codes.removeOne(QStringLiteral("n%1").arg(kind));
        } else if (const LibraryKind* library = libraries.by_name(type)) {
            add_library_pieces(c, *library, tree, node);
        } else {
            // The walk goes on after a missing library, so two components of such a type add two
            // messages.
            c.requirements.missing_library_error = true;
            c.messages << QStringLiteral("您的工程缺少一个扩展组件类库：") + type + QStringLiteral("\r\n所在窗口：") + window_name +
                              QStringLiteral("\r\n请安装好该组件类库后再进行编译！");
        }
    }
}

QStringList pruned_component_folders(const QStringList& absent_codes) {
    QStringList folders;
    for (const QString& code : absent_codes) {
        // An empty code would name the parent folder of all the packages. For example, "n1", "n37"
        // gives just the folder ending in "/n1".
        if (code.isEmpty() || code == QStringLiteral("n37") || code == QStringLiteral("n79")) continue;
        folders << QStringLiteral("com/qiv/runtime/components/impl/android/") + code;
    }
    return folders;
}

}  // namespace qiv
