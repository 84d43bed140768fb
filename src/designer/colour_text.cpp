/*
 * Turns a colour value into its stored text and back. The two orders differ: the value keeps red
 * in its lowest byte while the text puts red first, so pure red, 0x0000FF, becomes "&HFFFF0000"
 * and parses back to 0x0000FF. Both directions handle the no-colour case before touching any
 * component.
 */
#include "designer/colour_text.h"

namespace qiv {

QString format_byte_hex(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    const int v = value & 0xFF;
    QString text;
    text += QLatin1Char(digits[v / 16]);
    text += QLatin1Char(digits[v % 16]);
    return text;
}

QString format_colour_text(qint32 colour)
{
    if (colour == kNoColour)
        return QStringLiteral("&H00000000");
    const quint32 v = quint32(colour);
    return QStringLiteral("&HFF") + format_byte_hex(int(v & 0xFF)) +
           format_byte_hex(int((v >> 8) & 0xFF)) + format_byte_hex(int((v >> 16) & 0xFF));
}

namespace {

int hex_digit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// Digits are upper-case here already; anything else makes the pair 0.
int hex_pair(const QString& digits, int from)
{
    const int high = hex_digit(digits.at(from));
    const int low = hex_digit(digits.at(from + 1));
    return (high < 0 || low < 0) ? 0 : high * 16 + low;
}

}  // namespace

qint32 parse_colour_text(const QString& text)
{
    if (text.startsWith(QLatin1String("&H00")))
        return kNoColour;
    QString digits = text.mid(4);
    // Padding goes in front, so short texts fill blue first: "&HFF12" leaves "12", becomes
    // "000012" and yields blue 18. Six characters are also what keeps hex_pair's at() calls in
    // range.
    while (digits.size() < 6)
        digits.prepend(QLatin1Char('0'));
    digits = digits.left(6).toUpper();
    return colour_from_rgb(hex_pair(digits, 0), hex_pair(digits, 2), hex_pair(digits, 4));
}

}  // namespace qiv
