// The project of the libsmith main window: open, save, close, creation and the project tree.
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/gbk_codec.h"
#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "editor/editor_component.h"
#include "libsmith/library_properties_dialog.h"
#include "libsmith/library_templates.h"
#include "libsmith/library_tool_window.h"
#include "libsmith/new_library_dialog.h"

namespace qiv {

namespace {
// The picture number is stored beside the icon because the clicks later choose their action by it,
// not by the node's text.
QTreeWidgetItem* tree_node(QTreeWidgetItem* parent, const QString& text, int picture, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, picture);
    item->setIcon(0, icon);
    return item;
}

int picture_of(const QTreeWidgetItem* item)
{
    // No item gives -1, which matches no picture number, so callers need no null check of their
    // own.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// The icon the tree shows for a picture number: the one of the fixed node with that picture, or
// of a node added before.
QIcon icon_for(QTreeWidget* tree, int picture)
{
    // Walks the whole tree in order and takes the first match; a null icon means that no node has
    // this picture yet.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (picture_of(*it) == picture)
            return (*it)->icon(0);
    }
    return {};
}
}  // namespace

// Appends without looking for existing children, so it must run once per opened project;
// close_library_project takes the children out again.
void LibraryToolWindow::add_resource_nodes()
{
    // Pictures 3, 4, 9 to 13 belong to nodes that only an open project has: their icons are
    // made here from the picture number.
    auto icon = [this](int picture) {
        // An icon already in the tree is reused, so equal pictures look alike. Otherwise the
        // number picks the hue: picture 9 gives 9 * 47 = 423, and modulo 360 that is 63.
        QIcon i = icon_for(m_project_tree, picture);
        if (i.isNull()) {
            QPixmap p(16, 16);
            p.fill(QColor::fromHsv((picture * 47) % 360, 160, 200));
            i = QIcon(p);
        }
        return i;
    };
    QTreeWidgetItem* assets = tree_node(m_resources_node, QStringLiteral("assets资源"), library_node::folder, icon(library_node::folder));
    tree_node(assets, QStringLiteral("图片"), library_node::pictures, icon(library_node::pictures));
    tree_node(assets, QStringLiteral("声音"), library_node::sounds, icon(library_node::sounds));
    tree_node(assets, QStringLiteral("其他"), library_node::other_files, icon(library_node::other_files));
    QTreeWidgetItem* res = tree_node(m_resources_node, QStringLiteral("res资源"), library_node::folder, icon(library_node::folder));
    tree_node(res, QStringLiteral("drawable图片"), library_node::drawables, icon(library_node::drawables));
    tree_node(res, QStringLiteral("layout布局"), library_node::layouts, icon(library_node::layouts));
    tree_node(m_settings_node, QStringLiteral("属性"), library_node::properties, icon(library_node::properties));
    tree_node(m_imports_node, QStringLiteral("JAR包"), library_node::jars, icon(library_node::jars));
    tree_node(m_imports_node, QStringLiteral("SO库"), library_node::native_libraries, icon(library_node::native_libraries));
    for (QTreeWidgetItem* n : {m_resources_node, assets, res, m_settings_node, m_imports_node})
        n->setExpanded(true);
}

// Adds the source below the given node, or directly below the code node when under is null, and
// makes it the current item.
void LibraryToolWindow::add_source_node(const QString& name, QTreeWidgetItem* under)
{
    QTreeWidgetItem* item = tree_node(under ? under : m_code_node, name, library_node::code, m_code_node->icon(0));
    m_code_node->setExpanded(true);
    m_project_tree->setCurrentItem(item);
}

void LibraryToolWindow::add_code_tab(const QString& name)
{
    const int index = m_code_tabs->addTab(name);
    m_code_tabs->setCurrentIndex(index);
}

// Replaces the stored commands and rebuilds the visible list from them, which keeps the two in
// step row by row.
void LibraryToolWindow::set_commands(const QList<CommandItem>& commands)
{
    m_commands = commands;
    fill_command_list();
}

void LibraryToolWindow::fill_command_list()
{
    m_command_list->clear();
    // One line per row: a comment's line breaks would make its row as tall as its lines, and the
    // list shows only the names. The whole texts stay in the commands.
    const auto one_line = [](QString text) {
        // The pair "\r\n" has to go first: replaced one by one, its two characters would leave two
        // spaces instead of one.
        return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    };
    for (const CommandItem& c : m_commands) {
        auto* row = new QTreeWidgetItem(m_command_list);
        row->setText(0, one_line(c.name));
        row->setText(1, one_line(c.content));
        row->setText(2, one_line(c.category));
        row->setText(3, one_line(c.comment));
        row->setData(0, Qt::UserRole, c.kind_icon);
    }
}

