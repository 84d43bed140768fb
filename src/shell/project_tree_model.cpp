/*
 * Holds the project tree as plain items, each owned by its parent, and decides which context menu
 * an item gets. Changes go through the model's methods, which report them by callbacks: one for an
 * added item, one for other item changes, one for the selection. While a batch is held the reports
 * are only noted, and end_batch sends them together, items before selection. Raw item pointers
 * handed out stay valid until the item, or one above it, is removed or the tree is reset.
 */
#include "shell/project_tree_model.h"

#include <algorithm>
#include <utility>

namespace qiv {

// Counts the item and its ancestors: the root is 1, a group 2, an item in a group 3. The menu
// rules below rely on these numbers.
int ProjectTreeItem::level() const {
    int n = 1;
    for (const ProjectTreeItem* p = parent; p; p = p->parent)
        ++n;
    return n;
}

ProjectTreeModel::ProjectTreeModel() { reset(); }

void ProjectTreeModel::reset() {
    // Replacing the root destroys all the old items, so m_selected must point at the new root
    // before a listener is called.
    m_root = std::make_unique<ProjectTreeItem>();
    m_root->text = QStringLiteral("工程数据");
    m_root->picture = tree_picture::root;
    m_root->expanded = true;
    static const struct { const char16_t* text; int picture; } groups[] = {
        {u"窗口", tree_picture::windows},     {u"代码", tree_picture::code},
        {u"资源", tree_picture::resources},   {u"设置", tree_picture::settings},
        {u"模块", tree_picture::modules},     {u"引入", tree_picture::imports},
        {u"接口", tree_picture::interfaces},  {u"线程", tree_picture::threads},
        {u"服务", tree_picture::services},
    };
    for (const auto& g : groups) {
        auto item = std::make_unique<ProjectTreeItem>();
        item->text = QString::fromUtf16(g.text);
        item->picture = g.picture;
        item->parent = m_root.get();
        m_root->children.push_back(std::move(item));
    }
    m_selected = m_root.get();
    items_changed();
    selection_changed();
}

// Looks only at the root's direct children, so an item deeper down with the same picture is not
// found.
ProjectTreeItem* ProjectTreeModel::group(int picture) const {
    for (const auto& c : m_root->children)
        if (c->picture == picture)
            return c.get();
    return nullptr;
}

namespace {
// Tests the item before its children and returns the first match. An empty text matches any text
// and level 0 any level.
ProjectTreeItem* find_in(ProjectTreeItem* item, int picture, const QString& text, int level) {
    if (item->picture == picture && (text.isEmpty() || item->text == text) &&
        (level == 0 || item->level() == level))
        return item;
    for (const auto& c : item->children)
        if (ProjectTreeItem* f = find_in(c.get(), picture, text, level))
            return f;
    return nullptr;
}

// Counts the item itself too, so a freshly reset tree gives 10: the root and nine groups.
int count_in(const ProjectTreeItem* item) {
    int n = 1;
    for (const auto& c : item->children)
        n += count_in(c.get());
    return n;
}

// Depth-first walk: position counts down to the wanted item.
ProjectTreeItem* at_in(ProjectTreeItem* item, int& position) {
    // The count is shared by reference across the recursion, so each visited item uses up one. In
    // a fresh tree position 2 falls to 1 at the root and 0 at 窗口, which has no children, so 代码 is
    // returned. A position past the end gives null.
    if (position == 0)
        return item;
    --position;
    for (const auto& c : item->children)
        if (ProjectTreeItem* f = at_in(c.get(), position))
            return f;
    return nullptr;
}

// The reverse of at_in, in the same order: adds one for each item passed. The count is meaningful
// only when the result is true.
bool position_in(const ProjectTreeItem* item, const ProjectTreeItem* wanted, int& position) {
    if (item == wanted)
        return true;
    ++position;
    for (const auto& c : item->children)
        if (position_in(c.get(), wanted, position))
            return true;
    return false;
}

// Walks up from wanted, so an item contains itself, and a null wanted is contained in nothing.
bool contains(const ProjectTreeItem* item, const ProjectTreeItem* wanted) {
    for (const ProjectTreeItem* p = wanted; p; p = p->parent)
        if (p == item)
            return true;
    return false;
}
}  // namespace

ProjectTreeItem* ProjectTreeModel::find(int picture, const QString& text, int level) const {
    return find_in(m_root.get(), picture, text, level);
}

ProjectTreeItem* ProjectTreeModel::child(const ProjectTreeItem* parent, const QString& text) const {
    if (!parent)
        return nullptr;
    for (const auto& c : parent->children)
        if (c->text == text)
            return c.get();
    return nullptr;
}

QStringList ProjectTreeModel::child_texts(const ProjectTreeItem* parent) const {
    QStringList texts;
    if (parent)
        for (const auto& c : parent->children)
            texts << c->text;
    return texts;
}

ProjectTreeItem* ProjectTreeModel::add_item(ProjectTreeItem* parent, const QString& text, int picture) {
    if (!parent)
        return nullptr;
    auto item = std::make_unique<ProjectTreeItem>();
    item->text = text;
    item->picture = picture;
    item->parent = parent;
    ProjectTreeItem* raw = item.get();
    parent->children.push_back(std::move(item));
    // In a batch the item is only remembered, for end_batch to report. Without an on_item_added
    // listener the addition counts as a general change, which items_changed holds back by itself.
    if (m_held > 0 && on_item_added)
        m_added.push_back(raw);
    else if (on_item_added)
        on_item_added(raw);
    else
        items_changed();
    return raw;
}

void ProjectTreeModel::remove_item(ProjectTreeItem* item) {
    if (!item || !item->parent)
        return;  // the root stays
    // Must be worked out before the erase, since it reads parent links of items that the erase
    // destroys along with this one.
    const bool selection_lost = contains(item, m_selected);
    ProjectTreeItem* parent = item->parent;
    auto& siblings = parent->children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [item](const auto& c) { return c.get() == item; }),
                   siblings.end());
    // Moved before the listeners run: the tree view's rebuild reads the selection and would
    // otherwise meet a destroyed item.
    if (selection_lost)
        m_selected = parent;
    items_changed();
    if (selection_lost)
        selection_changed();
}

