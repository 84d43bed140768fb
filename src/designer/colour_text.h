#pragma once
#include <QString>
#include <QtGlobal>

namespace qiv {

// Colours are kept in the Windows order: red in bits 0-7, green in 8-15, blue in 16-23.
// 0xFF000000 stands for "no colour" (transparent); the property grid calls it 无色.
inline constexpr qint32 kNoColour = qint32(0xFF000000u);

// Builds a colour value from its three components.
constexpr qint32 colour_from_rgb(int red, int green, int blue)
{
    return qint32((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// "&HFF" followed by red, green and blue as two upper-case hex digits each; the no-colour value
// is "&H00000000". Bits 24-31 of any other value are not looked at.
QString format_colour_text(qint32 colour);

// The colour value of a stored colour text. A text starting with exactly "&H00" (case matters)
// is no colour; otherwise the characters after the fourth, padded in front with "0" to six and
// upper-cased, are read as red, green, blue pairs. A pair that is not hexadecimal reads as 0.
// The result is 0 to 0xFFFFFF, or kNoColour.
qint32 parse_colour_text(const QString& text);

// Two upper-case hexadecimal digits, the high four bits first; value is 0 to 255.
QString format_byte_hex(int value);

}  // namespace qiv
