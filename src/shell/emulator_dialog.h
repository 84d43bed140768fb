#pragma once

class QWidget;

namespace qiv {

struct BuildSession;

// The dialog 安卓模拟器, modal over owner: the emulator's path with 浏览 and 保存, and the link
// to the download page. It opens with its prompt when emulator_path_prompt is set (and clears
// it).
void open_emulator_dialog(QWidget* owner, BuildSession& s);

}  // namespace qiv
