#pragma once
#include <QPoint>

namespace qiv {

// Draw states of an icon button.
enum IconButtonState { icon_button_normal = 0, icon_button_hot = 2, icon_button_pressed = 3, icon_button_disabled = 4 };

// Where an icon button draws its icon and text: icon, a 5-pixel gap and text are centred
// together (the gap counts even without text); pressed moves both one pixel right and down,
// except a disabled button's. Halvings truncate toward zero.
struct IconButtonPlacement {
    QPoint icon;
    QPoint text;
};

IconButtonPlacement place_icon_button(int width, int height, int text_width, int text_height, int icon_width,
                                      int icon_height, bool has_icon, int state);

}  // namespace qiv
