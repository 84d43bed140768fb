#include "shell/wiring_language.h"

#include "editor/block_folding.h"
#include "common/widgets/paged_tabs.h"
#include "editor/class_library_catalogue.h"
#include "editor/completion_list.h"
#include "editor/editor_component.h"
#include "editor/library_icons.h"

#include <QListWidget>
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
        update_code_fold_levels(e, &language.completion->busy);
        language.completion->rebuild_local_variable_catalogue();
        return 0;
    });
}

// The component catalogue follows the component combo: it is made again whenever the combo's
// items differ from those it was made from.
QString component_catalogue_of(MainWindow& w, LanguageServices& language)
{
    ImageComboBox& combo = w.component_combo();
    QList<std::pair<QString, int>> items;
    for (int i = 0; i < combo.get_count(); ++i) items.append({combo.item_text(i), combo.item_image(i)});
    if (items != language.component_catalogue_items) {
        language.component_catalogue_items = items;
        language.component_catalogue = component_catalogue(items);
    }
    return language.component_catalogue;
}

void wire_completion(IdeSession& session, LanguageServices& language)
{
    MainWindow& w = *session.window;
    EditorComponent& e = w.code_editor();
    auto* list = w.control<QListWidget>(QStringLiteral("列表框_智能提示"));
    CompletionSources sources;
    sources.component_catalogue = [&w, &language] { return component_catalogue_of(w, language); };
    ClassLibraryCatalogue& catalogue = *session.catalogue;
    sources.library_catalogue = [&catalogue] { return catalogue.library_catalogue(); };
    Project& project = session.ide.project;
    sources.current_window_name = [&project] { return project.current_window_name; };
    sources.component_type = [&project](const QString& name) {
        return project.window_tree.attribute(QStringLiteral("窗口/%1/组件/%2").arg(project.current_window_name, name),
                                             QStringLiteral("类型"));
    };
    sources.library_tree = [&catalogue]() -> const XmlTree& { return catalogue.library_tree(); };
    sources.place_list = [&w](QListWidget& l, QPoint caret) {
        const QRect tabs = w.tabs(QStringLiteral("选择夹_浏览与设计"))->geometry();
        const QSize client = l.parentWidget()->size();
        int left = tabs.left() + caret.x();
        if (left > client.width() - l.width()) left = client.width() - l.width();
        int top = tabs.top() + caret.y() + 47;
        if (top > client.height() - l.height()) top = tabs.top() + caret.y() - l.height() + 26;
        l.move(left, top);
    };
    language.completion = new CompletionList(e, *list, sources, &language);
    language.completion->set_icons([&w](int kind) {
        return kind < 12 ? QIcon(library_node_kind_pixmap(kind)) : w.component_kind_images().icon(kind - 12);
    });
    CompletionList* c = language.completion;
    e.bind_event(editor_event::character, [c](const EditorEventArgs& a) { return c->handle_editor_char(int(a[0])); });
    e.bind_event(editor_event::key_down, [c](const EditorEventArgs& a) { return c->handle_completion_key(int(a[0])); });
}

}  // namespace

void wire_language(IdeSession& session)
{
    MainWindow& w = *session.window;
    auto* language = new LanguageServices(&w);
    wire_completion(session, *language);
    wire_folding(session, *language);
}

}  // namespace qiv
