/*
 * Lists and searches the shipped examples, decides the first page of the new-project window and
 * creates projects. confirm_new_project checks the two names, settles the project file and calls
 * create_new_project. That method prepares the work folder, trees, icon and settings first and
 * moves the trees into Project only once those steps have succeeded; a refusal before that point
 * removes the work folder. The page, tree and designer steps come afterwards because they rely on
 * the state just moved.
 */
#include "shell/project_new.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/package_names.h"
#include "common/project_settings.h"
#include "common/program_folder.h"
#include "platform/work_folder.h"
#include "shell/project_files.h"
#include "shell/project_model.h"

namespace qiv {

QStringList example_files(const QString& program_folder, const QString& level) {
    const QDir dir(program_folder + QStringLiteral("/examples/") + level);
    return dir.entryList({QStringLiteral("*.qiv")}, QDir::Files, QDir::Name);
}

QString example_path(const QString& program_folder, const QString& level, const QString& file_name) {
    return program_folder + QStringLiteral("/examples/") + level + QLatin1Char('/') + file_name;
}

QString example_search_text(const QString& typed) {
    int i = 0;
    // U+3000 is the full-width space of Chinese text. Trailing blanks stay, and a text of blanks
    // alone comes out empty.
    while (i < typed.size() && (typed[i] == QLatin1Char(' ') || typed[i] == QLatin1Char('\t') || typed[i] == QChar(0x3000)))
        ++i;
    return typed.mid(i);
}

QStringList search_examples(const QString& program_folder, const QString& text) {
    QStringList found;
    for (const QString& level : kExampleLevels)
        for (const QString& file : example_files(program_folder, level)) {
            // Without its four last characters a name such as demo.qiv is searched as demo, so
            // typing qiv does not match a file by its extension alone. qMax keeps the count from
            // going negative, for which left would return the whole name.
            const QString name = file.left(qMax(0, file.size() - 4));
            if (name.contains(text, Qt::CaseSensitive))
                found << program_folder + QStringLiteral("/examples/") + level + QLatin1Char('/') + name + QStringLiteral(".qiv");
        }
    return found;
}

// Examples win over recent projects, and only the flag that decided is cleared: with both set, the
// first call gives 1 and the next gives 2. search_pending is read but left as it is.
int NewProjectRequest::take_page() {
    if (open_examples) {
        open_examples = false;
        return 1;
    }
    if (open_recent) {
        open_recent = false;
        return 2;
    }
    return search_pending ? 1 : 0;
}

bool ProjectModel::confirm_new_project(const QString& package_text, const QString& app_name_text) {
    Project& p = m_project;
    const PackageNameCheck package = check_package_name(package_text);
    const QString app_name = remove_blanks(app_name_text);
    QString refusal = package.refusal;
    // A package refusal takes precedence, so one message is shown even when both names are wrong.
    if (refusal.isEmpty() && app_name.isEmpty())
        refusal = QStringLiteral("应用名称不能为空！");
    if (!refusal.isEmpty()) {
        m_ui.show_message(refusal);
        return false;
    }
    // create_new_project takes both names from Project, so they have to be stored before it is
    // called.
    p.package_name = package.name;
    p.project_app_name = app_name;
    bool file_made = false;
    // open_project leaves a path here when it is given an empty file. The dialog is then skipped,
    // and file_made stays false, so a failed creation does not delete a file that was there
    // before.
    if (!p.project_file_path.isEmpty()) {
        p.project_file_folder = folder_of(p.project_file_path);
    } else {
        const QString chosen = m_ui.choose_save_file(QStringLiteral("新建Qiv工程"), project_file::filter,
                                                     QStringLiteral("*.qiv"));
        if (chosen.isEmpty())
            return false;
        // The project file starts as an empty file: the request for a new project at that path.
        QFile file(chosen);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_ui.show_message(QStringLiteral("新建工程失败！创建工程文件失败！"));
            return false;
        }
        file.close();
        file_made = true;
        p.project_file_path = chosen;
        p.project_file_folder = folder_of(chosen);
    }
    // A project that could not be made leaves no empty file of its own behind, which would open
    // as the new-project window later.
    if (!create_new_project() && file_made)
        QFile::remove(p.project_file_path);
    return true;
}

