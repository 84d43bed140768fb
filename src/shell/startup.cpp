/*
 * Brings a fresh process to a usable main window and ends on exit what it started on the way.
 * set_up_application goes first; start_up_program then makes the splash and the window, and
 * set_up_main_window loads the catalogue, prepares the editor and panels and wires the project
 * commands. The parts hang on one IdeSession, which many callbacks capture by reference, so it
 * must outlive the window. Order carries much of the meaning: a part is made before the code that
 * is handed it, and hooks which may run before their target exists test for it when called.
 */
#include "shell/startup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <exception>

#include "packaging/build_session.h"
#include "packaging/later_steps.h"
#include "common/gbk_codec.h"
#include "common/process_runner.h"
#include "dialogs/certificate_secrets.h"
#include "common/program_folder.h"
#include "common/qt_translations.h"
#include "common/widgets/gdiplus_base.h"
#include "common/widgets/icon_button.h"
#include "common/widgets/paged_tabs.h"
#include "designer/designer_surface_view.h"
#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
#include "editor/editor_style.h"
#include "editor/editor_style_apply.h"
#include "editor/library_panel.h"
#include "editor/style_dialog.h"
#include "editor/library_dialogs.h"
#include "editor/library_install.h"
#include "platform/file_association.h"
#include "platform/work_folder.h"
#include "editor/routine_combo.h"
#include "properties/colour_combo.h"
#include "properties/component_combo.h"
#include "properties/property_grid_widget.h"
#include "shell/layout.h"
#include "shell/local_port_probe.h"
#include "shell/early_start.h"
#include "shell/editor_module_documents.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/runtime_errors.h"
#include "shell/splash.h"
#include "shell/splash_picture.h"
#include "shell/tool_paths.h"
#include "shell/wiring_build.h"
#include "shell/wiring_designer.h"
#include "shell/wiring_language.h"
#include "shell/wiring_libraries.h"
#include "shell/wiring_online.h"
#include "shell/wiring_resources.h"
#include "shell/wiring_tools.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

// Captions written as plain char literals are taken as UTF-8, so this source must stay saved in
// that encoding.
QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Both the bus connection and the font configuration have an earlier or later half elsewhere: the
// connection begun here is finished in start_up_program, just before the splash is shown. The font
// configuration is finished before the first font is derived from it.
void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    begin_connecting_session_bus();
    finish_reading_font_configuration();
    QApplication::setFont(application_font(QApplication::font()));
    // The push buttons' font has to follow the general one, because setting a font without a class
    // name drops the fonts set for single classes.
    QApplication::setFont(with_installed_families(create_default_button_font()), "QPushButton");
}

// Both hooks capture this, so the session must stay where it was made. check_file_association
// reads the program folder when it is called, not here, where the folder may still be empty;
// start_up_program fills it in before the call.
IdeSession::IdeSession() : catalogue(std::make_unique<ClassLibraryCatalogue>()), services(std::make_unique<ProjectServices>()) {
    ide.designer = make_designer();
    start_adb_server = [this](const QString& adb) {
        qint64 pid = 0;
        // The pid is recorded only after a successful start, so end_started_tool_processes has no
        // stale 0 to deal with.
        if (start_detached({adb, {QStringLiteral("start-server")}}, &pid)) started_processes.record(pid);
    };
    check_file_association = [this] {
        const QString data_home = xdg_data_home();
        const QString qiv = QCoreApplication::applicationFilePath();
        // An association that already names this executable is left as it is. When the program
        // runs from another path the test fails and the files are registered again for the new
        // place.
        if (!qiv_association_names_program(data_home, qiv))
            register_file_associations(data_home, ide.program_folder, qiv, ide.program_folder + QStringLiteral("/libsmith"));
    };
}

IdeSession::~IdeSession() {
    runtime_error_hooks().close_splash = nullptr;  // it refers to this session
    delete commands;  // before the window's parts it refers to
    // The tree and save hooks set in wire_services test this pointer, so one called while the
    // window is being taken down returns early instead of reaching the deleted commands.
    commands = nullptr;
    window.reset();  // the window's parts refer to the documents and the services
}

// Windows 6.1 gives 6 + 1 / 10.0 = 6.1. Other systems give 10.0, which passes the test for version
// 6 in set_up_main_window.
double get_windows_version() {
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    if (v.type() == QOperatingSystemVersion::Windows) return v.majorVersion() + v.minorVersion() / 10.0;
    return 10.0;
}

