/*
 * Works out by integer arithmetic where a button's icon and text start.
 */
#include "common/widgets/icon_button_layout.h"

namespace qiv {

IconButtonPlacement place_icon_button(int W, int H, int TW, int TH, int IW, int IH, bool has_icon, int state) {
    IconButtonPlacement p;
    // For W 100, TW 40 and IW 16, IL is 39 / 2 = 19 and the text starts at 40.
    const int IL = (W - (TW + IW + 5)) / 2;
    const int IT = (H - IH) / 2;
    const bool pressed = state == icon_button_pressed;
    p.icon = QPoint(IL, IT);
    if (pressed) p.icon += QPoint(1, 1);
    p.text = QPoint(has_icon ? IL + IW + 5 : (W - TW) / 2, (H - TH) / 2);
    if (pressed) p.text += QPoint(1, 1);
    return p;
}

}  // namespace qiv
