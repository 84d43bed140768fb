/*
 * Turns stored property texts into the look of a design control, and reads that look back as text.
 * Loading runs through apply_loaded_look, which hands each value to the setter chosen by its
 * property's look and then runs the kind's hooks, because caption and mark positions depend on the
 * font and geometry being final. Reading back starts in held_look_text, which tries the plain
 * values first and then those that need the kind row. Values the control cannot tell apart travel
 * in the tag fields instead, built separately by loaded_tag_fields.
 */
#include "designer/component_looks.h"

#include <QFontMetrics>
#include <cmath>

#include "common/gbk_codec.h"
#include "designer/colour_text.h"
#include "designer/load_builtin_pictures.h"
#include "designer/picture_painting.h"

namespace qiv {

namespace {

const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");

QString truth_text(bool on) { return on ? kTrue : kFalse; }

// Only the exact text counts as true, so an empty text or one with a stray blank reads as false.
bool is_true(const QString& v) { return v == kTrue; }

// Changes one end of the range or the position and passes the other two back as they were, since
// the control takes all three together. For a negated kind a maximum of 100 is stored as a minimum
// of -100, and a position of 30 as -30.
void apply_range(DesignControl& c, const KindRow& row, LookTarget target, int value)
{
    const bool negated = row.has(kHookNegatedRange);
    int minimum = c.range_minimum();
    int maximum = c.range_maximum();
    int position = c.position();
    if (target == LookTarget::RangeMaximum)
        (negated ? minimum : maximum) = negated ? -value : value;
    else
        position = negated ? -value : value;
    c.set_range(minimum, maximum, position);
}

void apply_picture(DesignControl& c, const QString& work_folder, const QString& name, bool face)
{
    // An empty name gets the built-in face only for FacePicture; for a plain Picture it goes
    // through the file lookup like any other name.
    if (face && name.isEmpty()) {
        c.set_picture(default_button_face());
        return;
    }
    c.set_picture(read_picture_bytes(find_design_picture_file(work_folder, name)));
}

void apply_one(DesignControl& c, const KindRow& row, LookTarget target, const QString& v,
               const QString& work_folder)
{
    int h = 0;
    int vert = 0;
    switch (target) {
    case LookTarget::None:
        return;
    case LookTarget::Caption:
        return c.set_caption(v);
    case LookTarget::FontSize:
        // Font size, bold and italic share one setter, so each case reads the other two back from
        // the control. That keeps the result independent of the order in which the values arrive;
        // the pen cases below work the same way.
        return c.set_font(stored_integer(v), c.bold(), c.italic());
    case LookTarget::Bold:
        return c.set_font(c.font_size(), is_true(v), c.italic());
    case LookTarget::Italic:
        return c.set_font(c.font_size(), c.bold(), is_true(v));
    case LookTarget::TextColour:
        return c.set_text_colour(parse_colour_text(v));
    case LookTarget::BackColour:
        return c.set_back_colour(parse_colour_text(v));
    case LookTarget::PenColour:
        return c.set_pen(parse_colour_text(v), c.pen_width(), c.pen_type());
    case LookTarget::PenWidth:
        return c.set_pen(c.pen_colour(), stored_integer(v), c.pen_type());
    case LookTarget::PenType:
        return c.set_pen(c.pen_colour(), c.pen_width(), stored_integer(v));
    case LookTarget::Picture:
    case LookTarget::FacePicture:
        return apply_picture(c, work_folder, v, target == LookTarget::FacePicture);
    case LookTarget::PictureMode:
        // The first and third display modes both end up as Scaled here. The control alone
        // therefore cannot say which was stored; the code in the tag field keeps them apart.
        return c.set_picture_fit(v == QStringLiteral("2图片居中") ? DesignControl::PictureFit::Centred
                                                                 : DesignControl::PictureFit::Scaled);
    case LookTarget::AlignmentExact:
        // On a text outside the nine, nothing is set and the control keeps the alignment its
        // template gave it.
        if (exact_alignment(v, &h, &vert))
            c.set_alignment(h, vert);
        return;
    case LookTarget::AlignmentHalves:
        alignment_by_halves(v, &h, &vert);
        return c.set_alignment(h, vert);
    case LookTarget::WordWrap:
        return c.set_word_wrap(v == QStringLiteral("多行输入"));
    case LookTarget::ChoiceMark:
        // The position passed here is just the current one; apply_kind_hooks computes the real one
        // once all values are in.
        return c.set_mark(choice_mark(row, is_true(v)), c.mark_position());
    case LookTarget::RangeMaximum:
    case LookTarget::Position:
        return apply_range(c, row, target, stored_integer(v));
    case LookTarget::SwitchState:
        return c.set_picture(switch_design_picture(is_true(v)));
    }
}

}  // namespace

// Tries the whole text as an integer, then falls back to the longest leading run of sign, digits
// and points. "12px" gives 12, "-3.9" gives -3, "1.2.3" gives 0 because the run is no number, and
// an empty text gives 0.
int stored_integer(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int whole = t.toInt(&ok);
    if (ok)
        return whole;
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.')))
        ++end;
    const double number = t.left(end).toDouble(&ok);
    // The range check must come before the cast, since converting an out-of-range double to int is
    // undefined. "3000000000" fails toInt, arrives here as a double and gives 0.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 2147483647.0)
        return 0;
    return int(std::trunc(number));
}

bool exact_alignment(const QString& text, int* horizontal, int* vertical)
{
    // The grid's option list holds the nine texts row by row: top, middle, bottom.
    static const QStringList kTexts = option_list_entries(OptionList::Alignment);
    // The index carries both parts: 5 is column 2 (right) and row 1 (middle). Reordering the
    // option list would change what stored texts mean. When the text is not found, the outputs
    // stay untouched.
    const qsizetype i = kTexts.indexOf(text);
    if (i < 0)
        return false;
    *horizontal = int(i % 3);
    *vertical = int(i / 3);
    return true;
}

void alignment_by_halves(const QString& text, int* horizontal, int* vertical)
{
    // Four GBK bytes are two Chinese characters, so "靠中右对齐" splits into "靠中" and "右对齐", giving
    // vertical 1 and horizontal 2. Unlike exact_alignment this always sets both outputs; an
    // unknown or empty half becomes bottom or right.
    const QString top = gbk_left(text, 4);
    const QString rest = text.mid(top.size());
    *vertical = top == QStringLiteral("靠上") ? 0 : (top == QStringLiteral("靠中") ? 1 : 2);
    *horizontal = rest == QStringLiteral("左对齐") ? 0 : (rest == QStringLiteral("居中") ? 1 : 2);
}

// The vertical part comes first in the text although it is the second parameter;
// alignment_by_halves relies on that order.
QString alignment_text(int horizontal, int vertical)
{
    const QString v = vertical == 0 ? QStringLiteral("靠上") : vertical == 1 ? QStringLiteral("靠中") : QStringLiteral("靠下");
    const QString h = horizontal == 0 ? QStringLiteral("左对齐")
                      : horizontal == 1 ? QStringLiteral("居中")
                                        : QStringLiteral("右对齐");
    return v + h;
}

QString picture_mode_text(const QString& code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("1缩放图片");
    if (code == QLatin1String("2"))
        return QStringLiteral("2图片居中");
    return QStringLiteral("3居中缩放");
}

// Stores a fixed point measured from the present caption, font and size, so it has to run again
// after any of them changes.
void place_centred_caption(DesignControl& c)
{
    const QRect g = c.geometry();
    const QFontMetrics metrics(c.font());
    c.set_caption_position(QPoint(centred_offset(g.width(), metrics.horizontalAdvance(c.caption())),
                                  centred_offset(g.height(), metrics.height())));
}

// A row without the radio hook gets the check-box pair, whether or not it has the check hook.
ChoiceMark choice_mark(const KindRow& row, bool selected)
{
    if (row.has(kHookRadioMark))
        return selected ? ChoiceMark::RadioChecked : ChoiceMark::RadioUnchecked;
    return selected ? ChoiceMark::CheckChecked : ChoiceMark::CheckUnchecked;
}

void place_choice_mark(DesignControl& c, ChoiceMark mark)
{
    const int height = c.geometry().height();
    const QFontMetrics metrics(c.font());
    // Mark and caption are centred separately because the mark has a constant size while the
    // caption's height follows the font.
    c.set_mark(mark, QPoint(DesignControl::kMarkLeft, centred_offset(height, DesignControl::kMarkSize)));
    c.set_caption_position(QPoint(DesignControl::kMarkCaptionLeft, centred_offset(height, metrics.height())));
}

void place_overlay(DesignControl& c)
{
    // The rectangle is in the control's own coordinates, hence the zero origin, and must be set
    // again after a resize.
    c.set_overlay(QRect(0, 0, c.geometry().width(), c.geometry().height()));
}

void apply_kind_hooks(DesignControl& c, const KindRow& row)
{
    if (row.has(kHookCentredCaption))
        place_centred_caption(c);
    // A mark already set by a loaded value is kept and only placed; None means no value chose one,
    // so the box starts clear.
    if (row.has(kHookRadioMark) || row.has(kHookCheckMark))
        place_choice_mark(c, c.mark() == ChoiceMark::None ? choice_mark(row, false) : c.mark());
    if (row.has(kHookOverlay))
        place_overlay(c);
}

void apply_library_look(DesignControl& c, const LibraryKind& library)
{
    c.set_picture(read_picture_bytes(library.design_icon_path()));
}

QString picture_mode_code(const QString& mode)
{
    if (mode == QStringLiteral("1缩放图片"))
        return QStringLiteral("1");
    if (mode == QStringLiteral("2图片居中"))
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// An empty optional means the look is not a plain value, which differs from an empty caption, a
// real value to store.
std::optional<QString> look_value_text(const DesignControl& c, LookTarget look)
{
    switch (look) {
    case LookTarget::Caption:
        return c.caption();
    case LookTarget::FontSize:
        return QString::number(c.font_size());
    case LookTarget::Bold:
        return truth_text(c.bold());
    case LookTarget::Italic:
        return truth_text(c.italic());
    case LookTarget::TextColour:
        return format_colour_text(c.text_colour());
    case LookTarget::BackColour:
        return format_colour_text(c.back_colour());
    case LookTarget::PenColour:
        return format_colour_text(c.pen_colour());
    case LookTarget::PenWidth:
        return QString::number(c.pen_width());
    case LookTarget::PenType:
        return QString::number(c.pen_type());
    default:
        return std::nullopt;
    }
}

std::optional<QString> held_look_text(const DesignControl& c, const KindRow& row, LookTarget look)
{
    if (std::optional<QString> plain = look_value_text(c, look))
        return plain;
    const bool negated = row.has(kHookNegatedRange);
    switch (look) {
    case LookTarget::AlignmentExact:
    case LookTarget::AlignmentHalves:
        return alignment_text(c.horizontal_alignment(), c.vertical_alignment());
    case LookTarget::RangeMaximum:
        // Undoes apply_range: a negated kind holding a minimum of -100 gives "100".
        return QString::number(negated ? -c.range_minimum() : c.range_maximum());
    case LookTarget::Position:
        return QString::number(negated ? -c.position() : c.position());
    default:
        return std::nullopt;
    }
}

// Each value must carry a non-null property. Looks without a value in the list keep what the
// template gave the control.
void apply_loaded_look(DesignControl& control, const KindRow& row, const LoadedValues& values,
                       const QString& work_folder)
{
    for (const LoadedValue& v : values)
        apply_one(control, row, v.property->look, v.value, work_folder);
    apply_kind_hooks(control, row);
}

TagFields loaded_tag_fields(const KindRow& row, const LoadedValues& values)
{
    TagFields fields;
    // Every field is created empty first, so values may come in any order and a field without a
    // value still holds its place. The values must belong to this row, as its highest tag field
    // sets the list's length.
    for (int i = 0; i < row.tag_field_count(); ++i)
        fields.append(QString());
    for (const LoadedValue& v : values) {
        const int field = v.property->tag_field;
        if (field <= 0)
            continue;
        // Tag fields count from 1, so field 3 lands at index 2. A display mode is stored as its
        // short code, other values as they were read.
        fields[field - 1] = v.property->converter == Converter::PictureMode ? picture_mode_code(v.value) : v.value;
    }
    return fields;
}

}  // namespace qiv
