#pragma once
#include <QProxyStyle>

class QScrollBar;

namespace qiv {

// The application's style, with a tall scroll bar drawn as a stack of low pictures, each
// painted by the style whole (moved up so that only its band lands in it) and then put in its
// place: the pixels are the ones the style draws. Qt's raster engine hands a fill or line of a
// hundred or so rows to its thread pool and waits for it; for a scroll bar repainted on every
// key the threads' wake-ups cost more than its drawing, and a band is drawn where it is asked
// for. Set on the scroll bars that want it (QWidget::setStyle), not on the application: each
// band costs the style's drawing of the whole bar once more.
class BandedScrollBarStyle : public QProxyStyle {
public:
    // Below the 96 rows at which the raster engine splits a fill, and as high as that allows:
    // a 500-row bar costs half the time of bands of 32 rows, and a 184-row one less too.
    static constexpr int band_height = 88;
    // base: the key of the style drawn through (QStyleFactory), by default the application's.
    explicit BandedScrollBarStyle(const QString& base = {});
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Draws bar through a BandedScrollBarStyle of its own (once: a bar that has one keeps it).
void draw_in_bands(QScrollBar* bar);

}  // namespace qiv
