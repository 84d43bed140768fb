/*
 * Gathers what a build needs from the components placed in its windows. Each component is looked
 * up by its 类型: a built-in kind adds its needs and leaves the list of absent codes, while another
 * type is taken as a class library, whose files are copied and whose manifest pieces are added.
 * The results pile up in one WindowCollection, which has to pass through all the windows before
 * its absent codes are turned into the runtime folders to remove. The window tree is changed on
 * the way, as missing defaults are written into it.
 */
#include "packaging/window_requirements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "packaging/manifest_pieces.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/text_helpers.h"
#include "common/xml_tree.h"
#include "common/zip_archive.h"
#include "designer/component_kinds.h"
#include "designer/library_kinds.h"

namespace qiv {

QStringList all_component_codes() {
    QStringList codes;
    for (int k = 1; k <= kBuiltInKindCount; ++k) codes << QStringLiteral("n%1").arg(k);
    return codes;
}

// Starts with the full list of codes as absent, and the windows then take away the kinds they use.
// If the list were read before the last window, the folders of kinds used there would be pruned.
WindowCollection::WindowCollection() : absent_component_codes(all_component_codes()) {}

namespace {

// A class library's files are GBK texts, as libsmith writes them.
QString read_gbk_file(const QString& path) {
    // A file that cannot be opened reads the same as an empty one.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return gbk_decode(f.readAll());
}

// The node's value of the library's custom property at `index`, added with the empty text when
// the node lacks it; empty when the library has no such property or its name cannot be stored.
QString custom_value(const LibraryKind& library, int index, XmlTree& tree, const QString& node) {
    if (index >= library.custom.size() || !library.custom.at(index).usable()) return {};
    const QString& name = library.custom.at(index).name;
    if (!tree.has_attribute(node, name)) tree.add_attribute(node, name, QString());
    return tree.attribute(node, name);
}

// The attribute, added with the default when the node lacks it.
QString completed_attribute(XmlTree& tree, const QString& node, const QString& name, const QString& fallback) {
    // Tests presence, not content: an attribute that is there but empty stays empty, so an empty
    // 版本 later counts as version 0, not as 1.0.
    if (!tree.has_attribute(node, name)) {
        tree.add_attribute(node, name, fallback);
        return fallback;
    }
    return tree.attribute(node, name);
}

// The library's jar into the working folder's runtime folder; its resources into the working
// folder and the jars they bring into the jar list, each name once. A jar-list line is one
// file name of the libs folder: it is compared with each listed jar's file name, so that
// "a.jar" is still added beside "data.jar".
void add_library_files(const LibraryKind& library, const LibraryBuildContext& b) {
    if (b.work_folder.isEmpty()) return;
    const QString folder = library.folder_path;
    // Sorted by name because one jar alone is copied, the first: of a.jar and b.jar, the runtime
    // folder gets a.jar.
    const QStringList jars = QDir(folder).entryList({QStringLiteral("*.jar")}, QDir::Files, QDir::Name);
    if (!jars.isEmpty()) {
        const QString runtime = b.work_folder + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        // QFile::copy does not replace a file, so a jar left by an earlier run must go first or it
        // would stay in use.
        QFile::remove(runtime + QLatin1Char('/') + jars.first());
        QFile::copy(folder + QLatin1Char('/') + jars.first(), runtime + QLatin1Char('/') + jars.first());
    }
    const QString resources = folder + QStringLiteral("/resource.zip");
    if (!QFileInfo(resources).isFile()) return;
    extract_archive(resources, b.work_folder);  // refuses entries that would land outside it
    QFile list(folder + QStringLiteral("/jar包清单.txt"));
    if (!b.jar_list || !list.open(QIODevice::ReadOnly)) return;
    for (const QString& line : gbk_decode(list.readAll()).split(QStringLiteral("\r\n"))) {
        const QString name = line.trimmed();
        if (!is_bare_file_name(name)) continue;
        const bool listed = std::any_of(b.jar_list->cbegin(), b.jar_list->cend(),
                                        [&](const QString& jar) { return QFileInfo(jar).fileName() == name; });
        // Full paths go in, but names are compared, so a second component of the same library adds
        // nothing again.
        if (!listed) b.jar_list->append(b.work_folder + QStringLiteral("/libs/") + name);
    }
}

// The library branch of one component: false when its library is not installed or older than
// the component (the message is collected).
bool take_library_component(WindowCollection& c, const LibraryKinds& libraries, const LibraryBuildContext& b, XmlTree& tree,
                            const QString& node, const QString& type, const QString& window_name) {
    // Completed before the library is looked up, so that the message below has a version to show
    // even when the library is missing.
    const QString version = completed_attribute(tree, node, QStringLiteral("版本"), QStringLiteral("1.0"));
    const LibraryKind* library = libraries.by_name(type);
    if (library) {
        const QString library_node = QStringLiteral("类库/") + type + QStringLiteral("类库");
        const QString installed = b.library_tree && b.library_tree->exists(library_node)
                                      ? completed_attribute(*b.library_tree, library_node, QStringLiteral("版本"), QStringLiteral("1.0"))
                                      : QStringLiteral("1.0");
        // Too old is treated as not installed: a component at 1.5 with an installed 1.2 ends in
        // the same message.
        if (library_too_old(version, installed)) library = nullptr;
    }
    if (!library) {
        // The flag is not cleared here and the walk goes on, so one build collects a message for
        // each component affected, even when two share a library.
        c.requirements.missing_library_error = true;
        c.messages << QStringLiteral("您的工程缺少一个扩展组件类库：") + type + QStringLiteral("\r\n类库版本：") + version +
                          QStringLiteral("\r\n所在窗口：") + window_name + QStringLiteral("\r\n请安装好该组件类库后再进行编译！");
        return false;
    }
    add_library_files(*library, b);
    return true;
}

void add_library_pieces(WindowCollection& c, const LibraryKind& library, XmlTree& tree, const QString& node) {
    const bool has_first = !library.custom.isEmpty();
    const bool has_second = library.custom.size() > 1;
    const struct { const char* file; QString* text; } pieces[] = {
        {"Manifest.xml", &c.manifest_text}, {"Permission.xml", &c.permission_text}, {"mainActivity.xml", &c.main_activity_text}};
    for (const auto& p : pieces) {
        const QString path = library.folder_path + QLatin1Char('/') + QString::fromUtf8(p.file);
        if (!QFile::exists(path)) continue;
        QString piece = read_gbk_file(path);
        if (has_first) {
            // The first custom property fills ★ and the second ◆; a property that cannot be used
            // leaves empty text there. Values are escaped because they land inside XML, where a
            // bare & or < would break the manifest. A library without custom properties keeps its
            // pieces as written.
            piece.replace(QStringLiteral("★"), xml_escaped(custom_value(library, 0, tree, node)));
            if (has_second) piece.replace(QStringLiteral("◆"), xml_escaped(custom_value(library, 1, tree, node)));
        }
        insert_manifest_piece(*p.text, piece + QStringLiteral("\r\n"));
    }
}

}  // namespace

// Reads as far as the text looks like a decimal: "2.5beta" gives 2.5, ".5" gives 0.5 and "v3"
// gives 0.
double library_version_number(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool library_too_old(const QString& component_version, const QString& installed_version) {
    // The small margin keeps rounding from counting as a newer version. Component 1.5 against
    // installed 1.4 leaves about 0.1, so the library is too old; 1.0 against 2.0 is negative and
    // passes.
    return library_version_number(component_version) - library_version_number(installed_version) > 0.0000001;
}

void collect_window_requirements(WindowCollection& c, XmlTree& tree, const QString& window_name,
                                 const LibraryKinds& libraries, const LibraryBuildContext& library_build) {
    const QString list = QStringLiteral("窗口/") + window_name + QStringLiteral("/组件");
    const ComponentKindTable& kinds = component_kinds();
    for (const QString& name : tree.content_child_names(list)) {
        const QString node = list + QLatin1Char('/') + name;
        const QString type = tree.attribute(node, QStringLiteral("类型"));
        // The built-in table is asked first, so a class library with the name of a built-in kind
        // is not reached.
        if (const KindRow* row = kinds.by_type_name(type)) {
            note_component_needs(c.requirements, *row, [&](const QString& attribute, bool* present) {
                *present = tree.has_attribute(node, attribute);
                return tree.attribute(node, attribute);
            });
            for (const QStringView attribute : row->required_attributes)
                if (tree.attribute(node, attribute.toString()).isEmpty()) c.requirements.switch_pictures_complete = false;
            // A second component of the same kind finds its code already gone, which changes
            // nothing.
            c.absent_component_codes.removeOne(QStringLiteral("n%1").arg(row->kind_id));
        } else if (take_library_component(c, libraries, library_build, tree, node, type, window_name)) {
            // The lookup cannot give nullptr here: the call above returns true only after finding
            // this type in the same libraries.
            add_library_pieces(c, *libraries.by_name(type), tree, node);
        }
    }
}

QStringList pruned_component_folders(const QStringList& absent_codes) {
    QStringList folders;
    for (const QString& code : absent_codes) {
        if (code.isEmpty()) continue;
        // The digits after n are the kind's id: "n12" looks up 12. A code without a row counts as
        // not kept, so its folder is listed too.
        const KindRow* row = code.startsWith(QLatin1Char('n')) ? component_kinds().by_id(code.mid(1).toInt()) : nullptr;
        if (row && row->kept_in_runtime) continue;
        folders << QStringLiteral("com/qiv/runtime/components/impl/android/") + code;
    }
    return folders;
}

}  // namespace qiv
