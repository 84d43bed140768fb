#pragma once
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qiv {

// One line of the menu bar's definition: a top menu (depth 0), an item or sub-menu (depth 1)
// or an item of a sub-menu (depth 2). An empty caption is a separator.
struct MenuEntry {
    int depth = 1;
    QString caption;
    bool checkable = false;
    bool sub_menu = false;
};

// The menu bar in order, every item under the caption of its definition.
const QList<MenuEntry>& menu_definition();

// The keys bound to menu items, by item caption.
const QHash<QString, QKeySequence>& menu_shortcut_keys();

// The captions that show the keys beside the items, by item caption.
const QList<std::pair<QString, QString>>& shortcut_captions();

// The built menu bar: every item an action named by its caption, disabled until a command is
// bound to it; every menu named by its caption.
struct MenuBarActions {
    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
};
MenuBarActions build_menu_bar(QMenuBar* bar);

// Rewrites the item captions so that they show their keys.
void set_shortcut_captions(const MenuBarActions& menus);

// Binds each key to its item on the window; a disabled item ignores its key.
void bind_menu_shortcut_keys(const MenuBarActions& menus, QWidget* window);
// Binds the project's save and build keys (保存(&S), 编译(&C), 编译并安装运行(&R)) to those items
// on another window of the project, whose other keys stay its own.
void bind_project_keys(const MenuBarActions& menus, QWidget* window);

}  // namespace qiv