bool ProjectModel::create_new_project() {
    Project& p = m_project;
    QString stamp;
    const QString folder = create_work_folder(program_path(m_extras.program_folder, QStringLiteral("workspace")), make_work_stamp(), &stamp);
    if (folder.isEmpty()) {
        fail(QStringLiteral("新建工程失败！创建工作目录失败！"));
        return false;
    }
    // Deletes the work folder, so it may be used only until that folder is handed to Project
    // below.
    auto refuse = [&](const QString& message) {
        fail(message);
        remove_work_folder(folder);
        return false;
    };
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("assets")))
        return refuse(QStringLiteral("新建工程失败！创建资源文件目录失败！"));
    dir.mkpath(QStringLiteral("libs"));

    XmlTree window_tree, code_tree, interface_tree, thread_tree, service_tree;
    make_new_window_tree(window_tree);
    make_empty_tree(code_tree, QStringLiteral("代码"), PlaceholderAttribute::Description);
    make_empty_tree(interface_tree, QStringLiteral("接口"), PlaceholderAttribute::Pointer);
    make_empty_tree(thread_tree, QStringLiteral("线程"), PlaceholderAttribute::Description);
    make_empty_tree(service_tree, QStringLiteral("服务"), PlaceholderAttribute::Description);
    if (!ask_hook(m_services.interface_window_loaded))
        call_hook(m_services.load_interface_window);

    const QByteArray png = default_app_icon_png();
    QFile icon(folder + QStringLiteral("/res/drawable/icon.png"));
    // The conditions run from left to right: the folder must exist before open can create the file
    // in it, and flush pushes out the buffered bytes, so a full disk is noticed here.
    if (!dir.mkpath(QStringLiteral("res/drawable")) || !icon.open(QIODevice::WriteOnly) ||
        icon.write(png) != png.size() || !icon.flush())
        return refuse(QStringLiteral("新建工程失败！写出应用图标失败！"));
    icon.close();
    // The keys in the order they are written, each with the refusal that names it.
    const struct {
        ProjectKey key;
        QString value;
        const char* refusal;
    } keys[] = {
        {ProjectKey::Version, m_extras.ide_version, "新建工程失败！写出工程版本失败！"},
        {ProjectKey::PackageName, p.package_name, "新建工程失败！写出英文包名失败！"},
        {ProjectKey::AppName, p.project_app_name, "新建工程失败！写出应用名称失败！"},
        {ProjectKey::Theme, QStringLiteral("4"), "新建工程失败！写出界面风格失败！"},
    };
    IniFile ini(project_ini_path(folder));
    for (const auto& k : keys) {
        // Each value is checked for GBK before it goes into the ini, so the refusal can name the
        // key at fault; the file itself is saved once, after the loop.
        if (const QString reason = gbk_refusal(k.value); !reason.isEmpty())
            return refuse(QString::fromUtf8(k.refusal) + reason);
        write_project_setting(ini, k.key, k.value);
    }
    QString reason;
    // One save covers the four keys, so its failure cannot be tied to one of them and is reported
    // under the first.
    if (!ini.save(&reason))
        return refuse(QString::fromUtf8(keys[0].refusal) + reason);

    // No step refuses from here on: the prepared trees and the folder now belong to the open
    // project.
    p.project_work_stamp = stamp;
    p.project_work_folder = folder;
    p.window_tree = std::move(window_tree);
    p.code_tree = std::move(code_tree);
    p.interface_tree = std::move(interface_tree);
    p.thread_tree = std::move(thread_tree);
    p.service_tree = std::move(service_tree);
    p.module_documents.clear();
    m_extras.interface_documents.clear();
    // open_window_in_designer builds its path from this name and looks it up in the window tree,
    // so both must be in place before that call.
    p.current_window_name = project_file::first_window;
    p.project_open = true;
    m_ui.set_caption(QStringLiteral("Qiv — ") + p.project_file_path);
    p.blank_code_document = m_documents.create_document(DocumentEditor::Code, QString());

    p.programmatic_tab_switch = true;
    m_ui.set_design_page_available(true);
    m_ui.show_design_page();
    p.programmatic_tab_switch = false;
    m_ui.show_browse_design_page(1);
    m_ui.set_palette_shown(true);
    m_ui.layout_centre_area();
    m_ui.layout_output_pane();
    m_ui.select_project_tabs_page(2);
    dir.mkpath(QStringLiteral("res/layout"));

    add_resource_items();
    ProjectTreeItem* imports = m_tree.group(tree_picture::imports);
    m_tree.add_item(imports, QStringLiteral("JAR包"), tree_picture::jar);
    m_tree.add_item(imports, QStringLiteral("SO库"), tree_picture::so);
    m_tree.set_expanded(imports, true);
    m_tree.select(m_tree.add_item(m_tree.group(tree_picture::windows), project_file::first_window, tree_picture::windows));
    // The code tree holds just its placeholder at this point, so this call also makes the first
    // window's module, with its node, document and tree item.
    open_window_in_designer(0, 0);
    enable_project(true);
    // Cleared at the end because the steps above build the starting content, which is no edit by
    // the user.
    p.project_modified = false;
    return true;
}

}  // namespace qiv
