/*
 * Keeps an area as a painter path with an infinite flag in a shared Shape and edits it with Qt's
 * path operations. Create members build a new Shape and adopt it, leaving other holders of the old
 * one as they were. The setters, combine, translate and transform change the Shape in place, so
 * regions copied by construction or assignment see the change, while a clone does not. held()
 * guards access and records the failure when there is no region. The scan members and get_hrgn
 * turn the path into whole pixels through pixels().
 */
#include "common/widgets/gdiplus_region.h"

#include <QDataStream>
#include <QIODevice>
#include <QPolygonF>

#include "common/widgets/gdiplus_graphics.h"

namespace qiv {

// The area itself. The infinite region keeps the flag, so that moving or transforming it leaves
// it infinite; where it is combined it stands for the square of its bounds.
struct GdiplusRegion::Shape {
    QPainterPath path;
    bool infinite = false;
};

namespace {

constexpr quint32 kDataMagic = 0x51524731;  // the first four bytes of a region's data

const QRectF& infinite_bounds()
{
    // A square centred on the origin, from -4194304 with a side of 8388608; both numbers are
    // powers of two and so exact in float.
    static const QRectF bounds(-GdiplusRegion::kInfiniteExtent, -GdiplusRegion::kInfiniteExtent,
                               2 * GdiplusRegion::kInfiniteExtent, 2 * GdiplusRegion::kInfiniteExtent);
    return bounds;
}

QPainterPath rect_path(const QRectF& rect)
{
    QPainterPath path;
    // A negative width or height is turned into the same area with positive sides: x 10 with width
    // -4 becomes x 6 with width 4.
    path.addRect(rect.normalized());
    return path;
}

bool has_no_area(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    // A rectangle 5 wide and 0 high still adds elements to a path, so isEmpty() alone would miss
    // it; the bounding box catches it.
    return path.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0;
}

bool succeed()
{
    set_gdiplus_last_status(gdiplus_ok);
    return true;
}

bool fail(int status)
{
    set_gdiplus_last_status(status);
    return false;
}

}  // namespace

// Shares the other's Shape rather than copying it; adopt also sets the handle, so the base starts
// out default-constructed.
GdiplusRegion::GdiplusRegion(const GdiplusRegion& other) : GdiplusBase() { adopt(other.m_shared); }

GdiplusRegion& GdiplusRegion::operator=(const GdiplusRegion& other)
{
    if (this != &other)
        adopt(other.m_shared);
    return *this;
}

void GdiplusRegion::set_handle(void* pointer)
{
    // m_region only points at what m_shared owns. A null handle gives up this object's share, and
    // the Shape is freed when the last region holding it lets go.
    m_region = static_cast<Shape*>(pointer);
    if (!pointer)
        m_shared.reset();
}

void GdiplusRegion::adopt(std::shared_ptr<Shape> shape)
{
    // Ownership is taken before the handle is set, so the handle refers to a Shape this object
    // already keeps alive.
    m_shared = std::move(shape);
    set_native(m_shared.get());
}

GdiplusRegion::Shape* GdiplusRegion::held() const
{
    if (!m_region)
        set_gdiplus_last_status(gdiplus_invalid_parameter);
    return m_region;
}

bool GdiplusRegion::graphics_ready(const GdiplusGraphics& graphics) const
{
    // Only the presence of a handle is tested; the painter's transform and size play no part in
    // the results.
    if (graphics.native())
        return true;
    return fail(gdiplus_invalid_parameter);
}

bool GdiplusRegion::delete_region()
{
    if (!m_region)
        return false;
    set_native(nullptr);
    return succeed();
}

bool GdiplusRegion::replace_shape(const QPainterPath& path, bool infinite)
{
    auto shape = std::make_shared<Shape>();
    // The path passed in is ignored for an infinite region, as combine relies on finding the
    // standard square there.
    shape->path = infinite ? rect_path(infinite_bounds()) : path;
    shape->infinite = infinite;
    adopt(std::move(shape));
    return succeed();
}

bool GdiplusRegion::create() { return replace_shape({}, true); }
bool GdiplusRegion::create_rect(const QRectF& rect) { return replace_shape(rect_path(rect), false); }
bool GdiplusRegion::create_rect_i(const QRect& rect) { return create_rect(QRectF(rect)); }
// Overlapping parts of the path (filled by its own fill rule) are merged into one outline.
bool GdiplusRegion::create_path(const QPainterPath& path) { return replace_shape(path.simplified(), false); }

bool GdiplusRegion::create_hrgn(const QRegion& region)
{
    QPainterPath path;
    // addRegion adds the rectangles as separate subpaths; simplified() below joins touching ones
    // into one outline without inner edges.
    path.addRegion(region);
    return replace_shape(path.simplified(), false);
}

bool GdiplusRegion::create_rgn_data(const QByteArray& data, int size)
{
    // The old region goes before the data is checked, so a failure leaves this object holding
    // nothing.
    delete_region();
    if (size < 0 || size > data.size())
        return fail(gdiplus_invalid_parameter);
    const QByteArray bytes = data.left(size);
    QDataStream in(bytes);
    quint32 magic = 0;
    bool infinite = false;
    qint32 elements = 0;
    in >> magic >> infinite >> elements;
    // Each element of the path takes 20 bytes (its type and two co-ordinates): a count that the
    // bytes cannot hold is damaged data, not a reason to read on past their end.
    constexpr qint64 kElementBytes = 4 + 8 + 8;
    // The magic, flag and element count take 4 + 1 + 4 = 9 bytes. A block of 49 leaves 40, so a
    // count of 2 passes and a count of 3, needing 60, is refused. The product is computed in 64
    // bits and cannot overflow.
    const qint64 left = bytes.size() - qint64(sizeof magic + 1 + sizeof elements);
    if (in.status() != QDataStream::Ok || magic != kDataMagic || elements < 0 || elements * kElementBytes > left)
        return fail(gdiplus_invalid_parameter);
    // The element count is also the first thing the path's own reader expects, and the first
    // stream has consumed it. A second stream therefore starts again just after the magic and the
    // flag.
    QDataStream path_in(bytes);
    path_in.skipRawData(int(sizeof magic + 1));
    QPainterPath path;
    path_in >> path;
    if (path_in.status() != QDataStream::Ok)
        return fail(gdiplus_invalid_parameter);
    return replace_shape(path, infinite);
}

bool GdiplusRegion::clone(GdiplusRegion& target) const
{
    const Shape* shape = held();
    if (!shape)
        return false;
    // The Shape is copied before target lets go of its old one, so a region may even be cloned
    // into itself.
    target.adopt(std::make_shared<Shape>(*shape));
    return succeed();
}

bool GdiplusRegion::set_infinite()
{
    if (!held())
        return false;
    m_region->path = rect_path(infinite_bounds());
    m_region->infinite = true;
    return succeed();
}

// Empties the shared Shape in place. A region is still held afterwards, unlike after
// delete_region, so later members succeed on it.
bool GdiplusRegion::set_empty()
{
    if (!held())
        return false;
    *m_region = Shape{};
    return succeed();
}

bool GdiplusRegion::combine(const QPainterPath& other, bool other_infinite, int mode)
{
    Shape* shape = held();
    if (!shape)
        return false;
    if (mode < gdiplus_combine_replace || mode > gdiplus_combine_complement)
        return fail(gdiplus_invalid_parameter);
    const QPainterPath& mine = shape->path;  // an infinite region holds the square of its bounds
    // Built aside, because mine refers to shape->path and has to stay unchanged until the
    // operation is finished.
    QPainterPath result;
    bool infinite = false;
    switch (mode) {
    case gdiplus_combine_replace:
        result = other;
        infinite = other_infinite;
        break;
    case gdiplus_combine_intersect:
        // An infinite side sets no limit, so the other side is taken whole without any path
        // arithmetic: infinite with a 10 by 10 rectangle gives that rectangle. Only two infinite
        // sides stay infinite.
        infinite = shape->infinite && other_infinite;
        result = shape->infinite ? other : other_infinite ? mine : mine.intersected(other);
        break;
    case gdiplus_combine_union:
        infinite = shape->infinite || other_infinite;
        result = infinite ? rect_path(infinite_bounds()) : mine.united(other);
        break;
    case gdiplus_combine_xor:
        // The union less the overlap: for rectangles of equal height spanning x 0 to 10 and 5 to
        // 15, the parts 0 to 5 and 10 to 15 remain. Here and in the next two modes the flag stays
        // false, so an infinite side yields a finite result cut from its square.
        result = mine.united(other).subtracted(mine.intersected(other));
        break;
    case gdiplus_combine_exclude:
        result = mine.subtracted(other);
        break;
    case gdiplus_combine_complement:
        result = other.subtracted(mine);
        break;
    }
    // A result without area, such as a region excluded from itself, is stored as a plain empty
    // path, so no flat remains of the operation are kept.
    shape->path = has_no_area(result) && !infinite ? QPainterPath() : result;
    shape->infinite = infinite;
    return succeed();
}

bool GdiplusRegion::combine_rect(const QRectF& rect, int mode) { return combine(rect_path(rect), false, mode); }
bool GdiplusRegion::combine_rect_i(const QRect& rect, int mode) { return combine_rect(QRectF(rect), mode); }
bool GdiplusRegion::combine_path(const QPainterPath& path, int mode) { return combine(path.simplified(), false, mode); }

bool GdiplusRegion::combine_region(const GdiplusRegion& other, int mode)
{
    const Shape* theirs = other.held();
    if (!theirs)
        return false;
    const Shape copy = *theirs;  // the other may be this region itself
    return combine(copy.path, copy.infinite, mode);
}

bool GdiplusRegion::translate(float dx, float dy)
{
    if (!held())
        return false;
    // The square kept for an infinite region must not move, or a later combine would work on a
    // shifted one.
    if (!m_region->infinite)
        m_region->path.translate(dx, dy);
    return succeed();
}

bool GdiplusRegion::translate_i(int dx, int dy) { return translate(float(dx), float(dy)); }

bool GdiplusRegion::transform(const QTransform& matrix)
{
    if (!held())
        return false;
    // A matrix such as one scaling x by 0 would flatten the area to a line. It is refused for an
    // infinite region too, and the path is left as it was.
    if (!matrix.isInvertible())
        return fail(gdiplus_invalid_parameter);
    if (!m_region->infinite)
        m_region->path = matrix.map(m_region->path);
    return succeed();
}

QRectF GdiplusRegion::get_bounds(const GdiplusGraphics& graphics) const
{
    const Shape* shape = held();
    // Failure and an empty region both give an empty rectangle; the last status tells them apart.
    if (!shape || !graphics_ready(graphics))
        return {};
    set_gdiplus_last_status(gdiplus_ok);
    if (shape->infinite)
        return infinite_bounds();
    return has_no_area(shape->path) ? QRectF() : shape->path.boundingRect();
}

QRect GdiplusRegion::get_bounds_i(const GdiplusGraphics& graphics) const
{
    const QRectF bounds = get_bounds(graphics);
    // Rounds outwards so that the whole area is covered: x 0.2 with width 1.5 ends at 1.7 and
    // becomes x 0 with width 2.
    return bounds.isEmpty() ? QRect() : bounds.toAlignedRect();
}

quint32 GdiplusRegion::get_data_size() const
{
    if (!held())
        return 0;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The order written here must match get_data and create_rgn_data, or the size reported would
    // not fit the data.
    out << kDataMagic << m_region->infinite << m_region->path;
    set_gdiplus_last_status(gdiplus_ok);
    return quint32(data.size());
}

QByteArray GdiplusRegion::get_data(int buffer_size, int* filled) const
{
    if (filled)
        *filled = 0;
    if (buffer_size < 0) {
        set_gdiplus_last_status(gdiplus_invalid_parameter);
        return {};
    }
    QByteArray buffer(buffer_size, '\0');
    if (!held())
        return buffer;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << kDataMagic << m_region->infinite << m_region->path;
    // Data that does not fit is not written in part: the buffer comes back all zero and *filled
    // stays 0.
    if (data.size() > buffer_size) {
        set_gdiplus_last_status(gdiplus_insufficient_buffer);
        return buffer;
    }
    // Overwrites as many bytes as it inserts, so the buffer keeps its length: 49 bytes of data in
    // a buffer of 64 leave 15 zeros at the end.
    buffer.replace(0, data.size(), data);
    if (filled)
        *filled = int(data.size());
    set_gdiplus_last_status(gdiplus_ok);
    return buffer;
}

// Callers must have checked held() first, since m_region is used here without a test. An infinite
// region gives one rectangle, whatever the matrix.
QRegion GdiplusRegion::pixels(const QTransform& matrix) const
{
    if (m_region->infinite)
        return QRegion(infinite_bounds().toRect());
    if (has_no_area(m_region->path))
        return {};
    // The path is mapped by the matrix, its curves flattened and its subpaths joined into one
    // polygon, whose points are then rounded to whole numbers. Passing on the path's fill rule
    // keeps its holes open.
    return QRegion(m_region->path.toFillPolygon(matrix).toPolygon(), m_region->path.fillRule());
}

QRegion GdiplusRegion::get_hrgn(const GdiplusGraphics& graphics) const
{
    if (!held() || !graphics_ready(graphics))
        return {};
    set_gdiplus_last_status(gdiplus_ok);
    return m_region->infinite ? QRegion() : pixels(QTransform());
}

bool GdiplusRegion::is_empty(const GdiplusGraphics& graphics) const
{
    if (!held() || !graphics_ready(graphics))
        return false;
    set_gdiplus_last_status(gdiplus_ok);
    return !m_region->infinite && has_no_area(m_region->path);
}

bool GdiplusRegion::is_infinite(const GdiplusGraphics& graphics) const
{
    if (!held() || !graphics_ready(graphics))
        return false;
    set_gdiplus_last_status(gdiplus_ok);
    return m_region->infinite;
}

bool GdiplusRegion::is_equal(const GdiplusRegion& other, const GdiplusGraphics& graphics) const
{
    const Shape* theirs = other.held();
    if (!theirs || !held() || !graphics_ready(graphics))
        return false;
    set_gdiplus_last_status(gdiplus_ok);
    // With an infinite side only the flags count, so a finite region covering the whole square is
    // still not equal to the infinite one.
    if (m_region->infinite || theirs->infinite)
        return m_region->infinite == theirs->infinite;
    // Compares areas, not path elements: two regions are equal when neither has any area outside
    // the other, however their outlines were built.
    return has_no_area(m_region->path.subtracted(theirs->path)) && has_no_area(theirs->path.subtracted(m_region->path));
}

bool GdiplusRegion::is_visible_point(const QPointF& point, const GdiplusGraphics*) const
{
    if (!held())
        return false;
    set_gdiplus_last_status(gdiplus_ok);
    return m_region->infinite || m_region->path.contains(point);
}

bool GdiplusRegion::is_visible_point_i(const QPoint& point, const GdiplusGraphics* graphics) const
{
    return is_visible_point(QPointF(point), graphics);
}

bool GdiplusRegion::is_visible_rect(const QRectF& rect, const GdiplusGraphics*) const
{
    if (!held())
        return false;
    set_gdiplus_last_status(gdiplus_ok);
    const QRectF r = rect.normalized();
    // A rectangle of zero width or height covers nothing and is not visible, even in an infinite
    // region.
    if (r.isEmpty())
        return false;
    return m_region->infinite ? infinite_bounds().intersects(r) : m_region->path.intersects(r);
}

bool GdiplusRegion::is_visible_rect_i(const QRect& rect, const GdiplusGraphics* graphics) const
{
    return is_visible_rect(QRectF(rect), graphics);
}

quint32 GdiplusRegion::get_scans_count(const QTransform& matrix) const
{
    if (!held())
        return 0;
    set_gdiplus_last_status(gdiplus_ok);
    // Counts the same rectangles get_scans_i would list; an upright L of whole pixels, for
    // example, counts as two.
    return quint32(pixels(matrix).rectCount());
}

bool GdiplusRegion::get_scans(const QTransform& matrix, QList<QRectF>& scans) const
{
    // Collected here first, so the caller's list is cleared only once the scans are known.
    QList<QRect> whole;
    if (!get_scans_i(matrix, whole))
        return false;
    scans.clear();
    for (const QRect& r : whole)
        scans.append(QRectF(r));
    return true;
}

bool GdiplusRegion::get_scans_i(const QTransform& matrix, QList<QRect>& scans) const
{
    if (!held())
        return false;
    const QRegion region = pixels(matrix);
    // Replaces whatever the list held; an empty region succeeds with an empty list.
    scans = QList<QRect>(region.begin(), region.end());
    return succeed();
}

}  // namespace qiv