// The common end of opening and creating a project. It marks the project as modified in both
// cases, so that mark stays until a save succeeds or the project closes.
void LibraryToolWindow::enter_open_state()
{
    m_project_tabs->setCurrentIndex(1);
    set_project_commands_enabled(true);
    m_project_open = true;
    m_project_modified = true;
    setWindowTitle(window_caption());
    layout_library_tool_window();
}

// Reads m_project_path into a working folder and builds the tree, editors, tabs and commands from
// the result. The window must hold no other project at this point, since the nodes, editors and
// tabs are added to those present.
void LibraryToolWindow::open_library_project()
{
    OpenedLibrary opened;
    const QString failure = open_library_files(m_program_folder, m_project_path, &opened);
    if (!failure.isEmpty()) {
        // Forgetting the path keeps a project that failed to open from being taken as the target
        // of a later creation. Nothing else in the window has changed yet.
        m_project_path.clear();
        prompts.tell(failure, QString());
        return;
    }
    m_work_folder = opened.work_folder;
    m_library_name = opened.info.name;
    m_project_open = true;  // the caption names the project from here on
    setWindowTitle(window_caption());
    add_resource_nodes();
    m_source_names.clear();
    // Only the last source's editor is on show after the open; the others get their editing
    // components when their tabs are first chosen.
    for (const LibrarySource& source : opened.sources) {
        m_source_names.append(source.name);
        // The bytes are kept undecoded until the tab is chosen, so a source that is never looked
        // at is saved exactly as it was read.
        add_unshown_editor(source.name, source.gbk_text);
        add_source_node(source.name);
    }
    // With signals blocked, filling the tab bar sets off no switch handling for tabs on the way to
    // the last one.
    m_code_tabs->blockSignals(true);
    for (const LibrarySource& source : opened.sources)
        m_code_tabs->addTab(source.name);
    m_code_tabs->blockSignals(false);
    set_commands(opened.commands);
    enter_open_state();
    m_code_tabs->setCurrentIndex(m_code_tabs->count() - 1);
    // Called directly because choosing the last tab signals nothing when it is already the current
    // one, as in a project without sources, where index 0 stays.
    on_code_tab_switched();
    // -1 stands for an undamaged list. 0 is a real value: damage before the first row could be
    // read.
    m_damaged_command_rows = opened.commands_damaged ? opened.commands.size() : -1;
    if (opened.commands_damaged)
        prompts.tell(damaged_command_list_message(m_damaged_command_rows), QStringLiteral("错误"));
}

// Saves in three stages: encode the editors' texts, settle what happens to a damaged command file,
// then write and pack. The first two touch no file, so a text that cannot be encoded or a
// cancelled question leaves the disk as it was. Returns true only when the project file was
// replaced.
bool LibraryToolWindow::save_library_project()
{
    if (!m_project_open)
        return false;
    QList<LibrarySource> sources;
    for (const LibraryEditor& e : m_editors) {
        if (!e.component) {
            sources.append({e.tag, e.unshown_gbk_text});  // never shown: its bytes as read
            continue;
        }
        bool ok = true;
        // GBK cannot hold every character an editor can, so the result is checked; the message
        // names the source in which encoding failed.
        const QByteArray bytes = gbk_encode(editor_text(*e.component), &ok);
        if (!ok) {
            prompts.tell(QStringLiteral("保存工程失败！代码中有无法保存的字符：") + e.tag, QString());
            return false;
        }
        sources.append({e.tag, bytes});
    }
    bool keep_command_file = false;
    if (m_damaged_command_rows >= 0) {
        // Writing the commands would replace the damaged file with just the rows that could be
        // read. Yes goes ahead with that, no keeps the file as it is and saves the rest, cancel
        // gives up the whole save.
        const SaveAnswer answer = prompts.ask_yes_no_cancel(damaged_command_list_question(m_damaged_command_rows));
        if (answer == SaveAnswer::cancel)
            return false;
        keep_command_file = answer == SaveAnswer::no;
    }
    const QString failure = save_library_files(m_work_folder, m_project_path, m_commands, sources, keep_command_file);
    if (!failure.isEmpty()) {
        prompts.tell(failure, QString());
        return false;
    }
    // After "no" the damaged file is still there, so the count stays and the next save asks again.
    if (!keep_command_file)
        m_damaged_command_rows = -1;
    m_project_modified = false;
    prompts.tell(QStringLiteral("保存工程成功！"), QString());
    return true;
}

