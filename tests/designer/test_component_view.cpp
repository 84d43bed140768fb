#include <QImage>
#include <QWidget>
#include <QtTest>

#include "designer/component_kinds.h"
#include "designer/component_view.h"
#include "designer/design_control.h"

using namespace qiv;

// The view follows its model: name, place, visibility and colours.
class TestComponentView : public QObject {
    Q_OBJECT

private slots:
    void follows_the_model();
};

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
    QCOMPARE(surface.findChild<ComponentView*>(QStringLiteral("标签1")), &view);

    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.pixelColor(78, 2), QColor(0, 136, 255));

    control.set_geometry(QRect(40, 40, 24, 24));
    control.set_back_colour(colour_from_rgb(255, 0, 0));
    QCOMPARE(view.geometry(), QRect(40, 40, 24, 24));
    QCOMPARE(view.grab().toImage().pixelColor(22, 22), QColor(255, 0, 0));
    control.set_visible(false);
    QVERIFY(view.isHidden());
}

QTEST_MAIN(TestComponentView)
#include "test_component_view.moc"
