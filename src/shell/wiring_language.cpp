#include "shell/wiring_language.h"

#include "editor/block_folding.h"
#include "editor/editor_component.h"
#include "shell/main_window.h"
#include "shell/project_services.h"
#include "shell/startup.h"

namespace qiv {

namespace {

void wire_folding(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    EditorComponent& e = w.code_editor();
    w.bind_command(QStringLiteral("折叠或展开(&X)"), [&e, &language] {
        language.fold_all_state = toggle_fold_all(e, language.fold_all_state);
    }, false);
    session.services->reset_fold_all_state = [&language] { language.fold_all_state = 0; };
    e.bind_event(editor_event::left_button_up, [&e, &language](const EditorEventArgs&) {
        update_code_fold_levels(e, &language.completion_busy);
        return 0;
    });
    e.bind_event(editor_event::character, [&e](const EditorEventArgs& a) {
        e.call_tip_cancel();
        if (a[0] == 13) close_block_on_enter(e);
        return 0;
    });
}

}  // namespace

void wire_language(IdeSession& session)
{
    MainWindow& w = *session.window;
    auto* language = new LanguageServices(&w);
    wire_folding(session, *language);
}

}  // namespace qiv
