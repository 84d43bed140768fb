/*
 * Exercises GdiplusRegion through its return values, the last status and the geometry read back
 * from it. One graphics over a small image serves the members that ask for a surface; initTestCase
 * creates it before any test runs. The last status is shared by all calls, so a test reads it
 * right after the call it is about, or sets it to a known value first. Expected shapes are worked
 * out from simple rectangles and circles.
 */
#include <QImage>
#include <QtTest>

#include "common/widgets/gdiplus_graphics.h"
#include "common/widgets/gdiplus_region.h"

using namespace qiv;

Q_DECLARE_METATYPE(QRegion)

// Regions: creation, the combine modes (the infinite region among them), the tests, the data
// round trip, copies that share one region and the status every member leaves.
class TestGdiplusRegion : public QObject {
    Q_OBJECT
    QImage m_surface{16, 16, QImage::Format_ARGB32};
    // Declared after the image it draws on, so it is destroyed first; cleanupTestCase has let go
    // of the surface by then.
    GdiplusGraphics m_graphics;

    // Unites the rectangles, so that a comparison depends on the area covered and not on the order
    // or the division of the scans.
    static QRegion pixels(const QList<QRect>& rects) {
        QRegion r;
        for (const QRect& rect : rects) r += rect;
        return r;
    }

private slots:
    void initTestCase() { QVERIFY(m_graphics.create_from_hwnd(&m_surface)); }
    void cleanupTestCase() { m_graphics.delete_graphics(); }

    void a_region_never_made_makes_no_call() {
        // A status set beforehand acts as a marker: if it is still there at the end, neither the
        // delete nor the destructor recorded one.
        set_gdiplus_last_status(gdiplus_generic_error);
        {
            GdiplusRegion region;
            QVERIFY(!region.native());
            QVERIFY(!region.delete_region());
        }  // destroyed holding nothing
        QCOMPARE(gdiplus_last_status(), int(gdiplus_generic_error));
    }

    void members_of_an_empty_object_fail() {
        GdiplusRegion region;
        GdiplusRegion other;
        QVERIFY(other.create());
        // A plain false may also be an honest answer, as from is_infinite, so the status is needed
        // to tell a failure from a no.
        const auto refused = [](bool result) { return !result && gdiplus_last_status() == gdiplus_invalid_parameter; };
        set_gdiplus_last_status(gdiplus_ok);
        QVERIFY(refused(region.combine_rect(QRectF(0, 0, 4, 4))));
        QVERIFY(refused(region.translate(1, 1)));
        QVERIFY(refused(region.is_infinite(m_graphics)));
        QVERIFY(refused(region.is_visible_point(QPointF(1, 1))));
        QVERIFY(refused(region.clone(other)));
        // Here the region combined into is good and the argument is the empty one; that must fail
        // as well.
        QVERIFY(refused(other.combine_region(region)));
        QVERIFY(refused(region.set_empty()));
        // A count has no false to return, so 0 comes with the status as the sign of failure.
        QCOMPARE(region.get_scans_count(QTransform()), 0u);
        QCOMPARE(gdiplus_last_status(), int(gdiplus_invalid_parameter));
        // The emptiness and bounds tests are asked for a surface: a graphics never created fails.
        GdiplusGraphics none;
        QVERIFY(refused(other.is_empty(none)));
        QVERIFY(other.get_bounds(none).isNull());
    }

    void the_infinite_region() {
        GdiplusRegion region;
        QVERIFY(region.create());
        QCOMPARE(gdiplus_last_status(), int(gdiplus_ok));
        QVERIFY(region.is_infinite(m_graphics));
        QVERIFY(!region.is_empty(m_graphics));
        // The region without limits still reports bounds: from -2^22 with a size of 2^23, so it
        // reaches to 2^22 on both axes.
        QCOMPARE(region.get_bounds(m_graphics), QRectF(-4194304, -4194304, 8388608, 8388608));
        QVERIFY(region.is_visible_point(QPointF(-1e6, 1e6)));
        // An empty QRegion is also what a region of no area gives, so is_infinite has to be asked
        // to tell the two apart.
        QVERIFY(region.get_hrgn(m_graphics).isEmpty());  // no bounded form
        QVERIFY(region.translate(100, 100));
        QVERIFY(region.is_infinite(m_graphics));  // moved, still everything
        // The same object goes from infinite to empty and back, without a new create.
        QVERIFY(region.set_empty());
        QVERIFY(region.is_empty(m_graphics) && !region.is_infinite(m_graphics));
        QVERIFY(region.set_infinite());
        QVERIFY(region.is_infinite(m_graphics));
    }