// Puts the window back to its state without a project and deletes the working folder. It asks
// nothing, so edits not yet saved are lost: a caller that wants them must save first.
void LibraryToolWindow::close_library_project()
{
    set_project_commands_enabled(false);
    m_commands.clear();
    fill_command_list();
    // Only the children go. The fixed nodes stay in the tree, ready for the next project to add
    // to.
    qDeleteAll(m_code_node->takeChildren());
    for (QTreeWidgetItem* fixed : {m_resources_node, m_settings_node, m_imports_node})
        qDeleteAll(fixed->takeChildren());
    // Tab 0 belongs to no source and stays. Removing from the end keeps the remaining indexes
    // valid.
    while (m_code_tabs->count() > 1)
        m_code_tabs->removeTab(m_code_tabs->count() - 1);
    destroy_editors();
    // This needs the path, so it comes before m_work_folder is cleared.
    remove_library_work_folder(m_work_folder);
    m_work_folder.clear();
    m_project_path.clear();
    m_library_name.clear();
    m_project_open = false;
    m_project_modified = false;
    m_damaged_command_rows = -1;
    m_source_names.clear();
    setWindowTitle(window_caption());
}

// Makes the files of a new library and fills the window with two generated sources: for the name
// Demo, the interface Demo and the implementation DemoImpl. Unlike an open, both get their editing
// components at once. The project file itself is written only by a later save.
void LibraryToolWindow::create_library_project(const QString& name, const QString& jar_name, const QString& type)
{
    QString ws;
    const QString failure = create_library_files(m_program_folder, {name, jar_name, type}, &ws);
    // The window's fields are set only after the files exist, so a failure leaves no half-open
    // project.
    if (!failure.isEmpty()) {
        prompts.tell(failure, QString());
        return;
    }
    m_work_folder = ws;
    m_library_name = name;
    m_project_open = true;
    setWindowTitle(window_caption());
    add_resource_nodes();
    const QString impl = name + QStringLiteral("Impl");
    set_editor_text(*create_code_editor(name), library_interface_source(type, name));
    add_source_node(name);
    set_editor_text(*create_code_editor(impl), library_implementation_source(type, name));
    add_source_node(impl);
    m_source_names = {name, impl};
    m_code_tabs->addTab(name);
    // This call also selects its tab, so the implementation is on show at the end; both editors
    // exist by then.
    add_code_tab(impl);
    set_commands(default_library_commands(type, name));
    enter_open_state();
}

// Runs the dialog and does the creation from inside its accepted_values signal. The handler holds
// the dialog by reference, which works because the signal comes while run_modal is still running
// and the dialog is alive.
void LibraryToolWindow::show_new_project_dialog()
{
    NewLibraryDialog dialog(this);
    connect(&dialog, &NewLibraryDialog::accepted_values, this,
            [this, &dialog](const QString& name, const QString& jar, const QString& type) {
                // A path chosen beforehand is used without asking again.
                if (m_project_path.isEmpty()) {
                    const QString path = prompts.choose_save_file(QStringLiteral("新建类库工程"),
                                                                  QStringLiteral("类库工程(*.qtp)|*.qtp"), QStringLiteral("qtp"));
                    // Cancelling the file choice returns without accepting, so the dialog stays
                    // open with the values typed in.
                    if (path.isEmpty())
                        return;
                    // Writing an empty file shows at once whether the place can be written to,
                    // rather than at the first save. A file already there loses its contents.
                    if (!write_file_atomically(path, QByteArray())) {
                        prompts.tell(QStringLiteral("新建工程失败！无法创建工程文件：") + path, QStringLiteral("错误"));
                        return;
                    }
                    m_project_path = path;
                }
                // Accepting first ends the dialog, so a failure message from the creation does not
                // appear on top of it.
                dialog.accept();
                create_library_project(name, jar, type);
            });
    // A refused entry only shows its message; the dialog stays open for another try.
    connect(&dialog, &NewLibraryDialog::refused, this,
            [this](const QString& message) { prompts.tell(message, QStringLiteral("错误")); });
    prompts.run_modal(dialog);
}

void LibraryToolWindow::show_properties_dialog()
{
    if (!m_project_open)
        return;
    LibraryPropertiesDialog dialog(m_work_folder, prompts, this);
    // Saved properties are in the working folder only. The mark records that the project file
    // still lacks them until the next save packs that folder.
    connect(&dialog, &LibraryPropertiesDialog::saved, this, [this] { m_project_modified = true; });
    prompts.run_modal(dialog);
}

