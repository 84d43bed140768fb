/*
 * Paints a tall scroll bar into a stack of images and draws those in its place. Drawing first
 * decides whether bands apply and otherwise hands the call on unchanged. It then gathers what the
 * bar's look depends on, repaints the images when that differs from the last time, and puts them
 * down from top to bottom. The kept look and images change inside a const method and must stay in
 * step.
 */
#include "common/widgets/banded_scroll_bar_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace qiv {

// Going by key gives the proxy a style object of its own; handed the application's style object,
// it would take ownership of that.
BandedScrollBarStyle::BandedScrollBarStyle(const QString& base)
    : QProxyStyle(base.isEmpty() ? QApplication::style()->name() : base) {}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
    const QRect rect = option->rect;
    const QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    // Only where the bands come out as the whole would: a raster picture of one pixel to the
    // point, moved at most, painting laid over what is there at full strength.
    const bool banded = control == CC_ScrollBar && rect.height() > band_height && engine &&
                        engine->type() == QPaintEngine::Raster && painter->device()->devicePixelRatio() == 1.0 &&
                        painter->worldTransform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
                        painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!banded || !bar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    Look look;
    look.rect = rect;
    look.slider = proxy()->subControlRect(control, bar, SC_ScrollBarSlider, widget);
    look.groove = proxy()->subControlRect(control, bar, SC_ScrollBarGroove, widget);
    look.state = bar->state;
    look.shown = bar->subControls;
    look.active = bar->activeSubControls;
    look.orientation = bar->orientation;
    look.direction = bar->direction;
    look.upside_down = bar->upsideDown;
    // A long range can put neighbouring values on the same slider rectangle, so being at an end is
    // noted apart from the geometry.
    look.at_minimum = bar->sliderPosition <= bar->minimum;
    look.at_maximum = bar->sliderPosition >= bar->maximum;
    look.palette = bar->palette.cacheKey();
    look.group = bar->palette.currentColorGroup();
    look.hints = int(painter->renderHints());
    // A bar that fades in and out draws what its animation has reached, which no look tells.
    const bool keep = !proxy()->styleHint(SH_ScrollBar_Transient, option, widget);
    if (!keep || !(look == m_kept_look) || m_kept_bands.isEmpty()) {
        m_kept_bands.clear();
        for (int y = rect.top(); y <= rect.bottom(); y += band_height) {
            // The last band takes what is left: 200 rows give bands of 88, 88 and 24.
            const QRect band(rect.left(), y, rect.width(), qMin(band_height, rect.bottom() + 1 - y));
            QImage part(band.size(), QImage::Format_ARGB32_Premultiplied);
            part.fill(Qt::transparent);
            {
                QPainter in_band(&part);
                in_band.setRenderHints(painter->renderHints());
                // The style still paints in the bar's own coordinates; the shift brings the band's
                // first row to row 0, and the image's edges cut off the rest.
                in_band.translate(-band.topLeft());
                QProxyStyle::drawComplexControl(control, option, &in_band, widget);
            }
            m_kept_bands.append(part);
        }
        // An empty look can't match a later one, whose rect is taller than band_height, so the
        // images of a fading bar aren't used again.
        m_kept_look = keep ? look : Look{};
    }
    int y = rect.top();
    for (const QImage& part : std::as_const(m_kept_bands)) {
        painter->drawImage(QPoint(rect.left(), y), part);
        y += part.height();
    }
}

void draw_in_bands(QScrollBar* bar) {
    if (!bar || dynamic_cast<BandedScrollBarStyle*>(bar->style())) return;
    auto* banded = new BandedScrollBarStyle;
    // setStyle doesn't take ownership, so the bar as parent is what deletes the style.
    banded->setParent(bar);
    bar->setStyle(banded);
}

}  // namespace qiv
