/*
 * Draws a control as it looks on the design surface, with its top-left corner at the painter's
 * origin, so the caller has to translate the painter first. paint_design_control picks the path:
 * labels, edit boxes, bars and animation boxes have their own, while picture boxes and canvases
 * are built up in layers and fall back to a template look when there is nothing to show. Template
 * looks and choice marks are kept in static pixmaps without a lock, so painting belongs on the GUI
 * thread. Pens, brushes and fonts set on the painter are not restored.
 */
#include "designer/view_painting.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include "common/widgets/gdiplus_graphics.h"
#include "common/widgets/gdiplus_image.h"
#include "designer/colour_text.h"
#include "designer/component_kinds.h"
#include "designer/design_control.h"
#include "designer/load_builtin_pictures.h"
#include "designer/picture_painting.h"

namespace qiv {

namespace {

const QColor kMagenta(255, 0, 255);

bool has_colour(qint32 colour) { return colour != kNoColour; }

QColor ink_on(qint32 back)
{
    if (!has_colour(back))
        return QColor(60, 60, 60);
    const QColor c = to_qcolor(back);
    // Dark grounds get light ink: a blue of 128 has lightness 64 and takes 235, while pure red has
    // 127 and takes 50.
    return c.lightness() < 110 ? QColor(235, 235, 235) : QColor(50, 50, 50);
}

// Magenta grounds of built-in and library pictures are transparent.
QPixmap without_magenta(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    // The match is exact, so pixels blended with magenta at a picture's edge stay visible.
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(kMagenta.rgb(), Qt::MaskInColor)));
    return pixmap;
}

void fill_back(QPainter& p, const DesignControl& c, const QRect& r)
{
    // Without a colour nothing is filled and whatever lies below stays visible.
    if (has_colour(c.back_colour()))
        p.fillRect(r, to_qcolor(c.back_colour()));
}

void draw_caption_at(QPainter& p, const DesignControl& c, const QRect& r)
{
    if (c.caption().isEmpty())
        return;
    p.setFont(c.font());
    p.setPen(to_qcolor(c.text_colour()));
    // Drawn from its computed top-left corner; a caption wider than the control is cut.
    p.drawText(QRect(c.caption_position(), QSize(1 << 16, r.height() + 100)),
               Qt::AlignLeft | Qt::AlignTop, c.caption());
}