// ---- start-up --------------------------------------------------------------------------------

int start_up_program(IdeSession& session, const QStringList& arguments) {
    IdeContext& ide = session.ide;
    install_qt_translations();  // Qt's own dialogs and buttons in Chinese, as the product's texts expect
    // The other subsystems build their paths from the context's program folder.
    if (ide.program_folder.isEmpty()) ide.program_folder = program_folder();
    // Read ahead of the splash, whose picture carries the version. The window's set-up reads the
    // settings again for the panes and ticks.
    const StartupSettings first = read_startup_settings(ide.config_path());
    ide.ide_version = first.ide_version;
    ide.ide_release_date = first.ide_release_date;
    // Installed before the splash and the window are made, so that errors raised while they are
    // being built find the handler in place.
    install_runtime_error_handler(session);
    session.splash = new SplashWindow(ide.ide_version, splash_picture_file(ide.program_folder));
    // Closing the splash also deletes it; the set-up of the main window closes it as its last
    // step.
    session.splash->setAttribute(Qt::WA_DeleteOnClose);
    finish_connecting_session_bus();
    session.splash->show();
    // Has to be known before the window is set up, since the shortcut captions depend on it.
    ide.windows_version = get_windows_version();
    session.window = std::make_unique<MainWindow>(ide);
    set_up_main_window(session);
    place_first_window(*session.window);
    // By now the window is wired and placed, so it does not jump or fill in before the user's
    // eyes. A project from the command line is opened afterwards, over a window that is already
    // visible.
    session.window->show();
    // The project's path is kept as given (caption, recent list): a relative one is made
    // absolute against the folder the program was started in.
    if (arguments.size() == 1 && session.commands) session.commands->model().open_project(command_line_project_path(arguments.first()), 1);
    return 0;
}

// Started in /home/u, the argument "demo/../a" becomes "/home/u/a". The file need not exist and
// symbolic links are not resolved; an empty argument comes back empty.
QString command_line_project_path(const QString& argument) {
    if (argument.isEmpty()) return argument;
    return QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}

