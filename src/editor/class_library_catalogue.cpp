/*
 * Merges the core class library and the trees of the libraries under libs into one XML tree, then
 * derives from it a flat item list, three keyword lists and the completion text. The library kinds
 * must be loaded before the tree, because the merge walks through them. Libraries and classes get
 * their item number written back into the tree, which links a path to its place in the list. The
 * completion text is put together only when it is asked for.
 */
#include "editor/class_library_catalogue.h"
#include "editor/completion.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <pugixml.hpp>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/text_helpers.h"

namespace qiv {

namespace {

const QString kDescription = QStringLiteral("说明");
const QString kVersion = QStringLiteral("版本");
const QString kIndex = QStringLiteral("索引");

// pugixml gives an empty string, not null, for a missing text, name or attribute, so these helpers
// accept a null node.
QString node_text(const pugi::xml_node& node) {
    return QString::fromUtf8(node.text().get());
}

QString node_name(const pugi::xml_node& node) {
    return QString::fromUtf8(node.name());
}

QString attribute_of(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

// The node text read as a kind: digits after optional blanks; anything else counts as 0.
int kind_of(const pugi::xml_node& node) {
    bool ok = false;
    const int kind = node_text(node).trimmed().toInt(&ok);
    return ok ? kind : 0;
}

// Passes over comments and text nodes. The next sibling is read after the visit, so visit may add
// to the child but must not remove it.
template <typename Visit>
void for_each_element(const pugi::xml_node& parent, Visit visit) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) visit(child);
}

// Takes only the element name from like. Attributes and children are not copied; the caller adds
// those it wants.
pugi::xml_node append_element(pugi::xml_node parent, const pugi::xml_node& like, const QString& text) {
    pugi::xml_node node = parent.append_child(like.name());
    node.text().set(text.toUtf8().constData());
    return node;
}

// Sets an existing attribute again instead of adding a second one with the same name.
void put(pugi::xml_node node, const QString& name, const QString& value) {
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attr = node.attribute(key.constData());
    if (!attr) attr = node.append_attribute(key.constData());
    attr.set_value(value.toUtf8().constData());
}

void copy_description(pugi::xml_node to, const pugi::xml_node& from) {
    put(to, kDescription, attribute_of(from, "说明"));
}

// Folder order that does not depend on the file system: by name ignoring case, then exactly.
bool library_folder_less(const QString& a, const QString& b) {
    // Names that differ only in case, such as "Abc" and "abc", are settled by the exact
    // comparison, so the order is the same on each run. Kind numbers are given out in this order.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

// A missing libs folder gives an empty list.
QStringList list_library_folders(const QString& program_folder) {
    const QString libs = QDir(program_folder).filePath(QStringLiteral("libs"));
    QStringList folders = QDir(libs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(folders.begin(), folders.end(), library_folder_less);
    return folders;
}

// No replacement produces one of the other marks, so their order does not matter. "a◆b★c" becomes
// a"b, a line end and c.
QString unescape_library_description(const QString& text) {
    QString out = text;
    out.replace(QChar(u'◆'), QChar(u'"'));
    out.replace(QChar(u'■'), QChar(u'='));
    out.replace(QChar(u'●'), QChar(u'&'));
    out.replace(QChar(u'★'), QStringLiteral("\r\n"));
    return out;
}

// Gives the tree its root element from the start, before load has run.
ClassLibraryCatalogue::ClassLibraryCatalogue() { m_tree.create(kLibraryTreeRoot); }

void ClassLibraryCatalogue::load(const QString& program_folder) {
    load_extension_palette(program_folder);
    load_class_library_tree(program_folder);
}

// Numbers the libraries in folder order: the first gets kFirstLibraryComponentKind, the second one
// more. Adding or removing a folder can therefore shift the numbers of those sorted after it.
void ClassLibraryCatalogue::load_extension_palette(const QString& program_folder) {
    const QString libs = QDir(program_folder).filePath(QStringLiteral("libs"));
    QList<LibraryKind> kinds;
    for (const QString& folder : list_library_folders(program_folder))
        kinds.append(make_library_kind(kFirstLibraryComponentKind + int(kinds.size()), folder,
                                       libs + QLatin1Char('/') + folder));
    // The first of two libraries with one 类型 name wins, as every path lookup does.
    m_kinds = LibraryKinds(std::move(kinds));
}

// The cancel entry comes first, so library i of m_kinds stands at row i + 1. palette_texts and
// palette_value keep the same rows and must change together with this.
QStringList ClassLibraryCatalogue::installed_library_names() const {
    QStringList names{kCancelLibraryEntry};
    for (const LibraryKind& library : m_kinds.all()) names.append(library.folder_name);
    return names;
}

int ClassLibraryCatalogue::library_kind(const QString& name) const {
    const LibraryKind* library = library_by_name(name);
    return library ? library->kind_id : -1;
}

QStringList ClassLibraryCatalogue::palette_texts() const {
    QStringList texts{library_name_from_folder(kCancelLibraryEntry)};
    for (const LibraryKind& library : m_kinds.all()) texts.append(library.name);
    return texts;
}

// Row 1, the first library, gives 97 and row 2 gives 98. The cancel row and rows out of range give
// -1.
int ClassLibraryCatalogue::palette_value(int row) const {
    if (row == 0) return -1;
    return row > 0 && row <= m_kinds.all().size() ? 96 + row : -1;
}

// Empties all that was derived from an earlier tree, so it can run again. A core file that fails
// is noted in m_failures and replaced by an empty root, under which the installed libraries are
// still merged.
void ClassLibraryCatalogue::load_class_library_tree(const QString& program_folder) {
    m_failures.clear();
    m_items.clear();
    m_system_keywords.clear();
    m_command_keywords.clear();
    m_constant_keywords.clear();
    m_catalogue.clear();
    m_catalogue_names.clear();

    const QString core_path = QDir(program_folder).filePath(QStringLiteral("sdk/核心类库.xml"));
    QString error;
    if (!m_tree.load_file(core_path, &error)) {
        m_failures.append({core_path, error});
        m_tree.create(kLibraryTreeRoot);
    } else if (m_tree.root_name() != kLibraryTreeRoot) {
        m_failures.append({core_path, QStringLiteral("root element is not 类库")});
        m_tree.create(kLibraryTreeRoot);
    }
    for (const LibraryKind& library : m_kinds.all()) merge_library_file(library);
    // Runs once, after the last merge, so that core and installed libraries are numbered in one
    // sequence.
    add_tree_items();
}

// Copies library, class and member, three levels and no deeper, with the description and the
// library's version. The nodes are rebuilt in m_tree because file and its nodes end with this
// call. On failure the tree stays as it was and the reason goes to m_failures.
bool ClassLibraryCatalogue::merge_library_file(const LibraryKind& library) {
    XmlTree file;
    QString error;
    if (!file.load_file(library.tree_file_path(), &error)) {
        m_failures.append({library.tree_file_path(), error});
        return false;
    }
    const pugi::xml_node source_root = file.node(kLibraryTreeRoot);
    if (!source_root) {
        m_failures.append({library.tree_file_path(), QStringLiteral("root element is not 类库")});
        return false;
    }
    pugi::xml_node root = m_tree.node(kLibraryTreeRoot);
    for_each_element(source_root, [&](const pugi::xml_node& l) {
        pugi::xml_node lib = append_element(root, l, QStringLiteral("0"));
        copy_description(lib, l);
        const QString version = attribute_of(l, "版本");
        put(lib, kVersion, version.isEmpty() ? QStringLiteral("1.0") : version);
        for_each_element(l, [&](const pugi::xml_node& n) {
            // Each class gets the text 4 whatever its file says, so add_tree_items treats it as a
            // class; members keep their own text.
            pugi::xml_node cls = append_element(lib, n, QStringLiteral("4"));
            copy_description(cls, n);
            for_each_element(n, [&](const pugi::xml_node& m) {
                copy_description(append_element(cls, m, node_text(m)), m);
            });
        });
    });
    return true;
}

void ClassLibraryCatalogue::add_catalogue_line(const QString& name, int kind) {
    m_catalogue_names.append({name, kind});
}

// Turns the names collected by the last load into text on the first call and empties the list, so
// later calls return the finished text. It changes members although it is const, so two threads
// must not call it at once.
const QString& ClassLibraryCatalogue::library_catalogue() const {
    for (const auto& [name, kind] : std::as_const(m_catalogue_names)) m_catalogue += completion_catalogue_line(name, kind);
    m_catalogue_names.clear();
    return m_catalogue;
}

// Numbers the items depth first: a library with one class of two members gives 0 for the library,
// 1 for the class, 2 and 3 for the members. Each item also records its parent's number (-1 for a
// library), its depth from 1 to 3 and its path.
void ClassLibraryCatalogue::add_tree_items() {
    const QString blank = QStringLiteral(" ");
    const pugi::xml_node root = m_tree.node(kLibraryTreeRoot);
    for_each_element(root, [&](pugi::xml_node l) {
        const QString l_path = kLibraryTreeRoot + QLatin1Char('/') + node_name(l);
        const int l_item = int(m_items.size());
        m_items.append({node_name(l), 0, -1, 1, l_path});
        // Members get no number in the tree, unlike libraries and classes.
        put(l, kIndex, QString::number(l_item));
        for_each_element(l, [&](pugi::xml_node n) {
            const int d = kind_of(n);
            const QString n_path = l_path + QLatin1Char('/') + node_name(n);
            const int n_item = int(m_items.size());
            m_items.append({node_name(n), d, l_item, 2, n_path});
            put(n, kIndex, QString::number(n_item));
            // A node of kind 4 enters the completion names itself and its members do not. For
            // other kinds it is the reverse: the members enter, as the test at the end of the
            // member loop shows.
            if (d == 4) {
                add_catalogue_line(node_name(n), 4);
                m_system_keywords.prepend(node_name(n) + blank);
            }
            for_each_element(n, [&](const pugi::xml_node& m) {
                const int k = kind_of(m);
                const QString name = node_name(m);
                m_items.append({name, k, n_item, 3, n_path + QLatin1Char('/') + name});
                // Prepending puts later names first. A kind not tested here, such as the 7 of
                // events, enters none of the three lists.
                if (k == 1 || k == 9) m_system_keywords.prepend(name + blank);
                else if (k == 2 || k == 3) m_command_keywords.prepend(name + blank);
                else if (k == 5) m_constant_keywords.prepend(name + blank);
                if (d != 4) add_catalogue_line(name, k);
            });
        });
    });
}

// A path without a readable number falls back to 0, the number of the first item.
int ClassLibraryCatalogue::tree_index(const QString& path) const {
    bool ok = false;
    const int index = m_tree.attribute(path, kIndex).trimmed().toInt(&ok);
    return ok ? index : 0;
}

// Kind 0 leads to 窗口 whatever type_name says. A library type named 甲 leads to 甲类库/甲 below the
// root, so a library's file must name its elements that way to be found.
QString ClassLibraryCatalogue::class_path(const QString& type_name, int kind_id) {
    const QString root = kLibraryTreeRoot + QLatin1Char('/');
    if (kind_id == 0) return root + kCoreLibraryName + QStringLiteral("/窗口");
    if (kind_id < kFirstLibraryComponentKind)
        return root + kCoreLibraryName + QLatin1Char('/') + type_name;
    return root + type_name + QStringLiteral("类库/") + type_name;
}

// The text has to be exactly "7", without blanks. A null node has no children and gives an empty
// list.
QStringList ClassLibraryCatalogue::event_names(const QString& class_path) const {
    QStringList names;
    for_each_element(m_tree.node(class_path), [&](const pugi::xml_node& m) {
        if (node_text(m) == QLatin1String("7")) names.append(node_name(m));
    });
    return names;
}

// The marks are replaced last, so those in a name used for want of a description are turned too. A
// library 甲 with neither attribute gives 甲, a line end and 版本：1.0.
QString ClassLibraryCatalogue::item_description(int item_index) const {
    if (item_index < 0 || item_index >= m_items.size()) return {};
    const LibraryTreeItem& item = m_items[item_index];
    QString text = m_tree.attribute(item.path, kDescription);
    if (text.isEmpty()) text = item.text;
    if (item.depth == 1) {
        const QString version = m_tree.attribute(item.path, kVersion);
        text += QStringLiteral("\r\n版本：") + (version.isEmpty() ? QStringLiteral("1.0") : version);
    }
    return unescape_library_description(text);
}

// The first and last rows are captions with index -1; the rows between carry their place in
// m_items, ready for item_description. The match is case-sensitive.
QList<LibrarySearchHit> ClassLibraryCatalogue::search(const QString& text) const {
    const QString needle = text.trimmed();
    if (needle.isEmpty()) return {};
    QList<LibrarySearchHit> hits{{QStringLiteral("——正在搜索……"), -1}};
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].text.contains(needle, Qt::CaseSensitive)) hits.append({m_items[i].text, i});
    // The size is taken before this row is added, so 1 comes off for the heading only: three finds
    // make 4 rows and the caption says 3.
    hits.append({QStringLiteral("——共搜索到") + QString::number(hits.size() - 1) + QStringLiteral("项"), -1});
    return hits;
}

}  // namespace qiv
