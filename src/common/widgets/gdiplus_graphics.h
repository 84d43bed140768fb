#pragma once
#include <QPainter>
#include <memory>

#include "common/widgets/gdiplus_base.h"
#include "common/widgets/gdiplus_image.h"


namespace qiv {

// Draws on one surface (a widget inside its paint event, or an image). Every member sets
// gdiplus_last_status; acting members return true exactly when the call succeeded.
class GdiplusGraphics : public GdiplusBase {
public:
    ~GdiplusGraphics() override;

    bool create_from_hwnd(QPaintDevice* surface, bool use_colour_management = false);
    // Draws through a painter that is already painting its device (a paint event's painter);
    // the graphics never ends it, and leaves its state as it found it.
    bool create_from_hdc(QPainter* device_context);
    // False, without effect, when nothing was created.
    bool delete_graphics();
    // The whole image scaled into the rectangle; unit 2 (pixels) is the only unit supported.
    bool draw_image_rect(const GdiplusImage& image, float x, float y, float width, float height, int unit = 2);
    bool clear(quint32 argb = 0xFFFFFFFF);

    QPainter* painter() const { return m_painter; }

protected:
    void set_handle(void* pointer) override { m_painter = static_cast<QPainter*>(pointer); }

private:
    QPainter* m_painter = nullptr;            // the graphics handle, equal to native()
    std::unique_ptr<QPainter> m_own_painter;  // set when the graphics began the painter itself
};

}  // namespace qiv
