#include "common/widgets/banded_scroll_bar_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

namespace qiv {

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
    if (!banded) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    for (int y = rect.top(); y <= rect.bottom(); y += band_height) {
        const QRect band(rect.left(), y, rect.width(), qMin(band_height, rect.bottom() + 1 - y));
        QImage part(band.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        {
            QPainter in_band(&part);
            in_band.setRenderHints(painter->renderHints());
            in_band.translate(-band.topLeft());
            QProxyStyle::drawComplexControl(control, option, &in_band, widget);
        }
        painter->drawImage(band.topLeft(), part);
    }
}

void draw_in_bands(QScrollBar* bar) {
    if (!bar || dynamic_cast<BandedScrollBarStyle*>(bar->style())) return;
    auto* banded = new BandedScrollBarStyle;
    banded->setParent(bar);
    bar->setStyle(banded);
}

}  // namespace qiv
