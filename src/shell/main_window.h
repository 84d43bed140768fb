#pragma once
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include "common/widgets/image_combo_box.h"
#include "common/widgets/image_list.h"
#include "shell/ide_context.h"
#include "shell/control_names.h"
#include "shell/designer_host.h"
#include "shell/layout.h"
#include "shell/main_window_hooks.h"
#include "shell/menus.h"
#include "shell/output_pane.h"
#include "shell/project_ui.h"
#include "shell/property_host.h"

class QLabel;
class QTimer;
class QTreeWidget;

namespace qiv {

class ColourCombo;
class ClassLibraryCatalogue;
class PropertyGridEditing;
struct PropertyEditContext;
class DesignSurface;
class DesignerSurfaceView;
struct WindowSurfaceState;
class LibraryKinds;
class EditorComponent;
class GlyphPictures;
class PagedTabs;
class PropertyGridWidget;
class RoutineCombo;

enum class Pane { property, component, output };
enum class Splitter { left, right, bottom };

// The main window of the IDE: one fixed set of named controls placed by the layout rules
// whenever the window's size, a splitter or a pane switch changes. Commands are bound to its
// menu items by name; an item without a command stays disabled.
class MainWindow : public QMainWindow, public ProjectUi, public MainWindowHooks {
    Q_OBJECT
public:
    explicit MainWindow(IdeContext& ide);
    ~MainWindow() override;

    IdeContext& ide() { return m_ide; }
    // A control of a page that start-up does not show may be made later (make_later): asking for
    // it by name makes it.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        if (!m_later.isEmpty()) make_if_later(name);
        return findChild<T*>(name);
    }
    // Runs then with the control of that name once it is made (at once when it is), unless
    // context is gone by then.
    void when_made(const QString& name, QObject* context, std::function<void(QWidget*)> then);
    QAction* action(const QString& caption) const { return m_menus.actions.value(caption); }
    QMenu* menu(const QString& caption) const { return m_menus.menus.value(caption); }
    const MenuBarActions& menus() const { return m_menus; }

    // Binds a command to a menu item (and the toolbar buttons that run the same command) and
    // enables it unless it waits for an open project.
    void bind_command(const QString& caption, std::function<void()> command, bool enabled = true);
    bool has_command(const QString& caption) const { return m_bound.contains(caption); }
    void bind_button(const QString& button, const QString& caption);
    // Binds the commands the window answers itself: the pane switches and their buttons, the
    // page switches, the code editor's edit commands and 退出. Once, after the code editor is set
    // up.
    void bind_window_commands();
    // The commands that need an open project (and 图形按钮_设置); the edit commands go off
    // with them.
    void set_project_commands_enabled(bool enabled) override;

    // Layout.
    LayoutInput layout_input() const;
    void layout_main_window();
    void layout_output_pane() override;
    void layout_centre_area() override;
    void hide_grid_editors();
    void show_info_message(const QString& message);
    void switch_pane(Pane pane);
    void drop_splitter(Splitter splitter, int position);
    void set_palette_shown(bool shown) override;
    bool palette_shown() const;

    // Design and code views.
    void switch_design_code_view();
    void disable_edit_commands();
    void update_edit_menu_state() override;
    // The items that depend on the code editor (undo, redo, paste, cut, copy, delete) follow it
    // as it changes while the code page shows it: a disabled item would take its key.
    void follow_code_editor_state();
    void enter_design_view();
    void enter_code_view();
    void select_design_code_page(int page, bool programmatic);
    void select_project_tabs_page(int page) override;
    void set_edit_commands_enabled(bool enabled);

    // The designed window on the design page (its design controls, the component combo's items
    // and its code module), and the property grid bound to the property editing.
    DesignerHost& designer_host() { return *m_designer_host; }
    PropertyHost& property_host() { return *m_property_host; }
    DesignerSurfaceView* surface_view() const;
    const LibraryKinds* installed_libraries = nullptr;
    const ClassLibraryCatalogue* catalogue = nullptr;
    // The design surface of the window now shown; nullptr while none is open.
    DesignSurface* open_design_surface() const;

    // A drag over one of the window's widgets that carries project files or class-library
    // packages goes to the window's drop rule (as a copy); true when it did.
    bool route_file_drop(QEvent* event);

    // Shutdown.
    bool on_main_close();
    void exit_command();

