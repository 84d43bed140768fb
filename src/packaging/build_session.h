#pragma once
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "packaging/packager_environment.h"
#include "common/process_runner.h"
#include "common/project_state.h"

namespace qiv {

class LibraryKinds;
class XmlTree;

// What the build and the device commands need of the main window; the shell binds it
// (src/shell/wiring_build.*), tests bind it to recorders. Every member is bound by the shell.
struct BuildUi {
    std::function<void()> show_output_page;               // page 输出内容 of 选择夹_输出夹
    std::function<void(const QString&)> set_pane_text;    // 编辑框_输出内容
    std::function<void(const QString&)> append_to_pane;
    std::function<QString()> pane_text;
    std::function<void(const QString&)> show_message;     // a box with an OK button
    std::function<QString(const QString& title, const QString& filter)> choose_open_file;
    std::function<bool(const QString& path)> show_file_in_explorer;
    std::function<bool()> release_selected;               // 组合框_编译类型 on 发布版(Release)
    std::function<QString(quintptr document)> code_text;  // whole text of a code_editor document
    std::function<QString(quintptr document)> interface_text;  // of an interface_editor document
    // Enabled states of a debug run: true while one runs (停止并卸载 on, the compile commands off).
    std::function<void(bool running)> set_debug_run_commands;
    std::function<void(bool enabled)> set_stop_command_enabled;  // 停止并卸载(&S) and 图形按钮_停止
    std::function<bool()> log_debug_output_only;  // the tick of 只输出“调试输出”部分
    // Removes marker 1 (a compile error's line) from the document code_editor shows.
    std::function<void()> clear_error_markers;
    std::function<bool(const QString& address)> open_web_page;  // the default browser
    std::function<bool(const QString& program)> start_program;  // started, not waited for
    // The certificate dialogs (选择签名证书) for a release build without a usable keystore; they
    // set the signing values and continue with prepare_build. Unbound: the build does not start.
    std::function<void()> choose_keystore;
    // The secret store's password of a project keystore, kept under the project's package and
    // keystore names (nullopt: none), and keeping one there (false: the store did not take it).
    std::function<std::optional<QString>(const QString& package, const QString& keystore)> stored_keystore_password;
    std::function<bool(const QString& package, const QString& keystore, const QString& password)> keep_keystore_password;
    // The password of the project keystore typed by the user when the kept one could not be
    // read (nullopt: the user gave up, and the build does not start); known for the session.
    std::function<std::optional<QString>(const QString& package, const QString& keystore)> ask_keystore_password;
    // The typed password forgotten once it failed to sign: the next build asks again.
    std::function<void(const QString& package, const QString& keystore)> forget_typed_keystore_password;
    // A compile error the packager reports: the project tree's module item of that name (the
    // items below the groups; 公用模块代码 is the item 公用模块) made current and its module
    // shown, unless it is current already. False when no item has that name.
    std::function<bool(const QString& module)> select_error_module;
    // Marker 1 on this line (counted from 0) of the document code_editor shows.
    std::function<void(int line)> mark_error_line;
    std::function<bool()> open_apk_folder_ticked;  // 编译后打开APK位置(&G)
    std::function<bool()> encrypt_release_ticked;  // 编译发布版后自动加密APK(&E)
    // Shows page 加密队列 of 选择夹_输出夹 and hands a release APK (its path without ".apk") to
    // the protection queue. False, with nothing queued or shown, while no protection service
    // address is set.
    std::function<bool(const QString& app_name, const QString& base_path, const QString& keystore_path,
                       const QString& store_password, const QString& key_alias)>
        queue_apk_for_encryption;
};

// What the second half of the build adds (the WeChat entry classes, the packager run); the IDE's
// session has them bound by bind_later_steps (packaging/later_steps.h). Unbound members: a
// WeChat component stops the build; the build ends after the packager's inputs are ready.
struct BuildLaterSteps {
    std::function<bool(int kind)> compile_wechat_entry_class;
    std::function<void()> run_packager_and_parse_output;
    // After a compile-and-run whose build delivered its APK: install, start, follow the log.
    std::function<void()> start_app_on_device;
};

// The device log of the debug run while it is read: whether the app's first activity has been
// shown, and the end of the log reader (a stop before that first activity ends it).
struct DebugLogRun {
    bool started = false;
    ToolRunEnd end;
};

// The build state of the running IDE, shared by the compile commands, the build steps and the
// device commands. Owned by the shell's build wiring; passed explicitly.
struct BuildSession {
    BuildSession(QString program_folder_, Project& project_, bool& build_running_, bool& debug_run_active_)
        : program_folder(std::move(program_folder_)), project(project_), build_running(build_running_),
          debug_run_active(debug_run_active_) {}
    QString program_folder;
    Project& project;
    bool& build_running;     // the IDE's flag that auto-save reads
    bool& debug_run_active;
    BuildUi ui;
    const LibraryKinds* installed_libraries = nullptr;
    XmlTree* library_tree = nullptr;  // the class-library tree of the installed libraries

    QString jdk_folder;
    int build_type = 0;  // 1 debug, 2 release, 0 before the first build
    bool run_after_build = false;
    bool build_succeeded = false;
    bool install_succeeded = false;
    bool emulator_path_prompt = false;  // the emulator dialog opens with its prompt
    // A release build's private copy of its keystore (see common/keystore_copies.h), removed
    // when the build ends; its alias and password.
    QString signing_keystore_path;
    QString signing_key_alias;
    QString signing_key_password;
    // The project's package and keystore names while the build signs with a password typed
    // in 签名证书密码 (empty otherwise).
    QString typed_password_package, typed_password_keystore;
    BuildLaterSteps later;
    DebugLogRun* debug_log = nullptr;  // the debug run whose log is being read, if any

    // Set by the build preparation.
    bool interface_functions_present = false;
    bool global_application_present = false;
    QStringList library_jars;  // library_jar_list: full paths (joined by "|" for LIBJAR)
    int seekbar_drawable_count = 0;
    // The packaging program's environment of the current build: set only for that child.
    PackagerEnvironment environment;

    void append(const QString& text) const { if (ui.append_to_pane) ui.append_to_pane(text); }
    void message(const QString& text) const { if (ui.show_message) ui.show_message(text); }
};

// A Java package name: dot-separated identifiers of ASCII letters, digits and "_", none empty,
// none starting with a digit. The 英文包名 of 工程.ini must be one (the app's package is
// "com." followed by it) before it reaches a path or a device command.
bool is_java_package_name(const QString& text);

// The message shown when 工程.ini's 英文包名 is not one.
QString bad_package_name_message();

}  // namespace qiv
