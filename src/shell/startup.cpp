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
#include <QLibraryInfo>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOperatingSystemVersion>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <exception>
#include <optional>
#include <utility>

#include "common/gbk_codec.h"
#include "common/program_folder.h"
#include "common/widgets/gdiplus_base.h"
#include "common/widgets/icon_button.h"
#include "common/widgets/paged_tabs.h"
#include "editor/block_folding.h"
#include "editor/class_library_catalogue.h"
#include "editor/code_editor_setup.h"
#include "editor/editor_component.h"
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
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/splash.h"
#include "shell/tool_paths.h"
#include "shell/wiring_build.h"
#include "shell/wiring_designer.h"
#include "shell/wiring_language.h"
#include "shell/wiring_online.h"
#include "shell/wiring_resources.h"
#include "shell/wiring_tools.h"

namespace qiv {

namespace {

// The module documents of the open project, over the two editors of the main window.
class EditorModuleDocuments : public ModuleDocuments {
public:
    EditorModuleDocuments(MainWindow& window, const ClassLibraryCatalogue& catalogue)
        : m_window(window), m_catalogue(catalogue) {}

    quintptr create_document(DocumentEditor kind, const QString& text) override {
        EditorComponent& e = editor(kind);
        const EditorDocument doc = e.create_document();
        e.set_doc_pointer(doc);
        style(kind);
        e.set_utf8_mode(true);
        e.set_text_bytes(text.toUtf8());
        e.empty_undo_buffer();
        e.set_save_point();
        return quintptr(doc);
    }
    QString document_text(DocumentEditor kind, quintptr document) override {
        EditorComponent& e = editor(kind);
        const View shown = view_of(e);
        if (EditorDocument(document) != EditorDocument(shown.document)) e.set_doc_pointer(EditorDocument(document));
        kind == DocumentEditor::Code ? clear_code_editor_marks(e) : clear_interface_editor_marks(e);
        const QString text = QString::fromUtf8(e.get_text(e.get_length() + 2));
        // A document made current again starts with its caret at 0: the selection goes back too.
        if (EditorDocument(document) != EditorDocument(shown.document)) show_view(e, shown, shown.anchor);
        return text;
    }
    void remember_view(DocumentEditor kind) override { m_remembered[int(kind)] = view_of(editor(kind)); }
    void restore_view(DocumentEditor kind) override {
        const std::optional<View> view = std::exchange(m_remembered[int(kind)], std::nullopt);
        if (view) show_view(editor(kind), *view, view->caret);
    }
    void release_document(DocumentEditor kind, quintptr document) override {
        if (kind == DocumentEditor::Code) m_fold_levels_pending.remove(document);
        editor(kind).release_document(EditorDocument(document));
    }
    quintptr current_document(DocumentEditor kind) const override {
        return quintptr(const_cast<EditorModuleDocuments*>(this)->editor(kind).get_doc_pointer());
    }
    void show_document(DocumentEditor kind, quintptr document) override {
        EditorComponent& e = editor(kind);
        e.set_doc_pointer(EditorDocument(document));
        style(kind);
        e.set_utf8_mode(true);
        e.empty_undo_buffer();
        e.set_save_point();
        if (kind == DocumentEditor::Code && m_fold_levels_pending.remove(document))
            update_code_fold_levels(e);
    }
    void clear_current_text(DocumentEditor kind) override { editor(kind).clear_all(); }
    int first_visible_line(DocumentEditor kind) const override {
        return const_cast<EditorModuleDocuments*>(this)->editor(kind).get_first_visible_line();
    }
    void set_first_visible_line(DocumentEditor kind, int line) override { editor(kind).set_first_visible_line(line); }
    void update_fold_levels() override {
        EditorComponent& e = m_window.code_editor();
        m_fold_levels_pending.remove(quintptr(e.get_doc_pointer()));
        update_code_fold_levels(e);
    }
    void update_fold_levels_when_shown(quintptr document) override { m_fold_levels_pending.insert(document); }

private:
    struct View {
        quintptr document = 0;
        int anchor = 0, caret = 0, first_line = 0;
    };
    static View view_of(EditorComponent& e) {
        return {quintptr(e.get_doc_pointer()), e.get_anchor(), e.get_current_pos(), e.get_first_visible_line()};
    }
    static void show_view(EditorComponent& e, const View& view, int anchor) {
        if (e.get_doc_pointer() != EditorDocument(view.document)) e.set_doc_pointer(EditorDocument(view.document));
        e.set_sel(anchor, view.caret);
        e.set_first_visible_line(view.first_line);
    }
    EditorComponent& editor(DocumentEditor kind) {
        return kind == DocumentEditor::Code ? m_window.code_editor() : m_window.interface_editor();
    }
    void style(DocumentEditor kind) {
        const QString style_path = m_window.ide().program_folder + QStringLiteral("/style.dat");
        if (kind == DocumentEditor::Code)
            apply_code_editor_style(m_window.code_editor(), style_path, keyword_lists());
        else
            apply_java_editor_style(m_window.interface_editor(), style_path);
    }
    EditorKeywordLists keyword_lists() const {
        return {m_catalogue.system_keyword_list(), m_catalogue.command_keyword_list(), m_catalogue.constant_keyword_list()};
    }
    MainWindow& m_window;
    const ClassLibraryCatalogue& m_catalogue;
    QSet<quintptr> m_fold_levels_pending;  // code documents whose levels wait for their first show
    std::optional<View> m_remembered[2];   // by DocumentEditor, between remember_view and restore_view
};

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

QFont with_installed_families(QFont font) {
    QStringList installed;
    for (const QString& family : font.families())
        if (QFontDatabase::hasFamily(family)) installed << family;
    if (!installed.isEmpty()) font.setFamilies(installed);
    return font;
}

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    // Chinese text renders through the platform's CJK fonts behind the style's own.
    QFont ui = QApplication::font();
    ui.setFamilies({ui.family(), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(with_installed_families(ui));
    QApplication::setFont(with_installed_families(create_default_button_font()), "QPushButton");
}

IdeSession::IdeSession() : catalogue(std::make_unique<ClassLibraryCatalogue>()), services(std::make_unique<ProjectServices>()) {
    ide.designer = make_designer();
    start_adb_server = [this](const QString& adb) {
        QProcess process;
        process.setProgram(adb);
        process.setArguments({QStringLiteral("start-server")});
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        if (process.startDetached(&pid)) started_processes.record(pid);
    };
    check_file_association = [this] {
        const QString data_home = xdg_data_home();
        const QString qiv = QCoreApplication::applicationFilePath();
        if (!qiv_association_names_program(data_home, qiv))
            register_file_associations(data_home, ide.program_folder, qiv, ide.program_folder + QStringLiteral("/libsmith"));
    };
}

IdeSession::~IdeSession() {
    runtime_error_hooks().close_splash = nullptr;  // it refers to this session
    delete commands;  // before the window's parts it refers to
    commands = nullptr;
    window.reset();  // the window's parts refer to the documents and the services
}

// ---- run-time errors -------------------------------------------------------------------------

RuntimeErrorHooks& runtime_error_hooks() {
    static RuntimeErrorHooks hooks;
    return hooks;
}

QString duplicate_text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

bool runtime_error_handler(const QString&) {
    RuntimeErrorHooks& h = runtime_error_hooks();
    if (h.close_splash) h.close_splash();
    const QString title = QStringLiteral("错误：");
    const QString text = QStringLiteral("Qiv主程序出现运行时错误，即将关闭！");
    if (h.show_message) h.show_message(title, text);
    else QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    if (h.end_program) h.end_program();
    else std::_Exit(1);
    return true;
}

bool handle_runtime_error(const char* error_text) { return runtime_error_handler(duplicate_text(error_text)); }

namespace {
QtMessageHandler previous_message_handler = nullptr;

void fatal_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous_message_handler) previous_message_handler(type, context, message);
    if (type == QtFatalMsg) handle_runtime_error(message.toUtf8().constData());
}
}  // namespace

void install_runtime_error_handler(IdeSession& session) {
    runtime_error_hooks().close_splash = [&session] {
        if (session.splash) session.splash->close();
    };
    static bool installed = false;  // one handler per process, however often start-up runs
    if (installed) return;
    installed = true;
    previous_message_handler = qInstallMessageHandler(fatal_message_handler);
    std::set_terminate([] { handle_runtime_error("terminate"); });
}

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
    const StartupSettings first = read_startup_settings(ide.config_path());
    ide.ide_version = first.ide_version;
    ide.ide_release_date = first.ide_release_date;
    install_runtime_error_handler(session);
    session.splash = new SplashWindow(ide.ide_version);
    session.splash->setAttribute(Qt::WA_DeleteOnClose);
    session.splash->show();
    ide.windows_version = get_windows_version();
    session.window = std::make_unique<MainWindow>(ide);
    set_up_main_window(session);
    place_first_window(*session.window);
    session.window->show();
    // The project's path is kept as given (caption, recent list): a relative one is made
    // absolute against the folder the program was started in.
    if (arguments.size() == 1 && session.commands) session.commands->open_project(command_line_project_path(arguments.first()), 1);
    return 0;
}

