// The project tree: its fixed items, the items a project adds, positions, the context menus'
// enabled states, and the tree widget kept in step with the data (offscreen).
#include <QApplication>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>

#include "common/program_folder.h"
#include "fixtures/fake_ide.h"
#include "fixtures/project_fakes.h"
#include "shell/project_model.h"
#include "shell/project_tree.h"
#include "shell/project_tree_model.h"

using namespace qiv;
using namespace qiv::testing;

namespace {
QString enabled_entries(const TreeMenu& m) {
    QStringList list;
    for (const TreeMenuEntry& e : m.entries)
        list << (e.enabled ? e.text : QStringLiteral("-") + e.text);
    return m.name + QStringLiteral(":") + list.join(QLatin1Char(','));
}

// A new project's tree shown in a window of the given size.
struct ShownTree {
    FakeIde ide;
    ProjectModel& model = ide.model;
    QTreeWidget widget;
    ProjectTreeView view{&widget, ide.tree, ide.model, ide.services};
    ShownTree(const QString& folder, QSize size) {
        model.extras().program_folder = folder;
        ide.ui.save_file = folder + "/shown.qiv";
        widget.resize(size);
    }
    bool open() {
        if (!model.confirm_new_project("com.t", "t")) return false;
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }
};
}  // namespace

