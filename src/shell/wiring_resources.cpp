#include "shell/wiring_resources.h"

#include <QMessageBox>
#include <QToolButton>
#include <memory>

#include "designer/designer_state.h"
#include "dialogs/resource_manager_dialog.h"
#include "dialogs/resource_sound_player.h"
#include "properties/inplace_editors.h"
#include "shell/main_window.h"
#include "shell/project_services.h"
#include "shell/startup.h"

namespace qiv {

namespace {

// What every resource dialog of the IDE shares: the main window's message route (tests record
// it there), the project's modified flag and the application's one player.
ResourceDialogHooks resource_hooks(MainWindow& w, Project& project, ResourceSoundPlayer& player) {
    ResourceDialogHooks hooks;
    if (w.tell_user) hooks.tell = [&w](const QString& text) { w.tell_user(text, {}); };
    hooks.mark_modified = [&project] { project.project_modified = true; };
    hooks.play = [&player](const QString& path) { player.play(path); };
    hooks.stop = [&player] { player.stop(); };
    return hooks;
}

}  // namespace

void wire_resources(IdeSession& session) {
    MainWindow& w = *session.window;
    ProjectServices& s = *session.services;
    Project& project = session.ide.project;
    auto* player = new ResourceSoundPlayer(&w);  // outlives every dialog, one stop for all
    auto open = [&w, &project, player](ResourceDialogKind kind, int page = 1, PicturePicking picking = {}) {
        if (!project.project_open) return QString();
        ResourceManagerDialog dialog(resource_dialog_spec(kind), project.project_work_folder,
                                     resource_hooks(w, project, *player), &w, page, picking, player);
        dialog.exec();
        return dialog.chosen_value();
    };
    s.show_image_dialog = [open](int page) { open(ResourceDialogKind::Pictures, page); };
    s.show_sound_dialog = [open] { open(ResourceDialogKind::Sounds); };
    s.show_other_dialog = [open] { open(ResourceDialogKind::Others); };
    s.show_layout_dialog = [open] { open(ResourceDialogKind::Layouts); };
    s.show_jar_dialog = [open] { open(ResourceDialogKind::Jars); };
    s.show_so_dialog = [open] { open(ResourceDialogKind::NativeLibraries); };
    if (PropertyGridEditing* editing = w.property_editing()) {
        std::shared_ptr<Designer> designer = session.ide.designer;
        editing->choose_picture = [open, designer](const QString& value, int page) {
            return open(ResourceDialogKind::Pictures, page, {true, designer->selected_component_kind, value});
        };
    }
}

}  // namespace qiv
