#pragma once

namespace qiv {

struct IdeSession;

// Binds the resource managers, the project properties with its manifest editors and the
// signing-certificate dialogs to the main window: the project tree's 资源, 设置 and 引入 items,
// the toolbar's 图形按钮_设置, the tools menu's certificate entries and the property grid's
// picture button (the picture manager as the picker of the value).
void wire_resources(IdeSession& session);

}  // namespace qiv
