#pragma once
#include <QImage>
#include <QList>
#include <QPalette>
#include <QProxyStyle>

class QScrollBar;

namespace qiv {

// The application's style, with a tall scroll bar drawn as a stack of low pictures, each
// painted by the style whole (moved up so that only its band lands in it) and then put in its
// place: the pixels are the ones the style draws. Qt's raster engine hands a fill or line of a
// hundred or so rows to its thread pool and waits for it; for a scroll bar repainted on every
// key the threads' wake-ups cost more than its drawing, and a band is drawn where it is asked
// for. Set on the scroll bars that want it (QWidget::setStyle), not on the application: each
// band costs the style's drawing of the whole bar once more, so the bands of the last bar drawn
// are kept and put in place again while the bar looks the same (a list refilled with many rows
// shows the shortest slider at the top, key after key).
class BandedScrollBarStyle : public QProxyStyle {
public:
    // Below the 96 rows at which the raster engine splits a fill, and as high as that allows:
    // a 500-row bar costs half the time of bands of 32 rows, and a 184-row one less too.
    static constexpr int band_height = 88;
    // base: the key of the style drawn through (QStyleFactory), by default the application's.
    explicit BandedScrollBarStyle(const QString& base = {});
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // What the style's drawing of a bar depends on.
    struct Look {
        QRect rect, slider, groove;
        State state;
        SubControls shown, active;
        Qt::Orientation orientation = Qt::Vertical;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool upside_down = false, at_minimum = false, at_maximum = false;
        qint64 palette = 0;
        QPalette::ColorGroup group = QPalette::Active;
        int hints = 0;
        bool operator==(const Look&) const = default;
    };
    mutable Look m_kept_look;
    mutable QList<QImage> m_kept_bands;
};

// Draws bar through a BandedScrollBarStyle of its own (once: a bar that has one keeps it).
void draw_in_bands(QScrollBar* bar);

}  // namespace qiv
