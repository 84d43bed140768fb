#pragma once
#include <QFont>
#include <QPushButton>

#include "common/widgets/icon_button_layout.h"

namespace qiv {

// Push buttons that carry an icon are drawn by us: icon and text side by side and centred,
// with hover, press and disabled looks over the style's push-button frame.

// Installs every plain push button with an icon at or below the widget; others are left alone.
// A button is installed at most once.
void apply_icon_buttons(QWidget* widget);
void install_icon_button(QPushButton* button);
bool is_icon_button(const QPushButton* button);

void set_icon_button_state(QPushButton* button, int state);
int get_icon_button_state(const QPushButton* button);

// Paints the button into the painter (the button's own surface when painter is null).
void draw_icon_button(QPushButton* button, QPainter* painter);

// The font of buttons that set none of their own: 宋体 with a cell height of 12 pixels, with
// the CJK fonts of the platform behind it. Made once while the program starts.
QFont create_default_button_font();

}  // namespace qiv