    void combining_without_a_mode_intersects() {
        GdiplusRegion region;
        QVERIFY(region.create_rect(QRectF(0, 0, 10, 10)));
        // The default mode keeps the overlap: 5 to 10 on both axes, which is (5, 5, 5, 5).
        QVERIFY(region.combine_rect(QRectF(5, 5, 10, 10)));
        QCOMPARE(region.get_bounds(m_graphics), QRectF(5, 5, 5, 5));
        QVERIFY(region.create_rect_i(QRect(0, 0, 10, 10)));  // a new create replaces the region
        // The rectangles do not touch, so the intersection is empty, yet the call itself succeeds.
        QVERIFY(region.combine_rect_i(QRect(20, 20, 4, 4)));
        QVERIFY(region.is_empty(m_graphics));
    }

    void combine_modes_data() {
        QTest::addColumn<bool>("infinite");  // the region combined into is the infinite one
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRegion>("result");
        QTest::addColumn<bool>("result_infinite");
        // Combined: (0, 0, 20, 10) with (10, 0, 20, 10).
        QTest::newRow("replace") << false << 0 << QRegion(10, 0, 20, 10) << false;
        QTest::newRow("intersect") << false << 1 << QRegion(10, 0, 10, 10) << false;
        QTest::newRow("union") << false << 2 << QRegion(0, 0, 30, 10) << false;
        // The shared part, x from 10 to 20, drops out and leaves two separate pieces.
        QTest::newRow("xor") << false << 3 << (QRegion(0, 0, 10, 10) + QRegion(20, 0, 10, 10)) << false;
        // The first without the second: x from 0 to 10 remains.
        QTest::newRow("exclude") << false << 4 << QRegion(0, 0, 10, 10) << false;
        // The other way round, the second without the first: x from 20 to 30 remains.
        QTest::newRow("complement") << false << 5 << QRegion(20, 0, 10, 10) << false;
        QTest::newRow("infinite, intersect") << true << 1 << QRegion(10, 0, 20, 10) << false;
        // The QRegion is only a placeholder here, as an infinite result has no bounded form to
        // compare.
        QTest::newRow("infinite, union") << true << 2 << QRegion() << true;
        // Nothing of the second rectangle lies outside the infinite region, so the result is
        // empty.
        QTest::newRow("infinite, complement") << true << 5 << QRegion() << false;
    }
    void combine_modes() {
        QFETCH(bool, infinite);
        QFETCH(int, mode);
        QFETCH(QRegion, result);
        QFETCH(bool, result_infinite);
        GdiplusRegion region;
        QVERIFY(infinite ? region.create() : region.create_rect(QRectF(0, 0, 20, 10)));
        GdiplusRegion other;
        QVERIFY(other.create_rect(QRectF(10, 0, 20, 10)));
        QVERIFY(region.combine_region(other, mode));
        QCOMPARE(gdiplus_last_status(), int(gdiplus_ok));
        QCOMPARE(region.is_infinite(m_graphics), result_infinite);
        // The pixel comparison is left out for an infinite result, where get_hrgn gives an empty
        // region.
        if (!result_infinite) QCOMPARE(region.get_hrgn(m_graphics), result);
        // The placeholder of the infinite row is empty too, so the expected answer must also ask
        // that the result is not infinite.
        QCOMPARE(region.is_empty(m_graphics), result.isEmpty() && !result_infinite);
        // The same through the rectangle and the path forms.
        GdiplusRegion by_rect;
        // Starts from the same region again and compares with the one already checked against the
        // table, so all three forms must agree.
        QVERIFY(infinite ? by_rect.create() : by_rect.create_rect(QRectF(0, 0, 20, 10)));
        QVERIFY(by_rect.combine_rect(QRectF(10, 0, 20, 10), mode));
        QVERIFY(by_rect.is_equal(region, m_graphics));
        QPainterPath path;
        path.addRect(10, 0, 20, 10);
        GdiplusRegion by_path;
        QVERIFY(infinite ? by_path.create() : by_path.create_rect(QRectF(0, 0, 20, 10)));
        QVERIFY(by_path.combine_path(path, mode));
        QVERIFY(by_path.is_equal(region, m_graphics));
    }

    void an_unknown_mode_is_refused_and_changes_nothing() {
        GdiplusRegion region;
        QVERIFY(region.create_rect(QRectF(0, 0, 8, 8)));
        // The modes run from 0 to 5, so 6 is the first unknown one.
        QVERIFY(!region.combine_rect(QRectF(2, 2, 8, 8), 6));
        QCOMPARE(gdiplus_last_status(), int(gdiplus_invalid_parameter));
        QCOMPARE(region.get_bounds(m_graphics), QRectF(0, 0, 8, 8));
        // All zeros would fold the region into a point. The matrix is refused, and the bounds stay
        // as they were.
        QVERIFY(!region.transform(QTransform(0, 0, 0, 0, 0, 0)));  // a matrix with no inverse
        QCOMPARE(region.get_bounds(m_graphics), QRectF(0, 0, 8, 8));
    }