int alignment_flags(const DesignControl& c)
{
    static const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Values outside 0 to 2 take the nearest end, so 5 means right or bottom and the tables are
    // never read past their last entry.
    int flags = horizontal[qBound(0, c.horizontal_alignment(), 2)] | vertical[qBound(0, c.vertical_alignment(), 2)];
    if (c.word_wrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

// The look of a kind that shows only its template, kept per name, size, ink, font and pixel
// ratio: a window of plain components paints the same few looks over and over, and laying out
// the wrapped name costs far more than copying the pixels.
struct TemplateLookKey {
    // Whatever changes the drawn look must be part of this key, or a pixmap made for another look
    // would be returned.
    QString name;
    QSize size;
    QRgb ink;
    QString font;
    qreal ratio;
    bool operator==(const TemplateLookKey&) const = default;
};

size_t qHash(const TemplateLookKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.size.width(), k.size.height(), k.ink, k.font, k.ratio);
}

const QPixmap& cached_template_look(const QString& name, const QSize& size, const QColor& ink, qreal ratio)
{
    static QHash<TemplateLookKey, QPixmap> looks;
    QFont font;
    // Built the same way as in draw_template_look, so the font in the key is the one that gets
    // drawn.
    font.setPixelSize(template_name_pixel_size(size.height()));
    TemplateLookKey key{name, size, ink.rgba(), font.key(), ratio};
    // The returned reference holds only until the next call, which may insert or clear; the caller
    // draws from it at once.
    if (const auto hit = looks.constFind(key); hit != looks.constEnd())
        return *hit;
    if (looks.size() >= 512)
        looks.clear();  // a bound on what odd sizes can pile up
    // The pixmap is sized in device pixels, 60 x 30 for a 40 x 20 control at ratio 1.5. Once the
    // ratio is set, drawing on it uses the control's own units.
    QPixmap look(size * ratio);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    QPainter painter(&look);
    draw_template_look(painter, name, QRect(QPoint(0, 0), size), ink);
    // The painter must let go of the pixmap before it is moved into the table.
    painter.end();
    return *looks.insert(std::move(key), std::move(look));
}

// Kinds that show only their template: a frame and the kind's name.
void draw_template_art(QPainter& p, const DesignControl& c, const KindRow* row, const QRect& r)
{
    // The name in the kinds table wins; without a row or a name there, the control's own template
    // name is used.
    const QString name = row && !row->type_name.isEmpty() ? row->type_name.toString() : c.template_name();
    const QColor ink = ink_on(c.back_colour());
    // A painter that scales would blur a kept copy: it draws the look itself.
    if (r.isEmpty() || !p.device() || p.transform().type() > QTransform::TxTranslate)
        return draw_template_look(p, name, r, ink);
    // The look is made for the ratio of the device being painted, so it stays sharp on a scaled
    // screen.
    const qreal ratio = p.device()->devicePixelRatioF();
    p.drawPixmap(r.topLeft(), cached_template_look(name, r.size(), ink, ratio));
}

void draw_picture(QPainter& p, const QByteArray& bytes, const QRect& r, DesignControl::PictureFit fit,
                  bool magenta_transparent)
{
    const QImage image = decoded_picture(bytes);
    // Bytes that cannot be decoded draw nothing, and the caller is not told.
    if (image.isNull())
        return;
    QRect target = r;
    // A centred picture keeps its own size; any other fit stretches it over the whole of r.
    if (fit == DesignControl::PictureFit::Centred)
        target = QRect(QPoint(centred_offset(r.width(), image.width()), centred_offset(r.height(), image.height())),
                       image.size());
    if (magenta_transparent)
        p.drawPixmap(target, without_magenta(image));
    else
        p.drawImage(target, image);
}

// 画板, 面板 and GIF图片框: the picture named by the first tag field, read and decoded on every
// paint and drawn stretched over the whole control (a GIF as its first frame). An empty name, a
// missing file or bytes that are no picture leave the image unloaded, and nothing is drawn.
bool draw_painted_picture(QPainter& p, const DesignControl& c, const KindRow& row, const QString& work_folder,
                          const QRect& r)
{
    GdiplusGraphics graphics;
    if (!graphics.create_from_hdc(&p))
        return false;
    // value(0) gives an empty name when the control has no fields.
    const QString name = c.tag_fields().value(0);
    const QString path = row.painted_picture == PaintedPicture::AssetOnly ? find_asset_picture_file(work_folder, name)
                                                                         : find_design_picture_file(work_folder, name);
    GdiplusImage image;
    image.load_from_bytes(read_picture_bytes(path));
    // This result decides in paint_design_control whether the picture counts as shown; no earlier
    // step is checked for a missing file.
    const bool drawn = graphics.draw_image_rect(image, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    image.dispose();
    graphics.delete_graphics();
    return drawn;
}

void draw_mark(QPainter& p, const DesignControl& c)
{
    const ChoiceMark mark = c.mark();
    if (mark == ChoiceMark::None)
        return;
    const bool radio = mark == ChoiceMark::RadioUnchecked || mark == ChoiceMark::RadioChecked;
    const bool on = mark == ChoiceMark::RadioChecked || mark == ChoiceMark::CheckChecked;
    // The four marks never change: made once, their magenta ground masked once.
    static const QPixmap marks[] = {without_magenta(radio_mark_image(false)), without_magenta(radio_mark_image(true)),
                                    without_magenta(checkbox_mark_image(false)), without_magenta(checkbox_mark_image(true))};
    const int size = DesignControl::kMarkSize;
    // The index follows the order of the table: radio off 0 and on 1, check box off 2 and on 3.
    p.drawPixmap(QRect(c.mark_position(), QSize(size, size)), marks[(radio ? 0 : 2) + (on ? 1 : 0)]);
}

void paint_bar(QPainter& p, const DesignControl& c, const QRect& r, bool slider, bool vertical)
{
    const int span = c.range_maximum() - c.range_minimum();
    // The share runs from 0 to 1: position 50 in a range of 0 to 200 gives 0.25. An empty or
    // reversed range gives 0, which also avoids dividing by zero.
    const double share = span > 0 ? qBound(0.0, double(c.position() - c.range_minimum()) / span, 1.0) : 0.0;
    p.setPen(QColor(150, 150, 150));
    if (!slider) {
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The bar fills inside a margin of 2 pixels: a width of 104 and a share of 0.25 give 25
        // pixels. A progress bar is drawn lying down whatever vertical says.
        p.fillRect(QRect(r.left() + 2, r.top() + 2, int((r.width() - 4) * share), r.height() - 4), QColor(6, 176, 37));
        return;
    }
    p.setBrush(QColor(220, 220, 220));
    if (vertical) {
        const int x = r.center().x();
        p.drawRect(QRect(x - 2, r.top() + 4, 4, r.height() - 8));
        // The 16 is the 8-pixel knob and a margin of 4 at both ends. At height 116 the knob starts
        // at 4 for share 0 and at 104 for share 1, ending at 112. The smallest value is at the
        // top.
        const int y = r.top() + 4 + int((r.height() - 16) * share);
        p.setBrush(QColor(0, 120, 215));
        p.drawRect(QRect(x - 10, y, 20, 8));
    } else {
        const int y = r.center().y();
        p.drawRect(QRect(r.left() + 4, y - 2, r.width() - 8, 4));
        const int x = r.left() + 4 + int((r.width() - 16) * share);
        p.setBrush(QColor(0, 120, 215));
        p.drawRect(QRect(x, y - 10, 8, 20));
    }
}

void paint_edit_box(QPainter& p, const DesignControl& c, const KindRow* row, const QRect& r)
{
    p.fillRect(r, has_colour(c.back_colour()) ? to_qcolor(c.back_colour()) : QColor(Qt::white));
    p.setPen(QColor(122, 122, 122));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so
    // shrinking by 1 keeps the border inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const bool password = row && row->has(kHookPasswordEditor);
    // A password editor shows one dot for each UTF-16 unit of its caption, never the caption
    // itself.
    const QString text = password ? QString(c.caption().size(), QChar(0x25CF)) : c.caption();
    p.setFont(c.font());
    p.setPen(to_qcolor(c.text_colour()));
    p.drawText(r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

// A third of the height, kept between 8 and 14: height 30 gives 10, 20 gives 8 and 60 gives 14.
int template_name_pixel_size(int height) { return qBound(8, height / 3, 14); }

void draw_template_look(QPainter& p, const QString& name, const QRect& r, const QColor& ink)
{
    p.setPen(QPen(ink, 1, Qt::DashLine));
    // An unfilled frame leaves the control's back colour visible.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont font;
    font.setPixelSize(template_name_pixel_size(r.height()));
    p.setFont(font);
    p.setPen(ink);
    // Wrapping anywhere lets a long name without spaces break inside a narrow control.
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
}

QColor to_qcolor(qint32 colour)
{
    // Red sits in the lowest byte, the reverse of QRgb: 0xFF8000 becomes red 0, green 128, blue
    // 255. The top byte is ignored.
    const quint32 v = quint32(colour);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void paint_design_control(QPainter& p, const DesignControl& c, const KindRow* row, const QString& work_folder)
{
    const QRect r(QPoint(0, 0), c.geometry().size());
    // The cases that return never reach the template look, so an empty label shows just its
    // ground, if it has one.
    switch (c.control_kind()) {
    case TemplateControlKind::AnimationBox:
        draw_picture(p, c.picture(), r, DesignControl::PictureFit::Scaled, false);
        draw_caption_at(p, c, r);
        return;
    case TemplateControlKind::Label:
        fill_back(p, c, r);
        p.setFont(c.font());
        p.setPen(to_qcolor(c.text_colour()));
        p.drawText(r, alignment_flags(c), c.caption());
        return;
    case TemplateControlKind::EditBox:
        return paint_edit_box(p, c, row, r);
    case TemplateControlKind::ProgressBar:
    case TemplateControlKind::Slider:
        // A slider stands upright when its kind carries kHookNegatedRange; without a row it lies
        // flat.
        return paint_bar(p, c, r, c.control_kind() == TemplateControlKind::Slider,
                         row && row->has(kHookNegatedRange));
    case TemplateControlKind::PictureBox:
    case TemplateControlKind::Canvas:
        break;
    }
    // The order is the stacking: ground, named picture, the control's own picture, mark, then
    // caption on top.
    fill_back(p, c, r);
    bool shown = false;
    if (row && row->painted_picture != PaintedPicture::None)
        shown = draw_painted_picture(p, c, *row, work_folder, r);
    if (!c.picture().isEmpty()) {
        // Magenta is made transparent only for library kinds; elsewhere it is drawn as an ordinary
        // colour.
        draw_picture(p, c.picture(), r, c.picture_fit(), row && row->tag_mode == TagMode::Library);
        // Having bytes is enough to count as shown, even if draw_picture cannot decode them.
        shown = true;
    }
    draw_mark(p, c);
    draw_caption_at(p, c, r);
    // The template look stands in only when there is no picture, caption or mark.
    if (!shown && c.caption().isEmpty() && c.mark() == ChoiceMark::None)
        draw_template_art(p, c, row, r);
}

}  // namespace qiv
