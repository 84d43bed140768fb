#include <QImage>
#include <QPainter>
#include <QtTest>

#include "designer/component_kinds.h"
#include "designer/design_control.h"
#include "designer/view_painting.h"

using namespace qiv;

namespace {

// A kind that shows only its template: no caption, no picture read from a file.
const KindRow* plain_kind()
{
    for (const KindRow& row : component_kinds().rows())
        if (row.painted_picture == PaintedPicture::None && row.look.caption.isEmpty()
            && (row.look.control == TemplateControlKind::Canvas || row.look.control == TemplateControlKind::PictureBox))
            return &row;
    return nullptr;
}

// A ground with a pattern under the control, as the design grid's dots lie under a view.
QImage ground(const QSize& size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(QColor(240, 240, 240));
    for (int y = 0; y < size.height(); y += 3)
        for (int x = y % 2; x < size.width(); x += 4)
            image.setPixelColor(x, y, Qt::black);
    return image;
}

}  // namespace

class TestTemplateLook : public QObject {
    Q_OBJECT
private slots:
    void kept_look_equals_the_drawn_one_data();
    void kept_look_equals_the_drawn_one();
};

void TestTemplateLook::kept_look_equals_the_drawn_one_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint32>("back");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paints");  // the first paint makes the kept copy, the next ones use it
    QTest::addColumn<bool>("transparent");  // nothing under the control
    QTest::newRow("no colour, over the dots") << QSize(88, 20) << kNoColour << int(QImage::Format_RGB32) << 3 << false;
    QTest::newRow("dark ground, light ink") << QSize(88, 20) << qint32(0x202020) << int(QImage::Format_RGB32) << 2 << false;
    QTest::newRow("light ground") << QSize(120, 60) << qint32(0xF0E0D0) << int(QImage::Format_RGB32) << 2 << false;
    QTest::newRow("narrow: the name wraps") << QSize(24, 50) << kNoColour << int(QImage::Format_RGB32) << 2 << false;
    QTest::newRow("premultiplied target") << QSize(88, 20) << kNoColour
                                          << int(QImage::Format_ARGB32_Premultiplied) << 2 << false;
    // A view grabbed alone: nothing under it (a widget's pixmap is premultiplied).
    QTest::newRow("transparent target") << QSize(60, 30) << kNoColour
                                        << int(QImage::Format_ARGB32_Premultiplied) << 2 << true;
}

// A view paints the look from a kept copy; every pixel is the one drawing it afresh gives.
void TestTemplateLook::kept_look_equals_the_drawn_one()
{
    QFETCH(QSize, size);
    QFETCH(qint32, back);
    QFETCH(int, format);
    QFETCH(int, paints);
    QFETCH(bool, transparent);
    const KindRow* row = plain_kind();
    QVERIFY(row);
    DesignControl control(1, row->kind_id, row->look);
    control.set_geometry(QRect(QPoint(0, 0), size));
    control.set_back_colour(back);
    const auto fresh_ground = [&] {
        QImage image = ground(size, QImage::Format(format));
        if (transparent)
            image.fill(Qt::transparent);
        return image;
    };
    QImage expected = fresh_ground();
    {
        QPainter p(&expected);
        if (back != kNoColour)
            p.fillRect(QRect(QPoint(0, 0), size), to_qcolor(back));
        const QColor ink = back == kNoColour ? QColor(60, 60, 60) : to_qcolor(back).lightness() < 110 ? QColor(235, 235, 235) : QColor(50, 50, 50);
        draw_template_look(p, row->type_name.toString(), QRect(QPoint(0, 0), size), ink);
    }
    for (int i = 0; i < paints; ++i) {
        QImage shown = fresh_ground();
        QPainter p(&shown);
        paint_design_control(p, control, row, QString());
        p.end();
        QCOMPARE(shown, expected);
    }
}

QTEST_MAIN(TestTemplateLook)
#include "test_template_look.moc"
