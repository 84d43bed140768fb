#pragma once
#include <QString>
#include <functional>

namespace qiv {

class XmlTree;
class IniFile;

// What one window's property block reads and records. The block is the trailer the packaging
// program reads to learn what a window holds; the frame here writes the window lines and hands
// every component to its kind's build lines in the component kind table.
struct PropertyBlockContext {
    XmlTree& window_tree;           // defaults are written back into it
    const IniFile& project_ini;     // 工程.ini: screen size, window style, 自动调整
    QString work_folder;            // the project's working folder
    int& seekbar_drawable_count;    // numbers the generated layer-list drawables of one build
    bool& window_picture_missing;   // set when a named picture does not exist
    std::function<void(const QString&)> message;  // a box with an OK button
    // True when the class-library component of this 类型 is visible (its class node's 说明 is
    // 可视组件); unbound: not visible.
    std::function<bool(const QString& type)> library_visible;
};

// The trailer of window `window_name`: $属性 … $结束 $属性, lines joined by CR LF, with no
// line break before the first line or after the last.
QString generate_window_properties(PropertyBlockContext& c, const QString& window_name);


// x rounded to three decimals in plain notation without trailing zeros (0.05, 1, -0.031).
QString three_decimals(double x);

}  // namespace qiv
