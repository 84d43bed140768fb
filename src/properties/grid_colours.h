#pragma once
#include <QColor>
#include <QtGlobal>

namespace qiv {

// Text colours of the property grid, as Windows colour values (0x00BBGGRR: red in the low
// byte), the form the rest of the IDE stores colours in.
inline constexpr quint32 kGridLabelColour = 0x800000;     // dark blue: labels of editable rows
inline constexpr quint32 kGridValueColour = 0x000000;     // black: values of editable rows
inline constexpr quint32 kGridReadOnlyColour = 0x808080;  // grey: both cells of read-only rows

// The QColor of a Windows colour value; bits 24 to 31 are not looked at.
constexpr QColor colour_from_colorref(quint32 colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

}  // namespace qiv
