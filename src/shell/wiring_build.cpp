#include "shell/wiring_build.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QDesktopServices>
#include <QUrl>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "packaging/build_run.h"
#include "packaging/build_session.h"
#include "packaging/device_commands.h"
#include "packaging/device_run.h"
#include "common/process_runner.h"
#include "common/shell_helpers.h"
#include "common/widgets/paged_tabs.h"
#include "designer/design_surface.h"
#include "dialogs/certificate_dialogs.h"
#include "dialogs/certificate_secrets.h"
#include "editor/editor_component.h"
#include "editor/class_library_catalogue.h"
#include "online/protection_queue.h"
#include "shell/ide_context.h"
#include "shell/main_window.h"
#include "shell/project_commands.h"
#include "shell/project_documents.h"
#include "shell/project_model.h"
#include "shell/project_services.h"
#include "shell/ide_session.h"
#include "shell/emulator_dialog.h"
#include "shell/wiring_online.h"
#include "shell/wiring_resources.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

void bind_ui(IdeSession& session, BuildSession& s) {
    MainWindow& w = *session.window;
    BuildUi& ui = s.ui;
    ui.show_output_page = [&w] {
        w.show_output_page(OutputPage::output);
    };
    ui.set_pane_text = [&w](const QString& text) { w.output_pane().set_text(text); };
    ui.append_to_pane = [&w](const QString& text) { w.output_pane().append(text); };
    ui.pane_text = [&w] { return w.output_pane().text(); };
    ui.show_message = [&w](const QString& text) { w.show_message(text); };
    ui.choose_open_file = [&w](const QString& title, const QString& filter) { return w.choose_open_file(title, filter); };
    ui.show_file_in_explorer = [](const QString& path) { return show_file_in_explorer(path); };
    ui.release_selected = [&w] {
        auto* box = w.control<QComboBox>(control::build_type_box);
        return box && box->currentIndex() != 0;
    };
    ui.code_text = [&session](quintptr document) {
        return session.documents ? session.documents->document_text(DocumentEditor::Code, document) : QString();
    };
    ui.interface_text = [&session](quintptr document) {
        return session.documents ? session.documents->document_text(DocumentEditor::Interface, document) : QString();
    };
    ui.clear_error_markers = [&w] { w.code_editor().marker_delete_all(bookmark_marker); };
    ui.open_web_page = [](const QString& address) { return QDesktopServices::openUrl(QUrl(address)); };
    // The emulator lives on after the IDE: it is not among the processes ended at exit.
    ui.start_program = [](const QString& program) { return start_detached({program, {}, QFileInfo(program).absolutePath()}); };
    // A debug run may end after its project was closed: the compile commands come back only
    // with a project.
    ui.set_debug_run_commands = [&w, &project = session.ide.project](bool running) {
        for (const char* c : {"编译(&C)", "编译并安装运行(&R)"})
            if (QAction* a = w.action(QString::fromUtf8(c)))
                a->setEnabled(!running && project.project_open && w.has_command(QString::fromUtf8(c)));
        if (QAction* a = w.action(QStringLiteral("停止并卸载(&S)"))) a->setEnabled(running);
    };
    ui.set_stop_command_enabled = [&w](bool enabled) {
        if (QAction* a = w.action(QStringLiteral("停止并卸载(&S)"))) a->setEnabled(enabled);
    };
    ui.log_debug_output_only = [&w] {
        QAction* a = w.action(QStringLiteral("只输出“调试输出”部分"));
        return a && a->isChecked();
    };
}

// A compile error's module: the first item below the groups whose text is the name, made
// current and shown by the view of its group.
bool select_error_module(IdeSession& session, const QString& name) {
    if (!session.commands) return false;
    ProjectModel& model = session.commands->model();
    ProjectTreeModel& tree = model.tree();
    for (int i = 0; i < tree.count(); ++i) {
        ProjectTreeItem* item = tree.item_at(i);
        if (item->level() != 3 || item->text != name) continue;
        if (tree.selected() == item) return true;
        tree.select(item);
        const int group = item->parent ? item->parent->picture : -1;
        if (item->picture == tree_picture::common_module) model.view_common_module();
        else if (group == tree_picture::threads || group == tree_picture::services) model.view_thread_module();
        else model.view_code_module();
        return true;
    }
    return false;
}

