#include "shell/project_tree.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/program_folder.h"
#include "common/widgets/banded_scroll_bar_style.h"
#include "common/widgets/row_picture_delegate.h"
#include "shell/project_model.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"

namespace qiv {

QIcon project_tree_picture(int picture, const QString& program_folder) {
    // An installation may ship its own pictures as icons/tree/<n>.png; else small drawn ones.
    const QString file = program_path(program_folder, QStringLiteral("icons/tree/%1.png").arg(picture));
    if (QFileInfo::exists(file))
        return QIcon(file);
    static const QRgb colours[21] = {0x3a7bd5, 0x4a90e2, 0x50b86c, 0xe2a93b, 0x9b59b6, 0xe67e22, 0xf1c40f,
                                     0x7f8c8d, 0x95a5a6, 0x16a085, 0x1abc9c, 0x8e44ad, 0xc0392b, 0xd35400,
                                     0x2c3e50, 0x2980b9, 0x27ae60, 0xbdc3c7, 0xe74c3c, 0x34495e, 0xf39c12};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(colours[qBound(0, picture, 20)]));
    painter.setPen(Qt::NoPen);
    if (picture == tree_picture::windows || picture == tree_picture::code)
        painter.drawRect(2, 2, 12, 12);
    else
        painter.drawRoundedRect(1, 3, 14, 11, 3, 3);
    return QIcon(pixmap);
}

ProjectTreeView::ProjectTreeView(QTreeWidget* tree, ProjectTreeModel& model, ProjectModel& project,
                                 ProjectServices& services)
    : QObject(tree), m_tree(tree), m_model(model), m_project(project), m_services(services) {
    m_tree->setHeaderHidden(true);
    // Every row is one line of text beside a small picture: the view takes the first row's
    // height for all instead of measuring each row whenever an item is added.
    m_tree->setUniformRowHeights(true);
    // A window or module added moves every row below it, and the view repaints them all: each
    // row's picture is kept, so that repaint shapes no text.
    m_tree->setItemDelegate(new RowPictureDelegate(QStringLiteral("project-tree"), m_tree));
    // And its scroll bar takes the new range: drawn in bands, as the completion list's is.
    draw_in_bands(m_tree->verticalScrollBar());
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model.on_items_changed = [this] { rebuild(); };
    m_model.on_item_added = [this](ProjectTreeItem* added) { append_item(added); };
    m_model.on_selection_changed = [this] { show_selection(); };
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { on_current_changed(current); });
    connect(m_tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { on_activated(item); });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &ProjectTreeView::on_context_menu);
    rebuild();
}

QTreeWidgetItem* ProjectTreeView::widget_item(const ProjectTreeItem* item) const { return m_widget_items.value(item); }

void ProjectTreeView::remember(QTreeWidgetItem* widget_item, ProjectTreeItem* item) {
    m_items.insert(widget_item, item);
    m_widget_items.insert(item, widget_item);
}

const QIcon& ProjectTreeView::picture(int number) {
    const QString& folder = m_project.extras().program_folder;
    if (folder != m_pictures_folder) {
        m_pictures.clear();
        m_pictures_folder = folder;
    }
    auto it = m_pictures.find(number);
    if (it == m_pictures.end())
        it = m_pictures.insert(number, project_tree_picture(number, folder));
    return it.value();
}

void ProjectTreeView::add_items(QTreeWidgetItem* parent_widget, const ProjectTreeItem* parent) {
    for (const auto& child : parent->children) {
        auto* w = new QTreeWidgetItem(parent_widget, {child->text});
        w->setIcon(0, picture(child->picture));
        remember(w, child.get());
        add_items(w, child.get());
        w->setExpanded(child->expanded);
    }
}

// The tree is rebuilt whole after every change; the project model batches the many changes of
// an open into one.
void ProjectTreeView::rebuild() {
    m_syncing = true;
    m_tree->clear();
    m_items.clear();
    m_widget_items.clear();
    ProjectTreeItem* root = m_model.root();
    auto* w = new QTreeWidgetItem(m_tree, {root->text});
    w->setIcon(0, picture(root->picture));
    remember(w, root);
    add_items(w, root);
    w->setExpanded(true);
    m_syncing = false;
    show_selection();
}

