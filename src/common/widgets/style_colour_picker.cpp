/*
 * Turns a click into a colour dialog, and an accepted colour into a new swatch and then a signal,
 * converting between QColor and an integer with red in the low byte.
 */
#include "common/widgets/style_colour_picker.h"

#include <QColorDialog>
#include <QPixmap>

namespace qiv {

QColor colour_from_colorref(int colour)
{
    // 0xFF8000 gives red 0, green 128, blue 255; bits above the 24th are ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int colorref_from_colour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

StyleColourPicker::StyleColourPicker(QWidget* parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &StyleColourPicker::pick);
    set_colour(0);
}

void StyleColourPicker::set_colour(int colour)
{
    m_colour = colour;
    QPixmap swatch(32, 14);
    swatch.fill(colour_from_colorref(colour));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void StyleColourPicker::choose(int colour)
{
    set_colour(colour);
    emit colour_changed(colour);
}

void StyleColourPicker::pick()
{
    const QColor chosen = QColorDialog::getColor(colour_from_colorref(m_colour), this);
    // A cancelled dialog returns an invalid colour, which changes nothing.
    if (chosen.isValid())
        choose(colorref_from_colour(chosen));
}

}  // namespace qiv
