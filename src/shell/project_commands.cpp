/*
 * Carries out the menu and start-up commands that surround the project model: the new-project
 * window, auto-save, plug-ins, file association, the manual and the work folder. Commands that
 * show the new-project window first close the open project and stop if the user cancels. They then
 * meet in open_new_project_window, which fills a request, runs the dialog modally and resets the
 * request. The auto-save period lives in config.ini, and the timer is set from what is read back
 * from there.
 */
#include "shell/project_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include "common/ini_file.h"
#include "common/program_folder.h"
#include "common/shell_helpers.h"
#include "platform/file_association.h"
#include "shell/new_project_dialog.h"
#include "shell/plugins.h"
#include "shell/project_new.h"
#include "shell/project_tree.h"

namespace qiv {

// The guarded pointers turn null when Qt deletes the dialog, menu or actions, so each can be
// tested before use.
struct ProjectCommands::State {
    NewProjectRequest request;
    QPointer<NewProjectDialog> dialog;
    QPointer<QMenu> plugins_menu;
    QList<QPointer<QAction>> plugin_actions;
    PluginTools plugins;
};

ProjectCommands::ProjectCommands(Project& project, ModuleDocuments& documents, ProjectUi& ui,
                                 ProjectServices& services, QWidget* main_window)
    : QObject(main_window), m_project(project), m_ui(ui), m_services(services),
      m_main_window(main_window), m_state(std::make_unique<State>()) {
    m_model = std::make_unique<ProjectModel>(project, m_tree, documents, ui, services);
    // A hook is installed only where none is set yet, so one supplied beforehand wins. The lambdas
    // capture this and must not be called after the object is gone.
    if (!m_services.show_new_project_window)
        m_services.show_new_project_window = [this] { open_new_project_window(0, {}, true); };
    if (!m_services.new_project_window_open)
        m_services.new_project_window_open = [this] { return !m_state->dialog.isNull(); };
    if (!m_services.close_new_project_window)
        m_services.close_new_project_window = [this] {
            // The window goes at once, so that an open can show a fresh one (an empty file).
            if (m_state->dialog) {
                m_state->dialog->reject();
                // reject only ends the modal loop, and the dialog object is deleted later, once
                // exec returns in open_new_project_window. Clearing the pointer here makes the
                // window count as closed at once.
                m_state->dialog = nullptr;
            }
        };
    m_autosave_timer = new QTimer(this);
    m_autosave_timer->setObjectName(QStringLiteral("时钟_自动保存"));
    connect(m_autosave_timer, &QTimer::timeout, this, [this] { m_model->autosave_tick(); });
}

// Defined here because the header only declares State and ProjectTreeView, and unique_ptr needs
// the complete types to delete them.
ProjectCommands::~ProjectCommands() = default;

void ProjectCommands::bind_project_tree(QTreeWidget* tree) {
    m_tree_view = std::make_unique<ProjectTreeView>(tree, m_tree, *m_model, m_services);
}

void ProjectCommands::open_new_project_window(int page, const QString& search_text, bool for_empty_file) {
    // One window at a time: a second request while it is showing is ignored.
    if (m_state->dialog)
        return;
    // Only a window opened for an empty project file creates the project at a known path; any
    // other opening asks for the file.
    if (!for_empty_file && !m_project.project_open)
        m_project.project_file_path.clear();
    NewProjectRequest& r = m_state->request;
    // At most one of the three flags is set. Page 1 with the text "按钮" gives search_pending alone,
    // page 1 without text gives open_examples, and page 0 without text gives none.
    r.open_examples = page == 1 && search_text.isEmpty();
    r.open_recent = page == 2;
    r.search_pending = !search_text.isEmpty();
    r.search_text = search_text;
    auto* dialog = new NewProjectDialog(*m_model, r, m_main_window);
    m_state->dialog = dialog;
    // Blocks until the window closes, so the lines below already see whether a project was opened.
    dialog->exec();
    delete dialog;
    r = NewProjectRequest();
    // If the window closed without a project, the path of an empty file must not linger and be
    // taken for the next new project.
    if (!m_project.project_open)
        m_project.project_file_path.clear();
}

void ProjectCommands::new_project_command() {
    if (m_project.project_open) {
        m_model->close_project_command();
        // close_project_command returns nothing, so its outcome is read from the flag.
        if (m_project.close_cancelled)
            return;
    }
    open_new_project_window(0, {});
}

void ProjectCommands::open_examples_command() {
    if (m_model->close_for_dialog())
        open_new_project_window(1, {});
}

void ProjectCommands::open_recent_command() {
    if (m_model->close_for_dialog())
        open_new_project_window(2, {});
}

void ProjectCommands::search_component_examples(const QString& text) {
    if (m_model->close_for_dialog())
        open_new_project_window(1, text);
}


void ProjectCommands::start_autosave_from_settings() {
    // A missing entry defaults to "0" and text that is no number converts to 0, and both mean no
    // auto-save.
    const int minutes = ini_read(program_path(program_folder(), QStringLiteral("config.ini")), QStringLiteral("自动保存"),
                                 QStringLiteral("保存周期"), QStringLiteral("0")).toInt();
    m_autosave_minutes = (minutes == 2 || minutes == 5 || minutes == 10) ? minutes : 0;
    if (m_autosave_minutes == 0)
        m_autosave_timer->stop();
    else
        m_autosave_timer->start(m_autosave_minutes * 60000);
}

void ProjectCommands::set_autosave_period(int minutes) {
    // A period that is not offered, such as 3, is stored as 0, which turns auto-save off.
    const int m = (minutes == 2 || minutes == 5 || minutes == 10) ? minutes : 0;
    ini_write(program_path(program_folder(), QStringLiteral("config.ini")), QStringLiteral("自动保存"), QStringLiteral("保存周期"),
              QString::number(m));
    start_autosave_from_settings();
}

void ProjectCommands::load_plugin_tools(QMenu* plugins_menu) {
    // Kept even when no plug-in is found, though build_plugins_menu then adds nothing.
    m_state->plugins_menu = plugins_menu;
    m_state->plugins.load(program_path(program_folder(), QStringLiteral("plugins")));
    if (!m_state->plugins.plugin_names.isEmpty())
        build_plugins_menu();
}

// Qt keeps inserted items, so a rebuild only puts back what is missing: each plug-in appears
// once, after "插件名称", in the order found.
void ProjectCommands::build_plugins_menu() {
    QMenu* menu = m_state->plugins_menu;
    if (!menu || m_state->plugins.plugin_names.isEmpty())
        return;
    // One surviving action means the items are still in place. They are added again only when all
    // of them have been deleted, or none was ever made.
    for (const QPointer<QAction>& a : m_state->plugin_actions)
        if (a)
            return;
    m_state->plugins.plugin_commands = m_state->plugins.commands();
    for (const PluginCommand& c : m_state->plugins.plugin_commands) {
        QAction* action = menu->addAction(c.name);
        action->setData(c.id);
        action->setObjectName(QStringLiteral("插件_") + QString::number(c.id));
        const int id = c.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // The path is looked up at the click, not when the menu is built, so it follows the
            // program folder and the files as they are then.
            start_detached_program(m_state->plugins.program_for(id, program_path(program_folder(), QStringLiteral("plugins"))));
        });
        m_state->plugin_actions << action;
    }
}

