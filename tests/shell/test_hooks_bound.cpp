/*
 * Checks that the callbacks joining the IDE's parts are set once the application is wired. The
 * list_hooks overloads turn a hook struct into pairs of member name and bound flag, plus the
 * struct's size. One data-driven test builds a session, opens a project, picks the live struct by
 * name and reports the hooks left empty. The ProjectUi functions the main window must override are
 * checked through their types instead, with no window made. Two more tests try the wiring by its
 * effect: completion after a change of the component combo, and F7 on the design page.
 */
#include "test_wiring_fixture.h"

#include "designer/design_surface.h"
#include "packaging/build_session.h"
#include "properties/component_combo.h"
#include "properties/property_edit.h"
#include "shell/main_window.h"
#include "shell/main_window_hooks.h"
#include "shell/project_services.h"
#include "shell/startup.h"
#include "shell/wiring_designer.h"
#include "common/widgets/image_combo_box.h"

#include <Qsci/qsciscintillabase.h>
#include <type_traits>

using namespace qiv;

namespace {

// Every member of a hook struct by name, and whether something is bound to it. Each listing
// names the struct's members in order; the test compares the count with the struct's size, so a
// member added without a listing is found.
struct ListedHook {
    // Spelled as in the listing, so a nested member keeps its dot, as in rename.remove_file. The
    // names in kDefaulted must be spelled the same way.
    QString name;
    bool bound = false;
};
// Gives every struct the same shape, so one test body can check them all.
struct HookListing {
    QList<ListedHook> hooks;
    // Filled with sizeof inside each overload, where the struct's type is still known; the test
    // sees only the number.
    std::size_t struct_size = 0;
};

// The conversion to bool asks a std::function whether it holds a target and does not call it, so
// listing the hooks runs none of them.
#define QIV_LISTED(object, member) ListedHook{QStringLiteral(#member), bool(object.member)}

// The size check works only while the struct holds nothing but std::function members, which share
// one size whatever their signature. A plain bool or pointer added to it would break the
// comparison even with every hook listed.
HookListing list_hooks(const ProjectServices& h) {
    return {{
        QIV_LISTED(h, hide_completion_list),
        QIV_LISTED(h, reset_find_state),
        QIV_LISTED(h, reset_fold_all_state),
        QIV_LISTED(h, interface_window_loaded),
        QIV_LISTED(h, load_interface_window),
        QIV_LISTED(h, hide_interface_window),
        QIV_LISTED(h, view_interface_function),
        QIV_LISTED(h, debug_run_active),
        QIV_LISTED(h, stop_and_uninstall),
        QIV_LISTED(h, build_running),
        QIV_LISTED(h, show_image_dialog),
        QIV_LISTED(h, show_sound_dialog),
        QIV_LISTED(h, show_other_dialog),
        QIV_LISTED(h, show_layout_dialog),
        QIV_LISTED(h, show_project_properties),
        QIV_LISTED(h, show_jar_dialog),
        QIV_LISTED(h, show_so_dialog),
        QIV_LISTED(h, show_new_project_window),
        QIV_LISTED(h, new_project_window_open),
        QIV_LISTED(h, close_new_project_window),
        QIV_LISTED(h, install_library_package),
        QIV_LISTED(h, interface_menu_command),
        QIV_LISTED(h, wait_after_close),
    }, sizeof(ProjectServices)};
}

// Takes the hook struct and not the window, so sizeof leaves out the window's other members.
HookListing list_hooks(const MainWindowHooks& h) {
    return {{
        QIV_LISTED(h, create_code_document),
        QIV_LISTED(h, current_code_document),
        QIV_LISTED(h, set_code_document),
        QIV_LISTED(h, reset_code_document_state),
        QIV_LISTED(h, add_module_tree_item),
        QIV_LISTED(h, surface_made),
        QIV_LISTED(h, on_files_dropped),
        QIV_LISTED(h, save_project_for_close),
        QIV_LISTED(h, stop_and_uninstall),
        QIV_LISTED(h, end_started_tool_processes),
        QIV_LISTED(h, after_layout),
        QIV_LISTED(h, unregister_hotkeys),
        QIV_LISTED(h, register_hotkeys),
        QIV_LISTED(h, build_plugins_menu),
        QIV_LISTED(h, hide_completion_list),
        QIV_LISTED(h, update_find_commands),
        QIV_LISTED(h, select_tree_item),
        QIV_LISTED(h, relabel_tree_item),
        QIV_LISTED(h, ask_question),
        QIV_LISTED(h, tell_user),
    }, sizeof(MainWindowHooks)};
}

// The three names make an expected size of three std::function objects.
HookListing list_hooks(const ComponentSelectionHooks& h) {
    return {{
        QIV_LISTED(h, show_window_handles),
        QIV_LISTED(h, place_selection_handles),
        QIV_LISTED(h, fill_property_grid),
    }, sizeof(ComponentSelectionHooks)};
}

// The rename hooks sit in a nested struct whose members count towards the outer size. They are
// therefore listed one by one: six of rename and six direct members make twelve. Listing rename as
// a single entry would not compile, or would spoil the count.
HookListing list_hooks(const PropertyEditHooks& h) {
    return {{
        QIV_LISTED(h, rename.show_info_message),
        QIV_LISTED(h, rename.set_combo_current_text),
        QIV_LISTED(h, rename.relabel_tree_item),
        QIV_LISTED(h, rename.code_document_text),
        QIV_LISTED(h, rename.set_code_document_text),
        QIV_LISTED(h, rename.remove_file),
        QIV_LISTED(h, set_component_combo_enabled),
        QIV_LISTED(h, place_selection_handles),
        QIV_LISTED(h, write_back),
        QIV_LISTED(h, show_grid_fill),
        QIV_LISTED(h, show_window_surface),
        QIV_LISTED(h, control_changed),
    }, sizeof(PropertyEditHooks)};
}

// stop_and_uninstall also appears in other structs. The test puts the struct's name before the
// member's, so a failure tells which of them is empty.
HookListing list_hooks(const SurfaceHooks& h) {
    return {{
        QIV_LISTED(h, write_back_selection),
        QIV_LISTED(h, fill_property_grid),
        QIV_LISTED(h, clear_selection_views),
        QIV_LISTED(h, select_combo_item),
        QIV_LISTED(h, choose_event),
        QIV_LISTED(h, go_to_event_handler),
        QIV_LISTED(h, copy_component),
        QIV_LISTED(h, paste_component),
        QIV_LISTED(h, delete_component),
        QIV_LISTED(h, copy_window),
        QIV_LISTED(h, paste_window),
        QIV_LISTED(h, insert_new_window),
        QIV_LISTED(h, view_component_commands),
        QIV_LISTED(h, search_component_examples),
        QIV_LISTED(h, compile_command),
        QIV_LISTED(h, compile_and_run_command),
        QIV_LISTED(h, stop_and_uninstall),
        QIV_LISTED(h, compile_enabled),
        QIV_LISTED(h, compile_and_run_enabled),
        QIV_LISTED(h, stop_enabled),
        QIV_LISTED(h, design_page_shown),
        QIV_LISTED(h, create_component_from_drawing),
        QIV_LISTED(h, message_box),
        QIV_LISTED(h, popup_menu),
    }, sizeof(SurfaceHooks)};
}

// Holds questions such as release_selected beside actions such as show_message. An empty
// std::function throws when called, whichever kind it is, so both must be bound.
HookListing list_hooks(const BuildUi& h) {
    return {{
        QIV_LISTED(h, show_output_page),
        QIV_LISTED(h, set_pane_text),
        QIV_LISTED(h, append_to_pane),
        QIV_LISTED(h, pane_text),
        QIV_LISTED(h, show_message),
        QIV_LISTED(h, choose_open_file),
        QIV_LISTED(h, show_file_in_explorer),
        QIV_LISTED(h, release_selected),
        QIV_LISTED(h, code_text),
        QIV_LISTED(h, interface_text),
        QIV_LISTED(h, set_debug_run_commands),
        QIV_LISTED(h, set_stop_command_enabled),
        QIV_LISTED(h, log_debug_output_only),
        QIV_LISTED(h, clear_error_markers),
        QIV_LISTED(h, open_web_page),
        QIV_LISTED(h, start_program),
        QIV_LISTED(h, choose_keystore),
        QIV_LISTED(h, stored_keystore_password),
        QIV_LISTED(h, keep_keystore_password),
        QIV_LISTED(h, ask_keystore_password),
        QIV_LISTED(h, forget_typed_keystore_password),
        QIV_LISTED(h, select_error_module),
        QIV_LISTED(h, mark_error_line),
        QIV_LISTED(h, open_apk_folder_ticked),
        QIV_LISTED(h, encrypt_release_ticked),
        QIV_LISTED(h, queue_apk_for_encryption),
    }, sizeof(BuildUi)};
}

// A worked case of the size check: if a std::function takes 32 bytes, three entries give 96, equal
// to the struct. A fourth hook added to the struct alone makes it 128, and the comparison fails
// until the hook is listed here.
HookListing list_hooks(const BuildLaterSteps& h) {
    return {{
        QIV_LISTED(h, compile_wechat_entry_class),
        QIV_LISTED(h, run_packager_and_parse_output),
        QIV_LISTED(h, start_app_on_device),
    }, sizeof(BuildLaterSteps)};
}

#undef QIV_LISTED

// What the project model asks of the main window (its messages, pages, panes, grid, command
// states and the designer it hosts) the window answers itself: a ProjectUi function that
// MainWindow does not declare keeps its default, which does nothing.
#define QIV_ANSWERED(member) \
    ListedHook{QStringLiteral(#member), !std::is_same_v<decltype(&MainWindow::member), decltype(&ProjectUi::member)>}

// Taking the address of a member that MainWindow only inherits yields a pointer type of the class
// that declares it, so both types are equal and bound is false. A declaration in MainWindow
// changes the class in that type and makes bound true. The compiler settles this, so the list
// needs no object. A function added to ProjectUi is checked once it is named here.
QList<ListedHook> list_window_answers() {
    return {
        QIV_ANSWERED(show_message),
        QIV_ANSWERED(ask_yes_no_cancel),
        QIV_ANSWERED(ask_ok_cancel),
        QIV_ANSWERED(output_line),
        QIV_ANSWERED(choose_open_file),
        QIV_ANSWERED(choose_save_file),
        QIV_ANSWERED(set_caption),
        QIV_ANSWERED(set_status_text),
        QIV_ANSWERED(begin_busy),
        QIV_ANSWERED(end_busy),
        QIV_ANSWERED(open_window_in_designer),
        QIV_ANSWERED(destroy_design_surface),
        QIV_ANSWERED(reset_designer_scrollbars),
        QIV_ANSWERED(set_design_page_available),
        QIV_ANSWERED(show_design_page),
        QIV_ANSWERED(show_code_page),
        QIV_ANSWERED(code_page_current),
        QIV_ANSWERED(show_browse_design_page),
        QIV_ANSWERED(select_project_tabs_page),
        QIV_ANSWERED(set_palette_shown),
        QIV_ANSWERED(layout_centre_area),
        QIV_ANSWERED(layout_output_pane),
        QIV_ANSWERED(clear_output_boxes),
        QIV_ANSWERED(focus_code_editor),
        QIV_ANSWERED(focus_project_tree),
        QIV_ANSWERED(set_property_grid_active),
        QIV_ANSWERED(clear_property_grid),
        QIV_ANSWERED(set_project_commands_enabled),
        QIV_ANSWERED(update_edit_menu_state),
        QIV_ANSWERED(stop_command_enabled),
        QIV_ANSWERED(build_command_enabled),
    };
}

#undef QIV_ANSWERED

// Hooks whose subsystem is not built yet, as struct::member: each name leaves this list when
// its subsystem lands.
const QSet<QString> kNotBuiltYet = {};
// Hooks whose unset state is a stated default (the standard write-back, QFile::remove).
const QSet<QString> kDefaulted = {"PropertyEditHooks::write_back", "PropertyEditHooks::rename.remove_file"};

// Goes through the test's data table as int, which spares the enum a metatype declaration.
enum ComboChange { Added, Renamed, Removed };

// The names the completion lists for a word typed alone in the code editor; the list is then
// closed.
QStringList completion_after_typing(DesignerSession& s, const QString& typed) {
    // Can be called repeatedly on one session, since each call starts from an empty text and ends
    // with the list dismissed.
    EditorComponent& editor = s.window().code_editor();
    // Earlier text would join the typed letters into another word.
    editor.set_text_bytes("");
    editor.grab_focus();
    QWidget* view = editor.editor_handle();
    view->setFocus();
    // Real key events are sent one by one, as the list opens in answer to typing. The letters must
    // be Latin-1, because toLatin1 gives 0 for other characters.
    for (const QChar c : typed) QTest::keyClick(view, c.toLatin1());
    // Must be read before Escape closes the list. A list that is not visible counts as no names at
    // all.
    const QStringList names = s.completion_list()->isVisible() ? s.completion_names() : QStringList();
    QTest::keyClick(view, Qt::Key_Escape);
    return names;
}

}  // namespace

// Every hook the running IDE holds is bound, or named as not built yet.
class TestHooksBound : public QObject {
    Q_OBJECT
private slots:
    // Each name here needs its own branch in the test's selection. A name without one falls
    // through to the last branch and would be checked against the PropertyEditHooks listing.
    void every_hook_is_bound_or_not_built_yet_data() {
        QTest::addColumn<QString>("structure");
        for (const char* s : {"ProjectServices", "MainWindowHooks", "SurfaceHooks", "ComponentSelectionHooks", "PropertyEditHooks",
                              "BuildUi", "BuildLaterSteps"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    // Each row builds a fresh session, so the hooks are seen as start-up and opening a project
    // leave them.
    void every_hook_is_bound_or_not_built_yet() {
        QFETCH(QString, structure);
        DesignerSession s;
        QVERIFY(s.new_project());  // the edit context exists once a window is open
        IdeSession& session = *s.session;
        PropertyEditContext* edit = s.window().property_host().property_edit_context();
        QVERIFY(edit);
        // The structs are taken from the objects the running session uses, since a newly made
        // struct would tell nothing about the wiring.
        const HookListing listing = structure == "ProjectServices"   ? list_hooks(*session.services)
                                    : structure == "MainWindowHooks" ? list_hooks(static_cast<MainWindowHooks&>(s.window()))
                                    : structure == "SurfaceHooks"    ? list_hooks(s.window().designer_host().surface_hooks())
                                    : structure == "ComponentSelectionHooks" ? list_hooks(session.component_selection)
                                    : structure == "BuildUi"                 ? list_hooks(session.build->ui)
                                    : structure == "BuildLaterSteps"         ? list_hooks(session.build->later)
                                                                             : list_hooks(edit->hooks);
        // Every member is listed: a hook added to the struct must be added to its listing.
        QCOMPARE(std::size_t(listing.hooks.size()) * sizeof(std::function<void()>), listing.struct_size);
        // Names are gathered first and checked after the loop, so one failure reports every hook
        // concerned.
        QStringList unbound, bound_but_listed;
        for (const ListedHook& h : listing.hooks) {
            const QString name = structure + "::" + h.name;
            // The two exceptions differ: a name in kDefaulted may be bound or not, while one in
            // kNotBuiltYet must be unbound.
            const bool excused = kNotBuiltYet.contains(name) || kDefaulted.contains(name);
            if (!h.bound && !excused) unbound << name;
            if (h.bound && kNotBuiltYet.contains(name)) bound_but_listed << name;
        }
        QVERIFY2(unbound.isEmpty(), qPrintable("unbound: " + unbound.join(", ")));
        // A subsystem that lands takes its names off the list.
        QVERIFY2(bound_but_listed.isEmpty(), qPrintable("bound now, still listed as not built: " + bound_but_listed.join(", ")));
    }

    // Nothing rebuilds the completion's component catalogue: it follows the component combo,
    // whatever changed the combo after the catalogue was last made.
    void the_completion_follows_the_component_combo_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("gone");
        // The typed letters are pinyin initials: 甲乙丙 is jyb.
        QTest::newRow("item added") << int(Added) << "jyb" << "甲乙丙" << "";
        // Types only jy, the start shared by 甲乙丙 (jyb) and 甲乙丁 (jyd), so the same letters find the
        // old name before the change and the new one after it.
        QTest::newRow("item renamed") << int(Renamed) << "jy" << "甲乙丁" << "甲乙丙";
        QTest::newRow("item removed") << int(Removed) << "jyb" << "" << "甲乙丙";
    }
    void the_completion_follows_the_component_combo() {
        QFETCH(int, change);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        QFETCH(QString, gone);
        DesignerSession s;
        QVERIFY(s.new_project_on_code_page());
        ImageComboBox& combo = s.window().component_combo();
        // Renaming and removing need an item to work on; for Added the name must still be absent
        // at the first look.
        if (change != Added) combo.add_item(QStringLiteral("甲乙丙"), 3);
        // This first look also makes the completion build its catalogue before the combo changes.
        // Without it, a catalogue first built afterwards would pass without following anything.
        QCOMPARE(completion_after_typing(s, typed).contains(QStringLiteral("甲乙丙")), change != Added);
        // Counted after the item above was added, so for a rename or removal it is the index of
        // that item.
        const int last = combo.get_count() - 1;
        if (change == Added) combo.add_item(QStringLiteral("甲乙丙"), 3);
        else if (change == Renamed) combo.set_item(last, 3, QStringLiteral("甲乙丁"));
        else combo.delete_item(last);
        const QStringList names = completion_after_typing(s, typed);
        // An empty column means that side has nothing to check.
        if (!listed.isEmpty()) QVERIFY2(names.contains(listed), qPrintable(names.join(", ")));
        if (!gone.isEmpty()) QVERIFY2(!names.contains(gone), qPrintable(names.join(", ")));
    }

    void the_main_window_answers_what_the_project_model_asks_of_it() {
        QStringList unanswered;
        for (const ListedHook& h : list_window_answers())
            if (!h.bound) unanswered << h.name;
        QVERIFY2(unanswered.isEmpty(), qPrintable("not answered by the main window: " + unanswered.join(", ")));
    }

    // Each subsystem binds its own hooks of the design surface, whatever the order of the
    // wiring: the designer's wiring made again after the build's leaves F7 on the design page
    // compiling.
    void the_design_page_keys_reach_the_build_whatever_the_wiring_order() {
        DesignerSession s;
        MainWindow& w = s.window();
        // Runs before the project opens, so the design surface is made with the repeated wiring in
        // place.
        wire_designer(*s.session);
        QVERIFY(s.new_project());
        QVERIFY(w.design_surface_loaded);
        int compiles = 0;
        // A counter stands behind the compile command, so the key press can be observed without a
        // build.
        w.bind_command(QStringLiteral("编译(&C)"), [&compiles] { ++compiles; }, true);
        w.show();
        // A widget gets the keyboard focus only in an active window, so the wait comes before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* surface = w.surface_view()->design_surface();
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_F7);
        // Exactly one: 0 would mean the second wiring dropped the build's hook, 2 that one key
        // press compiled twice.
        QCOMPARE(compiles, 1);
    }
};

// The test class is defined in this source file, so its moc code is included right after; without
// it the Q_OBJECT members would have no definitions.
QTEST_MAIN(TestHooksBound)
#include "test_hooks_bound.moc"
