#pragma once
#include <QString>

namespace qiv {

// The names of the main window's controls that more than one part of the shell reaches, each
// spelled once. The controls keep these names as their object names: the layout rules and the
// tests find them by them.
namespace control {
inline const QString output_tabs = QStringLiteral("选择夹_输出夹");
inline const QString design_code_tabs = QStringLiteral("选择夹_设计与代码");
inline const QString browse_design_tabs = QStringLiteral("选择夹_浏览与设计");
inline const QString project_tabs = QStringLiteral("选择夹_工程夹");
inline const QString designer_tabs = QStringLiteral("选择夹_设计器");
inline const QString palette_tabs = QStringLiteral("选择夹_组件夹");
inline const QString output_box = QStringLiteral("编辑框_输出内容");
inline const QString hint_box = QStringLiteral("编辑框_提示信息");
inline const QString search_results = QStringLiteral("列表框_搜索结果");
inline const QString global_search_results = QStringLiteral("超级列表框_搜索结果");
inline const QString protection_queue_list = QStringLiteral("超级列表框_加密队列");
inline const QString basic_palette = QStringLiteral("列表框_基本组件");
inline const QString library_palette = QStringLiteral("列表框_扩展组件");
inline const QString library_search_box = QStringLiteral("编辑框_搜索内容");
inline const QString build_type_box = QStringLiteral("组合框_编译类型");
inline const QString event_list = QStringLiteral("组合框_事件");
inline const QString completion_list = QStringLiteral("列表框_智能提示");
inline const QString designer_area = QStringLiteral("画板_MDI容器");
inline const QString code_editor_host = QStringLiteral("画板_脚本编辑框");
inline const QString component_combo_host = QStringLiteral("标签_高级组合框_组件名");
inline const QString routine_combo_host = QStringLiteral("标签_高级组合框_子程序");
inline const QString frame_container = QStringLiteral("画板_模板窗口容器");  // the designer's phone screen
inline const QString project_settings_button = QStringLiteral("图形按钮_设置");
}  // namespace control

// The pages of the output pane's tabs 选择夹_输出夹, in tab order.
enum class OutputPage { hints = 0, output = 1, search_results = 2, global_search = 3, protection_queue = 4 };

}  // namespace qiv
