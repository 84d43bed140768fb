/*
 * Holds one component's data and announces each change through changed(), from which its view
 * places and repaints itself. The constructor copies the template look; name, geometry and
 * visibility keep their defaults until their setters run. Setters store first and emit last, so a
 * slot that reads the control finds the new value.
 */
#include "designer/design_control.h"

#include "designer/display_limits.h"

namespace qiv {

namespace {
const QString kDefaultFace = QStringLiteral("宋体");
}

DesignControl::DesignControl(int control_id, int kind_id, const TemplateLook& look, QObject* parent)
    : QObject(parent),
      m_control_id(control_id),
      m_kind_id(kind_id),
      m_control_kind(look.control),
      m_template_name(look.name.toString()),
      m_caption(look.caption.toString()),
      m_underline(look.underline),
      m_text_colour(look.text_colour),
      m_back_colour(look.back_colour),
      m_pen_colour(look.pen_colour),
      m_pen_width(look.pen_width),
      m_pen_type(look.pen_type),
      m_range_min(look.range_minimum),
      m_range_max(look.range_maximum)
{
}

// The signal goes out even when the value is the same as before, here and in the other setters, so
// a caller that sets many fields causes as many updates.
void DesignControl::set_name(const QString& name)
{
    m_name = name;
    emit changed();
}

void DesignControl::set_geometry(const QRect& geometry)
{
    m_geometry = geometry;
    emit changed();
}

void DesignControl::set_visible(bool visible)
{
    m_visible = visible;
    emit changed();
}

void DesignControl::set_caption(const QString& caption)
{
    m_caption = caption;
    emit changed();
}

void DesignControl::set_caption_position(const QPoint& position)
{
    m_caption_position = position;
    emit changed();
}

void DesignControl::set_font(int points, bool bold, bool italic)
{
    m_font_size = points;
    m_bold = bold;
    m_italic = italic;
    emit changed();
}

QFont DesignControl::font() const
{
    QFont f(kDefaultFace);
    // A size of 0 (a node without 字体大小) means the toolkit's default, as on Windows; the
    // stored value stays as it was.
    const int points = displayed_font_points(m_font_size);
    // Multiplying before dividing keeps the precision of whole numbers: 10 points give 960 / 72 =
    // 13 pixels, while 96 / 72 first would give 1 and so 10 pixels.
    f.setPixelSize(points * 96 / 72);
    f.setBold(m_bold);
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    return f;
}

void DesignControl::set_text_colour(qint32 colour)
{
    m_text_colour = colour;
    emit changed();
}

void DesignControl::set_back_colour(qint32 colour)
{
    m_back_colour = colour;
    emit changed();
}

// The three pen values share one signal, so no view paints a new colour with an old width.
void DesignControl::set_pen(qint32 colour, int width, int type)
{
    m_pen_colour = colour;
    m_pen_width = width;
    m_pen_type = type;
    emit changed();
}

void DesignControl::set_range(int minimum, int maximum, int position)
{
    m_range_min = minimum;
    m_range_max = maximum;
    m_position = position;
    emit changed();
}

void DesignControl::set_picture(const QByteArray& bytes)
{
    m_picture = bytes;
    emit changed();
}

void DesignControl::set_picture_fit(PictureFit fit)
{
    m_picture_fit = fit;
    emit changed();
}

void DesignControl::set_alignment(int horizontal, int vertical)
{
    m_h_align = horizontal;
    m_v_align = vertical;
    emit changed();
}

void DesignControl::set_word_wrap(bool on)
{
    m_word_wrap = on;
    emit changed();
}

void DesignControl::set_mark(ChoiceMark mark, const QPoint& position)
{
    m_mark = mark;
    m_mark_position = position;
    emit changed();
}

void DesignControl::set_tag_fields(const TagFields& fields)
{
    m_tag = fields;
    emit changed();
}

// This also switches has_overlay() on, and no setter switches it off again; call it only for a
// control that is to have an overlay.
void DesignControl::set_overlay(const QRect& geometry)
{
    m_has_overlay = true;
    m_overlay_geometry = geometry;
    emit changed();
}

// Both sides are tuples of references, so the fields are compared without being copied, and a
// difference in an early field ends the comparison.
bool DesignControl::paints_like(const DesignControl& other) const
{
    return painted_state() == other.painted_state();
}

}  // namespace qiv
