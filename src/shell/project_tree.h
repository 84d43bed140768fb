#pragma once
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPoint>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class ProjectModel;
class ProjectTreeModel;
struct ProjectServices;
struct ProjectTreeItem;

// The picture of a project-tree item by number (0 to 20).
QIcon project_tree_picture(int picture, const QString& program_folder);

// Shows the project tree's data in 树型框_工程 (made by the main window) and turns its events
// into the project tree's commands: activation (double click, Enter) and the context menus.
class ProjectTreeView : public QObject {
    Q_OBJECT
public:
    ProjectTreeView(QTreeWidget* tree, ProjectTreeModel& model, ProjectModel& project,
                    ProjectServices& services);

    QTreeWidget* widget() const { return m_tree; }
    QTreeWidgetItem* widget_item(const ProjectTreeItem* item) const;
    // Runs a context-menu entry of the selected item (what choosing it in the menu does).
    void run_menu_entry(const QString& menu, const QString& entry);

private:
    void rebuild();
    void append_item(ProjectTreeItem* added);
    void show_selection();
    void add_items(QTreeWidgetItem* parent_widget, const ProjectTreeItem* parent);
    void on_current_changed(QTreeWidgetItem* current);
    void on_activated(QTreeWidgetItem* item);
    void on_context_menu(const QPoint& pos);
    const QIcon& picture(int number);

    QTreeWidget* m_tree;
    ProjectTreeModel& m_model;
    ProjectModel& m_project;
    ProjectServices& m_services;
    void remember(QTreeWidgetItem* widget_item, ProjectTreeItem* item);
    QHash<QTreeWidgetItem*, ProjectTreeItem*> m_items;
    QHash<const ProjectTreeItem*, QTreeWidgetItem*> m_widget_items;  // the same pairs, the other way
    // The pictures by number, made once for the program folder they came from: each is a file
    // check or a drawing, and the tree is rebuilt after every change.
    QHash<int, QIcon> m_pictures;
    QString m_pictures_folder;
    bool m_syncing = false;
};

}  // namespace qiv
