#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qiv {

// Picture numbers of the project tree's items: they tell an item's kind.
namespace tree_picture {
constexpr int root = 0, windows = 1, code = 2, resources = 3, assets_pictures = 4, sounds = 5,
              resource_folder = 6, properties = 7, settings = 8, modules = 9, common_module = 10,
              imports = 11, jar = 12, so = 13, interfaces = 14, interface_function = 15,
              others = 16, drawable_pictures = 17, threads = 18, services = 19, layouts = 20;
}

// One item of the project tree.
struct ProjectTreeItem {
    QString text;
    int picture = 0;
    bool expanded = false;
    ProjectTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<ProjectTreeItem>> children;

    int level() const;  // 1 for the root, 2 for the groups, ...
};

// The project tree 树型框_工程 as data: the ten fixed items and the open project's items below
// them, the selected item, depth-first positions from 0. The tree widget shows it
// (project_tree.h); the project model edits it.
class ProjectTreeModel {
public:
    ProjectTreeModel();

    // Back to the ten fixed items, the root selected.
    void reset();
    ProjectTreeItem* root() const { return m_root.get(); }

    // The first item with that picture at level 2 (the groups 窗口, 代码, ...).
    ProjectTreeItem* group(int picture) const;
    // The first item anywhere, depth-first, with that picture (and text when given).
    ProjectTreeItem* find(int picture, const QString& text = {}, int level = 0) const;
    ProjectTreeItem* child(const ProjectTreeItem* parent, const QString& text) const;
    QStringList child_texts(const ProjectTreeItem* parent) const;

    ProjectTreeItem* add_item(ProjectTreeItem* parent, const QString& text, int picture);
    void remove_item(ProjectTreeItem* item);  // the item and what lies below it
    void remove_children(ProjectTreeItem* parent);
    void set_expanded(ProjectTreeItem* item, bool expanded);
    void set_text(ProjectTreeItem* item, const QString& text);

    int count() const;  // all items
    int position_of(const ProjectTreeItem* item) const;  // -1 when not in the tree
    ProjectTreeItem* item_at(int position) const;         // nullptr past the end

    ProjectTreeItem* selected() const { return m_selected; }
    int selected_position() const { return position_of(m_selected); }
    void select(ProjectTreeItem* item);
    void select_position(int position);

    // Called after every change of items or of an item's text or expansion, and after every
    // change of the selection.
    std::function<void()> on_items_changed;
    std::function<void()> on_selection_changed;
    // When set, an added item is announced alone instead (a view appends it rather than
    // rebuilding itself); a batch that only added items announces each of them so.
    std::function<void(ProjectTreeItem* added)> on_item_added;

    // While one lives, the notifications wait and are sent once (items first) when the last one
    // ends: an open adds hundreds of items, and the view rebuilds itself on each notification.
    // Items only added are announced one by one, each with what was added below it.
    class Batch {
    public:
        explicit Batch(ProjectTreeModel& model) : m_model(model) { ++m_model.m_held; }
        ~Batch() { m_model.end_batch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ProjectTreeModel& m_model;
    };

private:
    void items_changed();
    void selection_changed();
    void end_batch();
    int m_held = 0;
    bool m_items_pending = false;
    bool m_selection_pending = false;
    std::vector<ProjectTreeItem*> m_added;  // added in the batch, in order
    std::unique_ptr<ProjectTreeItem> m_root;
    ProjectTreeItem* m_selected = nullptr;
};

// The context menu of a project-tree item: its name (empty: the item has none) and its entries
// with their enabled state.
struct TreeMenuEntry {
    QString text;
    bool enabled = true;
};
struct TreeMenu {
    QString name;
    std::vector<TreeMenuEntry> entries;
};
TreeMenu project_tree_menu_for(const ProjectTreeItem* item);

}  // namespace qiv
