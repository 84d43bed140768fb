#pragma once

namespace qiv {

struct IdeSession;
struct BuildSession;

// Binds the build's commands to the main window: 编译(&C) and 编译并安装运行(&R) (and their
// toolbar buttons and design-page keys), 停止并卸载(&S), 安装APK(&I), 卸载APK(&U),
// 安装其他APK(&O), 查看APK(&F), 复制文件到模拟器(&P), 启动安卓模拟器(&R), 查看已连接设备(&D),
// 设置模拟器路径(&P), the hardening pages and the build settings of 设置(&U); and the debug run
// that follows a compile-and-run, over the session's build state.
void wire_build(IdeSession& session, BuildSession& build);

}  // namespace qiv
