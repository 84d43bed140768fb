/*
 * Shows the class-library catalogue as a tree, a palette and a search list, and turns clicks in
 * them into signals for the surrounding window. The position of an item in m_items equals its
 * index in the catalogue, so search hits, paths and descriptions all meet in that one number. The
 * palette is filled at construction, while the tree waits until it is shown or asked for. Whatever
 * leads to a tree item ends in select_tree_item, which fills the tree if needed; making an item
 * current then brings its description into the description box through currentItemChanged.
 */
#include "editor/library_panel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/class_library_catalogue.h"
#include "editor/library_icons.h"

namespace qiv {

namespace {

// The number under this role depends on the widget: a component kind in the palette, a catalogue
// tree index in the search results, and a node kind in the tree.
constexpr int kValueRole = Qt::UserRole;

QListWidgetItem* add_list_line(QListWidget* list, const QString& text, int value, const QIcon& icon = {}) {
    auto* item = new QListWidgetItem(icon, text, list);
    item->setData(kValueRole, value);
    return item;
}

}  // namespace

LibraryPanel::LibraryPanel(const ClassLibraryCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue) {
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("树型框_类库"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(16, 16));
    m_search_edit = new QLineEdit(this);
    m_search_edit->setObjectName(QStringLiteral("编辑框_搜索内容"));
    m_search_button = new QPushButton(QStringLiteral("搜索命令"), this);
    m_search_button->setObjectName(QStringLiteral("按钮_搜索"));

    auto* search_row = new QHBoxLayout;
    search_row->addWidget(m_search_edit, 1);
    search_row->addWidget(m_search_button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree, 1);
    layout->addLayout(search_row);

    // Placed by the main window; until then hidden children of the panel.
    m_palette = new QListWidget(this);
    m_palette->setObjectName(QStringLiteral("列表框_扩展组件"));
    m_palette->setIconSize(QSize(24, 24));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("编辑框_提示信息"));
    m_description->setReadOnly(true);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("列表框_搜索结果"));
    for (QWidget* w : {static_cast<QWidget*>(m_palette), static_cast<QWidget*>(m_description),
                       static_cast<QWidget*>(m_results)})
        w->hide();

    build_palette();
    m_tree->installEventFilter(this);  // its items are made when it is first shown
    show_load_failures();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &LibraryPanel::show_library_description);
    connect(m_search_button, &QPushButton::clicked, this, &LibraryPanel::search_library_commands);
    connect(m_results, &QListWidget::itemDoubleClicked, this, &LibraryPanel::go_to_library_search_result);
    connect(m_palette, &QListWidget::itemClicked, this, &LibraryPanel::on_palette_clicked);
}

void LibraryPanel::set_message_handler(std::function<void(const QString&)> handler) {
    m_message_handler = std::move(handler);
}

void LibraryPanel::tell(const QString& text) {
    // Without a handler the text appears in a modal box, so the caller waits there until the user
    // closes it.
    if (m_message_handler) m_message_handler(text);
    else QMessageBox::information(window(), QStringLiteral("提示"), text);
}

void LibraryPanel::show_load_failures() {
    // The IDE runs on with what could be read; the user learns which file was passed over.
    QStringList lines;
    // With no failures the joined list is empty and the description box starts blank.
    for (const CatalogueLoadFailure& failure : m_catalogue.load_failures())
        lines << QStringLiteral("类库文件加载失败：") + QDir::toNativeSeparators(failure.file_path) +
                     QStringLiteral("（") + failure.error + QStringLiteral("）");
    m_description->setPlainText(lines.join(QLatin1Char('\n')));
}

// Row 0 is the pointer row and carries -1, which on_palette_clicked passes on as "no component".
// Library rows start at 1 and are looked up by kind 96 + row, so row 1 is kind 97. The texts must
// hold at least the pointer row, and each later row needs a library under its kind, because the
// result is used directly.
void LibraryPanel::build_palette() {
    const QStringList texts = m_catalogue.palette_texts();
    add_list_line(m_palette, texts.first(), -1, QIcon(library_pointer_pixmap()));
    for (int row = 1; row < texts.size(); ++row) {
        const LibraryKind* library = m_catalogue.library_by_kind(96 + row);
        add_list_line(m_palette, texts[row], m_catalogue.palette_value(row),
                      QIcon(load_library_bitmap(library->palette_icon_path(), 24)));
    }
}

