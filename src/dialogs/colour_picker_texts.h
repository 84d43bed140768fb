#pragma once
#include <QString>

namespace qiv {

// A sampled colour in the three forms the colour picker shows: the Qiv colour text
// ("&HFF" and red, green, blue in hex), "red,green,blue" in decimal, and the Windows colour
// value (red + green × 256 + blue × 65536) in decimal.
struct PickedColourTexts {
    int colour = 0;
    QString qiv;
    QString rgb;
    QString decimal;
};
PickedColourTexts picked_colour_texts(int red, int green, int blue);

// Whether the platform lets a program read the pixels of other programs' windows (Wayland
// does not).
bool platform_reads_other_windows(const QString& platform_name);

}  // namespace qiv