// One item added to the model (a pasted or inserted window, a new module): appended under its
// parent's widget item, the rest of the widget and its current item kept.
void ProjectTreeView::append_item(ProjectTreeItem* added) {
    QTreeWidgetItem* parent = widget_item(added->parent);
    if (!parent)
        return rebuild();
    m_syncing = true;
    auto* w = new QTreeWidgetItem(parent, {added->text});
    w->setIcon(0, picture(added->picture));
    remember(w, added);
    add_items(w, added);
    w->setExpanded(added->expanded);
    if (added->parent->parent)  // the root stays expanded, as rebuilding leaves it
        parent->setExpanded(added->parent->expanded);
    m_syncing = false;
}

void ProjectTreeView::show_selection() {
    QTreeWidgetItem* w = widget_item(m_model.selected());
    if (!w || m_tree->currentItem() == w)
        return;
    m_syncing = true;
    // While the current row changes the view lays itself out again and on the way counts its
    // rows short once: a shown scroll bar would be hidden and shown again, the column resized
    // twice and the whole tree painted twice. A scroll bar shown stays shown meanwhile.
    const bool keep_bar = m_tree->verticalScrollBar()->isVisible() && m_tree->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (keep_bar)
        m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tree->setCurrentItem(w);
    if (keep_bar)
        m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_syncing = false;
}

void ProjectTreeView::on_current_changed(QTreeWidgetItem* current) {
    if (m_syncing || !current)
        return;
    if (ProjectTreeItem* item = m_items.value(current))
        m_model.select(item);
}

void ProjectTreeView::on_activated(QTreeWidgetItem* w) {
    if (ProjectTreeItem* item = m_items.value(w)) {
        m_model.select(item);
        m_project.activate_project_tree_node();
    }
}

void ProjectTreeView::on_context_menu(const QPoint& pos) {
    if (!m_project.project().project_open)
        return;
    if (QTreeWidgetItem* w = m_tree->itemAt(pos))
        on_current_changed(w);
    const TreeMenu tree_menu = project_tree_menu_for(m_model.selected());
    if (tree_menu.name.isEmpty())
        return;
    const ProjectTreeItem* item = m_model.selected();
    if (item->picture == tree_picture::assets_pictures)
        m_project.extras().image_dialog_page = 1;
    else if (item->picture == tree_picture::drawable_pictures)
        m_project.extras().image_dialog_page = 2;
    QMenu menu(m_tree);
    menu.setObjectName(tree_menu.name);
    for (const TreeMenuEntry& e : tree_menu.entries) {
        QAction* action = menu.addAction(e.text);
        action->setEnabled(e.enabled);
        const QString name = tree_menu.name, text = e.text;
        connect(action, &QAction::triggered, this, [this, name, text] { run_menu_entry(name, text); });
    }
    menu.exec(m_tree->viewport()->mapToGlobal(pos));
}

void ProjectTreeView::run_menu_entry(const QString& menu, const QString& entry) {
    ProjectModel& p = m_project;
    const bool view = entry == QStringLiteral("查看");
    if (menu == QStringLiteral("窗口")) {
        if (view) p.view_window();
        else if (entry == QStringLiteral("插入新窗口")) p.insert_new_window();
        else p.delete_window();
    } else if (menu == QStringLiteral("代码")) {
        p.view_code_module();
    } else if (menu == QStringLiteral("模块")) {
        if (view) p.view_common_module();
        else if (entry == QStringLiteral("创建公用模块")) p.create_common_module();
        else p.delete_common_module();
    } else if (menu == QStringLiteral("线程")) {
        if (view) p.view_thread_module();
        else if (entry == QStringLiteral("创建多线程操作")) p.create_thread_module();
        else p.delete_thread_module();
    } else if (menu == QStringLiteral("服务")) {
        if (view) p.view_service_module();
        else if (entry == QStringLiteral("创建后台服务")) p.create_service_module();
        else p.delete_service_module();
    } else if (menu == QStringLiteral("接口")) {
        call_hook(m_services.interface_menu_command, entry);
    } else {
        // 图片, 声音, 其他, 属性, 布局, JAR包, SO库: 查看 opens what activation opens.
        p.activate_project_tree_node();
    }
}

}  // namespace qiv
