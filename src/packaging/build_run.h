#pragma once
#include <QString>
#include <QStringList>

#include "packaging/build_session.h"
#include "packaging/build_stop.h"

namespace qiv {

// 编译(&C): empties the pane and builds (run-after-build cleared). Refused while a build runs.
void compile_command(BuildSession& s);
// 编译并安装运行(&R): the same with run-after-build set.
void compile_and_run_command(BuildSession& s);

// The build start: debug or release (read once, from the build-type box), the keystore copy
// of a release build, then prepare_build.
void start_build(BuildSession& s);
// The build preparation; the certificate dialogs call it to continue a release build.
void prepare_build(BuildSession& s);

// The signing state of a release build: a private copy of the keystore, its alias and password.
// False, with the message shown, when the keystore cannot be copied.
bool use_signing_keystore(BuildSession& s, const QString& keystore, const QString& alias, const QString& password);

// Ends a build that cannot go on: clean-up, message, build_running cleared, "编译停止".
void stop_build(BuildSession& s, const BuildStop& stop);
// Ends the build (stopped or done): build_running and run_after_build cleared, the private
// keystore copy deleted.
void end_build(BuildSession& s);

// 工程.ini [工程属性] 英文包名 and 应用名称 into the project's names, re-read by the build and by
// each device command that uses them.
void reread_project_names(BuildSession& s);

// The text of the pane line that says what the build has prepared, when the packager run is
// not there to take over.
QString prepared_for_packager_text(const QString& work_folder);

}  // namespace qiv
