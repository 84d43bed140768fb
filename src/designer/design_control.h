#pragma once
#include <QByteArray>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <tuple>

#include "designer/colour_text.h"
#include "designer/component_kinds.h"
#include "designer/tag_string.h"

namespace qiv {

// The mark a 单选框 or 选择框 design control paints beside its caption.
enum class ChoiceMark { None, RadioUnchecked, RadioChecked, CheckUnchecked, CheckChecked };

// One component on the design surface, as data: what the view paints and what the property
// grid, the write-back and the clipboard read. A new control starts as a copy of its kind's
// template look; its view widget only paints from it and turns presses into calls.
class DesignControl : public QObject {
    Q_OBJECT
public:
    // Size of the radio and check-box pictures, and where the caption starts beside them.
    static constexpr int kMarkSize = 34;
    static constexpr int kMarkLeft = 2;
    static constexpr int kMarkCaptionLeft = 38;

    DesignControl(int control_id, int kind_id, const TemplateLook& look, QObject* parent = nullptr);

    int control_id() const { return m_control_id; }
    int kind_id() const { return m_kind_id; }
    TemplateControlKind control_kind() const { return m_control_kind; }
    QString template_name() const { return m_template_name; }

    QString name() const { return m_name; }
    void set_name(const QString& name);

    QRect geometry() const { return m_geometry; }
    void set_geometry(const QRect& geometry);
    bool is_visible() const { return m_visible; }
    void set_visible(bool visible);

    QString caption() const { return m_caption; }
    void set_caption(const QString& caption);
    // Where the caption is drawn inside the control; a null point means the control shows the
    // caption the way its control kind does (a label or edit box lays it out itself).
    QPoint caption_position() const { return m_caption_position; }
    void set_caption_position(const QPoint& position);

    int font_size() const { return m_font_size; }  // points
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    void set_font(int points, bool bold, bool italic);
    // The font the control paints in: the default face at the given point size (9 points is
    // 12 pixels at 96 dots per inch).
    QFont font() const;

    qint32 text_colour() const { return m_text_colour; }
    qint32 back_colour() const { return m_back_colour; }
    void set_text_colour(qint32 colour);
    void set_back_colour(qint32 colour);

    qint32 pen_colour() const { return m_pen_colour; }
    int pen_width() const { return m_pen_width; }
    int pen_type() const { return m_pen_type; }
    void set_pen(qint32 colour, int width, int type);

    int range_minimum() const { return m_range_min; }
    int range_maximum() const { return m_range_max; }
    int position() const { return m_position; }
    void set_range(int minimum, int maximum, int position);

    QByteArray picture() const { return m_picture; }
    void set_picture(const QByteArray& bytes);
    // How the picture fills the control: scaled to it, or centred at its own size.
    enum class PictureFit { Scaled, Centred };
    PictureFit picture_fit() const { return m_picture_fit; }
    void set_picture_fit(PictureFit fit);

    // Caption layout of labels: horizontal 0 left, 1 centre, 2 right; vertical 0 top,
    // 1 middle, 2 bottom. A new control has its template's: left and middle, no wrap.
    int horizontal_alignment() const { return m_h_align; }
    int vertical_alignment() const { return m_v_align; }
    void set_alignment(int horizontal, int vertical);
    bool word_wrap() const { return m_word_wrap; }
    void set_word_wrap(bool on);

    ChoiceMark mark() const { return m_mark; }
    QPoint mark_position() const { return m_mark_position; }
    void set_mark(ChoiceMark mark, const QPoint& position);

    // The tag: the values the control cannot show, one field each.
    const TagFields& tag_fields() const { return m_tag; }
    void set_tag_fields(const TagFields& fields);

    // The transparent overlay label of 进度条 and the sliders, in the control's co-ordinates.
    bool has_overlay() const { return m_has_overlay; }
    QRect overlay_geometry() const { return m_overlay_geometry; }
    void set_overlay(const QRect& geometry);

    // True when this control paints exactly as other does (its view need not be painted again
    // to show it): every field but the id and the name is equal.
    bool paints_like(const DesignControl& other) const;

signals:
    void changed();

private:
    // Every field a view paints from, for paints_like. A new field goes here too.
    auto painted_state() const
    {
        return std::tie(m_kind_id, m_control_kind, m_template_name, m_geometry, m_visible, m_caption,
                        m_caption_position, m_font_size, m_bold, m_italic, m_underline, m_text_colour,
                        m_back_colour, m_pen_colour, m_pen_width, m_pen_type, m_range_min, m_range_max,
                        m_position, m_picture, m_picture_fit, m_h_align, m_v_align, m_word_wrap, m_mark,
                        m_mark_position, m_tag, m_has_overlay, m_overlay_geometry);
    }

    int m_control_id;
    int m_kind_id;
    TemplateControlKind m_control_kind;
    QString m_template_name;
    QString m_name;
    QRect m_geometry;
    bool m_visible = false;
    QString m_caption;
    QPoint m_caption_position;
    int m_font_size = 9;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    qint32 m_text_colour = 0;
    qint32 m_back_colour = kNoColour;
    qint32 m_pen_colour = 0;
    int m_pen_width = 1;
    int m_pen_type = 1;
    int m_range_min = 0;
    int m_range_max = 100;
    int m_position = 0;
    QByteArray m_picture;
    PictureFit m_picture_fit = PictureFit::Scaled;
    int m_h_align = 0;
    int m_v_align = 1;
    bool m_word_wrap = false;
    ChoiceMark m_mark = ChoiceMark::None;
    QPoint m_mark_position;
    TagFields m_tag;
    bool m_has_overlay = false;
    QRect m_overlay_geometry;
};

// Offset that centres content of one extent in a container of another; truncated toward zero,
// so it may be negative when the content is larger.
constexpr int centred_offset(int container, int content) { return (container - content) / 2; }

}  // namespace qiv
