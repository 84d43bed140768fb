#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/project_state.h"
#include "common/shell_helpers.h"
#include "shell/project_documents.h"
#include "shell/project_model.h"
#include "shell/project_services.h"
#include "shell/project_tree_model.h"
#include "shell/project_ui.h"

class QMenu;
class QTimer;
class QTreeWidget;
class QWidget;

namespace qiv {

class ProjectTreeView;

// The project commands the project model does not hold itself, as the main window binds them to
// its menu items, toolbar buttons, timer and project tree. It owns the project model (whose own
// commands — open, save, close, the drop, the tree's module commands — are bound to it directly),
// the tree's data and the new-project window's requests; the main window owns the widgets and
// passes them in.
//
//   新建(&N) new_project_command      打开例程(&E) open_examples_command
//   打开最近工程(&H) open_recent_command
//   不自动保存 / 每隔2分钟保存 / 每隔5分钟保存 / 每隔10分钟保存  set_autosave_period(0, 2, 5, 10)
//   关联文件(&F) register_file_types  使用手册(&B) open_manual  Qivlibsmith(&L) open_library_tool_command
//   查看工作目录(&W) show_work_folder_command
class ProjectCommands : public QObject {
    Q_OBJECT
public:
    ProjectCommands(Project& project, ModuleDocuments& documents, ProjectUi& ui,
                    ProjectServices& services, QWidget* main_window);
    ~ProjectCommands() override;

    ProjectModel& model() { return *m_model; }
    // Shows a file selected in the desktop's file manager; true when it was shown.
    std::function<bool(const QString& path)> show_in_file_manager = show_file_in_explorer;
    ProjectTreeModel& tree_model() { return m_tree; }
    void set_ide_version(const QString& version) { m_model->extras().ide_version = version; }
    // The program folder of the IDE's context, for every path the commands build.
    void set_program_folder(const QString& folder) { m_model->extras().program_folder = folder; }
    QString program_folder() const { return m_model->extras().program_folder; }

    // Fills 树型框_工程 with the fixed items and keeps it in step with the model; its
    // activation and context-menu events run the project tree's commands.
    void bind_project_tree(QTreeWidget* tree);

    // 插件(&P) menu: reads plugins/ once (load_plugin_tools) and puts the items after
    // "插件名称" (build_plugins_menu, safe to call again: each item appears once).
    void load_plugin_tools(QMenu* plugins_menu);
    void build_plugins_menu();

    // At start-up: re-registers the file association, silently, when .qiv opens another program.
    void check_file_association();

    // The auto-save timer 时钟_自动保存 (period from config.ini [自动保存] 保存周期).
    void start_autosave_from_settings();

public slots:
    void new_project_command();
    void open_examples_command();
    void open_recent_command();
    // 搜索组件例程: search the examples for a component kind's name ("窗口" for the window).
    void search_component_examples(const QString& text);

    void set_autosave_period(int minutes);

    void register_file_types();
    void open_manual();
    void open_library_tool_command();
    void show_work_folder_command();

private:
    void open_new_project_window(int page, const QString& search_text, bool for_empty_file = false);

    Project& m_project;
    ProjectUi& m_ui;
    ProjectServices& m_services;
    QWidget* m_main_window;
    ProjectTreeModel m_tree;
    std::unique_ptr<ProjectModel> m_model;
    std::unique_ptr<ProjectTreeView> m_tree_view;
    struct State;
    std::unique_ptr<State> m_state;
    QTimer* m_autosave_timer = nullptr;
    int m_autosave_minutes = 0;
};

}  // namespace qiv