class TestProjectTree : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
private slots:
    void initTestCase() {
        QDir().mkpath(m_dir.path() + "/workspace");
    }

    void fixed_items_and_positions() {
        ProjectTreeModel tree;
        QCOMPARE(tree.count(), 10);
        QCOMPARE(tree.child_texts(tree.root()),
                 (QStringList{"窗口", "代码", "资源", "设置", "模块", "引入", "接口", "线程", "服务"}));
        const int pictures[] = {0, 1, 2, 3, 8, 9, 11, 14, 18, 19};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(tree.item_at(i)->picture, pictures[i]);
        QCOMPARE(tree.item_at(10), nullptr);
        ProjectTreeItem* w = tree.add_item(tree.group(tree_picture::windows), "主窗口", 1);
        QCOMPARE(tree.position_of(w), 2);
        QCOMPARE(w->level(), 3);
        tree.select(w);
        tree.remove_item(w);
        QCOMPARE(tree.selected(), tree.group(tree_picture::windows));  // never a dangling selection
    }

    void menus_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has_child");
        QTest::addColumn<QString>("menu");
        QTest::newRow("window group") << 1 << 2 << "窗口" << false << "窗口:-查看,插入新窗口,-删除";
        QTest::newRow("main window") << 1 << 3 << "主窗口" << false << "窗口:查看,插入新窗口,-删除";
        QTest::newRow("renamed first window") << 1 << 3 << "首页" << false << "窗口:查看,插入新窗口,删除";
        QTest::newRow("code group") << 2 << 2 << "代码" << false << "";
        QTest::newRow("code module") << 2 << 3 << "主窗口代码" << false << "代码:查看";
        QTest::newRow("module group empty") << 9 << 2 << "模块" << false << "模块:-查看,创建公用模块,-删除";
        QTest::newRow("module group full") << 9 << 2 << "模块" << true << "模块:-查看,-创建公用模块,-删除";
        QTest::newRow("common module") << 10 << 3 << "公用模块" << false << "模块:查看,-创建公用模块,删除";
        QTest::newRow("service group full") << 19 << 2 << "服务" << true << "服务:-查看,-创建后台服务,-删除";
        QTest::newRow("service") << 19 << 3 << "后台服务操作" << false << "服务:查看,-创建后台服务,删除";
        QTest::newRow("thread group") << 18 << 2 << "线程" << true << "线程:-查看,创建多线程操作,-删除";
        QTest::newRow("interface") << 15 << 3 << "Api" << false
            << "接口:查看,创建接口函数,导入接口函数,导出接口函数,重命名,创建全局应用(Application),删除";
        QTest::newRow("root") << 0 << 1 << "工程数据" << false << "";
        QTest::newRow("resources") << 3 << 2 << "资源" << false << "";
        QTest::newRow("folder") << 6 << 3 << "assets资源" << false << "";
    }
    void menus() {
        QFETCH(int, picture);
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(bool, has_child);
        QFETCH(QString, menu);
        ProjectTreeModel tree;
        ProjectTreeItem* parent = level == 1 ? nullptr : level == 2 ? tree.root() : tree.group(picture == 10 ? 9 : picture == 15 ? 14 : picture == 6 ? 3 : picture);
        ProjectTreeItem* item = level == 1 ? tree.root() : level == 2 ? tree.group(picture) : tree.add_item(parent, text, picture);
        if (has_child)
            tree.add_item(item, "x", picture);
        const TreeMenu m = project_tree_menu_for(item);
        QCOMPARE(m.name.isEmpty() ? QString() : enabled_entries(m), menu);
    }

    void widget_follows_the_model_and_activates() {
        Project project;
        ProjectTreeModel tree;
        FakeDocuments docs;
        FakeUi ui;
        ProjectServices services;
        ProjectModel model(project, tree, docs, ui, services);
        model.extras().ide_version = "5.0";
        model.extras().program_folder = m_dir.path();
        QTreeWidget widget;
        widget.setObjectName("树型框_工程");
        ProjectTreeView view(&widget, tree, model, services);
        QCOMPARE(widget.topLevelItem(0)->text(0), QStringLiteral("工程数据"));
        QCOMPARE(widget.topLevelItem(0)->childCount(), 9);

        ui.save_file = m_dir.path() + "/tree.qiv";
        QVERIFY(model.confirm_new_project("com.t", "t"));
        QTreeWidgetItem* windows = widget.topLevelItem(0)->child(0);
        QCOMPARE(windows->child(0)->text(0), QStringLiteral("主窗口"));
        QCOMPARE(widget.currentItem(), windows->child(0));
        QCOMPARE(widget.topLevelItem(0)->child(1)->child(0)->text(0), QStringLiteral("主窗口代码"));
        QVERIFY(widget.topLevelItem(0)->child(2)->isExpanded());  // 资源

        // Activating a window item opens it; activating a group does nothing.
        model.insert_new_window();
        const int opened = ui.designer_opens;
        windows = widget.topLevelItem(0)->child(0);  // the widget's items are rebuilt on changes
        emit widget.itemActivated(windows->child(0), 0);
        QCOMPARE(project.current_window_name, QStringLiteral("主窗口"));
        QCOMPARE(ui.designer_opens, opened + 1);
        windows = widget.topLevelItem(0)->child(0);
        emit widget.itemActivated(windows, 0);
        QCOMPARE(ui.designer_opens, opened + 1);
        windows = widget.topLevelItem(0)->child(0);
        // Choosing an item in the widget selects it in the model.
        widget.setCurrentItem(windows->child(1));
        QCOMPARE(tree.selected()->text, QStringLiteral("窗口1"));
        view.run_menu_entry("窗口", "删除");
        windows = widget.topLevelItem(0)->child(0);
        QCOMPARE(windows->childCount(), 1);
        QCOMPARE(widget.currentItem()->text(0), QStringLiteral("主窗口"));
        QCOMPARE(ui.questions, QStringList{"确实要删除当前窗口吗？其对应的代码将被一同删除！"});

        // Resource items open their dialogs with the page they need.
        int page = 0;
        services.show_image_dialog = [&](int p) { page = p; };
        tree.select(tree.find(tree_picture::drawable_pictures));
        model.activate_project_tree_node();
        QCOMPARE(page, 2);
        ui.answers = {Answer::No};
        model.close_project_command();
        QCOMPARE(widget.topLevelItem(0)->child(0)->childCount(), 0);
        QCOMPARE(widget.currentItem(), widget.topLevelItem(0));
    }

    // Notifications held by a batch come once each when the outermost batch ends, items first.
    void a_batch_sends_each_notification_once() {
        ProjectTreeModel tree;
        QStringList sent;
        tree.on_items_changed = [&] { sent << "items"; };
        tree.on_selection_changed = [&] { sent << "selection"; };
        {
            const ProjectTreeModel::Batch outer(tree);
            ProjectTreeItem* windows = tree.group(tree_picture::windows);
            {
                const ProjectTreeModel::Batch inner(tree);
                tree.select(tree.add_item(windows, "主窗口", tree_picture::windows));
            }
            tree.add_item(windows, "窗口1", tree_picture::windows);
            QVERIFY(sent.isEmpty());
        }
        QCOMPARE(sent, (QStringList{"items", "selection"}));
        sent.clear();
        tree.set_text(tree.find(tree_picture::windows, "窗口1"), "窗口2");  // no batch: at once
        QCOMPARE(sent, QStringList{"items"});
    }

    // With a view that appends added items, a batch that only added items announces each of
    // them (one added below another comes with it), then the selection; any other change in the
    // batch makes it one change of the items.
    void a_batch_of_additions_announces_each_item() {
        ProjectTreeModel tree;
        QStringList sent;
        tree.on_items_changed = [&] { sent << "items"; };
        tree.on_item_added = [&](ProjectTreeItem* added) { sent << added->text; };
        tree.on_selection_changed = [&] { sent << "selection"; };
        ProjectTreeItem* windows = tree.group(tree_picture::windows);
        {
            const ProjectTreeModel::Batch batch(tree);
            ProjectTreeItem* window = tree.add_item(windows, "窗口1", tree_picture::windows);
            tree.select(window);
            tree.add_item(window, "below", tree_picture::windows);
            tree.add_item(tree.group(tree_picture::code), "窗口1代码", tree_picture::code);
            QVERIFY(sent.isEmpty());
        }
        QCOMPARE(sent, (QStringList{"窗口1", "窗口1代码", "selection"}));
        sent.clear();
        {
            const ProjectTreeModel::Batch batch(tree);
            tree.add_item(windows, "窗口2", tree_picture::windows);
            tree.set_text(tree.find(tree_picture::windows, "窗口1"), "窗口3");
        }
        QCOMPARE(sent, QStringList{"items"});
    }

    // An open adds its items in one batch: the widget shows every item of the model, in order,
    // with its picture and expansion, and the selected item current.
    void an_opened_project_shows_every_item_once() {
        Project project;
        ProjectTreeModel tree;
        FakeDocuments docs;
        FakeUi ui;
        ProjectServices services;
        ProjectModel model(project, tree, docs, ui, services);
        model.extras().ide_version = "5.0";
        model.extras().program_folder = m_dir.path();
        QTreeWidget widget;
        ProjectTreeView view(&widget, tree, model, services);
        const QString path = m_dir.path() + "/opened.qiv";
        ui.save_file = path;
        QVERIFY(model.confirm_new_project("com.t", "t"));
        model.insert_new_window();
        model.insert_new_window();
        QVERIFY(model.save_project(path, 0, 0));
        ui.answers = {Answer::No};
        model.close_project_command();
        model.open_project(path, 1);
        QVERIFY(project.project_open);
        QStringList shown, expected;
        std::function<void(const QTreeWidgetItem*, const ProjectTreeItem*)> walk = [&](const QTreeWidgetItem* w, const ProjectTreeItem* item) {
            expected << QStringLiteral("%1/%2").arg(item->text).arg(item->expanded);
            // (a childless item's expansion is the model's alone)
            shown << QStringLiteral("%1/%2").arg(w->text(0)).arg(w->childCount() == 0 ? item->expanded : w->isExpanded());
            QCOMPARE(w->icon(0).pixmap(16).toImage(), project_tree_picture(item->picture, m_dir.path()).pixmap(16).toImage());
            QCOMPARE(w->childCount(), int(item->children.size()));
            for (int i = 0; i < w->childCount(); ++i)
                walk(w->child(i), item->children[std::size_t(i)].get());
        };
        QCOMPARE(widget.topLevelItemCount(), 1);
        walk(widget.topLevelItem(0), tree.root());
        QCOMPARE(shown, expected);
        QVERIFY(expected.contains("窗口2/0"));
        QCOMPARE(widget.currentItem(), view.widget_item(tree.selected()));
        QCOMPARE(widget.currentItem()->text(0), tree.selected()->text);

        // Items added one at a time (windows, a first thread module) are appended: the widget's
        // other items stay, and it shows the model as a rebuild would.
        const QTreeWidgetItem* kept = widget.topLevelItem(0)->child(0)->child(0);
        model.insert_new_window();
        model.create_thread_module();
        QCOMPARE(widget.topLevelItem(0)->child(0)->child(0), kept);
        shown.clear();
        expected.clear();
        walk(widget.topLevelItem(0), tree.root());
        QCOMPARE(shown, expected);
        QVERIFY(expected.contains("窗口3/0"));
        QCOMPARE(widget.currentItem(), view.widget_item(tree.selected()));
        QCOMPARE(widget.currentItem()->text(0), QStringLiteral("多线程操作1"));
    }

    // The rows' kept pictures look as the style paints the rows: the current one, the others,
    // after a window is added above rows already painted, and with the tree focused.
    void rows_look_as_the_style_paints_them() {
        ShownTree shown(m_dir.path(), QSize(220, 420));
        QVERIFY(shown.open());
        ProjectModel& model = shown.model;
        QTreeWidget& widget = shown.widget;
        const auto as_the_style_paints = [&widget] {
            const QImage kept = widget.viewport()->grab().toImage();
            QAbstractItemDelegate* ours = widget.itemDelegate();
            QStyledItemDelegate plain;
            widget.setItemDelegate(&plain);
            const QImage painted = widget.viewport()->grab().toImage();
            widget.setItemDelegate(ours);
            return kept == painted;
        };
        QVERIFY(as_the_style_paints());
        model.insert_new_window();
        QVERIFY(as_the_style_paints());
        widget.setFocus();
        widget.setCurrentItem(widget.topLevelItem(0)->child(1));
        QVERIFY(as_the_style_paints());
        widget.setCurrentItem(widget.topLevelItem(0)->child(0)->child(0));
        QVERIFY(as_the_style_paints());
    }

    // Windows added beyond the tree's height: the scroll bar shows once it is needed, stays
    // shown as more are added (its policy as it was), and the new window's row is in view.
    void added_rows_scroll_into_view() {
        ShownTree shown(m_dir.path(), QSize(200, 160));
        QVERIFY(shown.open());
        ProjectModel& model = shown.model;
        QTreeWidget& widget = shown.widget;
        for (int i = 0; i < 12; ++i) {
            model.insert_new_window();
            QCoreApplication::processEvents();
            QCOMPARE(widget.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            QCOMPARE(widget.currentItem()->text(0), QStringLiteral("窗口%1").arg(i + 1));
            QVERIFY(widget.viewport()->rect().contains(widget.visualItemRect(widget.currentItem())));
        }
        QVERIFY(widget.verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(TestProjectTree)
#include "test_project_tree.moc"
