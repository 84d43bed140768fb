#pragma once
#include <QString>

namespace qiv {

// A Windows colour value (red in the low byte) as an Android colour: "#FF" and red, green,
// blue as two upper-case hex digits each.
QString colour_to_argb_hex(int colour);

// The button shape: a solid colour with rounded corners and a border, optionally with a
// second item for the pressed state above the normal one. Width and radius go into the XML as
// typed.
struct ButtonDrawableSettings {
    int normal_colour = 0x00BB00;   // 通常背景色 (0, 187, 0)
    bool pressed_state = true;      // 按下背景色 ticked
    int pressed_colour = 0x008000;  // (0, 128, 0)
    int border_colour = 0x808080;
    QString border_width = QStringLiteral("1");
    QString corner_radius = QStringLiteral("10");
};

// The list-item selector: gradients for pressed, focused and normal items, 1-pixel borders.
struct ListItemDrawableSettings {
    int normal_colour = 0xFFFFFF;
    int pressed_colour = 0xE3D78C;  // (140, 215, 227)
    int border_colour = 0x808080;
};

// The message that stops a button export ("边框宽度不能为空", "边框圆角不能为空"), or empty.
QString button_drawable_check(const ButtonDrawableSettings& settings);
QString button_drawable_xml(const ButtonDrawableSettings& settings);
QString list_item_drawable_xml(const ListItemDrawableSettings& settings);

// The number a width or radius text stands for in the previews: 0 for a text that is none.
int drawable_preview_number(const QString& text);

// Writes the XML as UTF-8 without a byte-order mark, replacing the file through a temporary
// one; false with the reason in error when it could not be written.
bool write_drawable_file(const QString& path, const QString& xml, QString* error);

}  // namespace qiv
