#pragma once
#include <QHash>
#include <QString>

#include "common/project_state.h"
#include "shell/project_documents.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/project_ui.h"

namespace qiv {

// Project state that the shared Project struct does not hold.
struct ProjectExtras {
    // The interface_editor document of each interface function, by function name.
    QHash<QString, quintptr> interface_documents;
    QString current_interface_name;
    int image_dialog_page = 1;  // 1 assets pictures, 2 drawable pictures
    // The IDE version of config.ini [当前版本] 版本号, written into new projects.
    QString ide_version;
    QString program_folder;  // of the IDE's context: the workspace, config.ini, examples
};

// The project model: new, open, save, auto-save and close of a project, the project tree's
// commands and the window and module commands. Plain logic: it reaches widgets, editors and
// other subsystems only through the interfaces it is given.
class ProjectModel {
public:
    ProjectModel(Project& project, ProjectTreeModel& tree, ModuleDocuments& documents,
                 ProjectUi& ui, ProjectServices& services);

    Project& project() { return m_project; }
    const Project& project() const { return m_project; }
    ProjectExtras& extras() { return m_extras; }
    ProjectTreeModel& tree() { return m_tree; }
    ProjectUi& ui() { return m_ui; }
    ProjectServices& services() { return m_services; }

    // Opening (open_project's second argument: 1 open the path, 0 ask for it).
    void open_project(const QString& path, int use_path);
    void open_command() { open_project({}, 0); }
    void on_file_dropped(const QString& text);

    // Saving: true when the archive reached the target path.
    bool save_project(const QString& target_path, int auto_save, int update_path);
    bool save_command();
    void save_project_as_command();
    void autosave_tick();
    static QString backup_path_for(const QString& project_path);

    // Closing.
    void close_project_command();
    void clear_project_state();
    // The first step of the commands that open the new-project window: true when it went through.
    bool close_for_dialog();

    // New project: true when the new-project window is to be closed (the checks passed and the
    // file is settled, whether or not the creation then succeeded).
    bool confirm_new_project(const QString& package_text, const QString& app_name_text);
    bool create_new_project();

    // Project tree.
    void activate_project_tree_node();
    void view_window();
    void view_code_module();
    void show_code_module();
    void view_common_module();
    void view_thread_module();
    void view_service_module();

    // Windows and modules.
    void insert_new_window();
    // A window just added to the window tree gets its item under the window group, selected,
    // and opens in the designer.
    void show_added_window(const QString& name);
    void create_common_module();
    void create_thread_module();
    void create_service_module();
    void delete_window();
    void delete_common_module();
    void delete_thread_module();
    void delete_service_module();

    // Makes the window's code module when its 代码 attribute is empty (node, document, tree
    // item) and sets current_code_module_name; then the main window's designer builds the window.
    void open_window_in_designer(int show_design, int keep_page);

private:
    struct OpenAttempt;
    bool open_into(const QString& path);
    bool load_open_trees(OpenAttempt& a);
    void fill_tree_after_open();
    void load_module_group(XmlTree& tree, const QString& root, int group_picture, QStringList* undecodable);
    void load_interface_functions(QStringList* undecodable);
    int bookmark_position(const QString& ini_path);
    void enable_project(bool enabled);

    bool write_save_settings(QString* failure);
    // Write the sources of the modules: each one that fails is named with its reason in the
    // output pane and in *failures.
    bool write_interface_sources(QStringList* failures);
    void write_module_sources(const QString& root, const XmlTree& tree, QStringList* failures);
    bool move_archive_into_place(const QString& zip_path, const QString& target_path);

    void add_resource_items();
    void release_all_documents();
    void remember_code_position();
    void show_module_document(const QString& name);
    quintptr module_document(const QString& name) const;
    quintptr add_module_document(const QString& name, const QString& text);
    void drop_module(const QString& name, bool delete_source);
    void after_delete();
    void fail(const QString& message);

    Project& m_project;
    ProjectTreeModel& m_tree;
    ModuleDocuments& m_documents;
    ProjectUi& m_ui;
    ProjectServices& m_services;
    ProjectExtras m_extras;
};

}  // namespace qiv
