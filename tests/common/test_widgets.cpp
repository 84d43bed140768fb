/*
 * Drives the combo box, image list, icon buttons, picture and drawing wrappers and scroll bar
 * style through their public calls, then checks return values and the pixels they leave in images.
 * Test pictures are built in memory by two helpers, one making a plain coloured picture and the
 * other turning a picture into file bytes. A function ending in _data supplies the rows for the
 * test of the same name, which runs once per row. Tests build their own widgets and lists, but the
 * last picture status is read through free functions and belongs to no single object, so a check
 * on it must directly follow the call it is about.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QBuffer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>

#include "common/widgets/banded_scroll_bar_style.h"
#include "common/widgets/gdiplus_graphics.h"
#include "common/widgets/gdiplus_image.h"
#include "common/widgets/icon_button.h"
#include "common/widgets/image_combo_box.h"
#include "common/widgets/image_list.h"

using namespace qiv;

namespace {
// Writes the picture through a buffer into the returned array. A buffer has no file name to take a
// type from, so the format must be named. The result of the save is not looked at: a format Qt has
// no writer for gives an empty array, which shows up later as a failed load.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
// The format carries no alpha, so a transparent pixel found later in a picture made here was put
// there by the code being tested.
QImage sample(int w, int h, QColor colour = Qt::blue) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
}  // namespace

// Qt Test finds the tests by their being private slots and runs them in the order they are
// declared. A table's column names and types must match the QFETCH lines of its test exactly,
// since they are looked up by name while the test runs.
class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // ---- image combo box
    void each_create_takes_the_next_control_id() {
        // The expected ids are absolute numbers, not differences, so this relies on the count
        // still being at its start when the test runs. The same combo object is created twice and
        // takes a new id the second time.
        QWidget host;
        ImageComboBox combo;
        combo.create(&host, 0, nullptr, 0, 0, 100, 400);
        QCOMPARE(combo.control_id(), 3001u);
        combo.create(&host, 0, nullptr, 0, 0, 100, 400);
        QCOMPARE(combo.control_id(), 3002u);
    }
    // Editable is tied to the exact value 1, not to anything non-zero: 2 and -1 both give a box
    // that can't be typed in.
    void kind_1_is_editable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("editable");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void kind_1_is_editable() {
        QFETCH(int, kind);
        QFETCH(bool, editable);
        QWidget host;
        ImageComboBox combo;
        QCOMPARE(combo.create(&host, kind, nullptr, 0, 0, 100, 400)->isEditable(), editable);
    }
    void items_keep_their_index_data_and_picture() {
        QWidget host;
        ImageList images;
        images.create(16, 16);
        ImageComboBox combo;
        QCOMPARE(combo.get_cur_sel(), -1);  // before create
        combo.create(&host, 0, &images, 0, 0, 100, 400);
        QCOMPARE(combo.get_cur_sel(), -1);
        // Adding returns the new item's index, counted from 0. The list has the right cell size
        // but holds no pictures, so the picture numbers used here are stored without needing a
        // picture behind them.
        QCOMPARE(combo.add_item("主窗口", 0), 0);
        // After the text come the picture, the indent and the data: 1, 2 and 4711, read back
        // below. Left out, the data reads as 0.
        QCOMPARE(combo.add_item("按钮1", 1, 2, 4711), 1);
        QCOMPARE(combo.add_item("按钮2", 1), 2);
        QCOMPARE(combo.item_data(2), 0);  // no data given
        QCOMPARE(combo.item_data(1), 4711);
        QCOMPARE(combo.item_indent(1), 2);
        // Setting replaces the picture and the text, and the indent falls from 2 back to 0 because
        // none is given. Only the data is carried over, so a caller who wants to keep the indent
        // must pass it again.
        combo.set_item(1, 5, "确定按钮");
        QCOMPARE(combo.item_text(1), QStringLiteral("确定按钮"));
        QCOMPARE(combo.item_data(1), 4711);  // the data survives
        QCOMPARE(combo.item_image(1), 5);
        QCOMPARE(combo.item_indent(1), 0);
        // An index outside the list is answered, not refused: -1 for data and picture, an empty
        // string for text. Existing items without data give 0, so the two cases can be told apart.
        QCOMPARE(combo.item_data(9), -1);
        QCOMPARE(combo.item_text(9), QString());
        QCOMPARE(combo.item_image(-1), -1);
        combo.set_cur_sel(2);
        QCOMPARE(combo.get_cur_sel(), 2);
        combo.delete_item(0);
        QCOMPARE(combo.get_count(), 2);
        // Emptying the box also drops the selection, so the current index returns to -1, as it was
        // before the first item.
        combo.reset_content();
        QCOMPARE(combo.get_count(), 0);
        QCOMPARE(combo.get_cur_sel(), -1);
    }

    // The dropped list is made when the box first drops it, with the box's delegate (the item
    // height set before it drops holds) and the pictures' size; a size that is the box's own is
    // not set, one that is not is.
    void the_dropped_list_is_made_when_it_first_drops_data() {
        QTest::addColumn<int>("larger");  // than the box's own pictures, by so many pixels
        QTest::newRow("the box's own size") << 0;
        QTest::newRow("larger pictures") << 8;
    }
    void the_dropped_list_is_made_when_it_first_drops() {
        QFETCH(int, larger);
        // The box's own size is taken from the running style, so the rows hold on any platform.
        // With small icons of 16 pixels the two rows use 16 and 24.
        const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) + larger;
        QWidget host;
        host.resize(200, 100);
        ImageList images;
        images.create(side, side);
        ImageComboBox combo;
        QComboBox* box = combo.create(&host, 0, &images, 0, 0, 150, 400);
        combo.add_item("主窗口", 0);
        combo.add_item("按钮1", 1, 2, 4711);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(box->findChild<QAbstractItemView*>() != nullptr, larger != 0);  // made to take the size
        QCOMPARE(box->iconSize(), QSize(side, side));
        // Set before the list is dropped, in the first row before it even exists. The height has
        // to reach the list by way of the box's delegate, which the size hint of 27 below proves.
        combo.set_item_height(27);
        box->showPopup();
        QAbstractItemView* list = box->findChild<QAbstractItemView*>();
        QVERIFY(list);
        // Showing a popup may need a few turns of the event loop, so this polls until the list is
        // visible instead of checking once.
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->sizeHintForIndex(list->model()->index(1, 0)).height(), 27);
        QCOMPARE(list->iconSize(), QSize(side, side));
        box->hidePopup();
        // Making and hiding the list must not replace the items: both are still there with their
        // data.
        QCOMPARE(combo.get_count(), 2);
        QCOMPARE(combo.item_data(1), 4711);
    }

    // ---- image list
    void create_twice_keeps_the_first_list() {
        ImageList list;
        // The second create asks for 24 pixels but gets the first handle and keeps 16-pixel cells.
        // To change the cell size the list has to be destroyed first, and the handle that follows
        // is a different one, so an old handle can't be taken for the new list.
        const quintptr first = list.create(16, 16);
        QVERIFY(first != 0);
        QCOMPARE(list.create(24, 24), first);
        QCOMPARE(list.image_size(), QSize(16, 16));
        QVERIFY(list.destroy_list());
        QCOMPARE(list.handle(), quintptr(0));
        QCOMPARE(list.add_image(sample(16, 16), 0xFF00FF, true), -1);  // no list
        const quintptr second = list.create(24, 24);
        QVERIFY(second != 0 && second != first);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.image_size(), QSize(24, 24));
    }
    void magenta_turns_transparent_when_masked() {
        // Magenta reads as 0xFF00FF whether red or blue comes first, so this test says nothing
        // about the byte order of the mask colour. The single red pixel shows that masking removes
        // only the matching colour.
        QImage picture = sample(16, 16, QColor(255, 0, 255));
        picture.setPixelColor(8, 8, Qt::red);
        QTemporaryDir dir;
        const QString path = dir.filePath("kind.bmp");
        QVERIFY(picture.save(path, "BMP"));
        ImageList list;
        list.create(16, 16);
        QCOMPARE(list.add_from_file(path, 0, 0xFF00FF, true), 0);
        QCOMPARE(list.add_from_file(path, 0, 0xFF00FF, true), 1);  // the same file twice
        // The same file without masking: its corner keeps alpha 255 where the masked copy has 0,
        // which ties the transparency to the flag and not to the file.
        QCOMPARE(list.add_from_file(path, 0, 0xFF00FF, false), 2);
        const QImage masked = list.pixmap(0).toImage();
        QCOMPARE(qAlpha(masked.pixel(0, 0)), 0);
        QCOMPARE(masked.pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(qAlpha(list.pixmap(2).toImage().pixel(0, 0)), 255);
        // A file that can't be read gives -1 and takes up no index, so the count stays at 3.
        QCOMPARE(list.add_from_file(dir.filePath("missing.bmp"), 0, 0xFF00FF, true), -1);
        QCOMPARE(list.count(), 3);
    }
    // A deferred picture takes its index at once, is drawn only when first asked for (through
    // the list or through its icon's paint), once, and then looks as an added picture does:
    // masked and fitted to the cell.
    void deferred_pictures_are_drawn_when_first_asked_for() {
        ImageList list;
        list.create(16, 16);
        int made = 0;
        // The picture is twice the cell size. The red block covers pixels 16 and 17 both ways, and
        // halving maps it onto the single pixel (8, 8). All four are red, so that pixel stays pure
        // red even if the scaling blends neighbours. The counter shows how often the picture was
        // really made.
        const auto picture = [&made] {
            ++made;
            QImage image = sample(32, 32, QColor(255, 0, 255));
            image.setPixelColor(16, 16, Qt::red);
            image.setPixelColor(17, 16, Qt::red);
            image.setPixelColor(16, 17, Qt::red);
            image.setPixelColor(17, 17, Qt::red);
            return image;
        };
        QCOMPARE(list.add_image(sample(16, 16), 0, false), 0);
        QCOMPARE(list.add_deferred(picture, 0xFF00FF, true), 1);
        QCOMPARE(list.add_deferred(picture, 0xFF00FF, true), 2);
        QCOMPARE(list.add_image(sample(16, 16, Qt::green), 0, false), 3);
        QCOMPARE(list.count(), 4);
        const QIcon icon = list.icon(1);
        QVERIFY(!icon.isNull());
        // The icon never claims more than its 16-pixel cell, even when asked for 32, but goes down
        // to 8 when asked for less.
        QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(16, 16));
        QCOMPARE(icon.actualSize(QSize(8, 8)), QSize(8, 8));
        QCOMPARE(made, 0);  // asking for an icon and its size draws nothing

        QImage canvas(16, 16, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The painter is confined to its own block so that it has finished with the canvas
            // before the pixels are read.
            QPainter p(&canvas);
            icon.paint(&p, QRect(0, 0, 16, 16));
        }
        QCOMPARE(made, 1);
        QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::white));  // the mask colour is transparent
        QCOMPARE(canvas.pixelColor(8, 8), QColor(Qt::red));
        const QImage direct = list.pixmap(1).toImage();
        QCOMPARE(made, 1);  // drawn once, kept
        QCOMPARE(direct.size(), QSize(16, 16));
        QCOMPARE(qAlpha(direct.pixel(0, 0)), 0);
        // The second deferred picture comes from the same function but is made separately, raising
        // the counter to 2, and must equal the first pixel for pixel.
        QCOMPARE(list.pixmap(2).toImage(), direct);
        QCOMPARE(made, 2);
        QCOMPARE(list.pixmap(3).toImage().pixelColor(0, 0), QColor(Qt::green));  // neighbours keep their pictures
        QCOMPARE(list.icon(2).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
        // An empty function is refused at once, not when the picture is first wanted, and leaves
        // the count at 4.
        QCOMPARE(list.add_deferred(nullptr, 0, false), -1);
        QCOMPARE(list.count(), 4);
    }
    void bmp_bytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("index");
        QTest::newRow("24-bit picture") << encoded(sample(16, 16), "BMP") << 0;
        // A BMP starts with a 14-byte file header and an information header of at least 40 bytes
        // as written here, so 40 bytes end inside the second one.
        QTest::newRow("shorter than its headers") << encoded(sample(16, 16), "BMP").left(40) << -1;
        // These bytes are a perfectly good picture in another format; this entry point accepts BMP
        // and nothing else.
        QTest::newRow("not a BMP") << encoded(sample(16, 16), "PNG") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void bmp_bytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, index);
        ImageList list;
        list.create(16, 16);
        QCOMPARE(list.add_from_bmp_bytes(bytes, 0, true), index);
    }

    // ---- icon buttons
    void icon_and_text_are_centred_together_data() {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("TW");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("icon");
        QTest::addColumn<QPoint>("text");
        // A 16-pixel icon on a 24-pixel button without text starts at 1: the gap still counts.
        QTest::newRow("no text") << 24 << 0 << 0 << QPoint(1, 4) << QPoint(22, 7);
        // The expected values imply a gap of 5: the free width is 100 - 16 - 5 - 24 = 55, half of
        // it is 27, and the text starts at 27 + 16 + 5 = 48. Vertically the icon sits at (24 - 16)
        // / 2 = 4 and the text at (24 - 10) / 2 = 7.
        QTest::newRow("with text") << 100 << 24 << 0 << QPoint(27, 4) << QPoint(48, 7);
        // State 3 moves icon and text one pixel right and down together, so their distance stays
        // the same.
        QTest::newRow("pressed") << 100 << 24 << 3 << QPoint(28, 5) << QPoint(49, 8);
        QTest::newRow("disabled") << 100 << 24 << 4 << QPoint(27, 4) << QPoint(48, 7);
        // Here 101 - 16 - 5 - 25 is again 55, and 55 / 2 drops the half pixel to give 27.
        QTest::newRow("odd widths truncate") << 101 << 25 << 2 << QPoint(27, 4) << QPoint(48, 7);
    }
    void icon_and_text_are_centred_together() {
        QFETCH(int, W);
        QFETCH(int, TW);
        QFETCH(int, state);
        QFETCH(QPoint, icon);
        QFETCH(QPoint, text);
        const IconButtonPlacement p = place_icon_button(W, 24, TW, 10, 16, 16, true, state);
        QCOMPARE(p.icon, icon);
        QCOMPARE(p.text, text);
    }
    // Applying twice must leave a single helper object under the button, which is why its direct
    // children are counted. Buttons without an icon are passed over. The state afterwards follows
    // later enabling and disabling without another call.
    void apply_installs_plain_buttons_with_icons_once() {
        QWidget dialog;
        auto* with_icon = new QPushButton(QIcon(QPixmap::fromImage(sample(16, 16))), "打开", &dialog);
        auto* without = new QPushButton("取消", &dialog);
        auto* disabled = new QPushButton(QIcon(QPixmap::fromImage(sample(16, 16))), "新建", &dialog);
        disabled->setEnabled(false);
        apply_icon_buttons(&dialog);
        apply_icon_buttons(&dialog);
        QVERIFY(is_icon_button(with_icon));
        QVERIFY(!is_icon_button(without));
        QCOMPARE(with_icon->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(get_icon_button_state(with_icon), int(icon_button_normal));
        QCOMPARE(get_icon_button_state(disabled), int(icon_button_disabled));  // greyed from the start
        disabled->setEnabled(true);
        QCOMPARE(get_icon_button_state(disabled), int(icon_button_normal));
        with_icon->setEnabled(false);
        QCOMPARE(get_icon_button_state(with_icon), int(icon_button_disabled));
    }
    void the_default_font_is_12_pixels() {
        // The family read back is the one asked for, not the one the system found, so this passes
        // on machines without that font. The second family in the list is the fallback for them.
        const QFont f = create_default_button_font();
        QCOMPARE(f.pixelSize(), 12);
        QCOMPARE(f.family(), QStringLiteral("宋体"));
        QVERIFY(f.families().contains("WenQuanYi Micro Hei"));
    }

    // ---- pictures
    void pictures_load_from_their_bytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("PNG") << encoded(sample(37, 21), "PNG");
        // JPEG changes colours slightly, which does no harm here because only the size is
        // compared.
        QTest::newRow("JPEG") << encoded(sample(37, 21), "JPG");
        QTest::newRow("BMP") << encoded(sample(37, 21), "BMP");
        // Qt reads GIF but has no writer for it, so this row holds ready-made bytes. The picture
        // has to be 37 by 21 like the others, as the test checks one size for all rows.
        QTest::newRow("GIF") << QByteArray::fromBase64(
            "R0lGODlhJQAVAIAAAAAA/wAAACwAAAAAJQAVAAACHoSPqcvtD6OctNqLs968+w+G4kiW5omm6sq27gsXADs=");
    }
    void pictures_load_from_their_bytes() {
        QFETCH(QByteArray, bytes);
        GdiplusImage image;
        QVERIFY(image.load_from_bytes(bytes));
        QCOMPARE(gdiplus_last_status(), int(gdiplus_ok));
        QCOMPARE(image.get_width(), 37u);
        QCOMPARE(image.get_height(), 21u);
        // The image keeps the whole encoded input in its stream while it is loaded, and disposing
        // releases both the picture and those bytes.
        QCOMPARE(image.stream().size(), bytes.size());
        image.dispose();
        QVERIFY(!image.native());
        QVERIFY(!image.stream().holds_data());
    }
    void bad_bytes_fail_and_leave_nothing() {
        GdiplusImage image;
        QVERIFY(!image.load_from_bytes("not a picture"));
        QVERIFY(gdiplus_last_status() != gdiplus_ok);
        QVERIFY(!image.native());
        QVERIFY(!image.load_from_bytes(QByteArray()));
        // A marker value is planted in the status so that a dispose which wrongly made a call, and
        // so overwrote the status, would be noticed.
        set_gdiplus_last_status(gdiplus_generic_error);
        image.dispose();  // nothing held: no call, the status stays
        QCOMPARE(gdiplus_last_status(), int(gdiplus_generic_error));
    }
    void drawing_stretches_the_whole_picture() {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The painter is a temporary and ends with this statement, before the picture is encoded.
        // The left half stays red and the right half turns green.
        QPainter(&picture).fillRect(50, 0, 50, 50, Qt::green);
        GdiplusImage image;
        QVERIFY(image.load_from_bytes(encoded(picture, "PNG")));
        QImage surface(200, 100, QImage::Format_RGB32);
        surface.fill(Qt::black);
        {
            GdiplusGraphics g;
            QVERIFY(g.create_from_hwnd(&surface));
            QVERIFY(g.draw_image_rect(image, 0, 0, 200, 100));
            QCOMPARE(gdiplus_last_status(), int(gdiplus_ok));
            QVERIFY(!g.draw_image_rect(image, 0, 0, 200, 100, 3));  // only pixels
        }
        // Doubling the size moves the colour seam from 50 to 100. The samples at 95 and 105 keep
        // five pixels away from it, so blending at the seam can't upset them, and the outer ones
        // show that the picture reaches the edges.
        QCOMPARE(surface.pixelColor(10, 90), QColor(Qt::red));
        QCOMPARE(surface.pixelColor(95, 50), QColor(Qt::red));
        QCOMPARE(surface.pixelColor(105, 50), QColor(Qt::green));
        QCOMPARE(surface.pixelColor(195, 95), QColor(Qt::green));
    }
    // A paint event's painter lent to the graphics: drawn through, left active and as it was.
    void a_lent_painter_is_drawn_through_and_left_as_it_was() {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        GdiplusImage image;
        QVERIFY(image.load_from_bytes(encoded(picture, "PNG")));
        QImage surface(40, 40, QImage::Format_RGB32);
        surface.fill(Qt::black);
        QPainter painter(&surface);
        // The shift is what tells the cases apart: a picture drawn at 0, 0 with size 20 covers 20
        // to 39 across. If the shift were ignored or reset, the two pixel checks at the end would
        // come out the other way round.
        painter.translate(20, 0);
        {
            GdiplusGraphics g;
            QVERIFY(!g.create_from_hdc(nullptr));
            QCOMPARE(gdiplus_last_status(), int(gdiplus_invalid_parameter));
            QVERIFY(g.create_from_hdc(&painter));
            QCOMPARE(g.native(), static_cast<void*>(&painter));
            QVERIFY(g.draw_image_rect(image, 0, 0, 20, 20));
        }  // destroyed: the painter is given back, not ended
        QVERIFY(painter.isActive());
        QCOMPARE(painter.transform(), QTransform::fromTranslate(20, 0));
        painter.end();
        QCOMPARE(surface.pixelColor(25, 10), QColor(Qt::red));  // drawn in the painter's co-ordinates
        QCOMPARE(surface.pixelColor(10, 10), QColor(Qt::black));
        // This painter was never begun on anything. Lending it fails as a null one does, and the
        // graphics then hold nothing to delete.
        QPainter ended;
        GdiplusGraphics g;
        QVERIFY(!g.create_from_hdc(&ended));  // a painter that paints nothing
        QVERIFY(!g.delete_graphics());
    }
    void clear_paints_opaque_white_by_default() {
        QImage surface(8, 8, QImage::Format_ARGB32);
        // The surface starts fully transparent, so the final value shows that clearing sets the
        // alpha as well as the colour.
        surface.fill(Qt::transparent);
        GdiplusGraphics g;
        QVERIFY(!g.clear());  // nothing created yet
        QVERIFY(g.create_from_hwnd(&surface));
        QVERIFY(g.clear());
        QVERIFY(g.delete_graphics());
        QVERIFY(!g.delete_graphics());
        QCOMPARE(surface.pixel(3, 3), 0xFFFFFFFFu);
    }
    // A scroll bar drawn band by band looks as the style draws it whole: tall and low, a height
    // that is no whole number of bands, the slider at either end and between, pressed, hovered
    // and disabled, over an opaque and a half-transparent ground, moved on the picture and on a
    // picture of twice the pixels.
    void banded_scroll_bars_look_as_the_style_draws_them_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("state");  // 0 plain, 1 slider pressed, 2 slider hovered, 3 disabled
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<qreal>("ratio");
        const QColor white(Qt::white), half(200, 30, 30, 128);
        // The rows around one band take their heights from the style's own constant, so they stay
        // on either side of the limit if it is changed.
        const int band = BandedScrollBarStyle::band_height;
        QTest::newRow("tall, slider at the top") << Qt::Vertical << QSize(16, 517) << 0 << 0 << white << QPoint() << 1.0;
        QTest::newRow("tall, slider between") << Qt::Vertical << QSize(16, 517) << 430 << 0 << white << QPoint() << 1.0;
        QTest::newRow("tall, slider at the bottom") << Qt::Vertical << QSize(16, 517) << 1000 << 0 << white << QPoint() << 1.0;
        QTest::newRow("slider pressed") << Qt::Vertical << QSize(16, 300) << 500 << 1 << white << QPoint() << 1.0;
        QTest::newRow("slider hovered") << Qt::Vertical << QSize(16, 300) << 500 << 2 << white << QPoint() << 1.0;
        QTest::newRow("disabled") << Qt::Vertical << QSize(16, 300) << 500 << 3 << white << QPoint() << 1.0;
        QTest::newRow("half-transparent ground") << Qt::Vertical << QSize(16, 300) << 500 << 0 << half << QPoint() << 1.0;
        QTest::newRow("one band and a row") << Qt::Vertical << QSize(16, band + 1) << 500 << 0 << white << QPoint() << 1.0;
        QTest::newRow("lower than a band") << Qt::Vertical << QSize(16, band - 1) << 500 << 0 << white << QPoint() << 1.0;
        QTest::newRow("moved on the picture") << Qt::Vertical << QSize(16, 300) << 250 << 0 << white << QPoint(7, 45) << 1.0;
        QTest::newRow("twice the pixels") << Qt::Vertical << QSize(16, 300) << 250 << 0 << white << QPoint(3, 5) << 2.0;
        QTest::newRow("wide horizontal") << Qt::Horizontal << QSize(700, 16) << 300 << 0 << white << QPoint() << 1.0;
    }
    void banded_scroll_bars_look_as_the_style_draws_them() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(int, value);
        QFETCH(int, state);
        QFETCH(QColor, ground);
        QFETCH(QPoint, at);
        QFETCH(qreal, ratio);
        QScrollBar bar(orientation);
        bar.resize(size);
        bar.setRange(0, 1000);
        bar.setPageStep(120);
        bar.setValue(value);
        bar.setEnabled(state != 3);
        // The option is filled by hand because the scroll bar's own function for it is protected.
        // initFrom copies what all widgets share, such as rectangle, palette and state, and leaves
        // the slider's values to be set here.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = orientation;
        if (orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.sliderPosition = option.sliderValue = bar.value();
        option.subControls = QStyle::SC_All;
        // Both parts are needed: the active sub-control says which piece is meant, and the state
        // flag says what is happening to it.
        if (state == 1 || state == 2) {
            option.activeSubControls = QStyle::SC_ScrollBarSlider;
            option.state |= state == 1 ? QStyle::State_Sunken : QStyle::State_MouseOver;
        }
        BandedScrollBarStyle banded;
        // Both styles draw through this one function, so the style is the only difference between
        // the two pictures. The picture is made just large enough for the shifted bar: size 16 by
        // 300 at (3, 5) with ratio 2 gives 38 by 610 pixels.
        const auto draw = [&](QStyle* style) {
            QImage image(((QSizeF(size) + QSizeF(at.x(), at.y())) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(ground);
            QPainter painter(&image);
            painter.translate(at);
            style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
            return image;
        };
        const QImage whole = draw(QApplication::style());
        QCOMPARE(draw(&banded), whole);
        // Two pictures on which nothing was drawn would also be equal. The shift puts the bar
        // against the lower right corner, so a pixel just inside that corner lies on it.
        QVERIFY(whole.pixelColor(whole.width() - 2, whole.height() - 2) != ground);  // it drew the bar
    }

    // A banded bar keeps the bands it drew last and puts them in place again while the bar looks
    // the same: drawn once, then with one thing changed, it looks as the style draws it changed.
    void kept_bands_follow_what_the_bar_shows_data() {
        QTest::addColumn<QString>("change");
        // Each string is both the row's name and the value the test compares with. A name that
        // matches none of the comparisons changes nothing and behaves like the first row, so a
        // renamed row must be renamed in the test too.
        for (const char* change : {"none", "slider moved", "at the bottom", "slider pressed", "slider hovered",
                                   "arrow pressed", "disabled", "inactive window", "other palette", "taller",
                                   "moved on the picture", "no arrows"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void kept_bands_follow_what_the_bar_shows() {
        QFETCH(QString, change);
        QScrollBar bar(Qt::Vertical);
        bar.resize(16, 300);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 1000;
        option.pageStep = 20;
        option.singleStep = 1;
        option.sliderPosition = option.sliderValue = 0;
        option.subControls = QStyle::SC_All;
        // A disabled and an inactive bar are drawn in colours of their own.
        for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::WindowText}) {
            option.palette.setColor(QPalette::Disabled, role, QColor(200, 40, 40));
            option.palette.setColor(QPalette::Inactive, role, QColor(40, 40, 200));
        }
        // One style object serves both draws, since bands kept from the first are what the second
        // might wrongly reuse. The function below takes the option and the offset by reference and
        // therefore sees changes made after it is defined.
        BandedScrollBarStyle banded;
        QPoint at;
        const auto draw = [&](QStyle* style) {
            // The widget's own rectangle is all it paints on.
            QImage image(at.x() + option.rect.right() + 1, at.y() + option.rect.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(at);
            style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
            return image;
        };
        (void)draw(&banded);
        // The first draw has filled the kept bands by now. From here one thing is changed in the
        // option or the offset, while the bar widget itself stays as it was, so the style has to
        // notice the change from what it is asked to draw.
        if (change == QLatin1String("slider moved")) option.sliderPosition = option.sliderValue = 400;
        if (change == QLatin1String("at the bottom")) option.sliderPosition = option.sliderValue = 1000;
        if (change == QLatin1String("slider pressed") || change == QLatin1String("slider hovered")) {
            option.activeSubControls = QStyle::SC_ScrollBarSlider;
            option.state |= change == QLatin1String("slider pressed") ? QStyle::State_Sunken : QStyle::State_MouseOver;
        }
        if (change == QLatin1String("arrow pressed")) {
            option.activeSubControls = QStyle::SC_ScrollBarAddLine;
            option.state |= QStyle::State_Sunken;
        }
        // The flag and the palette's colour group change together, as they do for a real widget: a
        // style may look at either to choose its colours.
        if (change == QLatin1String("disabled")) {
            option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        if (change == QLatin1String("inactive window")) {
            option.state &= ~QStyle::State_Active;
            option.palette.setCurrentColorGroup(QPalette::Inactive);
        }
        if (change == QLatin1String("other palette")) option.palette.setColor(QPalette::Button, QColor(30, 160, 60));
        // The height goes from 300 to 390 in the option alone, and the picture grows with it
        // because its size is taken from the option's rectangle.
        if (change == QLatin1String("taller")) option.rect.setHeight(390);
        if (change == QLatin1String("moved on the picture")) at = QPoint(9, 40);
        if (change == QLatin1String("no arrows")) option.subControls &= ~(QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine);
        // The reference is drawn afresh by the application's style, and the comparison is exact,
        // so a single stale pixel from a kept band fails the row.
        const QImage whole = draw(QApplication::style());
        QCOMPARE(draw(&banded), whole);
    }

    // The token is changed in place: it is non-zero after the start, and shutting down sets the
    // caller's variable back to 0.
    void start_and_shut_down_pair() {
        quint32 token = start_gdiplus(0, false);
        QVERIFY(token != 0);
        shut_down_gdiplus(token);
        QCOMPARE(token, 0u);
    }
};

// Supplies main with the application object the widgets need. The class is defined in a source
// file and not in a header, so the generated meta-object code has to be included after it.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