QString command_line_project_path(const QString& argument) {
    if (argument.isEmpty()) return argument;
    return QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}

bool install_qt_translations() {
    static QTranslator* installed = nullptr;  // one translator per process, however often start-up runs
    if (installed) return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qt_zh_CN"), folder) && !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void place_first_window(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return window.resize(1024, 768);
    // The frame is not known before the window manager has framed the window: a generous
    // estimate keeps the status bar on the screen.
    const int title = qMax(window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 30);
    const FirstPlacement p = first_window_placement(QSize(1024, 768), screen->availableGeometry(), 4, title);
    window.resize(p.size);
    window.move(p.frame_top_left);
}

void apply_startup_settings(MainWindow& w, const StartupSettings& s) {
    IdeContext& ide = w.ide();
    const auto tick = [&w](const char* caption, bool on) {
        if (QAction* a = w.action(text_of(caption))) a->setChecked(on);
    };
    const auto show = [&w](const QStringList& names, bool on) {
        for (const QString& n : names)
            if (QWidget* c = w.control(n)) c->setVisible(on);
    };
    w.control<QComboBox>(QStringLiteral("组合框_编译类型"))->setCurrentIndex(s.build_type == 1 ? 1 : 0);
    ide.panes = s.panes;
    tick("属性区", s.panes.property_pane_visible);
    show({QStringLiteral("分隔条_左边"), QStringLiteral("选择夹_工程夹"), QStringLiteral("标签_属性区"),
          QStringLiteral("标签_属性区按钮"), QStringLiteral("图形按钮_属性区")},
         s.panes.property_pane_visible);
    tick("组件区", s.panes.component_pane_visible);
    w.set_palette_shown(false);  // no project is open: the palette shows only on the design page
    tick("输出区", s.panes.output_pane_visible);
    show({QStringLiteral("分隔条_下边"), QStringLiteral("选择夹_输出夹"), QStringLiteral("标签_输出区"),
          QStringLiteral("标签_输出区按钮"), QStringLiteral("图形按钮_输出区")},
         s.panes.output_pane_visible);
    w.set_status_text(1, QStringLiteral("版本：") + ide.ide_version);
    if (s.autosave) {
        const char* captions[] = {"不自动保存", "每隔2分钟保存", "每隔5分钟保存", "每隔10分钟保存"};
        for (int i = 0; i < 4; ++i) tick(captions[i], int(*s.autosave) == i);
    }
    tick("编译后打开APK位置(&G)", s.open_apk_folder_after_build);
    tick("编译发布版后自动加密APK(&E)", s.encrypt_release_after_build);
    tick("只输出“调试输出”部分", s.output_debug_only);
    tick("输出系统全部输出信息", !s.output_debug_only);
}

