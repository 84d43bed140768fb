/*
 * Checks what a ComponentView shows by grabbing it into an image and reading single pixels. Each
 * test sets up a DesignControl, attaches a view on a plain parent widget and, for pictures, points
 * the view at a temporary working folder. Files are written before the view is grabbed, and sample
 * points are chosen to tell the possible outcomes apart.
 */
#include <QImage>
#include <QWidget>
#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "designer/component_kinds.h"
#include "designer/component_view.h"
#include "designer/design_control.h"

using namespace qiv;

// The view follows its model: name, place, visibility and colours.
class TestComponentView : public QObject {
    Q_OBJECT

private slots:
    void follows_the_model();
    void tag_pictures_are_painted_data();
    void tag_pictures_are_painted();
    void a_resized_panel_paints_its_picture_at_the_new_size();
};

namespace {

// Creates the parent folders first, as saving an image does not. The PNG format is given
// explicitly because names such as photo.jpg or R.a.b would otherwise select another format or
// none, and PNG keeps the colour exact. QVERIFY needs a void function, which is why this is
// separate from the helper below that returns a colour.
void write_colour(const QString& path, const QColor& colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// The colour painted at the left middle of a control (clear of the kind's name that a control
// without a picture shows) of the kind whose tag names the picture, over a
// working folder holding the files (each of its own colour).
QColor painted_left_middle(int kind, const QString& picture_name, const QList<QPair<QString, QColor>>& files,
                      const QSize& size = QSize(40, 30))
{
    QTemporaryDir work;
    for (const auto& [path, colour] : files)
        write_colour(work.filePath(path), colour);
    QWidget surface;
    surface.resize(200, 200);
    // The kind must be in the table, since its look is read straight from the row.
    DesignControl control(1, kind, component_kinds().by_id(kind)->look);
    control.set_geometry(QRect(QPoint(4, 4), size));
    control.set_tag_fields({picture_name, QStringLiteral("真")});
    control.set_back_colour(colour_from_rgb(0, 0, 0));
    control.set_visible(true);
    // Declared after the control and the surface so that it is destroyed first; otherwise the
    // surface would try to delete a child living on the stack.
    ComponentView view(control, &surface);
    view.set_work_folder(work.path());
    const QImage shown = view.grab().toImage();
    // Coordinates are relative to the view, so its offset of (4, 4) plays no part; the default 40
    // by 30 size samples (5, 15).
    return shown.pixelColor(5, size.height() / 2);
}

}  // namespace

void TestComponentView::tag_pictures_are_painted_data()
{
    using Files = QList<QPair<QString, QColor>>;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QColor>("middle");
    const QColor none(0, 0, 0);  // the back colour: no picture drawn
    // Where a row has two files, their colours tell which was chosen: R.bg must give the red
    // bg.9.png, not the green bg.png.
    QTest::newRow("nine-patch before png") << 7 << "R.bg"
        << Files{{"res/drawable/bg.9.png", Qt::red}, {"res/drawable/bg.png", Qt::green}} << QColor(Qt::red);
    QTest::newRow("hdpi png only") << 22 << "R.bg" << Files{{"res/drawable-hdpi/bg.png", Qt::green}} << QColor(Qt::green);
    // A file in assets is no fallback for a resource name, so the back colour remains.
    QTest::newRow("no resource file") << 7 << "R.bg" << Files{{"assets/bg", Qt::red}} << none;
    QTest::newRow("two dots: an asset") << 7 << "R.a.b" << Files{{"assets/R.a.b", Qt::blue}, {"res/drawable/a.b.png", Qt::red}}
                                        << QColor(Qt::blue);
    QTest::newRow("asset on a panel") << 22 << "photo.jpg" << Files{{"assets/photo.jpg", Qt::yellow}} << QColor(Qt::yellow);
    QTest::newRow("GIF box: assets only") << 46 << "R.bg"
        << Files{{"assets/R.bg", Qt::cyan}, {"res/drawable/bg.png", Qt::red}} << QColor(Qt::cyan);
    QTest::newRow("empty name") << 7 << "" << Files{{"assets/.png", Qt::red}} << none;
    QTest::newRow("missing file") << 22 << "gone.png" << Files{} << none;
}

void TestComponentView::tag_pictures_are_painted()
{
    using Files = QList<QPair<QString, QColor>>;
    QFETCH(int, kind);
    QFETCH(QString, name);
    // The alias is required: the comma inside QPair<QString, QColor> would split the macro's
    // arguments.
    QFETCH(Files, files);
    QTEST(painted_left_middle(kind, name, files), "middle");
}

void TestComponentView::a_resized_panel_paints_its_picture_at_the_new_size()
{
    QTemporaryDir work;
    QImage picture(2, 1, QImage::Format_RGB32);  // left half red, right half green
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    QDir().mkpath(work.filePath(QStringLiteral("assets")));
    QVERIFY(picture.save(work.filePath(QStringLiteral("assets/photo.png")), "PNG"));
    QWidget surface;
    surface.resize(300, 300);
    DesignControl control(1, 22, component_kinds().by_id(22)->look);
    control.set_geometry(QRect(0, 0, 40, 20));
    control.set_tag_fields({QStringLiteral("photo.png")});
    control.set_visible(true);
    ComponentView view(control, &surface);
    view.set_work_folder(work.path());
    QImage shown = view.grab().toImage();
    // Both points are well away from x = 20, where scaling may blend the two halves.
    QCOMPARE(shown.pixelColor(5, 10), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(35, 10), QColor(Qt::green));
    control.set_geometry(QRect(0, 0, 200, 100));  // read and drawn again at the new size
    shown = view.grab().toImage();
    QCOMPARE(shown.size(), QSize(200, 100));
    // Both points lie outside the former 40 by 20 area, so a picture left at its old size would
    // miss them.
    QCOMPARE(shown.pixelColor(10, 90), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(190, 5), QColor(Qt::green));
}

void TestComponentView::follows_the_model()
{
    QWidget surface;
    surface.resize(320, 240);
    DesignControl control(1, 3, component_kinds().by_id(3)->look);
    control.set_name(QStringLiteral("标签1"));
    control.set_geometry(QRect(8, 16, 80, 32));
    control.set_visible(true);
    ComponentView view(control, &surface);
    surface.show();
    QCOMPARE(view.objectName(), QStringLiteral("标签1"));
    QCOMPARE(view.geometry(), QRect(8, 16, 80, 32));
    // Finding the view from the surface shows that it is a child as well as correctly named.
    QCOMPARE(surface.findChild<ComponentView*>(QStringLiteral("标签1")), &view);

    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.pixelColor(78, 2), QColor(0, 136, 255));

    // Nothing is called on the view from here on, and no events are processed before the geometry
    // check, so the move must reach it at once.
    control.set_geometry(QRect(40, 40, 24, 24));
    control.set_back_colour(colour_from_rgb(255, 0, 0));
    QCOMPARE(view.geometry(), QRect(40, 40, 24, 24));
    QCOMPARE(view.grab().toImage().pixelColor(22, 22), QColor(255, 0, 0));
    control.set_visible(false);
    // isHidden reports the view's own state, whereas isVisible would also be false under a hidden
    // parent.
    QVERIFY(view.isHidden());
}

// Widgets need a QApplication, which this macro creates when the test is built with Qt Widgets.
QTEST_MAIN(TestComponentView)
#include "test_component_view.moc"