// What the packager run needs of the window beyond the pane.
void bind_packager_ui(IdeSession& session, BuildSession& s) {
    MainWindow& w = *session.window;
    BuildUi& ui = s.ui;
    ui.select_error_module = [&session](const QString& name) { return select_error_module(session, name); };
    ui.mark_error_line = [&w](int line) { w.code_editor().marker_add(line, bookmark_marker); };
    const auto ticked = [&w](const char* caption) {
        QAction* a = w.action(QString::fromUtf8(caption));
        return a && a->isChecked();
    };
    ui.open_apk_folder_ticked = [ticked] { return ticked("编译后打开APK位置(&G)"); };
    ui.encrypt_release_ticked = [ticked] { return ticked("编译发布版后自动加密APK(&E)"); };
    ui.queue_apk_for_encryption = [&w, &session](const QString& app, const QString& base, const QString& keystore, const QString& password,
                                       const QString& alias) {
        if (!session.online || session.online->queue().settings.service_url.trimmed().isEmpty()) return false;
        w.show_output_page(OutputPage::protection_queue);
        session.online->queue_apk_for_encryption(app, base, keystore, password, alias);
        return true;
    };
}

// A release build signs with the project's keystore and the password the secret store keeps for
// it; without a usable one the certificate dialogs choose one and the build goes on from there.
void bind_signing(IdeSession& session, BuildSession& s) {
    s.ui.choose_keystore = [&session, &s] {
        choose_release_keystore(session, [&s](const SigningState& signing) {
            if (use_signing_keystore(s, signing.keystore_path, signing.alias, signing.password)) prepare_build(s);
        });
    };
    s.ui.stored_keystore_password = [&session](const QString& package, const QString& keystore) {
        return session.keystore_passwords->read(project_keystore_secret(package, keystore));
    };
    s.ui.keep_keystore_password = [&session](const QString& package, const QString& keystore, const QString& password) {
        return session.keystore_passwords->keep(project_keystore_secret(package, keystore), password);
    };
    s.ui.ask_keystore_password = [&session](const QString& package, const QString& keystore) {
        const std::optional<QString> typed = ask_keystore_password(keystore, session.window.get());
        if (typed) session.keystore_passwords->keep_typed(project_keystore_secret(package, keystore), *typed);
        return typed;
    };
    s.ui.forget_typed_keystore_password = [&session](const QString& package, const QString& keystore) {
        session.keystore_passwords->forget_typed(project_keystore_secret(package, keystore));
    };
}

// 设置模拟器路径(&P): the dialog with its prompt.
void set_emulator_path_command(MainWindow& w, BuildSession& s) {
    s.emulator_path_prompt = true;
    open_emulator_dialog(&w, s);
}

// 启动安卓模拟器(&R) and 图形按钮_模拟器: the emulator, or the dialog when none is found.
void start_emulator_command(MainWindow& w, BuildSession& s) {
    if (!start_emulator(s)) open_emulator_dialog(&w, s);
}

// The 设置(&U) menu's build settings: each choice ticks its item and writes config.ini.
void wire_build_settings(IdeSession& session) {
    MainWindow& w = *session.window;
    const QString config = session.ide.config_path();
    w.bind_command(QStringLiteral("编译后打开APK位置(&G)"), [&w, config] {
        // The tick item has already changed its tick when the command runs.
        write_ide_setting(config, open_apk_folder_setting(w.action(QStringLiteral("编译后打开APK位置(&G)"))->isChecked()));
    });
    const auto choose_output = [&w, config](bool debug_only) {
        w.action(QStringLiteral("只输出“调试输出”部分"))->setChecked(debug_only);
        w.action(QStringLiteral("输出系统全部输出信息"))->setChecked(!debug_only);
        write_ide_setting(config, output_mode_setting(debug_only));
    };
    w.bind_command(QStringLiteral("只输出“调试输出”部分"), [choose_output] { choose_output(true); });
    w.bind_command(QStringLiteral("输出系统全部输出信息"), [choose_output] { choose_output(false); });
}