QTreeWidget* LibraryPanel::library_tree_view() const {
    // Filling on demand changes the panel behind a const getter, hence the cast; callers get a
    // tree that already has its items.
    const_cast<LibraryPanel*>(this)->ensure_tree();
    return m_tree;
}

bool LibraryPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: it goes on to the base class, so the tree still handles its own
    // show event.
    if (watched == m_tree && event->type() == QEvent::Show) ensure_tree();
    return QWidget::eventFilter(watched, event);
}

void LibraryPanel::ensure_tree() {
    if (m_tree_built) return;
    // Set before the build, so a nested call during it returns at once instead of filling the tree
    // twice.
    m_tree_built = true;
    build_tree();
}

void LibraryPanel::build_tree() {
    m_tree->clear();
    m_items.clear();
    QList<QIcon> icons;
    for (int kind = 0; kind < 12; ++kind) icons.append(QIcon(library_node_kind_pixmap(kind)));
    for (const LibraryTreeItem& entry : m_catalogue.tree_items()) {
        // A parent is given as an index into the items made so far, so the catalogue must list
        // each parent before its children. A negative parent makes a top-level item.
        QTreeWidgetItem* item = entry.parent < 0 ? new QTreeWidgetItem(m_tree)
                                                 : new QTreeWidgetItem(m_items[entry.parent]);
        item->setText(0, entry.text);
        // A kind outside 0 to 11 has no picture and gets an empty icon rather than an index past
        // the list.
        item->setIcon(0, entry.kind >= 0 && entry.kind < icons.size() ? icons[entry.kind] : QIcon());
        item->setData(0, kValueRole, entry.kind);
        m_items.append(item);
    }
}

void LibraryPanel::show_library_description() {
    // With no current item the lookup gives -1, and the description box keeps its text.
    const int index = m_items.indexOf(m_tree->currentItem());
    if (index < 0) return;
    m_description->setPlainText(m_catalogue.item_description(index));
    emit description_shown();
}

void LibraryPanel::search_library_commands() {
    const QList<LibrarySearchHit> hits = m_catalogue.search(m_search_edit->text());
    // The return comes before the result list is cleared, so the hits of an earlier search stay in
    // place.
    if (hits.isEmpty()) {
        tell(QStringLiteral("搜索内容不能为空！"));
        return;
    }
    emit search_results_shown();
    m_results->clear();
    for (const LibrarySearchHit& hit : hits) add_list_line(m_results, hit.text, hit.value);
    // The last line becomes current, so the view starts at the end of the results.
    m_results->setCurrentRow(m_results->count() - 1);
    m_results->setFocus();
}

void LibraryPanel::go_to_library_search_result() {
    const QListWidgetItem* line = m_results->currentItem();
    // A missing line counts as -1, the same as a line whose stored value is negative, and neither
    // moves the tree.
    const int index = line ? line->data(kValueRole).toInt() : -1;
    if (index < 0) return;
    select_tree_item(index, false);
}

void LibraryPanel::show_component_commands(const QString& text, bool library) {
    // Both marks %1 are replaced by the same text: "地图" from the extension palette becomes
    // "类库/地图类库/地图". A basic component is looked up under the core library's name instead.
    const QString path = library ? QStringLiteral("类库/%1类库/%1").arg(text)
                                 : QStringLiteral("类库/%1/%2").arg(kCoreLibraryName, text);
    select_tree_item(m_catalogue.tree_index(path), true);
}

void LibraryPanel::show_selected_component_commands(int kind, const QString& type_name) {
    // Kind 0 has a fixed place in the tree, index 1, so no path is built from the type name.
    const int index = kind == 0 ? 1 : m_catalogue.tree_index(ClassLibraryCatalogue::class_path(type_name, kind));
    select_tree_item(index, true);
}

void LibraryPanel::select_tree_item(int index, bool expand) {
    // The page is requested first, so that a directly connected window can bring the tree to the
    // front before it takes the focus. This happens even when the index turns out to be out of
    // range and nothing gets selected.
    emit tree_page_requested();
    ensure_tree();
    if (index < 0 || index >= m_items.size()) return;
    m_tree->setFocus();
    m_tree->setCurrentItem(m_items[index]);
    if (expand) m_items[index]->setExpanded(true);
}

void LibraryPanel::on_palette_clicked() {
    const QListWidgetItem* item = m_palette->currentItem();
    if (!item) return;
    const int kind = item->data(kValueRole).toInt();
    emit extension_component_chosen(kind, kind < 0 ? QString() : item->text());
}

}  // namespace qiv