void ProjectTreeModel::remove_children(ProjectTreeItem* parent) {
    if (!parent)
        return;
    // The parent itself survives, and contains() would count it, so a selection on the parent is
    // excluded first.
    const bool selection_lost = m_selected != parent && contains(parent, m_selected);
    parent->children.clear();
    if (selection_lost)
        m_selected = parent;
    items_changed();
    if (selection_lost)
        selection_changed();
}

void ProjectTreeModel::set_expanded(ProjectTreeItem* item, bool expanded) {
    // An unchanged value is not reported, which spares the view a full rebuild.
    if (item && item->expanded != expanded) {
        item->expanded = expanded;
        items_changed();
    }
}

void ProjectTreeModel::set_text(ProjectTreeItem* item, const QString& text) {
    if (item && item->text != text) {
        item->text = text;
        items_changed();
    }
}

int ProjectTreeModel::count() const { return count_in(m_root.get()); }

int ProjectTreeModel::position_of(const ProjectTreeItem* item) const {
    if (!item)
        return -1;
    int position = 0;
    // Gives -1 both for null and for an item that is not in this tree.
    return position_in(m_root.get(), item, position) ? position : -1;
}

ProjectTreeItem* ProjectTreeModel::item_at(int position) const {
    if (position < 0)
        return nullptr;
    return at_in(m_root.get(), position);
}

void ProjectTreeModel::select(ProjectTreeItem* item) {
    // Selecting the current item again reports nothing, so a view that echoes the selection back
    // does not start a loop.
    if (!item || item == m_selected)
        return;
    m_selected = item;
    selection_changed();
}

// A position out of range becomes null in item_at, and select ignores it, so the old selection
// stays.
void ProjectTreeModel::select_position(int position) { select(item_at(position)); }

void ProjectTreeModel::items_changed() {
    if (m_held > 0)
        m_items_pending = true;
    else if (on_items_changed)
        on_items_changed();
}

void ProjectTreeModel::selection_changed() {
    if (m_held > 0)
        m_selection_pending = true;
    else if (on_selection_changed)
        on_selection_changed();
}

void ProjectTreeModel::end_batch() {
    // Batches nest: only the end of the outermost one reports.
    if (--m_held > 0)
        return;
    // The notes are taken and cleared before a listener is called, so changes a listener makes are
    // not mixed with this batch.
    const bool items = std::exchange(m_items_pending, false);
    const bool selection = std::exchange(m_selection_pending, false);
    const std::vector<ProjectTreeItem*> added = std::exchange(m_added, {});
    // Removing items or resetting sets this flag as well, so the pointers in added, which may then
    // be dead, are not followed on this path.
    if (items) {
        items_changed();  // any other change: what was added is shown with the rest
    } else {
        // An item added below another added one comes with it.
        const auto added_above = [&added](const ProjectTreeItem* item) {
            // If A is added and then B below A, only A is reported. The view's append_item adds
            // A's children with it, so reporting B too would show it twice.
            for (const ProjectTreeItem* p = item->parent; p; p = p->parent)
                if (std::find(added.begin(), added.end(), p) != added.end())
                    return true;
            return false;
        };
        for (ProjectTreeItem* item : added)
            if (!added_above(item) && on_item_added)
                on_item_added(item);
    }
    // Comes last, so that the view already has a row for a newly added item that is selected.
    if (selection)
        selection_changed();
}

}  // namespace qiv