void place_first_window(QWidget& window) {
    // A window may have no screen yet, in which case the primary one is used. With no screen at
    // all there is no area to fit into, so just the size is set.
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return window.resize(1024, 768);
    // The frame is not known before the window manager has framed the window: a generous
    // estimate keeps the status bar on the screen.
    const FrameEstimate frame = FrameEstimate::for_title_bar(window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const FirstPlacement p = first_window_placement(QSize(1024, 768), screen->availableGeometry(), frame.border, frame.title);
    window.resize(p.size);
    // For a top-level widget, resize gives the size without the frame while move places the
    // frame's corner. The placement therefore needs the frame estimate to judge whether both fit.
    window.move(p.frame_top_left);
}

void apply_startup_settings(MainWindow& w, const StartupSettings& s) {
    IdeContext& ide = w.ide();
    // A caption without an action is passed over. setChecked emits toggled but not triggered, so a
    // handler bound to triggered does not run while the settings are applied.
    const auto tick = [&w](const char* caption, bool on) {
        if (QAction* a = w.action(text_of(caption))) a->setChecked(on);
    };
    const auto show = [&w](const QStringList& names, bool on) {
        for (const QString& n : names)
            if (QWidget* c = w.control(n)) c->setVisible(on);
    };
    // Any stored value other than 1 selects the first entry, so an out-of-range number in the
    // settings cannot leave the box without a choice.
    w.control<QComboBox>(control::build_type_box)->setCurrentIndex(s.build_type == 1 ? 1 : 0);
    ide.panes = s.panes;
    tick("属性区", s.panes.property_pane_visible);
    // The pane is made of separate controls, so each gets the same flag; leaving one out would
    // strand it on the screen when the pane is hidden.
    show({QStringLiteral("分隔条_左边"), control::project_tabs, QStringLiteral("标签_属性区"),
          QStringLiteral("标签_属性区按钮"), QStringLiteral("图形按钮_属性区")},
         s.panes.property_pane_visible);
    tick("组件区", s.panes.component_pane_visible);
    w.set_palette_shown(false);  // no project is open: the palette shows only on the design page
    tick("输出区", s.panes.output_pane_visible);
    show({QStringLiteral("分隔条_下边"), control::output_tabs, QStringLiteral("标签_输出区"),
          QStringLiteral("标签_输出区按钮"), QStringLiteral("图形按钮_输出区")},
         s.panes.output_pane_visible);
    w.set_status_text(1, QStringLiteral("版本：") + ide.ide_version);
    // Without a stored choice the ticks stay as they are. Otherwise the value is an index into
    // captions: 2 ticks the five-minute entry and unticks the other three. They are set one by one
    // because bind_file_commands puts them in an exclusive group only later.
    if (s.autosave) {
        const char* captions[] = {"不自动保存", "每隔2分钟保存", "每隔5分钟保存", "每隔10分钟保存"};
        for (int i = 0; i < 4; ++i) tick(captions[i], int(*s.autosave) == i);
    }
    tick("编译后打开APK位置(&G)", s.open_apk_folder_after_build);
    tick("编译发布版后自动加密APK(&E)", s.encrypt_release_after_build);
    // These two entries show one flag and its opposite, so exactly one of them is meant to be
    // ticked.
    tick("只输出“调试输出”部分", s.output_debug_only);
    tick("输出系统全部输出信息", !s.output_debug_only);
}

namespace {

// Runs before the stored settings are applied, so that these choose what is visible on top of the
// default pages. The tree may still be empty here, hence the test; its first item is selected
// again once the project commands have bound the tree.
void set_up_start_pages(MainWindow& w) {
    w.tabs(control::designer_tabs)->set_current_index(0);
    w.tabs(control::browse_design_tabs)->set_current_index(0);
    if (QTreeWidget* tree = w.project_tree(); tree && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    w.tabs(control::design_code_tabs)->set_current_index(1);
    if (QWidget* frame = w.surface_view()) frame->setGeometry(8, 8, 320, 480);
    w.tabs(control::project_tabs)->set_current_index(1);
}

// Needs the catalogue loaded, because the keyword lists are taken from it here. The callbacks keep
// references to the session and the window, so the editor must not call them after either has
// gone.
void set_up_code_editors(IdeSession& session) {
    MainWindow& w = *session.window;
    CodeEditorSetup setup;
    setup.style_path = style_file_path(session.ide.program_folder);
    setup.keywords = session.catalogue->keyword_lists();
    setup.mark_project_modified = [&session] { session.ide.project.project_modified = true; };
    setup.show_edit_menu = [&w] {
        // The entries are brought up to date right before the menu opens, so that they match the
        // editor's state at the moment of the click.
        w.update_edit_menu_state();
        if (QMenu* m = w.menu(QStringLiteral("编辑(&E)"))) m->popup(QCursor::pos());
    };
    setup.state_changed = [&w] { w.follow_code_editor_state(); };
    set_up_code_editor(w.code_editor(), w.control(control::code_editor_host), setup);
    w.code_editor().set_visible(true);
}

// The press on the routine navigator refills it from the code editor before its list drops
// down (left button alone, no Shift or Ctrl); picking an entry jumps to that routine.
class RoutineComboPress : public QObject {
public:
    // The window is the parent and deletes the filter; no other pointer to it is kept.
    RoutineComboPress(MainWindow& w) : QObject(&w), m_window(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        // buttons() holds every button down at the time, so a left press made while the right one
        // is held does not refill the list.
        if (m->buttons() == Qt::LeftButton && !(m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            m_window.routine_combo().fill_routine_combo(m_window.code_editor());
        // The event is passed on in each case, so the combo box still handles the press and drops
        // down the list just filled.
        return false;
    }

private:
    MainWindow& m_window;
};

void wire_navigator_combos(IdeSession& session) {
    MainWindow& w = *session.window;
    QComboBox* routines = w.routine_combo().combo().hwnd();
    routines->installEventFilter(new RoutineComboPress(w));
    // activated comes from the user's choice and not from changes made in code, so refilling the
    // list or setting its index does not move the caret.
    QObject::connect(routines, qOverload<int>(&QComboBox::activated), &w,
                     [&w] { w.routine_combo().jump_to_selected_routine(w.code_editor()); });
    QObject::connect(w.component_combo().hwnd(), qOverload<int>(&QComboBox::activated), &w, [&session] {
        select_component_from_combo(session.window->component_combo(), *session.ide.designer, session.component_selection);
    });
}

// The class-library panel brings its own tree, search, extension palette, description box and
// search results: they take the places of the window's controls of the same names.
void adopt_library_panel(IdeSession& session) {
    MainWindow& w = *session.window;
    auto* panel = new LibraryPanel(*session.catalogue, &w);
    panel->setObjectName(QStringLiteral("类库面板"));
    // The panel itself stays hidden and acts as the owner of the logic and the source of the
    // signals connected below, while its parts are shown elsewhere in the window.
    panel->hide();
    session.library_panel = panel;
    // Each part has the name of the control whose place it takes.
    QWidget* const parts[] = {panel->unfilled_tree_view(),  panel->search_edit(),     panel->search_button(),
                              panel->extension_palette(), panel->description_box(), panel->search_results()};
    for (QWidget* part : parts) {
        QWidget* old = w.control(part->objectName());
        auto* tabs = old ? qobject_cast<PagedTabs*>(old->parentWidget()) : nullptr;
        // The swap works only for a control that sits directly in a PagedTabs. A part whose
        // namesake is missing or placed elsewhere is skipped and remains in the hidden panel.
        if (tabs) tabs->replace_child(old, part);
    }
    panel->set_message_handler([&w](const QString& text) { w.show_message(text); });
    QObject::connect(panel, &LibraryPanel::description_shown, &w,
                     [&w] { w.show_output_page(OutputPage::hints); });
    QObject::connect(panel, &LibraryPanel::search_results_shown, &w,
                     [&w] { w.show_output_page(OutputPage::search_results); });
    QObject::connect(panel, &LibraryPanel::tree_page_requested, &w, [&w] { w.select_project_tabs_page(0); });
}

void fill_palettes(IdeSession& session) {
    // 列表框_基本组件 is filled by the palette view (wire_designer), with its foldable groups.
    adopt_library_panel(session);
}

// The debug-bridge server is ours to end at exit only when none was listening before.
void start_debug_bridge(IdeSession& session) {
    // Without an adb in the shipped folder or on the PATH no probe is made, and the flag that
    // allows kill-server at exit is not set here.
    const QString adb = find_adb(session.ide.program_folder);
    if (adb.isEmpty()) return;
    // 5037 is the port an adb server listens on by default. The answer may come after this
    // function has returned, so adb is captured by value.
    probe_local_port(5037, session.window.get(), [&session, adb](bool listening) {
        if (listening) return;
        session.adb_server_started = true;
        if (session.start_adb_server) session.start_adb_server(adb);
    });
}

}  // namespace

// This overload does the part that needs the window alone; the one taking a session calls it
// between loading the catalogue and wiring the commands.
void set_up_main_window(MainWindow& window) {
    IdeContext& ide = window.ide();
    ide.gdiplus_token = start_gdiplus(0, false);
    // The grid's 35 rows of two columns come with the grid itself (PropertyGridWidget).
    window.m_colour_combo = create_colour_combo(window.control(QStringLiteral("标签_颜色选择器")), 96);
    window.property_host().attach_property_editing();
    window.routine_combo().create_routine_combo(window.control<QLabel>(control::routine_combo_host));
    const StartupSettings settings = read_startup_settings(ide.config_path());
    set_up_start_pages(window);
    apply_startup_settings(window, settings);
    window.setAcceptDrops(true);
    bind_menu_shortcut_keys(window.menus(), &window);
    // The small tolerance lets a version of 6 pass despite rounding: 6.0 gives 0 and 10.0 gives 4,
    // which pass, while 5.1 gives about -0.9 and does not.
    if (ide.windows_version - 6 >= -0.0000001) set_shortcut_captions(window.menus());
    ide.update_check_done = 0;
    ide.update_download_url.clear();
    // Done until the online services start the update check (wire_online).
    ide.update_check_done = 1;
    window.update_timer()->setInterval(100);
    // The timer polls the flag every 100 ms and stops at the first tick that finds it at 1; any
    // other value keeps it running. The timer is also the context object, so the connection ends
    // with it.
    QObject::connect(window.update_timer(), &QTimer::timeout, window.update_timer(), [&ide, &window] {
        if (ide.update_check_done == 1) window.update_timer()->stop();
    });
    window.update_timer()->start();
}

void set_up_main_window(IdeSession& session) {
    MainWindow& w = *session.window;
    IdeContext& ide = session.ide;
    // Loaded first: the keyword lists, the installed library names for the component combo and the
    // library panel all draw on it below.
    session.catalogue->load(ide.program_folder);
    set_up_code_editors(session);
    create_component_combo(w.control<QLabel>(control::component_combo_host), w.component_combo(),
                           w.component_kind_images(), ide.program_folder, session.catalogue->installed_library_names());
    fill_palettes(session);
    set_up_main_window(w);
    wire_navigator_combos(session);
    // Must exist before the deferred call below and before the exit hook asks how many instances
    // are running.
    session.instances = std::make_unique<InstanceRegistry>(ide.program_folder + QStringLiteral("/workspace/.instances"));
    // This instance's lock file (written through to the disk) and the clearing of what killed
    // instances left wait for the event loop's first pass: the first window needs neither, and
    // the window manager is mapping it meanwhile. A working folder this instance makes before
    // then (a project on the command line) is held by its owner lock, as every one is.
    QTimer::singleShot(0, &w, [&session, workspace = ide.program_folder + QStringLiteral("/workspace")] {
        // This instance registers before the clearing consults the registry, so that it already
        // counts as a running one.
        session.instances->register_this_instance();
        remove_orphaned_work_files(workspace, *session.instances);
    });
    if (session.check_file_association) session.check_file_association();  // nothing is reported
    wire_project_commands(session);
    // Selected again now that the tree belongs to the project commands; set_up_start_pages did so
    // before they were bound.
    w.project_tree()->setCurrentItem(w.project_tree()->topLevelItem(0));
    w.end_started_tool_processes = [&session] { end_started_tool_processes(session); };
    start_debug_bridge(session);
    // The splash goes before start_up_program shows the main window. The test lets a session
    // without a splash be set up too.
    if (session.splash) session.splash->close();
}

// ---- project commands -------------------------------------------------------------------------

namespace {

// Fills in the hooks through which the window and the services reach the documents, the catalogue
// and the tree. The documents must exist already, as they are captured by reference. The commands
// are made after this call, so the hooks that need them look at session.commands each time they
// run.
void wire_services(IdeSession& session) {
    MainWindow& w = *session.window;
    ProjectServices& s = *session.services;
    ModuleDocuments& docs = *session.documents;
    w.create_code_document = [&docs] { return docs.create_document(DocumentEditor::Code, QString()); };
    w.current_code_document = [&docs] { return docs.current_document(DocumentEditor::Code); };
    w.set_code_document = [&docs](quintptr doc) { docs.show_document(DocumentEditor::Code, doc); };
    // After a new text has been put in, undo must not lead back into the previous document, and
    // the text as it stands has to count as saved.
    w.reset_code_document_state = [&w] {
        w.code_editor().set_utf8_mode(true);
        w.code_editor().empty_undo_buffer();
        w.code_editor().set_save_point();
    };
    // A pointer into the catalogue, not a copy: it holds as long as the session keeps that
    // catalogue.
    w.installed_libraries = &session.catalogue->library_kinds();
    w.catalogue = session.catalogue.get();
    // The second between closing one project and opening the next; the window keeps painting,
    // the user's input waits.
    s.wait_after_close = [] {
        // Timers and posted calls still run inside this loop, so state may have changed by the
        // time the wait ends.
        QEventLoop pause;
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    };
    w.select_tree_item = [&session](int picture, const QString& text) {
        if (!session.commands) return;
        ProjectTreeModel& tree = session.commands->tree_model();
        if (ProjectTreeItem* item = tree.find(picture, text, 3)) tree.select(item);
    };
    w.add_module_tree_item = [&session](const QString& module) {
        if (!session.commands) return;
        ProjectTreeModel& tree = session.commands->tree_model();
        tree.add_item(tree.group(tree_picture::code), module, tree_picture::code);
    };
    w.relabel_tree_item = [&session](int picture, const QString& old_text, const QString& new_text, bool current) {
        if (!session.commands) return;
        ProjectTreeModel& tree = session.commands->tree_model();
        // The item is found by its old text, so this has to be called while the tree still shows
        // that text. An item not found is ignored.
        if (ProjectTreeItem* item = tree.find(picture, old_text, 3)) {
            tree.set_text(item, new_text);
            if (current) tree.select(item);
        }
    };
    // With no commands the answer is false, the same as for a save that did not succeed.
    w.save_project_for_close = [&session] { return session.commands && session.commands->model().save_command(); };
}

// The commands are captured as a plain pointer, which must be valid whenever an action fires; the
// session deletes them just before the window.
void bind_file_commands(IdeSession& session) {
    MainWindow& w = *session.window;
    ProjectCommands* c = session.commands;
    w.bind_command(QStringLiteral("新建(&N)"), [c] { c->new_project_command(); });
    w.bind_command(QStringLiteral("打开(&O)"), [c] { c->model().open_command(); });
    w.bind_command(QStringLiteral("打开例程(&E)"), [c] { c->open_examples_command(); });
    w.bind_command(QStringLiteral("打开最近工程(&H)"), [c] { c->open_recent_command(); });
    w.bind_command(QStringLiteral("保存(&S)"), [c] { c->model().save_command(); }, false);
    w.bind_command(QStringLiteral("另存为(&A)"), [c] { c->model().save_project_as_command(); }, false);
    w.bind_command(QStringLiteral("关闭(&C)"), [c] { c->model().close_project_command(); }, false);
    w.bind_command(QStringLiteral("查看工作目录(&W)"), [c] { c->show_work_folder_command(); }, false);
    w.bind_command(QStringLiteral("关联文件(&F)"), [c] { c->register_file_types(); });
    w.bind_command(QStringLiteral("使用手册(&B)"), [c] { c->open_manual(); });
    w.bind_command(QStringLiteral("Qivlibsmith(&L)"), [c] { c->open_library_tool_command(); });
    // Action groups are exclusive by default, so choosing one period clears the tick of the other
    // three.
    auto* group = new QActionGroup(&w);
    const std::pair<const char*, int> periods[] = {{"不自动保存", 0}, {"每隔2分钟保存", 2}, {"每隔5分钟保存", 5}, {"每隔10分钟保存", 10}};
    for (const auto& [caption, minutes] : periods) {
        QAction* a = w.action(text_of(caption));
        group->addAction(a);
        // The minutes are copied into the lambda, because periods is gone by the time the command
        // runs.
        w.bind_command(text_of(caption), [c, m = minutes] { c->set_autosave_period(m); });
    }
    // The model takes the dropped files as one string with a line for each path.
    w.on_files_dropped = [c](const QStringList& files) { c->model().on_file_dropped(files.join(QLatin1Char('\n'))); };
}

}  // namespace

// The order is fixed by what each step is handed: the documents first, then the services that
// refer to them, then the commands built on both. The version and the program folder are set
// before the tree, the menus and the plugin tools are connected.
void wire_project_commands(IdeSession& session) {
    MainWindow& w = *session.window;
    session.documents = make_editor_module_documents(w, *session.catalogue);
    wire_services(session);
    session.commands = new ProjectCommands(session.ide.project, *session.documents, w, *session.services, &w);
    session.commands->set_ide_version(session.ide.ide_version);
    session.commands->set_program_folder(session.ide.program_folder);
    session.commands->bind_project_tree(w.project_tree());
    bind_file_commands(session);
    w.bind_window_commands();
    session.commands->start_autosave_from_settings();
    session.commands->load_plugin_tools(w.menu(QStringLiteral("插件(&P)")));
    w.build_plugins_menu = [c = session.commands] { c->build_plugins_menu(); };
    IdeContext& ide = session.ide;
    session.build = std::make_unique<BuildSession>(ide.program_folder, ide.project, ide.build_running, ide.debug_run_active);
    bind_later_steps(*session.build);
    session.keystore_passwords = std::make_unique<KeystorePasswords>(std::shared_ptr<SecretStore>(make_system_secret_store()));
    // The objects handed to the wire_ calls below are held by the session, not by this function,
    // so callbacks may keep referring to them after it returns.
    session.online = std::make_unique<OnlineServices>(session);
    session.language = std::make_unique<LanguageServices>();
    wire_designer(session);
    wire_online(session, *session.online);
    wire_tools(session);
    wire_build(session, *session.build);
    wire_language(session, *session.language);
    wire_resources(session, *session.keystore_passwords);
    wire_class_libraries(session);
}

void end_started_tool_processes(IdeSession& session) {
    // A count of 1 means this instance alone. With others running nothing is ended, since they may
    // be using the same adb server; without a registry the number is unknown and nothing is ended
    // either.
    if (!session.instances || session.instances->running_instance_count() != 1) return;
    if (session.adb_server_started) {
        const QString adb = find_adb(session.ide.program_folder);
        // The request is started detached and not waited for, so a slow adb does not hold up the
        // exit.
        if (!adb.isEmpty()) start_detached({adb, {QStringLiteral("kill-server")}});
    }
    session.started_processes.end_all();
}

}  // namespace qiv