void ProjectCommands::register_file_types() {
    const QString program = QCoreApplication::applicationFilePath();
    register_file_associations(xdg_data_home(), program_folder(), program, program_path(program_folder(), QStringLiteral("libsmith")));
    m_ui.show_message(QStringLiteral("关联完毕！"));
}

void ProjectCommands::check_file_association() {
    const QString program = QCoreApplication::applicationFilePath();
    // Registers only when the association does not name the running program, and unlike the menu
    // command shows no message.
    if (!qiv_association_names_program(xdg_data_home(), program))
        register_file_associations(xdg_data_home(), program_folder(), program, program_path(program_folder(), QStringLiteral("libsmith")));
}

void ProjectCommands::open_manual() {
    if (!open_manual_file(program_folder()))
        m_ui.show_message(QStringLiteral("使用手册不存在！"));
}

void ProjectCommands::open_library_tool_command() { start_detached_program(program_path(program_folder(), QStringLiteral("libsmith"))); }

// Without a file manager to show it, the output pane names where the working folder is.
void ProjectCommands::show_work_folder_command() {
    // An unset function counts the same as one that returns false: both lead to the line in the
    // output pane.
    if (m_project.project_open && !(show_in_file_manager && show_in_file_manager(m_project.project_ini_path())))
        m_ui.output_line(not_shown_text(QStringLiteral("无法打开工作目录，工作目录位于："), m_project.project_work_folder));
}

}  // namespace qiv
