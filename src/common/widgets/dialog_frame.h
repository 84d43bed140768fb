#pragma once
#include <QSize>

namespace qiv {

// The sizes the fixed dialogs are designed with are the Windows program's window sizes, frame
// included: a caption of 25 pixels and a border of 3 all round. Here the window manager draws
// the frame outside the dialog, so the dialog itself is what lies within it.
inline QSize client_size_of_outer(QSize outer)
{
    constexpr int caption = 25, border = 3;
    return {qMax(1, outer.width() - 2 * border), qMax(1, outer.height() - caption - 2 * border)};
}

}  // namespace qiv
