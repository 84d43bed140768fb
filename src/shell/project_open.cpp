/*
 * Turns a project archive into the open project. open_project closes the project it replaces,
 * settles the path and sends an empty file to the new-project window; otherwise open_into unpacks
 * the archive into a fresh work folder and collects the trees in an OpenAttempt. Once the checks
 * pass, the trees move into Project, and fill_tree_after_open builds the project tree and loads
 * the sources into editor documents, deleting the source files as it goes. From then on the 指针
 * attributes in the trees carry the handles of those documents.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "common/ini_file.h"
#include "common/program_folder.h"
#include "common/project_settings.h"
#include "common/zip_archive.h"
#include "platform/work_folder.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

namespace qiv {

// What an open builds before the project becomes the open one: nothing of it reaches the
// Project until every check has passed.
struct ProjectModel::OpenAttempt {
    QString path;
    QString stamp;
    // The work folder of this attempt: open_into removes it on a refusal and passes it to Project
    // on success.
    QString folder;
    XmlTree window_tree;
    XmlTree code_tree;
    XmlTree service_tree;
    XmlTree thread_tree;
    XmlTree interface_tree;
    bool interface_tree_missing = false;
};

namespace {
const QString kOpenFailed = QStringLiteral("打开工程失败！");
const QString kDamaged = QStringLiteral("打开失败！该文件不是标准的Qiv工程，或该工程文件已损坏！");

// Code, thread and service modules keep their sources side by side as <name>.cde and their
// documents are found by name: a name given to two modules (twice in one tree, or in two trees)
// would leave the second load an empty document in place of the first, which the next save
// writes over the source. The first name used twice, or an empty text.
QString module_named_twice(const XmlTree& code, const XmlTree& threads, const XmlTree& services) {
    // One set spans the three trees, so a thread module and a service module both called A are
    // caught just like two code modules called A; either way A is returned.
    QSet<QString> seen;
    const std::pair<const XmlTree*, const char16_t*> trees[] = {
        {&code, u"代码"}, {&threads, u"线程"}, {&services, u"服务"}};
    for (const auto& [tree, root] : trees)
        for (const QString& name : tree->content_child_names(QString::fromUtf16(root))) {
            if (seen.contains(name))
                return name;
            seen.insert(name);
        }
    return {};
}

// Gives a project without a res folder its icon: an icon.png in the top folder is moved to
// res/drawable, otherwise the built-in picture is written there. A res folder that exists counts
// as done, whatever it holds. False means that the folder or the file could not be made.
bool place_app_icon(const QString& folder) {
    QDir dir(folder);
    if (dir.exists(QStringLiteral("res")))
        return true;
    if (!dir.mkpath(QStringLiteral("res/drawable")))
        return false;
    const QString target = folder + QStringLiteral("/res/drawable/icon.png");
    const QString old_icon = folder + QStringLiteral("/icon.png");
    // QFile::rename does not overwrite an existing file, but target cannot be there yet, since res
    // was only just created.
    if (QFileInfo(old_icon).isFile())
        return QFile::rename(old_icon, target);
    QFile file(target);
    const QByteArray png = default_app_icon_png();
    // flush forces the buffered bytes out, so a write that fails late still counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush();
}
}  // namespace

void ProjectModel::open_project(const QString& given_path, int use_path) {
    // The file dialog starts where the project it replaces was, which the close forgets.
    QString start_folder;
    if (m_project.project_open) {
        start_folder = m_project.project_file_folder;
        // The old project is closed before the new path is asked for, so cancelling the file
        // dialog afterwards does not bring it back.
        close_project_command();
        // A cancelled close ends the open here, before project_file_path is touched.
        if (m_project.close_cancelled)
            return;
        call_hook(m_services.wait_after_close);
    }
    QString path = given_path;
    if (use_path == 0) {
        path = m_ui.choose_open_file(QStringLiteral("打开工程"), project_file::filter, start_folder);
        if (path.isEmpty())
            return;
    }
    // Stored before the size test because the new-project window needs it: confirm_new_project
    // finds the path set, skips its own file dialog and creates the project there.
    m_project.project_file_path = path;
    if (ask_hook(m_services.new_project_window_open))
        call_hook(m_services.close_new_project_window);
    const QFileInfo info(path);
    // isFile is needed as well, since size() is also 0 for a path that does not exist; such a path
    // goes on to open_into instead of starting a new project.
    if (info.isFile() && info.size() == 0) {
        call_hook(m_services.show_new_project_window);
        return;
    }
    m_project.project_file_folder = folder_of(path);
    if (!open_into(path)) {
        // A path left behind by a failed open would be taken by confirm_new_project as the target
        // of the next new project.
        m_project.project_file_path.clear();
        m_project.project_file_folder.clear();
    }
}

bool ProjectModel::load_open_trees(OpenAttempt& a) {
    const QString base = a.folder + QLatin1Char('/');
    // The three steps run before their results are tested; the order of the tests then decides
    // which failure is reported: windows, then code, then the icon.
    const bool window_ok = a.window_tree.load_file(base + project_file::window_tree);
    const bool code_ok = a.code_tree.load_file(base + project_file::code_tree);
    const bool icon_ok = place_app_icon(a.folder);
    // A file that loads but has another root is refused like an unreadable one, because later
    // lookups use paths that start with the root's name, such as 窗口/主窗口.
    if (!window_ok || a.window_tree.root_name() != QStringLiteral("窗口")) {
        fail(kOpenFailed + QStringLiteral("导入窗口文件失败！"));
        return false;
    }
    if (!code_ok || a.code_tree.root_name() != QStringLiteral("代码")) {
        fail(kOpenFailed + QStringLiteral("导入代码文件失败！"));
        return false;
    }
    if (!icon_ok) {
        fail(kOpenFailed + QStringLiteral("导入图标文件失败！"));
        return false;
    }
    // The optional trees: a project without one opens with an empty tree of that kind; one that
    // is there but cannot be read is refused rather than replaced by an empty tree, which the
    // next save would write over the modules it lists.
    struct Optional { XmlTree* tree; const QString* file; const char16_t* root; bool* missing; };
    bool ignored = false;
    const Optional optional[] = {
        {&a.service_tree, &project_file::service_tree, u"服务", &ignored},
        {&a.thread_tree, &project_file::thread_tree, u"线程", &ignored},
        {&a.interface_tree, &project_file::interface_tree, u"接口", &a.interface_tree_missing},
    };
    // For threads, a missing 线程树.xml gives an empty tree with the root 线程, while a file that fails
    // to load or has another root ends the open with a message that names 线程.
    for (const Optional& o : optional) {
        const QString root = QString::fromUtf16(o.root);
        const QString file = base + *o.file;
        if (!QFileInfo::exists(file)) {
            make_empty_tree(*o.tree, root, PlaceholderAttribute::Pointer);
            *o.missing = true;
        } else if (!o.tree->load_file(file) || o.tree->root_name() != root) {
            fail(kOpenFailed + QStringLiteral("导入") + root + QStringLiteral("文件失败！"));
            return false;
        }
    }
    return true;
}

bool ProjectModel::open_into(const QString& path) {
    OpenAttempt a;
    a.path = path;
    a.folder = create_work_folder(program_path(m_extras.program_folder, QStringLiteral("workspace")), make_work_stamp(), &a.stamp);
    if (a.folder.isEmpty()) {
        fail(kOpenFailed + QStringLiteral("创建工作目录失败！"));
        return false;
    }
    // Every refusal below removes the folder again, so a failed open leaves nothing behind.
    auto refuse = [&](const QString& message) {
        // load_open_trees has already told the user what failed, so its refusal passes an empty
        // message and only the folder is removed.
        if (!message.isEmpty())
            fail(message);
        remove_work_folder(a.folder);
        return false;
    };
    if (!extract_archive(path, a.folder))
        return refuse(kOpenFailed + QStringLiteral("解压工程失败！"));
    // Has to come before the version check, which reads its value from this ini file.
    if (!QFileInfo(project_ini_path(a.folder)).isFile())
        return refuse(kDamaged);
    // Compared before the trees are loaded, so that a project made for a newer IDE is refused with
    // the version it needs rather than with an error about one of its trees.
    const QString version = read_project_setting(a.folder, ProjectKey::Version);
    if (project_needs_newer_ide(version, m_extras.ide_version))
        return refuse(QStringLiteral("打开失败！该工程文件需要Qiv") + version +
                      QStringLiteral("及以上的版本才能打开！"));
    if (!load_open_trees(a))
        return refuse({});
    if (const QString twice = module_named_twice(a.code_tree, a.thread_tree, a.service_tree); !twice.isEmpty()) {
        // The output pane gets the name that was used twice; the message box shows only the
        // general text.
        m_ui.output_line(QStringLiteral("模块“%1”重复出现").arg(twice));
        return refuse(kDamaged);
    }

    // No refusal may follow from here on: refuse would delete the folder that the open project now
    // works in.
    Project& p = m_project;
    p.project_work_stamp = a.stamp;
    p.project_work_folder = a.folder;
    p.window_tree = std::move(a.window_tree);
    p.code_tree = std::move(a.code_tree);
    p.service_tree = std::move(a.service_tree);
    p.thread_tree = std::move(a.thread_tree);
    p.interface_tree = std::move(a.interface_tree);
    // Handles of an earlier project must be gone before the modules load, or module_document could
    // lead a name to an old document.
    p.module_documents.clear();
    m_extras.interface_documents.clear();
    p.project_open = true;
    m_ui.set_caption(QStringLiteral("Qiv — ") + path);
    // Reached only after the checks have passed, so a path that was refused is not added to the
    // recent list.
    add_to_recent_list(program_path(m_extras.program_folder, QStringLiteral("config.ini")), path);
    QDir(a.folder).mkpath(QStringLiteral("res/layout"));
    m_ui.select_project_tabs_page(1);
    fill_tree_after_open();
    return true;
}

// The project tree's resource, settings and import items, shared by open and new project.
void ProjectModel::add_resource_items() {
    using namespace tree_picture;
    ProjectTreeItem* resources = m_tree.group(tree_picture::resources);
    ProjectTreeItem* assets = m_tree.add_item(resources, QStringLiteral("assets资源"), resource_folder);
    m_tree.add_item(assets, QStringLiteral("图片"), assets_pictures);
    m_tree.add_item(assets, QStringLiteral("声音"), sounds);
    m_tree.add_item(assets, QStringLiteral("其他"), others);
    ProjectTreeItem* res = m_tree.add_item(resources, QStringLiteral("res资源"), resource_folder);
    m_tree.add_item(res, QStringLiteral("drawable图片"), drawable_pictures);
    m_tree.add_item(res, QStringLiteral("layout布局"), layouts);
    ProjectTreeItem* settings = m_tree.group(tree_picture::settings);
    m_tree.add_item(settings, QStringLiteral("属性"), properties);
    for (ProjectTreeItem* item : {resources, assets, res, settings})
        m_tree.set_expanded(item, true);
}

// Reads the trees and the work folder from Project, so open_into has to move them there first.
// Items and documents are made inside one batch; selection, activation and the state of the menus
// follow after its scope has ended, because they need the finished tree.
void ProjectModel::fill_tree_after_open() {
    Project& p = m_project;
    const QString ini_path = p.project_ini_path();
    QStringList undecodable;
    {
        const ProjectTreeModel::Batch batch(m_tree);  // the tree view is rebuilt once, not per item
        add_resource_items();
        if (read_project_setting(p.project_work_folder, ProjectKey::CommonModule) == QStringLiteral("有")) {
            m_tree.add_item(m_tree.group(tree_picture::modules), project_file::common_module_item,
                            tree_picture::common_module);
            m_tree.set_expanded(m_tree.group(tree_picture::modules), true);
        }
        QDir(p.project_work_folder).mkpath(QStringLiteral("libs"));
        ProjectTreeItem* imports = m_tree.group(tree_picture::imports);
        m_tree.add_item(imports, QStringLiteral("JAR包"), tree_picture::jar);
        m_tree.add_item(imports, QStringLiteral("SO库"), tree_picture::so);
        m_tree.set_expanded(imports, true);

        p.blank_code_document = m_documents.create_document(DocumentEditor::Code, QString());
        load_module_group(p.service_tree, QStringLiteral("服务"), tree_picture::services, &undecodable);
        load_module_group(p.thread_tree, QStringLiteral("线程"), tree_picture::threads, &undecodable);
        load_interface_functions(&undecodable);
        load_module_group(p.code_tree, QStringLiteral("代码"), tree_picture::code, &undecodable);
        m_documents.update_fold_levels();  // the last module loaded stays shown
        ProjectTreeItem* windows = m_tree.group(tree_picture::windows);
        for (const QString& name : p.window_tree.content_child_names(QStringLiteral("窗口")))
            m_tree.add_item(windows, name, tree_picture::windows);
    }

    // Looked up only now because the saved number is a position in the tree, and item_at can find
    // it only once the items are there.
    const int position = bookmark_position(ini_path);
    m_ui.show_browse_design_page(1);
    m_tree.select_position(position);
    activate_project_tree_node();
    enable_project(true);
    // Reset after the loading, which creates documents and rewrites 指针 attributes; neither is an
    // edit by the user.
    p.project_modified = false;
    m_ui.update_edit_menu_state();
    m_ui.focus_project_tree();
    // Told at the end, in one message for the modules and interface functions together.
    if (!undecodable.isEmpty())
        fail(undecodable_modules_message(undecodable));
}

// Reads a module's source into a new code_editor document and deletes the file: between an
// open and the next save the text lives in the document only. Modules whose bytes are no GBK
// text are added to *undecodable.
void ProjectModel::load_module_group(XmlTree& tree, const QString& root, int group_picture,
                                     QStringList* undecodable) {
    ProjectTreeItem* group = m_tree.group(group_picture);
    const QStringList names = tree.content_child_names(root);
    for (const QString& name : names) {
        const QString file = m_project.project_work_folder + QLatin1Char('/') + name + project_file::module_suffix;
        bool valid = true;
        const QString text = read_module_source(file, nullptr, &valid);
        if (!valid)
            undecodable->append(name);
        QFile::remove(file);
        const quintptr document = add_module_document(name, text);
        m_documents.update_fold_levels_when_shown(document);
        // Whatever 指针 value came with the file is replaced, since the handle belongs to the
        // document just created.
        tree.put_attribute(root + QLatin1Char('/') + name, QStringLiteral("指针"), QString::number(document));
        // 公用模块代码 is a node of the code tree and gets its document here, but no item in the code
        // group: fill_tree_after_open shows it as 公用模块 under the modules group when the ini
        // setting is 有.
        if (group && !(root == QStringLiteral("代码") && name == project_file::common_module))
            m_tree.add_item(group, name, group_picture);
    }
    if (group && !group->children.empty())
        m_tree.set_expanded(group, true);
}

// Goes by the .java files in the api folder, whereas load_module_group goes by the names in a
// tree. Nothing is loaded unless the ini setting is 有. The documents are recorded in
// interface_documents, apart from module_documents, so a function may share its name with a module
// without taking over its entry.
void ProjectModel::load_interface_functions(QStringList* undecodable) {
    Project& p = m_project;
    if (!ask_hook(m_services.interface_window_loaded))
        call_hook(m_services.load_interface_window);
    m_extras.current_interface_name.clear();
    if (read_project_setting(p.project_work_folder, ProjectKey::InterfaceFunctions) != QStringLiteral("有"))
        return;
    ProjectTreeItem* group = m_tree.group(tree_picture::interfaces);
    const QDir api(p.project_work_folder + QStringLiteral("/api"));
    const QStringList files = api.entryList({QStringLiteral("*.java")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Foo.java gives the name Foo and the node 接口/Foo; the name filter ensures that the five
        // characters cut off are the extension.
        const QString name = file.left(file.size() - 5);
        const QString node = QStringLiteral("接口/") + name;
        m_tree.add_item(group, name, tree_picture::interface_function);
        // A function whose node is missing gets one, so that the next save keeps its source.
        if (!p.interface_tree.exists(node)) {
            p.interface_tree.add_child(QStringLiteral("接口"), name);
            // The 0 is only a start value: put_attribute below sets the handle once the document
            // exists.
            p.interface_tree.add_attribute(node, QStringLiteral("指针"), QStringLiteral("0"));
        }
        bool valid = true;
        const QString text = read_module_source(api.filePath(file), nullptr, &valid);
        if (!valid)
            undecodable->append(name);
        const quintptr document = m_documents.create_document(DocumentEditor::Interface, text);
        m_extras.interface_documents.insert(name, document);
        p.interface_tree.put_attribute(node, QStringLiteral("指针"), QString::number(document));
        // Deleted only after the text has gone into a document, which holds it from here on as
        // with the other modules.
        QFile::remove(api.filePath(file));
    }
    if (!files.isEmpty())
        m_tree.set_expanded(group, true);
}

// Returns the saved position only if it still leads to a window or code item at level 3. A value
// that is no number, a position without an item and an item of another kind each give 2 instead.
int ProjectModel::bookmark_position(const QString& ini_path) {
    bool ok = false;
    const int n = read_project_setting(IniFile(ini_path), ProjectKey::SelectedItem).toInt(&ok);
    const ProjectTreeItem* item = ok ? m_tree.item_at(n) : nullptr;
    if (item && item->level() == 3 &&
        (item->picture == tree_picture::windows || item->picture == tree_picture::code))
        return n;
    return 2;
}

void ProjectModel::on_file_dropped(const QString& text) {
    // Several paths come separated by CR LF (or a bare LF from some drop sources).
    if (text.contains(QLatin1Char('\n'))) {
        // Tested before the suffixes, since a list whose last path ends in .qiv would otherwise be
        // opened as if it were one path.
        m_ui.show_message(QStringLiteral("一次只能打开一个！"));
    } else if (text.endsWith(QStringLiteral(".qiv"))) {
        // The 1 makes open_project use this path without a file dialog. The suffix test is
        // case-sensitive, so a name ending in .QIV reaches the last branch.
        open_project(text, 1);
    } else if (text.endsWith(QStringLiteral(".qtb"))) {
        // An empty text from the hook means there is nothing to show; when no hook is set, the
        // failure text takes the place of its answer.
        const QString message = m_services.install_library_package
                                    ? m_services.install_library_package(text)
                                    : QStringLiteral("类库安装失败！");
        if (!message.isEmpty())
            m_ui.show_message(message);
    } else {
        m_ui.show_message(QStringLiteral("只能打开Qiv工程或类库"));
    }
}

}  // namespace qiv