namespace {

void set_up_start_pages(MainWindow& w) {
    w.tabs(QStringLiteral("选择夹_设计器"))->set_current_index(0);
    w.tabs(QStringLiteral("选择夹_浏览与设计"))->set_current_index(0);
    if (QTreeWidget* tree = w.project_tree(); tree && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    w.tabs(QStringLiteral("选择夹_设计与代码"))->set_current_index(1);
    w.control(QStringLiteral("画板_模板窗口容器"))->setGeometry(8, 8, 320, 480);
    w.tabs(QStringLiteral("选择夹_工程夹"))->set_current_index(1);
}

void set_up_code_editors(IdeSession& session) {
    MainWindow& w = *session.window;
    CodeEditorSetup setup;
    setup.style_path = session.ide.program_folder + QStringLiteral("/style.dat");
    setup.keywords = {session.catalogue->system_keyword_list(), session.catalogue->command_keyword_list(),
                      session.catalogue->constant_keyword_list()};
    setup.mark_project_modified = [&session] { session.ide.project.project_modified = true; };
    setup.show_edit_menu = [&w] {
        w.update_edit_menu_state();
        if (QMenu* m = w.menu(QStringLiteral("编辑(&E)"))) m->popup(QCursor::pos());
    };
    set_up_code_editor(w.code_editor(), w.control(QStringLiteral("画板_脚本编辑框")), setup);
    w.code_editor().set_visible(true);
}

// The press on the routine navigator refills it from the code editor before its list drops
// down (left button alone, no Shift or Ctrl); picking an entry jumps to that routine.
class RoutineComboPress : public QObject {
public:
    RoutineComboPress(MainWindow& w) : QObject(&w), m_window(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress) return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->buttons() == Qt::LeftButton && !(m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            m_window.routine_combo().fill_routine_combo(m_window.code_editor());
        return false;
    }

private:
    MainWindow& m_window;
};

void wire_navigator_combos(IdeSession& session) {
    MainWindow& w = *session.window;
    QComboBox* routines = w.routine_combo().combo().hwnd();
    routines->installEventFilter(new RoutineComboPress(w));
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
    panel->hide();
    const std::pair<const char*, QWidget*> parts[] = {
        {"树型框_类库", panel->findChild<QTreeWidget*>(QStringLiteral("树型框_类库"))},  // its items come when shown
        {"编辑框_搜索内容", panel->search_edit()},
        {"按钮_搜索", panel->search_button()},     {"列表框_扩展组件", panel->extension_palette()},
        {"编辑框_提示信息", panel->description_box()}, {"列表框_搜索结果", panel->search_results()}};
    for (const auto& [name, part] : parts) {
        QWidget* old = w.control(text_of(name));
        auto* tabs = old ? qobject_cast<PagedTabs*>(old->parentWidget()) : nullptr;
        if (part && tabs) tabs->replace_child(old, part);
    }
    panel->set_message_handler([&w](const QString& text) { w.show_message(text); });
    QObject::connect(panel, &LibraryPanel::description_shown, &w,
                     [&w] { w.tabs(QStringLiteral("选择夹_输出夹"))->set_current_index(0); });
    QObject::connect(panel, &LibraryPanel::search_results_shown, &w,
                     [&w] { w.tabs(QStringLiteral("选择夹_输出夹"))->set_current_index(2); });
    QObject::connect(panel, &LibraryPanel::tree_page_requested, &w, [&w] { w.select_project_tabs_page(0); });
}

void fill_palettes(IdeSession& session) {
    // 列表框_基本组件 is filled by the palette view (wire_designer), with its foldable groups.
    adopt_library_panel(session);
}

// The debug-bridge server is ours to end at exit only when none was listening before.
void start_debug_bridge(IdeSession& session) {
    const QString adb = find_adb(session.ide.program_folder);
    if (adb.isEmpty()) return;
    auto* probe = new QTcpSocket(session.window.get());
    QObject::connect(probe, &QTcpSocket::connected, probe, [probe] { probe->deleteLater(); });
    QObject::connect(probe, &QTcpSocket::errorOccurred, probe, [probe, &session, adb] {
        probe->deleteLater();
        session.adb_server_started = true;
        if (session.start_adb_server) session.start_adb_server(adb);
    });
    probe->connectToHost(QStringLiteral("127.0.0.1"), 5037);
}

}  // namespace

void set_up_main_window(MainWindow& window) {
    IdeContext& ide = window.ide();
    ide.gdiplus_token = start_gdiplus(0, false);
    // The grid's 35 rows of two columns come with the grid itself (PropertyGridWidget).
    window.m_colour_combo = create_colour_combo(window.control(QStringLiteral("标签_颜色选择器")), 96);
    window.attach_property_editing();
    window.routine_combo().create_routine_combo(window.control<QLabel>(QStringLiteral("标签_高级组合框_子程序")));
    const StartupSettings settings = read_startup_settings(ide.config_path());
    set_up_start_pages(window);
    apply_startup_settings(window, settings);
    window.setAcceptDrops(true);
    bind_menu_shortcut_keys(window.menus(), &window);
    if (ide.windows_version - 6 >= -0.0000001) set_shortcut_captions(window.menus());
    ide.update_check_done = 0;
    ide.update_download_url.clear();
    // Done until the online services start the update check (wire_online).
    ide.update_check_done = 1;
    window.update_timer()->setInterval(100);
    QObject::connect(window.update_timer(), &QTimer::timeout, window.update_timer(), [&ide, &window] {
        if (ide.update_check_done == 1) window.update_timer()->stop();
    });
    window.update_timer()->start();
}

void set_up_main_window(IdeSession& session) {
    MainWindow& w = *session.window;
    IdeContext& ide = session.ide;
    session.catalogue->load(ide.program_folder);
    set_up_code_editors(session);
    create_component_combo(w.control<QLabel>(QStringLiteral("标签_高级组合框_组件名")), w.component_combo(),
                           w.component_kind_images(), ide.program_folder, session.catalogue->installed_library_names());
    fill_palettes(session);
    set_up_main_window(w);
    wire_navigator_combos(session);
    session.instances = std::make_unique<InstanceRegistry>(ide.program_folder + QStringLiteral("/workspace/.instances"));
    session.instances->register_this_instance();
    remove_orphaned_archive_parts(ide.program_folder + QStringLiteral("/workspace"), *session.instances);
    if (session.check_file_association) session.check_file_association();  // nothing is reported
    wire_project_commands(session);
    w.project_tree()->setCurrentItem(w.project_tree()->topLevelItem(0));
    w.end_started_tool_processes = [&session] { end_started_tool_processes(session); };
    start_debug_bridge(session);
    if (session.splash) session.splash->close();
}

// ---- project commands -------------------------------------------------------------------------

namespace {

void wire_services(IdeSession& session) {
    MainWindow& w = *session.window;
    ProjectServices& s = *session.services;
    IdeContext& ide = session.ide;
    PagedTabs* design_code = w.tabs(QStringLiteral("选择夹_设计与代码"));
    s.open_window_in_designer = [&w](int show_design, int keep_page) { w.load_window_in_designer(show_design, keep_page); };
    ModuleDocuments& docs = *session.documents;
    w.create_code_document = [&docs] { return docs.create_document(DocumentEditor::Code, QString()); };
    w.current_code_document = [&docs] { return docs.current_document(DocumentEditor::Code); };
    w.set_code_document = [&docs](quintptr doc) { docs.show_document(DocumentEditor::Code, doc); };
    w.reset_code_document_state = [&w] {
        w.code_editor().set_utf8_mode(true);
        w.code_editor().empty_undo_buffer();
        w.code_editor().set_save_point();
    };
    w.installed_libraries = &session.catalogue->library_kinds();
    w.catalogue = session.catalogue.get();
    s.destroy_design_surface = [&w] { w.clear_designer(); };
    s.reset_designer_scrollbars = [&w] { w.reset_designer_scrollbars(); };
    // The second between closing one project and opening the next; the window keeps painting,
    // the user's input waits.
    s.wait_after_close = [] {
        QEventLoop pause;
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    };
    s.set_design_page_available = [design_code](bool on) {
        // Setting the state it has would still repaint the whole tab strip (every window opened).
        if (design_code->tab_bar()->isTabEnabled(0) != on) design_code->tab_bar()->setTabEnabled(0, on);
    };
    s.show_design_page = [&w] { w.select_design_code_page(0, false); };
    s.show_code_page = [&w] { w.select_design_code_page(1, false); };
    s.code_page_current = [design_code] { return design_code->current_index() == 1; };
    s.show_browse_design_page = [&w](int page) { w.tabs(QStringLiteral("选择夹_浏览与设计"))->set_current_index(page); };
    s.show_project_tabs_page = [&w](int page) { w.select_project_tabs_page(page); };
    s.show_component_pane = [&w](bool shown) { w.set_palette_shown(shown); };
    s.hide_completion_list = [&w] { w.hide_completion_list(); };
    s.layout_centre_area = [&w] { w.layout_centre_area(); };
    s.layout_output_pane = [&w] { w.layout_output_pane(); };
    s.clear_output_boxes = [&w] {
        for (const char* n : {"编辑框_输出内容", "编辑框_提示信息"}) w.control<QPlainTextEdit>(text_of(n))->clear();
        w.control<QListWidget>(QStringLiteral("列表框_搜索结果"))->clear();
        w.control<QTreeWidget>(QStringLiteral("超级列表框_搜索结果"))->clear();
    };
    s.focus_code_editor = [&w] { w.code_editor().grab_focus(); };
    s.focus_project_tree = [&w] { w.project_tree()->setFocus(); };
    s.set_property_grid_active = [&w](bool on) { w.property_grid()->setEnabled(on); };
    s.clear_property_grid = [&w] { w.property_grid()->set_up_rows(); };
    s.set_project_commands_enabled = [&w](bool on) {
        w.set_project_commands_enabled(on);
        if (!on) w.set_edit_commands_enabled(false);
    };
    s.update_edit_menu_state = [&w] { w.update_edit_menu_state(); };
    s.debug_run_active = [&ide] { return ide.debug_run_active; };
    s.build_running = [&ide] { return ide.build_running; };
    s.stop_command_enabled = [&w] { return w.action(QStringLiteral("停止并卸载(&S)"))->isEnabled(); };
    // Without the build commands no build can be under way.
    s.build_command_enabled = [&w, &ide] {
        return w.has_command(QStringLiteral("编译(&C)")) ? w.action(QStringLiteral("编译(&C)"))->isEnabled() : !ide.build_running;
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
    w.open_window_in_designer = [&w](int show_design, int keep_page) { w.load_window_in_designer(show_design, keep_page); };
    w.hide_completion_list = [&w] { w.control(QStringLiteral("列表框_智能提示"))->hide(); };
    w.relabel_tree_item = [&session](int picture, const QString& old_text, const QString& new_text, bool current) {
        if (!session.commands) return;
        ProjectTreeModel& tree = session.commands->tree_model();
        if (ProjectTreeItem* item = tree.find(picture, old_text, 3)) {
            tree.set_text(item, new_text);
            if (current) tree.select(item);
        }
    };
    w.save_project_for_close = [&session] { return session.commands && session.commands->model().save_command(); };
    w.stop_and_uninstall = [&s] { call_hook(s.stop_and_uninstall); };
}

void bind_editor_commands(MainWindow& w) {
    EditorComponent& e = w.code_editor();
    const auto bind = [&w](const char* caption, std::function<void()> f) { w.bind_command(text_of(caption), std::move(f), false); };
    bind("撤销(&U)", [&e] { e.undo(); });
    bind("重复(&R)", [&e] { e.redo(); });
    bind("剪切(&T)", [&e] { e.cut(); });
    bind("复制(&C)", [&e] { e.copy(); });
    bind("粘贴(&P)", [&e] { e.paste(); });
    bind("删除(&D)", [&e] { e.clear(); });
    bind("全选(&A)", [&e] { e.select_all(); });
}

void bind_view_commands(IdeSession& session) {
    MainWindow& w = *session.window;
    w.bind_command(QStringLiteral("属性区"), [&w] { w.switch_pane(Pane::property); });
    w.bind_command(QStringLiteral("组件区"), [&w] { w.switch_pane(Pane::component); });
    w.bind_command(QStringLiteral("输出区"), [&w] { w.switch_pane(Pane::output); });
    for (const auto& [button, caption] : {std::pair{"图形按钮_属性区", "属性区"}, {"图形按钮_组件区", "组件区"}, {"图形按钮_输出区", "输出区"}})
        w.bind_button(text_of(button), text_of(caption));
    w.bind_command(QStringLiteral("切换到类库(&Q)"), [&w] { w.select_project_tabs_page(0); });
    w.bind_command(QStringLiteral("切换到工程(&W)"), [&w] { w.select_project_tabs_page(1); });
    w.bind_command(QStringLiteral("切换到属性(&E)"), [&w] { w.select_project_tabs_page(2); });
    w.bind_command(QStringLiteral("切换到设计区(&R)"), [&w, &session] {
        if (session.ide.project.project_open) w.select_design_code_page(0, false);
    });
    w.bind_command(QStringLiteral("切换到代码区(&T)"), [&w, &session] {
        if (session.ide.project.project_open) w.select_design_code_page(1, false);
    });
    QObject::connect(w.tabs(QStringLiteral("选择夹_设计与代码")), &PagedTabs::current_changed, &w,
                     [&w] { w.switch_design_code_view(); });
    QObject::connect(w.tabs(QStringLiteral("选择夹_输出夹")), &PagedTabs::current_changed, &w,
                     [&w] { w.code_editor().grab_focus(); });
    w.bind_command(QStringLiteral("退出(&X)"), [&w] { w.exit_command(); });
}

void bind_file_commands(IdeSession& session) {
    MainWindow& w = *session.window;
    ProjectCommands* c = session.commands;
    w.bind_command(QStringLiteral("新建(&N)"), [c] { c->new_project_command(); });
    w.bind_command(QStringLiteral("打开(&O)"), [c] { c->open_command(); });
    w.bind_command(QStringLiteral("打开例程(&E)"), [c] { c->open_examples_command(); });
    w.bind_command(QStringLiteral("打开最近工程(&H)"), [c] { c->open_recent_command(); });
    w.bind_command(QStringLiteral("保存(&S)"), [c] { c->save_command(); }, false);
    w.bind_command(QStringLiteral("另存为(&A)"), [c] { c->save_project_as_command(); }, false);
    w.bind_command(QStringLiteral("关闭(&C)"), [c] { c->close_project_command(); }, false);
    w.bind_command(QStringLiteral("查看工作目录(&W)"), [c] { c->show_work_folder_command(); }, false);
    w.bind_command(QStringLiteral("关联文件(&F)"), [c] { c->register_file_types(); });
    w.bind_command(QStringLiteral("使用手册(&B)"), [c] { c->open_manual(); });
    w.bind_command(QStringLiteral("Qivlibsmith(&L)"), [c] { c->open_library_tool_command(); });
    auto* group = new QActionGroup(&w);
    const std::pair<const char*, int> periods[] = {{"不自动保存", 0}, {"每隔2分钟保存", 2}, {"每隔5分钟保存", 5}, {"每隔10分钟保存", 10}};
    for (const auto& [caption, minutes] : periods) {
        QAction* a = w.action(text_of(caption));
        group->addAction(a);
        w.bind_command(text_of(caption), [c, m = minutes] { c->set_autosave_period(m); });
    }
    w.bind_command(QStringLiteral("设置代码编辑器风格(&S)"), [&session, &w] {
        EditorComponent preview;
        StyleDialogContext context;
        context.preview = &preview;
        context.keywords = {session.catalogue->system_keyword_list(), session.catalogue->command_keyword_list(),
                            session.catalogue->constant_keyword_list()};
        context.style_path = session.ide.program_folder + QStringLiteral("/style.dat");
        context.scratch_path = session.ide.program_folder + QStringLiteral("/style.tmp");
        context.restyle_code_editor = [&session, &w, keywords = context.keywords] {
            apply_code_editor_style(w.code_editor(), session.ide.program_folder + QStringLiteral("/style.dat"), keywords);
        };
        StyleDialog dialog(context, &w);
        dialog.exec();
    });
    w.bind_command(QStringLiteral("安装类库(&A)"), [&session, &w] {
        const QString path = w.choose_open_file(QStringLiteral("安装类库"), QStringLiteral("类库文件(*.qtb)|*.qtb"));
        if (path.isEmpty()) return;
        const LibraryInstallResult r = install_class_library(session.ide.program_folder, path, [&w](const QString& folder) {
            return w.ask_ok_cancel(library_overwrite_question(folder));
        });
        if (r.status == LibraryInstallStatus::Cancelled) return;
        w.show_message(r.status == LibraryInstallStatus::Installed ? kLibraryInstalledMessage : kLibraryInstallFailedMessage);
    });
    w.bind_command(QStringLiteral("卸载类库(&U)"), [&session, &w] {
        LibraryUninstallDialog dialog(session.ide.program_folder, &w);
        dialog.exec();
    });
    w.on_files_dropped = [c](const QStringList& files) { c->on_file_dropped(files.join(QLatin1Char('\n'))); };
}

}  // namespace

void wire_project_commands(IdeSession& session) {
    MainWindow& w = *session.window;
    session.documents = std::make_unique<EditorModuleDocuments>(w, *session.catalogue);
    wire_services(session);
    session.commands = new ProjectCommands(session.ide.project, *session.documents, w, *session.services, &w);
    session.commands->set_ide_version(session.ide.ide_version);
    session.commands->set_program_folder(session.ide.program_folder);
    session.commands->bind_project_tree(w.project_tree());
    bind_file_commands(session);
    bind_view_commands(session);
    bind_editor_commands(w);
    session.commands->start_autosave_from_settings();
    session.commands->load_plugin_tools(w.menu(QStringLiteral("插件(&P)")));
    w.build_plugins_menu = [c = session.commands] { c->build_plugins_menu(); };
    wire_designer(session);
    wire_online(session);
    wire_tools(session);
    wire_build(session);
    wire_language(session);
    wire_resources(session);
}

void end_started_tool_processes(IdeSession& session) {
    if (!session.instances || session.instances->running_instance_count() != 1) return;
    if (session.adb_server_started) {
        const QString adb = find_adb(session.ide.program_folder);
        if (!adb.isEmpty()) {
            QProcess process;
            process.setProgram(adb);
            process.setArguments({QStringLiteral("kill-server")});
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.startDetached();
        }
    }
    session.started_processes.end_all();
}

}  // namespace qiv
