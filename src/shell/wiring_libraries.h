#pragma once

namespace qiv {

struct IdeSession;

// Binds the class-library commands to the main window: 安装类库(&A) and 卸载类库(&U) of the
// 工具 menu, and the install of a .qtb package dropped on the window. Both installs ask and tell
// through the main window.
void wire_class_libraries(IdeSession& session);

}  // namespace qiv
