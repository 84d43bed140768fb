#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "common/text_helpers.h"  // remove_blanks
#include "common/xml_tree.h"

namespace qiv {

// File names inside a project's working folder.
namespace project_file {
inline const QString ini = QStringLiteral("工程.ini");
inline const QString window_tree = QStringLiteral("窗口树.xml");
inline const QString code_tree = QStringLiteral("代码树.xml");
inline const QString service_tree = QStringLiteral("服务树.xml");
inline const QString thread_tree = QStringLiteral("线程树.xml");
inline const QString interface_tree = QStringLiteral("接口树.xml");
inline const QString module_suffix = QStringLiteral(".cde");
inline const QString common_module = QStringLiteral("公用模块代码");
inline const QString common_module_item = QStringLiteral("公用模块");
inline const QString service_module = QStringLiteral("后台服务操作");
inline const QString first_window = QStringLiteral("主窗口");
inline const QString filter = QStringLiteral("Qiv工程(*.qiv)|*.qiv");
}  // namespace project_file

// Which attribute a tree's placeholder carries its "这是一个空白的节点" in.
enum class PlaceholderAttribute { Description, Pointer };  // 说明, 指针

// A tree with its root and the placeholder first child of the same name.
void make_empty_tree(XmlTree& tree, const QString& root, PlaceholderAttribute attribute);
// Appends a window element (text "Qiv" as CDATA, 左边 and 顶边 "0", the size, 背景颜色,
// 背景图片; 显示方式 and 可否滚动 only for windows inserted later; 代码) and its 组件 list.
void add_window_node(XmlTree& tree, const QString& name, QSize size, bool inserted_later);
// The window tree of a new project: 主窗口 of 320 x 480.
void make_new_window_tree(XmlTree& tree);

// A module source: GBK bytes, no byte-order mark, no terminator. Bytes that are no GBK text,
// and NUL bytes (which the editor cannot hold: its text would end there), become U+FFFD (which
// no save can write back, so the user has to mend them) and set *valid_gbk false.
QString read_module_source(const QString& path, bool* found = nullptr, bool* valid_gbk = nullptr);
// What an open tells when modules held bytes that are no GBK text.
QString undecodable_modules_message(const QStringList& modules);
// Checked; false (and error) when the write failed or a character has no GBK form or is NUL.
bool write_module_source(const QString& path, const QString& text, QString* error = nullptr);

// A version text read as a number: its leading decimal number, 0 when there is none.
double version_number(const QString& text);
// True when a project of that version needs a newer IDE than ide_version.
bool project_needs_newer_ide(const QString& project_version, const QString& ide_version);

// The size of a new window from 工程.ini [工程属性] 分辨率 (empty: "320×480") and 窗口方向 ("0"
// landscape). A custom value without "×" (or with a part that is no number) gives 320 x 480.
QSize new_window_size(const QString& resolution, const QString& orientation);

// The built-in app icon: a 128 x 128 PNG with an alpha channel.
QByteArray default_app_icon_png();

// Starter texts of new modules (lines joined by CR LF, no line break at the end).
QString common_module_starter_text();
QString thread_module_starter_text();
QString service_module_starter_text();

// The recent list of config.ini [最近打开] 记录1 to 记录10. add: unchanged when the path is there;
// else the first empty key; when all ten are taken the path stands alone in 记录1.
bool add_to_recent_list(const QString& config_path, const QString& project_path);
QStringList recent_projects(const QString& config_path);  // non-empty values in key order

// The folder of a file path, without a trailing "/".
QString folder_of(const QString& path);

// Removes a folder with its content; false when something stayed.
bool remove_folder(const QString& path);

}  // namespace qiv
