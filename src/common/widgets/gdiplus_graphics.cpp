/*
 * Wraps a QPainter as a drawing handle in two ownership modes: one painter is begun here on a
 * paint device and ended on deletion, the other is borrowed while active, saved at creation and
 * restored on deletion. Both create calls drop the previous painter first, so a failed create
 * leaves none held. Drawing and clearing then need no knowledge of which mode is in use.
 */
#include "common/widgets/gdiplus_graphics.h"

#include <QPainter>

namespace qiv {

bool GdiplusGraphics::create_from_hwnd(QPaintDevice* surface, bool) {
    delete_graphics();
    if (!surface) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return false;
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(surface)) {
        set_gdiplus_last_status(gdiplus_generic_error);
        return false;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_own_painter = std::move(painter);
    set_native(m_own_painter.get());
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

GdiplusGraphics::~GdiplusGraphics() { delete_graphics(); }

bool GdiplusGraphics::create_from_hdc(QPainter* device_context) {
    delete_graphics();
    if (!device_context || !device_context->isActive()) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return false;
    }
    device_context->save();
    device_context->setRenderHint(QPainter::SmoothPixmapTransform);
    set_native(device_context);
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

bool GdiplusGraphics::delete_graphics() {
    if (!m_painter) return false;
    // m_own_painter tells the modes apart. A borrowed painter only gets back the state pushed by
    // save() in create_from_hdc, so the two calls must stay paired.
    if (m_own_painter) {
        m_own_painter->end();
        m_own_painter.reset();
    } else {
        m_painter->restore();
    }
    set_native(nullptr);
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

bool GdiplusGraphics::draw_image_rect(const GdiplusImage& image, float x, float y, float width, float height,
                                      int unit) {
    // These getters write the status themselves and give 0 for an empty image, so they run before
    // the checks, whose status is the one that remains.
    const float source_width = float(image.get_width());
    const float source_height = float(image.get_height());
    if (!m_painter || !image.image() || unit != 2) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return false;
    }
    m_painter->drawImage(QRectF(x, y, width, height), *image.image(), QRectF(0, 0, source_width, source_height));
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

bool GdiplusGraphics::clear(quint32 argb) {
    if (!m_painter) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return false;
    }
    // Source mode replaces the pixels, alpha included, where the usual mode would blend a
    // translucent colour. The caller's mode is put back for later drawing.
    const QPainter::CompositionMode mode = m_painter->compositionMode();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(QRectF(QPointF(0, 0), QSizeF(m_painter->device()->width(), m_painter->device()->height())),
                        QColor::fromRgba(argb));
    m_painter->setCompositionMode(mode);
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

}  // namespace qiv
