#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "libsmith/command_generation.h"
#include "libsmith/command_list_file.h"
#include "libsmith/library_project.h"
#include "libsmith/library_prompts.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class EditorComponent;
class InstanceRegistry;

// One Java editor: the editing component and the name of its source (its tag). An opened
// source gets its editing component when it is first shown; until then its text waits as the
// bytes read from its file.
struct LibraryEditor {
    std::unique_ptr<EditorComponent> component;
    QString tag;
    QByteArray unshown_gbk_text;
};

// Pictures of the project tree; a node's picture tells its kind.
namespace library_node {
constexpr int project = 0;
constexpr int code = 1;
constexpr int resources = 2;
constexpr int pictures = 3;
constexpr int sounds = 4;
constexpr int folder = 5;
constexpr int properties = 6;
constexpr int settings = 7;
constexpr int imports = 8;
constexpr int jars = 9;
constexpr int native_libraries = 10;
constexpr int other_files = 11;
constexpr int drawables = 12;
constexpr int layouts = 13;
}  // namespace library_node

// The main window of libsmith: the project pane (class list, command list, project tree), the
// code tabs over the canvas that holds the welcome page and the Java editors, the output box and
// the toolbar. It owns the open library project.
class LibraryToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit LibraryToolWindow(const QString& program_folder, QWidget* parent = nullptr);
    ~LibraryToolWindow() override;

    LibraryToolPrompts prompts;

    // Start-up after the window exists: the sibling check (false: the program must end), the
    // editor style and the template editor.
    bool set_up_library_tool_window();
    // The command line: one argument names a project (an empty file starts a new one there).
    void open_from_command_line(const QStringList& arguments);

    // Toolbar commands 0 新建 … 6 空间.
    void on_toolbar_button(int index);
    void on_code_tab_switched();
    bool on_main_window_closing();
    void layout_library_tool_window();

    // The project.
    void open_library_project();
    bool save_library_project();
    void close_library_project();
    void create_library_project(const QString& name, const QString& jar_name, const QString& type);
    void activate_library_tree_node();
    void show_code_of_tree_node();
    void on_project_tree_right_click(const QPoint& position);
    void show_new_project_dialog();
    void show_properties_dialog();
    // The resource dialog of that kind over <working folder>/resource (page 1 assets, 2 res
    // drawable for the pictures), modal.
    void show_resource_dialog(int kind, int page = 1);

    // The Java editors.
    EditorComponent* create_code_editor(const QString& name);
    // The editing component of the n-th editor, made now when it has none yet.
    EditorComponent* editor_at(size_t index);
    void new_code_file();
    void delete_code_file();
    void format_current_code();
    void edit_undo();
    void edit_redo();
    void edit_cut();
    void edit_copy();
    void edit_paste();
    void edit_select_all();
    void update_library_edit_menu_state();

    // The command list (支持库说明): the dialog, the list operations, the jump to a declaration
    // and generation from the main class's annotated declarations.
    void new_command_item();
    void edit_command_item();
    void delete_command_item();
    void delete_all_command_items();
    void move_command_up();
    void move_command_down();
    void jump_to_declaration();
    void show_command_details();
    void on_command_list_key(int key, Qt::KeyboardModifiers modifiers);
    void auto_generate_descriptions();
    void update_command_list();
    // The 0-based index of the code tab titled name (the welcome tab never matches); 0 when none.
    int select_code_tab_by_name(const QString& name, bool select);
    int selected_command_row() const;
    // The main class's comment write-back; false when the project has no main class.
    bool write_comment_into_declaration(const QString& library_name, const CommandRecord& record);

    // Completion in the Java editors.
    void on_editor_char_added(EditorComponent* editor);
    void show_library_completion_list(const QString& key);
    void insert_completion(const QString& item);
    // The list goes when the caret leaves the word it was filled for.
    void hide_completion_off_the_word();

    // 库列表: the runtime's classes, their search and the import line of the chosen class.
    void search_classes();
    void hide_search_results();
    void copy_import_line();
    void insert_import_line();
    QString chosen_class_path() const;  // from the search results while they are shown

    // 编译: the library package beside the project; its path, empty when the build failed.
    QString build_library();

    // While a build runs the toolbar is disabled and the window refuses to close.
    void set_build_running(bool running);

    // State, for the other parts of the program and for tests.
    bool project_open() const { return m_project_open; }
    bool project_modified() const { return m_project_modified; }
    void set_project_modified() { m_project_modified = true; }
    const QString& project_path() const { return m_project_path; }
    const QString& work_folder() const { return m_work_folder; }
    const QString& library_name() const { return m_library_name; }
    const QStringList& source_names() const { return m_source_names; }
    const std::vector<LibraryEditor>& editors() const { return m_editors; }
    EditorComponent* current_editor() const { return m_current; }
    QString editor_text(const EditorComponent& editor) const;  // the whole text
    void set_editor_text(EditorComponent& editor, const QString& text);
    const QList<CommandItem>& commands() const { return m_commands; }
    void set_commands(const QList<CommandItem>& commands);
    int last_key() const { return m_last_key; }
    QMenu* edit_menu() const { return m_edit_menu; }
    QMenu* code_menu() const { return m_code_menu; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void build_project_pane();
    void build_canvas();
    void build_menus();
    void build_toolbar();
    void set_project_commands_enabled(bool on);
    void add_resource_nodes();
    void add_source_node(const QString& name, QTreeWidgetItem* under = nullptr);
    void add_code_tab(const QString& name);
    void enter_open_state();
    bool ask_to_save(const QString& question);
    bool ask_to_save_and_close();
    void choose_and_open_project(const QString& start_folder);
    void start_project_at(const QString& path);
    void destroy_editors();
    void bind_editor_events(EditorComponent* editor);
    std::unique_ptr<EditorComponent> make_editor_component(const QString& name);
    void add_unshown_editor(const QString& name, const QByteArray& gbk_text);
    int on_editor_key_down(EditorComponent* editor, int key);
    void make_current(EditorComponent* editor);
    void fill_command_list();
    void select_command_row(int row);
    void bind_command_list();
    void bind_class_lists();
    void bind_completion_list();
    bool on_completion_list_event(QEvent* event);
    void open_command_dialog(int mode);
    // The main class's editor, or null (with the message when tell is true).
    EditorComponent* main_class_editor(bool tell);
    void generate_commands(bool update);
    int tree_depth(QTreeWidgetItem* item) const;
    QString window_caption() const;

    QString m_program_folder;
    QString m_project_path;
    QString m_work_folder;
    QString m_library_name;
    QStringList m_source_names;
    bool m_project_open = false;
    bool m_project_modified = false;
    std::vector<LibraryEditor> m_editors;
    EditorComponent* m_current = nullptr;
    int m_last_key = 0;
    bool m_ctrl_down = false;
    bool m_setting_text = false;  // a text the program sets is no change by the user  // between the Ctrl key's key-down and its release
    QList<CommandItem> m_commands;
    QString m_completion_word;  // the word at the caret when the last character was typed
    QString m_last_open_folder;
    // The whole rows read from a damaged 类库命令.item, -1 while the file is sound: a save asks
    // before it replaces that file.
    qsizetype m_damaged_command_rows = -1;

    std::unique_ptr<InstanceRegistry> m_instances;
    std::unique_ptr<EditorComponent> m_template;
    QToolBar* m_toolbar = nullptr;
    QList<QAction*> m_toolbar_actions;
    QTabWidget* m_project_tabs = nullptr;
    QListWidget* m_class_list = nullptr;
    QListWidget* m_search_results = nullptr;
    QLineEdit* m_search_edit = nullptr;
    QPushButton* m_search_button = nullptr;
    QTreeWidget* m_command_list = nullptr;
    QList<QPushButton*> m_command_buttons;
    QTreeWidget* m_project_tree = nullptr;
    QTreeWidgetItem* m_code_node = nullptr;
    QTreeWidgetItem* m_resources_node = nullptr;
    QTreeWidgetItem* m_settings_node = nullptr;
    QTreeWidgetItem* m_imports_node = nullptr;
    QTabBar* m_code_tabs = nullptr;
    QWidget* m_canvas = nullptr;
    QLabel* m_welcome_picture = nullptr;
    QLabel* m_welcome_line = nullptr;
    QPlainTextEdit* m_output = nullptr;
    QListWidget* m_completion_list = nullptr;
    QMenu* m_edit_menu = nullptr;
    QMenu* m_code_menu = nullptr;
    QMenu* m_class_menu = nullptr;
    QMenu* m_command_menu = nullptr;
};

// The program's start: the window, its set-up and the command line. Null when the program must
// end at once (the sibling check failed).
std::unique_ptr<LibraryToolWindow> start_library_tool(const QString& program_folder, const QStringList& arguments,
                                                      LibraryToolPrompts* prompts = nullptr);

// True when Qiv lies in the program folder beside libsmith.
bool qiv_beside(const QString& program_folder);

}  // namespace qiv
