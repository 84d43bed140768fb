/*
 * Turns a sampled colour into display texts and tells from a platform's name whether screen
 * reading works.
 */
#include "dialogs/colour_picker_texts.h"

#include "designer/colour_text.h"

namespace qiv {

PickedColourTexts picked_colour_texts(int red, int green, int blue) {
    PickedColourTexts t;
    t.colour = colour_from_rgb(red, green, blue);
    t.qiv = format_colour_text(t.colour);
    // Only the low eight bits count: 256 shows as 0.
    t.rgb = QStringLiteral("%1,%2,%3").arg(red & 0xFF).arg(green & 0xFF).arg(blue & 0xFF);
    t.decimal = QString::number(t.colour);
    return t;
}

bool platform_reads_other_windows(const QString& platform_name) {
    return !platform_name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

}  // namespace qiv