// Counts the item itself and its ancestors: a top-level item gives 1, a null item 0. Sources sit
// at depth 3, which the callers compare with.
int LibraryToolWindow::tree_depth(QTreeWidgetItem* item) const
{
    int depth = 0;
    for (; item; item = item->parent())
        ++depth;
    return depth;
}

// Chooses the action by the current node's picture number. Folder nodes and an empty selection
// (-1) fall through to the default and do nothing.
void LibraryToolWindow::activate_library_tree_node()
{
    if (!m_project_open)
        return;
    QTreeWidgetItem* item = m_project_tree->currentItem();
    switch (picture_of(item)) {
    case library_node::code:
        // The code picture also appears above the source level, where there is no single source to
        // show.
        if (tree_depth(item) == 3)
            show_code_of_tree_node();
        return;
    case library_node::properties:
        show_properties_dialog();
        return;
    case library_node::pictures:
        // The assets pictures and the drawables share one dialog kind; the page number, 1 or 2,
        // tells them apart.
        show_resource_dialog(int(ResourceDialogKind::Pictures), 1);
        return;
    case library_node::drawables:
        show_resource_dialog(int(ResourceDialogKind::Pictures), 2);
        return;
    case library_node::sounds:
        show_resource_dialog(int(ResourceDialogKind::Sounds));
        return;
    case library_node::other_files:
        show_resource_dialog(int(ResourceDialogKind::Others));
        return;
    case library_node::layouts:
        show_resource_dialog(int(ResourceDialogKind::Layouts));
        return;
    case library_node::jars:
        show_resource_dialog(int(ResourceDialogKind::Jars));
        return;
    case library_node::native_libraries:
        show_resource_dialog(int(ResourceDialogKind::NativeLibraries));
        return;
    default:
        return;
    }
}

void LibraryToolWindow::show_resource_dialog(int kind, int page)
{
    if (!m_project_open)
        return;
    // One player for the program, so a sound goes on playing after its dialog closes.
    auto* player = findChild<ResourceSoundPlayer*>();
    // The window owns the player, so it outlives the dialog below and is found again the next
    // time.
    if (!player)
        player = new ResourceSoundPlayer(this);
    ResourceDialogHooks hooks;
    hooks.mark_modified = [this] { set_project_modified(); };
    // The hook is set only when there is a prompt to forward to; calling an empty std::function
    // would throw.
    if (prompts.tell)
        hooks.tell = [this](const QString& text) { prompts.tell(text, QStringLiteral("提示")); };
    // The dialog works in the resource folder of the working folder, so its changes reach the
    // project file with the next save.
    ResourceManagerDialog dialog(resource_dialog_spec(ResourceDialogKind(kind), ResourceVariant{true}),
                                 m_work_folder + QStringLiteral("/resource"), hooks, this, page, {}, player);
    if (prompts.run_modal)
        prompts.run_modal(dialog);
    else
        dialog.exec();
}

// Finds the tab by its text, so a tab and its tree node must carry the same name. A node without a
// matching tab changes nothing.
void LibraryToolWindow::show_code_of_tree_node()
{
    QTreeWidgetItem* item = m_project_tree->currentItem();
    if (!item)
        return;
    // Starts at 1 because tab 0 belongs to no source.
    for (int i = 1; i < m_code_tabs->count(); ++i) {
        if (m_code_tabs->tabText(i) == item->text(0))
            m_code_tabs->setCurrentIndex(i);
    }
}

void LibraryToolWindow::on_project_tree_right_click(const QPoint& position)
{
    // A right click does not have to select by itself, so the node under the pointer is made
    // current first and the menu acts on what was clicked. Over blank space the current node
    // stays.
    if (QTreeWidgetItem* at = m_project_tree->itemAt(position))
        m_project_tree->setCurrentItem(at);
    QTreeWidgetItem* item = m_project_tree->currentItem();
    if (!m_project_open || picture_of(item) != library_node::code)
        return;
    const bool source = tree_depth(item) == 3;
    // The two entries that need a source are found by their text, so changing a caption in the
    // menu means changing it here too. Above the source level they are greyed out while the rest
    // stay as they are.
    for (QAction* a : m_code_menu->actions()) {
        if (a->text() == QStringLiteral("查看代码") || a->text() == QStringLiteral("删除代码"))
            a->setEnabled(source);
    }
    // The position counts from the viewport's corner, not the tree widget's, hence the mapping
    // through the viewport.
    m_code_menu->popup(m_project_tree->viewport()->mapToGlobal(position));
}

}  // namespace qiv
