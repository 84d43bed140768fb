#pragma once
#include <QString>
#include <QStringList>

#include "properties/write_back.h"

namespace qiv {

struct PropertyRowLayout;

// The grid that shows what a write-back stored: every layout row whose value was written
// (row 0 shows name), the reset of the rows other selections lock, and the rows the layout
// locks. Rows whose value was not stored stay empty.
PropertyGridFill written_grid(const PropertyRowLayout& layout, const WrittenValues& values, const QString& name);

// 左边, 顶边, 宽度, 高度 of the control, the first values every item writes.
void write_geometry_values(WrittenValues& values, const QRect& geometry);

// The class-library step: geometry and the custom values of the tag under the names the
// library's 工程.ini gives them.
WriteBackResult write_back_library_component(Project& project, const DesignControl& control, int kind_id,
                                             const QString& name, const WriteBackInput& input);

// The designed window: size, caption, colour, picture, scroll flag and display mode.
WriteBackResult write_back_window(Project& project, const WindowSurfaceState& surface);

}  // namespace qiv
