/*
 * Checks which file a picture name leads to under a working folder, and how that picture is
 * painted on a control. The lookup tests build small folder trees of empty files and compare the
 * path returned, since finding a file needs only its name. The painting test writes real and
 * broken picture bytes, paints a control into an off-screen image and reads single pixels back.
 * Each test, and each row of a table, works in a temporary folder of its own.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "designer/component_kinds.h"
#include "designer/design_control.h"
#include "designer/picture_painting.h"
#include "designer/view_painting.h"

using namespace qiv;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

class TestPictureLookup : public QObject {
    Q_OBJECT
private slots:
    void design_picture_file_data();
    void design_picture_file();
    void names_never_lead_outside_data();
    void names_never_lead_outside();
    void assets_only();
    void painted_picture_fills_the_control();
};

// An R. name tries res/drawable before res/drawable-hdpi, and the .9.png before the plain .png in
// a folder. Other names become a path under assets without a check that the file exists, which is
// why several rows list no files and still expect a path.
void TestPictureLookup::design_picture_file_data()
{
    QTest::addColumn<QStringList>("files");  // present under the working folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");      // relative, or empty for none
    QTest::newRow("hdpi png only") << QStringList{"res/drawable-hdpi/bg.png"} << "R.bg" << "res/drawable-hdpi/bg.png";
    QTest::newRow("nine-patch first") << QStringList{"res/drawable/bg.png", "res/drawable/bg.9.png"} << "R.bg" << "res/drawable/bg.9.png";
    QTest::newRow("drawable before hdpi") << QStringList{"res/drawable-hdpi/bg.9.png", "res/drawable/bg.png"} << "R.bg" << "res/drawable/bg.png";
    // The file in assets has the right stem, but an R. name does not fall back to assets, so the
    // result is empty.
    QTest::newRow("none of the four") << QStringList{"assets/bg"} << "R.bg" << "";
    QTest::newRow("asset name") << QStringList{} << "bg.jpg" << "assets/bg.jpg";
    QTest::newRow("two dots is an asset") << QStringList{"res/drawable/bg.png"} << "R.bg.png" << "assets/R.bg.png";
    QTest::newRow("R.a.b") << QStringList{} << "R.a.b" << "assets/R.a.b";
    QTest::newRow("r. is not R.") << QStringList{"res/drawable/bg.png"} << "r.bg" << "assets/r.bg";
    QTest::newRow("empty") << QStringList{} << "" << "";
    QTest::newRow("asset in a sub-folder") << QStringList{} << "img\\a.png" << "assets/img/a.png";
}

void TestPictureLookup::design_picture_file()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QTemporaryDir work;
    for (const QString& f : files)
        touch(work.filePath(f));
    const QString path = find_design_picture_file(work.path(), name);
    QCOMPARE(path, found.isEmpty() ? QString() : work.filePath(found));
}

void TestPictureLookup::names_never_lead_outside_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent of assets and work") << "../../secret.png";
    QTest::newRow("backslashes") << "..\\..\\secret.png";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("drive letter") << "C:\\secret.png";
    // From a/work/res/drawable three steps up reach a, and with .png added the name would hit
    // a/secret.png, which the test creates.
    QTest::newRow("resource stem climbing out") << "R./../../../secret";
}

void TestPictureLookup::names_never_lead_outside()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    const QString work = root.filePath(QStringLiteral("a/work"));
    touch(root.filePath(QStringLiteral("a/secret.png")));
    touch(root.filePath(QStringLiteral("secret.png")));
    touch(root.filePath(QStringLiteral("secret.png.png")));
    // The folder has to exist, or a climbing path might fail only because the system cannot walk
    // through it.
    QDir().mkpath(work + QStringLiteral("/res/drawable"));
    QCOMPARE(find_design_picture_file(work, name), QString());
    QCOMPARE(find_asset_picture_file(work, name), QString());
}

// Here R. has no special meaning: R.bg becomes assets/R.bg even though res/drawable/bg.png is
// present. No such asset exists, and reading it gives empty bytes, not an error.
void TestPictureLookup::assets_only()
{
    QTemporaryDir work;
    touch(work.filePath(QStringLiteral("res/drawable/bg.png")));
    QCOMPARE(find_asset_picture_file(work.path(), QStringLiteral("R.bg")), work.filePath(QStringLiteral("assets/R.bg")));
    QCOMPARE(find_asset_picture_file(work.path(), QString()), QString());
    QVERIFY(read_picture_bytes(find_asset_picture_file(work.path(), QStringLiteral("R.bg"))).isEmpty());
}

// A 画板's picture drawn over the whole control (stretched, not kept in proportion); bytes that
// are no picture and a control of no size draw nothing.
void TestPictureLookup::painted_picture_fills_the_control()
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath(QStringLiteral("assets")));
    // Twice as wide as high, unlike the 30 x 40 control: fitted in proportion it would cover 30 x
    // 15 and miss at least one of the three points checked.
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::red);
    QVERIFY(source.save(work.filePath(QStringLiteral("assets/p.png")), "PNG"));
    QFile bad(work.filePath(QStringLiteral("assets/bad.png")));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a picture") > 0);
    bad.close();
    // The ground is blue and the source red, so a pixel tells whether the picture reached it.
    const auto painted = [&](const QString& name, const QSize& size) {
        DesignControl control(1, 7, component_kinds().by_id(7)->look);
        control.set_geometry(QRect(QPoint(0, 0), size));
        control.set_tag_fields({name});
        QImage shown(30, 40, QImage::Format_RGB32);
        shown.fill(Qt::blue);
        QPainter p(&shown);
        paint_design_control(p, control, component_kinds().by_id(7), work.path());
        // Painting has to end before the image is returned, as the painter still refers to it.
        p.end();
        return shown;
    };
    const QImage stretched = painted(QStringLiteral("p.png"), QSize(30, 40));
    for (const QPoint& at : {QPoint(0, 0), QPoint(15, 20), QPoint(29, 39)})
        QCOMPARE(stretched.pixelColor(at), QColor(Qt::red));
    // Only red is ruled out, so the control may still paint a ground of its own.
    QVERIFY(painted(QStringLiteral("bad.png"), QSize(30, 40)).pixelColor(15, 20) != QColor(Qt::red));
    QCOMPARE(painted(QStringLiteral("p.png"), QSize(0, 40)).pixelColor(0, 20), QColor(Qt::blue));
}

QTEST_MAIN(TestPictureLookup)
#include "test_picture_lookup.moc"