namespace qiv {

namespace {
// Entries start enabled; the caller then switches off those that do not fit the item.
TreeMenu menu(const char16_t* name, std::initializer_list<const char16_t*> texts) {
    TreeMenu m;
    m.name = QString::fromUtf16(name);
    for (const char16_t* t : texts)
        m.entries.push_back({QString::fromUtf16(t), true});
    return m;
}
void set_enabled(TreeMenu& m, const QString& text, bool enabled) {
    for (TreeMenuEntry& e : m.entries)
        if (e.text == text)
            e.enabled = enabled;
}
}  // namespace

// An empty name means no menu, and the view tests for that. The name and entry texts are also what
// run_menu_entry compares, so a text changed here has to change there.
TreeMenu project_tree_menu_for(const ProjectTreeItem* item) {
    if (!item)
        return {};
    using namespace tree_picture;
    const int level = item->level();
    const bool has_children = !item->children.empty();
    const QString view = QStringLiteral("查看"), remove = QStringLiteral("删除");
    switch (item->picture) {
    case windows: {
        if (level != 2 && level != 3)
            return {};
        TreeMenu m = menu(u"窗口", {u"查看", u"插入新窗口", u"删除"});
        // On the group only 插入新窗口 is enabled. On a window 查看 is too, and 删除 unless it is 主窗口.
        set_enabled(m, view, level == 3);
        set_enabled(m, remove, level == 3 && item->text != QStringLiteral("主窗口"));
        return m;
    }
    case code: return level == 3 ? menu(u"代码", {u"查看"}) : TreeMenu{};
    case assets_pictures:
    case drawable_pictures: return menu(u"图片", {u"查看"});
    case sounds: return menu(u"声音", {u"查看"});
    case others: return menu(u"其他", {u"查看"});
    case properties: return menu(u"属性", {u"查看"});
    case layouts: return menu(u"布局", {u"查看"});
    case modules:
    case common_module: {
        // The group picture must be at level 2 and the item picture must not be; a mismatch gets
        // no menu.
        if ((item->picture == modules) != (level == 2))
            return {};
        TreeMenu m = menu(u"模块", {u"查看", u"创建公用模块", u"删除"});
        set_enabled(m, view, level == 3);
        set_enabled(m, remove, level == 3);
        // Only an empty group can create one, so there is at most one common module by this route.
        set_enabled(m, QStringLiteral("创建公用模块"), level == 2 && !has_children);
        return m;
    }
    case jar: return level == 3 ? menu(u"JAR包", {u"查看"}) : TreeMenu{};
    case so: return level == 3 ? menu(u"SO库", {u"查看"}) : TreeMenu{};
    case interfaces:
    case interface_function: {
        if ((item->picture == interfaces) != (level == 2))
            return {};
        TreeMenu m = menu(u"接口", {u"查看", u"创建接口函数", u"导入接口函数", u"导出接口函数", u"重命名",
                                   u"创建全局应用(Application)", u"删除"});
        // These three need a function to act on; the other entries stay enabled on the group as
        // well.
        for (const QString& t : {view, QStringLiteral("重命名"), remove})
            set_enabled(m, t, level == 3);
        return m;
    }
    case threads: {
        if (level != 2 && level != 3)
            return {};
        TreeMenu m = menu(u"线程", {u"查看", u"创建多线程操作", u"删除"});
        // 创建多线程操作 stays enabled even when threads exist, unlike 创建后台服务 below, which needs an empty
        // group.
        set_enabled(m, view, level == 3);
        set_enabled(m, remove, level == 3);
        return m;
    }
    case services: {
        if (level != 2 && level != 3)
            return {};
        TreeMenu m = menu(u"服务", {u"查看", u"创建后台服务", u"删除"});
        set_enabled(m, view, level == 3);
        set_enabled(m, remove, level == 3);
        set_enabled(m, QStringLiteral("创建后台服务"), level == 2 && !has_children);
        return m;
    }
    // The root and groups such as 资源, 设置 and 引入 end here without a menu.
    default: return {};
    }
}

}  // namespace qiv