    // Parts the other subsystems work on.
    EditorComponent& code_editor() { return *m_code_editor; }
    // The interface functions' editor, made when a project first needs it.
    EditorComponent& interface_editor();
    PropertyGridWidget* property_grid() const { return m_grid; }
    ColourCombo* colour_combo() const { return m_colour_combo; }
    ImageComboBox& component_combo() { return m_component_combo; }
    ImageList& component_kind_images() { return m_component_kind_images; }
    RoutineCombo& routine_combo() { return *m_routine_combo; }
    QTreeWidget* project_tree() const;
    QTimer* info_timer() const { return m_info_timer; }
    QTimer* update_timer() const { return m_update_timer; }
    PagedTabs* tabs(const QString& name) const;
    // The output pane's one writer, and the page its tabs show.
    OutputPane& output_pane() { return m_output_pane; }
    void show_output_page(OutputPage page);

    // The four built-in pictures painted into radio and check design controls.
    QImage radio_unselected_image, radio_selected_image, checkbox_unselected_image, checkbox_selected_image;

    bool design_surface_loaded = false;
    // Set while the IDE is closing for good; the close event then lets the window go.
    bool closing = false;

    // ProjectUi.
    void show_message(const QString& text, const QString& title = {}) override;
    Answer ask_yes_no_cancel(const QString& text) override;
    bool ask_ok_cancel(const QString& text) override;
    void output_line(const QString& text) override;
    QString choose_open_file(const QString& title, const QString& filter, const QString& start_folder = {}) override;
    QString choose_save_file(const QString& title, const QString& filter, const QString& default_name) override;
    void set_caption(const QString& caption) override;
    void set_status_text(int part, const QString& text) override;
    void begin_busy() override;
    void end_busy() override;
    void open_window_in_designer(int show_design, int keep_page) override;
    void destroy_design_surface() override;
    void reset_designer_scrollbars() override;
    void set_design_page_available(bool available) override;
    void show_design_page() override;
    void show_code_page() override;
    bool code_page_current() const override;
    void show_browse_design_page(int page) override;
    void clear_output_boxes() override;
    void focus_code_editor() override;
    void focus_project_tree() override;
    void set_property_grid_active(bool active) override;
    void clear_property_grid() override;
    bool stop_command_enabled() const override;
    bool build_command_enabled() const override;


protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString file_dialog_folder() const;
    void set_editor_command_states();  // from what the code editor can do now
    void build_controls();
    void build_toolbar(QWidget* client);
    void build_left_pane(QWidget* client);
    void build_right_pane(QWidget* client);
    void build_centre(QWidget* client);
    void build_output_pane(QWidget* client);
    void build_status_bar();
    void apply_placement(const Placement& placement);
    void make_builtin_pictures();
    // Stands a plain control of that name on the page in place of the one maker returns, which
    // is made when its page first shows or the control is first asked for.
    void make_later(PagedTabs* tabs, int page, const QString& name, std::function<QWidget*()> maker);
    void make_if_later(const QString& name) const;
    void activate_open_dialog();

    IdeContext& m_ide;
    MenuBarActions m_menus;
    QSet<QString> m_bound;
    QHash<QString, QStringList> m_buttons_of;  // caption -> toolbar buttons running it
    QWidget* m_client = nullptr;
    PropertyGridWidget* m_grid = nullptr;
    PagedTabs* m_design_code_tabs = nullptr;  // asked at every change of the code editor
    ColourCombo* m_colour_combo = nullptr;
    ImageComboBox m_component_combo;
    ImageList m_component_kind_images;
    std::unique_ptr<RoutineCombo> m_routine_combo;
    std::unique_ptr<EditorComponent> m_code_editor;
    std::unique_ptr<EditorComponent> m_interface_editor;
    OutputPane m_output_pane{nullptr};
    QTimer* m_info_timer = nullptr;
    QTimer* m_update_timer = nullptr;
    bool m_in_layout = false;
    std::unique_ptr<GlyphPictures> m_glyphs;  // while the controls are built
    std::unique_ptr<DesignerHost> m_designer_host;  // the designed window on the design page
    std::unique_ptr<PropertyHost> m_property_host;  // the grid bound to the property editing
    struct LaterControl {
        std::function<QWidget*()> make;
        std::vector<std::pair<QPointer<QObject>, std::function<void(QWidget*)>>> then;
    };
    mutable QHash<QString, LaterControl> m_later;

    friend void set_up_main_window(MainWindow& window);
};

}  // namespace qiv
