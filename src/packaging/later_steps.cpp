/*
 * Fills the session's later-step slots with closures that hold a reference to it, so the session
 * must outlive them and stay in place; the project values they pass are read when a step runs.
 */
#include "packaging/later_steps.h"

#include "common/tool_paths.h"
#include "packaging/build_session.h"
#include "packaging/device_run.h"
#include "packaging/packager_run.h"
#include "packaging/wechat_entry.h"

namespace qiv {

void bind_later_steps(BuildSession& s) {
    s.later.compile_wechat_entry_class = [&s](int kind) { return compile_wechat_entry_class(s, s.project.package_name, kind); };
    s.later.run_packager_and_parse_output = [&s] {
        run_packager_and_parse_output(s, s.project.project_ini_path(), sdk_tool_folder(s.program_folder));
    };
    s.later.start_app_on_device = [&s] { start_app_on_device(s); };
}

}  // namespace qiv
