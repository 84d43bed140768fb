#include "test_wiring_fixture.h"

#include "packaging/build_session.h"
#include "shell/hook_listing.h"
#include "shell/wiring_build.h"
#include "shell/project_services.h"
#include "shell/startup.h"

using namespace qiv;

namespace {

// Hooks whose subsystem is not built yet, as struct::member: each name leaves this list when
// its subsystem lands.
const QSet<QString> kNotBuiltYet = {
    // language services: the completion catalogue follows the component combo instead
    "PropertyEditHooks::rename.rebuild_component_catalogue",
};
// Hooks whose unset state is a stated default (the standard write-back, QFile::remove).
const QSet<QString> kDefaulted = {"PropertyEditHooks::write_back", "PropertyEditHooks::rename.remove_file"};

}  // namespace

// Every hook the running IDE holds is bound, or named as not built yet.
class TestHooksBound : public QObject {
    Q_OBJECT
private slots:
    void every_hook_is_bound_or_not_built_yet_data() {
        QTest::addColumn<QString>("structure");
        for (const char* s : {"ProjectServices", "MainWindowHooks", "ComponentSelectionHooks", "PropertyEditHooks", "BuildUi",
                              "BuildLaterSteps"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void every_hook_is_bound_or_not_built_yet() {
        QFETCH(QString, structure);
        DesignerSession s;
        QVERIFY(s.new_project());  // the edit context exists once a window is open
        IdeSession& session = *s.session;
        PropertyEditContext* edit = s.window().property_host().property_edit_context();
        QVERIFY(edit);
        const HookListing listing = structure == "ProjectServices"   ? list_hooks(*session.services)
                                    : structure == "MainWindowHooks" ? list_hooks(static_cast<MainWindowHooks&>(s.window()))
                                    : structure == "ComponentSelectionHooks" ? list_hooks(session.component_selection)
                                    : structure == "BuildUi"                 ? list_hooks(session.build->ui)
                                    : structure == "BuildLaterSteps"         ? list_hooks(session.build->later)
                                                                             : list_hooks(edit->hooks);
        // Every member is listed: a hook added to the struct must be added to its listing.
        QCOMPARE(std::size_t(listing.hooks.size()) * sizeof(std::function<void()>), listing.struct_size);
        QStringList unbound, bound_but_listed;
        for (const ListedHook& h : listing.hooks) {
            const QString name = structure + "::" + h.name;
            const bool excused = kNotBuiltYet.contains(name) || kDefaulted.contains(name);
            if (!h.bound && !excused) unbound << name;
            if (h.bound && kNotBuiltYet.contains(name)) bound_but_listed << name;
        }
        QVERIFY2(unbound.isEmpty(), qPrintable("unbound: " + unbound.join(", ")));
        // A subsystem that lands takes its names off the list.
        QVERIFY2(bound_but_listed.isEmpty(), qPrintable("bound now, still listed as not built: " + bound_but_listed.join(", ")));
    }
};

QTEST_MAIN(TestHooksBound)
#include "test_hooks_bound.moc"