    void points_and_rectangles_in_a_path_region() {
        QPainterPath circle;
        // Centre (50, 50) and radius 40: the circle touches 10 and 90 on both axes, which gives
        // the bounds (10, 10, 80, 80) below.
        circle.addEllipse(QPointF(50, 50), 40, 40);
        GdiplusRegion region;
        QVERIFY(region.create_path(circle));
        QVERIFY(region.is_visible_point(QPointF(50, 50)));
        QVERIFY(region.is_visible_point_i(QPoint(85, 50)));
        // About 53.7 from the centre, beyond the radius of 40, though 12 lies within the bounds.
        QVERIFY(!region.is_visible_point(QPointF(12, 12)));  // inside the bounds, outside the circle
        // The rectangle runs from x 80 to 180 and the circle ends at 90; an overlap is enough, it
        // need not lie wholly inside.
        QVERIFY(region.is_visible_rect(QRectF(80, 45, 100, 10)));  // partly inside
        // Overlaps the bounds, but its nearest corner (15, 15) is about 49.5 from the centre, so
        // the circle itself is missed.
        QVERIFY(!region.is_visible_rect_i(QRect(0, 0, 15, 15)));
        // Placed at the centre, so only the missing area can make the answer false.
        QVERIFY(!region.is_visible_rect(QRectF(50, 50, 0, 0)));  // no area
        QCOMPARE(region.get_bounds_i(m_graphics), QRect(10, 10, 80, 80));
    }

    void moved_and_transformed() {
        GdiplusRegion region;
        QVERIFY(region.create_rect(QRectF(0, 0, 10, 5)));
        QVERIFY(region.translate_i(3, 4));
        QCOMPARE(region.get_bounds(m_graphics), QRectF(3, 4, 10, 5));
        // The scale acts about the origin and so moves the region too: (3, 4, 10, 5) becomes (6,
        // 12, 20, 15).
        QVERIFY(region.transform(QTransform::fromScale(2, 3)));
        QCOMPARE(region.get_bounds(m_graphics), QRectF(6, 12, 20, 15));
    }

    void scans_are_the_region_in_whole_pixels() {
        GdiplusRegion region;
        QVERIFY(region.create_rect(QRectF(0, 0, 10, 10)));
        QVERIFY(region.combine_rect(QRectF(20, 0, 10, 10), gdiplus_combine_union));
        QVERIFY(region.combine_rect(QRectF(0, 20, 30, 5), gdiplus_combine_union));
        QList<QRect> scans;
        QVERIFY(region.get_scans_i(QTransform(), scans));
        // The number of scans is compared with the list and not with a fixed figure, since one
        // area can be divided in several ways.
        QCOMPARE(region.get_scans_count(QTransform()), quint32(scans.size()));
        QCOMPARE(pixels(scans), QRegion(0, 0, 10, 10) + QRegion(20, 0, 10, 10) + QRegion(0, 20, 30, 5));
        // The entry put in beforehand must be gone afterwards: the list is replaced, not added to.
        QList<QRectF> moved{QRectF(1, 1, 1, 1)};
        QVERIFY(region.get_scans(QTransform::fromTranslate(100, 0), moved));
        QCOMPARE(moved.size(), scans.size());
        // The matrix moves the scans but not the region; its left edge at 0 comes out at 100.
        QCOMPARE(moved.first().left(), 100.0);
        GdiplusRegion none;
        QList<QRect> kept{QRect(1, 2, 3, 4)};
        QVERIFY(!none.get_scans_i(QTransform(), kept));
        QCOMPARE(kept, QList<QRect>{QRect(1, 2, 3, 4)});  // left as it was
    }

