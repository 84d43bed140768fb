#include "shell/wiring_resources.h"

#include <QTabBar>
#include <QToolButton>
#include <memory>

#include "common/widgets/paged_tabs.h"
#include "designer/designer_state.h"
#include "dialogs/certificate_dialogs.h"
#include "dialogs/certificate_secrets.h"
#include "dialogs/manifest_editors.h"
#include "dialogs/project_properties_dialog.h"
#include "common/project_settings.h"
#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "properties/inplace_editors.h"
#include "shell/main_window.h"
#include "shell/project_files.h"
#include "shell/project_services.h"
#include "shell/ide_session.h"
#include "shell/tool_paths.h"
#include "shell/control_names.h"

namespace qiv {

namespace {

// What every resource dialog of the IDE shares: the main window's message route (tests record
// it there) and the project's modified flag; the application's one player is handed to the
// dialog itself, which tells why a sound is not heard.
ResourceDialogHooks resource_hooks(MainWindow& w, Project& project) {
    ResourceDialogHooks hooks;
    if (w.tell_user) hooks.tell = [&w](const QString& text) { w.tell_user(text, {}); };
    hooks.mark_modified = [&project] { project.project_modified = true; };
    return hooks;
}

ManifestEditorHooks manifest_hooks(MainWindow& w, Project& project) {
    ManifestEditorHooks hooks;
    if (w.ask_question)
        hooks.ask_yes_no = [&w](const QString& text) { return w.ask_question(text) == Answer::Yes; };
    if (w.tell_user) hooks.tell = [&w](const QString& text) { w.tell_user(text, {}); };
    hooks.names_read = [&project](const QString& app, const QString& package) {
        project.project_app_name = app;
        project.package_name = package;
    };
    hooks.mark_modified = [&project] { project.project_modified = true; };
    return hooks;
}

// 工程属性 over the open project; its save shows the new frame and window size in the designer.
void show_project_properties(MainWindow& w, Project& project, KeystorePasswords& passwords) {
    if (!project.project_open) return;
    ProjectPropertiesHooks hooks;
    hooks.services.mark_modified = [&project] { project.project_modified = true; };
    hooks.services.passwords = &passwords;
    if (w.tell_user) hooks.tell = [&w](const QString& text) { w.tell_user(text, {}); };
    hooks.default_icon = default_app_icon_png();
    hooks.open_custom_manifest = [&w, &project] {
        CustomManifestEditor editor(project.project_work_folder, manifest_hooks(w, project), &w);
        editor.exec();
    };
    hooks.open_manifest_extras = [&w, &project] {
        ManifestExtrasEditor editor(project.project_work_folder, manifest_hooks(w, project), &w);
        editor.exec();
    };
    hooks.saved = [&w, &project] {
        project.package_name = read_project_setting(project.project_work_folder, ProjectKey::PackageName);
        project.project_app_name = read_project_setting(project.project_work_folder, ProjectKey::AppName);
        // The designed window is shown anew in its new size, as the selection, on the page the
        // user is on: the design page, or the code page of a window's module, from which the
        // design page can be reached (as showing that module loads the window). A module of no
        // window leaves the designer to the next window shown, which loads the saved sizes.
        if (project.current_window_name.isEmpty()) return;
        if (!w.code_page_current()) return w.open_window_in_designer(1, 0);
        if (w.tabs(control::design_code_tabs)->tab_bar()->isTabEnabled(0)) w.open_window_in_designer(0, 1);
    };
    ProjectPropertiesDialog dialog(project.project_work_folder, project.window_tree, project.current_window_name,
                                   std::move(hooks), &w);
    dialog.exec();
}

// The certificate dialogs' view of the program and the open project.
CertificateContext certificate_context(MainWindow& w, Project& project, KeystorePasswords& passwords) {
    CertificateContext c;
    c.program_folder = w.ide().program_folder;
    c.keytool = find_tool(c.program_folder, QStringLiteral("keytool"), {QStringLiteral("JDK6/bin")});
    c.config_path = w.ide().config_path();
    c.passwords = &passwords;
    if (project.project_open) {
        c.project_work_folder = project.project_work_folder;
        c.project_file_folder = project.project_file_folder;
        c.package_name = read_project_setting(project.project_work_folder, ProjectKey::PackageName);
    }
    c.mark_modified = [&project] { project.project_modified = true; };
    if (w.tell_user) c.tell = [&w](const QString& text) { w.tell_user(text, {}); };
    if (w.ask_question) c.ask_yes_no = [&w](const QString& text) { return w.ask_question(text) == Answer::Yes; };
    return c;
}

}  // namespace

void choose_release_keystore(IdeSession& session, const std::function<void(const SigningState&)>& continue_build) {
    MainWindow& w = *session.window;
    CertificateContext context = certificate_context(w, session.ide.project, *session.keystore_passwords);
    context.continue_build = continue_build;
    run_signing_choice(context, &w);
}

void use_secret_store(IdeSession& session, std::shared_ptr<SecretStore> store) {
    *session.keystore_passwords = KeystorePasswords(std::move(store));
}

void wire_resources(IdeSession& session, KeystorePasswords& session_passwords) {
    MainWindow& w = *session.window;
    ProjectServices& s = *session.services;
    Project& project = session.ide.project;
    auto* player = new ResourceSoundPlayer(&w);  // outlives every dialog, one stop for all
    auto open = [&w, &project, player](ResourceDialogKind kind, int page = 1, PicturePicking picking = {}) {
        if (!project.project_open) return QString();
        ResourceManagerDialog dialog(resource_dialog_spec(kind), project.project_work_folder,
                                     resource_hooks(w, project), &w, page, picking, player);
        dialog.exec();
        return dialog.chosen_value();
    };
    s.show_image_dialog = [open](int page) { open(ResourceDialogKind::Pictures, page); };
    s.show_sound_dialog = [open] { open(ResourceDialogKind::Sounds); };
    s.show_other_dialog = [open] { open(ResourceDialogKind::Others); };
    s.show_layout_dialog = [open] { open(ResourceDialogKind::Layouts); };
    s.show_jar_dialog = [open] { open(ResourceDialogKind::Jars); };
    s.show_so_dialog = [open] { open(ResourceDialogKind::NativeLibraries); };
    KeystorePasswords* passwords = &session_passwords;
    s.show_project_properties = [&w, &project, passwords] { show_project_properties(w, project, *passwords); };
    // The button follows the project commands (the main window's): enabled while a project is open.
    if (auto* settings = w.control<QToolButton>(control::project_settings_button))
        QObject::connect(settings, &QToolButton::clicked, &w, [&s] { call_hook(s.show_project_properties); });
    // The tools menu (and 图形按钮_证书): a keystore made from here is never put into a project.
    w.bind_command(QStringLiteral("制作签名证书(&K)"), [&w, &project, passwords] {
        CertificateContext context = certificate_context(w, project, *passwords);
        MakeKeystoreDialog dialog(context, false, &w);
        dialog.exec();
    });
    w.bind_command(QStringLiteral("查看签名证书信息(&I)"), [&w, &project, passwords] {
        CertificateContext context = certificate_context(w, project, *passwords);
        KeystoreViewerDialog dialog(context, &w);
        dialog.exec();
    });
    if (PropertyGridEditing* editing = w.property_host().property_editing()) {
        std::shared_ptr<Designer> designer = session.ide.designer;
        editing->choose_picture = [open, designer](const QString& value, int page) {
            return open(ResourceDialogKind::Pictures, page, {true, designer->selected_component_kind, value});
        };
    }
}

}  // namespace qiv
