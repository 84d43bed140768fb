#pragma once
#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <memory>

#include "common/widgets/gdiplus_base.h"

namespace qiv {

class GdiplusGraphics;

// How a region is combined with a rectangle, a path or another region.
enum GdiplusCombineMode : int {
    gdiplus_combine_replace = 0,
    gdiplus_combine_intersect = 1,
    gdiplus_combine_union = 2,
    gdiplus_combine_xor = 3,
    gdiplus_combine_exclude = 4,     // this region less the other
    gdiplus_combine_complement = 5,  // the other less this region
};

// An area of the plane in float co-ordinates, or the infinite region, held as a path. Every
// member sets gdiplus_last_status; acting members return true exactly when they succeeded,
// getters return the value (zero, empty or false on failure). A region object holds nothing
// until a create member (or clone into it) gives it a region; members called then fail with
// gdiplus_invalid_parameter. Copies share one region, which lives while any copy holds it.
// Matrices are QTransform; paths QPainterPath; GDI regions QRegion. Members that take a
// graphics object need one that was created, as the tests of emptiness and bounds are asked
// for a surface; the point and rectangle tests accept none.
class GdiplusRegion : public GdiplusBase {
public:
    // The bounds the infinite region reports.
    static constexpr float kInfiniteExtent = 4194304.0f;

    GdiplusRegion() = default;
    GdiplusRegion(const GdiplusRegion& other);
    GdiplusRegion& operator=(const GdiplusRegion& other);
    ~GdiplusRegion() override { delete_region(); }

    // False, without effect, when no region is held.
    bool delete_region();
    bool create();  // the infinite region
    bool create_rect(const QRectF& rect);
    bool create_rect_i(const QRect& rect);
    bool create_path(const QPainterPath& path);
    bool create_hrgn(const QRegion& region);
    // From the bytes get_data gave; size bytes of them are read.
    bool create_rgn_data(const QByteArray& data, int size);
    // A copy of this region into target, which gives up what it held.
    bool clone(GdiplusRegion& target) const;
    bool set_infinite();
    bool set_empty();

    bool combine_rect(const QRectF& rect, int mode = gdiplus_combine_intersect);
    bool combine_rect_i(const QRect& rect, int mode = gdiplus_combine_intersect);
    bool combine_region(const GdiplusRegion& other, int mode = gdiplus_combine_intersect);
    bool combine_path(const QPainterPath& path, int mode = gdiplus_combine_intersect);
    bool translate(float dx, float dy);
    bool translate_i(int dx, int dy);
    bool transform(const QTransform& matrix);

    QRectF get_bounds(const GdiplusGraphics& graphics) const;
    QRect get_bounds_i(const GdiplusGraphics& graphics) const;
    quint32 get_data_size() const;
    // A zero-filled buffer of buffer_size bytes holding the region's data; *filled is the
    // number of bytes written (0 when the buffer is too small: gdiplus_insufficient_buffer).
    QByteArray get_data(int buffer_size, int* filled = nullptr) const;
    // The region in whole pixels; an empty QRegion for the infinite region, as it has no
    // bounded form.
    QRegion get_hrgn(const GdiplusGraphics& graphics) const;

    bool is_empty(const GdiplusGraphics& graphics) const;
    bool is_infinite(const GdiplusGraphics& graphics) const;
    bool is_equal(const GdiplusRegion& other, const GdiplusGraphics& graphics) const;
    bool is_visible_point(const QPointF& point, const GdiplusGraphics* graphics = nullptr) const;
    bool is_visible_point_i(const QPoint& point, const GdiplusGraphics* graphics = nullptr) const;
    // True when any part of the rectangle lies in the region.
    bool is_visible_rect(const QRectF& rect, const GdiplusGraphics* graphics = nullptr) const;
    bool is_visible_rect_i(const QRect& rect, const GdiplusGraphics* graphics = nullptr) const;

    // The region after the matrix as rectangles in whole pixels, top to bottom.
    quint32 get_scans_count(const QTransform& matrix) const;
    // The scans, or nothing (list left as it was) when the count cannot be asked.
    bool get_scans(const QTransform& matrix, QList<QRectF>& scans) const;
    bool get_scans_i(const QTransform& matrix, QList<QRect>& scans) const;

protected:
    void set_handle(void* pointer) override;

private:
    struct Shape;
    void adopt(std::shared_ptr<Shape> shape);
    bool replace_shape(const QPainterPath& path, bool infinite);
    bool combine(const QPainterPath& other, bool other_infinite, int mode);
    // The held shape; sets gdiplus_invalid_parameter and returns nullptr when none is held.
    Shape* held() const;
    bool graphics_ready(const GdiplusGraphics& graphics) const;
    QRegion pixels(const QTransform& matrix) const;

    Shape* m_region = nullptr;  // the region handle, equal to native()
    std::shared_ptr<Shape> m_shared;
};

}  // namespace qiv