    void data_round_trip() {
        QPainterPath ring;
        ring.addEllipse(QPointF(30, 30), 20, 20);
        // QPainterPath fills by the odd-even rule unless told otherwise, so the inner circle,
        // inside both, is left out.
        ring.addEllipse(QPointF(30, 30), 10, 10);  // the hole
        GdiplusRegion region;
        QVERIFY(region.create_path(ring));
        const quint32 size = region.get_data_size();
        QVERIFY(size > 0);
        // -1 is no possible count, so the value checked next must have been written by the call.
        int filled = -1;
        // The buffer is larger than needed by 8 bytes: filled tells the length of the data, the
        // array keeps the length asked for.
        const QByteArray data = region.get_data(int(size) + 8, &filled);
        QCOMPARE(filled, int(size));
        QCOMPARE(data.size(), int(size) + 8);
        QCOMPARE(data.right(8), QByteArray(8, '\0'));  // zero-filled past the data
        GdiplusRegion copy;
        QVERIFY(copy.create_rgn_data(data, int(size)));
        QVERIFY(copy.is_equal(region, m_graphics));
        QVERIFY(!copy.is_visible_point(QPointF(30, 30)));  // the hole came along
        // Too small a buffer, damaged data and a size beyond the bytes.
        const QByteArray small = region.get_data(int(size) - 1, &filled);
        QCOMPARE(gdiplus_last_status(), int(gdiplus_insufficient_buffer));
        // A buffer short by a single byte gets nothing rather than a part: the count is 0 and the
        // bytes are zeros.
        QCOMPARE(filled, 0);
        QCOMPARE(small, QByteArray(int(size) - 1, '\0'));
        // The text is 19 bytes long, so the size is right and only the content is at fault.
        QVERIFY(!copy.create_rgn_data(QByteArray("not a region at all"), 19));
        QCOMPARE(gdiplus_last_status(), int(gdiplus_invalid_parameter));
        // A failed create also drops the region the object held before; the good copy from above
        // is gone.
        QVERIFY(!copy.native());
        // One more than the array holds, the padding included, so the size is refused before any
        // content matters.
        QVERIFY(!copy.create_rgn_data(data, int(data.size()) + 1));
        // A separate array without the padding, so the damage does not reach data, which is used
        // again below.
        QByteArray huge_count = data.left(int(size));
        huge_count[5] = char(0x7f);  // the path's element count far beyond the bytes
        QVERIFY(!copy.create_rgn_data(huge_count, int(size)));
        QVERIFY(!copy.create_rgn_data(data, int(size) - 4));  // cut short
        GdiplusRegion infinite;
        QVERIFY(infinite.create());
        // After the refusals the same object takes good data again, and a region with no path in
        // it survives the round trip.
        QVERIFY(copy.create_rgn_data(infinite.get_data(int(infinite.get_data_size())), int(infinite.get_data_size())));
        QVERIFY(copy.is_infinite(m_graphics));
    }

    // Copies refer to one region: a change through one shows in the other, and deleting one
    // copy leaves the other holding a working region. A clone is a region of its own.
    void copies_share_and_clones_stand_apart() {
        // Declared outside the block so that it outlives the region it was cloned from and every
        // copy of it.
        GdiplusRegion clone;
        {
            GdiplusRegion region;
            QVERIFY(region.create_rect(QRectF(0, 0, 10, 10)));
            GdiplusRegion copy(region);
            QCOMPARE(copy.native(), region.native());
            QVERIFY(region.clone(clone));
            QVERIFY(clone.native() != region.native());
            // Moves the shared region through the copy: region shows x from 5, while the clone
            // keeps 0.
            QVERIFY(copy.translate(5, 0));
            QCOMPARE(region.get_bounds(m_graphics), QRectF(5, 0, 10, 10));
            QCOMPARE(clone.get_bounds(m_graphics), QRectF(0, 0, 10, 10));
            // Only this object lets go; the region lives on as long as copy refers to it.
            QVERIFY(region.delete_region());
            QVERIFY(!region.native());
            QCOMPARE(copy.get_bounds(m_graphics), QRectF(5, 0, 10, 10));
            GdiplusRegion assigned;
            assigned = copy;
            // Source and target are one region, so it has to be read before it is changed. The
            // result reaches copy too, as the assignment shared it.
            QVERIFY(assigned.combine_region(assigned, gdiplus_combine_xor));  // with itself: nothing left
            QVERIFY(copy.is_empty(m_graphics));
        }
        QCOMPARE(clone.get_bounds(m_graphics), QRectF(0, 0, 10, 10));
    }

    void a_gdi_region_becomes_a_region_and_back() {
        // Two squares that meet only at the corner (10, 10), so the shape is smaller than its 15
        // by 15 bounds.
        const QRegion shape = QRegion(0, 0, 10, 10) + QRegion(10, 10, 5, 5);
        GdiplusRegion region;
        QVERIFY(region.create_hrgn(shape));
        QCOMPARE(region.get_hrgn(m_graphics), shape);
        QVERIFY(region.is_visible_point_i(QPoint(12, 12)));
        // Within the bounds but right of the first square and above the second; a conversion that
        // kept only the bounds would answer true.
        QVERIFY(!region.is_visible_point_i(QPoint(12, 2)));
    }
};

// Makes an application object before the tests run.
QTEST_MAIN(TestGdiplusRegion)
#include "test_gdiplus_region.moc"
