#pragma once
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/instances.h"
#include "properties/component_combo.h"
#include "shell/ide_context.h"

namespace qiv {

class ClassLibraryCatalogue;
class MainWindow;
class ProjectCommands;
class SplashWindow;
struct ProjectServices;
class ModuleDocuments;
struct BuildSession;
class KeystorePasswords;
class LanguageServices;
class LibraryPanel;
class OnlineServices;

// Everything that lives from start-up to exit, in the order it is built.
struct IdeSession {
    IdeSession();
    ~IdeSession();
    IdeContext ide;
    std::unique_ptr<ClassLibraryCatalogue> catalogue;
    std::unique_ptr<InstanceRegistry> instances;
    StartedProcesses started_processes;
    bool adb_server_started = false;  // this instance started the debug-bridge server
    std::unique_ptr<ProjectServices> services;
    std::unique_ptr<ModuleDocuments> documents;
    // Each subsystem's state, made by start-up before the subsystem's wiring, which is handed
    // it. They outlive the window, whose commands refer to them.
    std::unique_ptr<BuildSession> build;
    std::unique_ptr<KeystorePasswords> keystore_passwords;  // shared by the dialogs and the release build
    std::unique_ptr<OnlineServices> online;
    std::unique_ptr<LanguageServices> language;
    std::unique_ptr<MainWindow> window;
    ProjectCommands* commands = nullptr;  // owned by the window
    QPointer<LibraryPanel> library_panel;  // the class-library panel, made with the window, owned by it
    QPointer<SplashWindow> splash;
    // Starts the debug-bridge server; replaceable for tests (argument: the adb program).
    std::function<void(const QString& adb)> start_adb_server;
    // What choosing an item of the component combo does beyond the selection (the design
    // surface's handles, the property grid).
    ComponentSelectionHooks component_selection;
    // Re-registers the .qiv association when it names another program; replaceable for tests.
    std::function<void()> check_file_association;
};

}  // namespace qiv