// Install, start and the device commands of the build and tools menus.
void wire_device_commands(IdeSession& session, BuildSession& s) {
    MainWindow& w = *session.window;
    const bool open = session.ide.project.project_open;
    w.bind_command(QStringLiteral("安装APK(&I)"), [&s] { install_apk(s); }, open);
    w.bind_command(QStringLiteral("复制文件到模拟器(&P)"), [&s] { copy_file_to_emulator(s); });
    w.bind_command(QStringLiteral("启动安卓模拟器(&R)"), [&w, &s] { start_emulator_command(w, s); });
    for (const QString& item : hardening_page_items()) w.bind_command(item, [&s, item] { open_hardening_page(s, item); });
}

}  // namespace

void wire_build(IdeSession& session, BuildSession& s) {
    MainWindow& w = *session.window;
    s.installed_libraries = &session.catalogue->library_kinds();
    s.library_tree = &session.catalogue->library_tree();
    bind_ui(session, s);
    bind_packager_ui(session, s);
    bind_signing(session, s);

    const auto bind = [&w](const char* caption, std::function<void()> f, bool enabled) {
        w.bind_command(QString::fromUtf8(caption), std::move(f), enabled);
    };
    const bool open = session.ide.project.project_open;
    bind("编译(&C)", [&s] { compile_command(s); }, open);
    bind("编译并安装运行(&R)", [&s] { compile_and_run_command(s); }, open);
    bind("卸载APK(&U)", [&s] { uninstall_apk(s); }, open);
    bind("停止并卸载(&S)", [&s] { stop_and_uninstall(s); }, false);
    bind("安装其他APK(&O)", [&s] { install_other_apk(s); }, true);
    bind("查看APK(&F)", [&s] { view_built_apk(s); }, open);
    bind("查看已连接设备(&D)", [&s] { list_connected_devices(s); }, true);
    bind("设置模拟器路径(&P)", [&w, &s] { set_emulator_path_command(w, s); }, true);
    // Closing the project or the main window during a debug run stops it too; the auto-save and
    // the close wait for a running build.
    session.services->stop_and_uninstall = [&s] { stop_and_uninstall(s); };
    session.services->debug_run_active = [&s] { return s.debug_run_active; };
    session.services->build_running = [&s] { return s.build_running; };
    w.stop_and_uninstall = [&s] { stop_and_uninstall(s); };
    wire_device_commands(session, s);
    wire_build_settings(session);

    // F7, F5 and F6 on the design page run the menu commands while those are enabled; the
    // stop key stops the run.
    SurfaceHooks& hooks = w.designer_host().surface_hooks();
    const auto enabled = [&w](const char* caption) {
        QAction* a = w.action(QString::fromUtf8(caption));
        return a && a->isEnabled();
    };
    const auto run = [&w, enabled](const char* caption) {
        if (enabled(caption)) w.action(QString::fromUtf8(caption))->trigger();
    };
    hooks.compile_command = [run] { run("编译(&C)"); };
    hooks.compile_and_run_command = [run] { run("编译并安装运行(&R)"); };
    hooks.compile_enabled = [enabled] { return enabled("编译(&C)"); };
    hooks.compile_and_run_enabled = [enabled] { return enabled("编译并安装运行(&R)"); };
    hooks.stop_enabled = [enabled] { return enabled("停止并卸载(&S)"); };
    hooks.stop_and_uninstall = [&s] { stop_and_uninstall(s); };
}

}  // namespace qiv
