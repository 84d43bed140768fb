/*
 * Checks the Android drawable XML made for buttons and list items, the window that exports and
 * previews it, and the launch data for the nine-patch tool. The expected files are spelled out by
 * helpers in the unnamed namespace and compared byte for byte, so spaces and line ends count as
 * much as colours. For the window, answer() swaps the prompts for recorders that write into a
 * Told, and the tests then read the messages, the exported file or the preview pixels. Widgets are
 * found by object name, so renaming one in the window breaks the lookup here.
 */
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/drawable_maker_window.h"
#include "dialogs/drawable_ninepatch.h"
#include "dialogs/drawable_xml.h"
#include "common/widgets/style_colour_picker.h"
#include "support/file_bytes.h"

using namespace qiv;

namespace {

// The separator goes between lines only, so an expected file ends right after its last entry with
// no final CRLF.
QByteArray crlf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")).toUtf8(); }

const char* const kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const char* const kSelector = "<selector xmlns:android=\"http://schemas.android.com/apk/res/android\">";

// The two-state button file, written out line by line.
QByteArray two_state(const QString& pressed, const QString& normal, const QString& radius, const QString& width,
                     const QString& border) {
    // Built once because both states carry the same corners and stroke; only the solid colour
    // differs between them.
    const QString corners = QStringLiteral("            <corners android:radius=\"%1dip\"/>").arg(radius);
    // The two-argument arg() fills both places in one pass, so a typed width that itself held a
    // percent mark and a digit would not be filled again.
    const QString stroke = QStringLiteral("            <stroke android:width=\"%1dp\" android:color=\"%2\"/>").arg(width, border);
    // The pressed item has to come first: Android takes the first item whose states match, and the
    // item without a state matches in every case. The blank after the first closing item tag
    // belongs to the expected bytes.
    return crlf({kDecl, kSelector, "",
                 "    <item android:state_pressed=\"true\">",
                 "        <shape>",
                 QStringLiteral("            <solid android:color=\"%1\"/>").arg(pressed),
                 corners, stroke,
                 "        </shape>",
                 "    </item> ",
                 "",
                 "    <item>",
                 "        <shape>",
                 QStringLiteral("            <solid android:color=\"%1\"/>").arg(normal),
                 corners, stroke,
                 "        </shape>",
                 "    </item>",
                 "",
                 "</selector>"});
}

// Equals the two-state file without its pressed item, which is what an export gives when the
// pressed state is turned off.
QByteArray one_state(const QString& normal, const QString& radius, const QString& width, const QString& border) {
    return crlf({kDecl, kSelector, "",
                 "    <item>",
                 "        <shape>",
                 QStringLiteral("            <solid android:color=\"%1\"/>").arg(normal),
                 QStringLiteral("            <corners android:radius=\"%1dip\"/>").arg(radius),
                 QStringLiteral("            <stroke android:width=\"%1dp\" android:color=\"%2\"/>").arg(width, border),
                 "        </shape>",
                 "    </item>",
                 "",
                 "</selector>"});
}

QByteArray list_item(const QString& pressed, const QString& normal, const QString& border) {
    // One arg() call replaces both occurrences of %1, so start and end colour are equal and the
    // gradient shows as a flat fill.
    const auto gradient = [](const QString& c) {
        return QStringLiteral("            <gradient android:angle=\"270.0\" android:endColor=\"%1\" android:startColor=\"%1\" />").arg(c);
    };
    // This line brings its own two trailing blanks, while the gradient lines get theirs where they
    // are used: two for pressed and focused, one for normal.
    const QString stroke = QStringLiteral("            <stroke android:width=\"1.0px\" android:color=\"%1\" />  ").arg(border);
    // Pressed and focused share one colour and stand before the item without a state. The uneven
    // trailing blanks are part of the comparison, so an editor that strips them from these strings
    // breaks the test.
    return crlf({QString(kDecl) + "  ",
                 QString(kSelector) + "  ",
                 "  ",
                 "    <item android:state_pressed=\"true\"><shape android:shape=\"rectangle\">  ",
                 gradient(pressed) + "  ",
                 stroke,
                 "        </shape></item>",
                 "          ",
                 "    <item android:state_focused=\"true\"><shape android:shape=\"rectangle\">  ",
                 gradient(pressed) + "  ",
                 stroke,
                 "        </shape></item> ",
                 "         ",
                 "    <item><shape android:shape=\"rectangle\">  ",
                 gradient(normal) + " ",
                 stroke,
                 "        </shape></item>  ",
                 "  ",
                 "</selector>  "});
}

// What the window said, in order, and the path the next save question will answer. An empty path
// stands for a cancelled question.
struct Told {
    QStringList messages;
    QString save_path;
};

// The prompts hold told by reference, so a test can change save_path or clear messages between
// exports without setting the prompts again.
void answer(DrawableMakerWindow& w, Told& told) {
    ToolDialogPrompts p;
    p.tell = [&told](const QString& text, const QString&) { told.messages << text; };
    p.choose_save_file = [&told](const QString& title, const QString& filter, const QString&) {
        // The question itself is logged as title, blank, filter. An export that gets as far as
        // asking therefore leaves one entry before its success or failure text.
        told.messages << title + QStringLiteral(" ") + filter;
        return told.save_path;
    };
    w.set_prompts(p);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the rows for the slot it is named after.
class TestDrawableMaker : public QObject {
    Q_OBJECT
private slots:
    // The number keeps red in its low byte and blue in its third, while the text reads alpha, red,
    // green, blue. So 0xE3D78C has red 8C, green D7 and blue E3, and becomes #FF8CD7E3 with a
    // fixed alpha of FF.
    void argb_hex_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("hex");
        QTest::newRow("green 187") << 0x00BB00 << QString("#FF00BB00");
        QTest::newRow("red low byte") << 0x0000FF << QString("#FFFF0000");
        QTest::newRow("list pressed") << 0xE3D78C << QString("#FF8CD7E3");
        QTest::newRow("white") << 0xFFFFFF << QString("#FFFFFFFF");
        // The literal does not fit a signed int, hence the cast. Only the low three bytes 000001
        // matter: red 01, green 00, blue 00.
        QTest::newRow("high byte ignored") << int(0xFF000001) << QString("#FF010000");
    }
    void argb_hex() {
        QFETCH(int, colour);
        QFETCH(QString, hex);
        QCOMPARE(colour_to_argb_hex(colour), hex);
    }

    void button_xml_data() {
        QTest::addColumn<bool>("pressed_state");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("defaults") << true << QString("1") << QString("10")
                                  << two_state("#FF008000", "#FF00BB00", "10", "1", "#FF808080");
        QTest::newRow("one state") << false << QString("1") << QString("10")
                                   << one_state("#FF00BB00", "10", "1", "#FF808080");
        // Typed texts go in as they are, even when they are no numbers.
        QTest::newRow("as typed") << false << QString(" 2.5") << QString("八") << one_state("#FF00BB00", "八", " 2.5", "#FF808080");
    }
    void button_xml() {
        QFETCH(bool, pressed_state);
        QFETCH(QString, width);
        QFETCH(QString, radius);
        QFETCH(QByteArray, expected);
        // Only three fields are set; the colours stay at the defaults of the settings type, and
        // the expected rows depend on those.
        ButtonDrawableSettings s;
        s.pressed_state = pressed_state;
        s.border_width = width;
        s.corner_radius = radius;
        QCOMPARE(button_drawable_xml(s).toUtf8(), expected);
    }

    void list_item_xml() {
        QCOMPARE(list_item_drawable_xml({}).toUtf8(), list_item("#FF8CD7E3", "#FFFFFFFF", "#FF808080"));
        // The settings list normal, pressed, border, whereas list_item takes pressed first. Each
        // value uses a different byte, so a swapped field or channel shows: 0x000001 is the normal
        // colour #FF010000 and 0x020000 the pressed colour #FF000002.
        QCOMPARE(list_item_drawable_xml({0x000001, 0x020000, 0x000300}).toUtf8(),
                 list_item("#FF000002", "#FF010000", "#FF000300"));
    }

    // Through the window: the defaults, the empty-field stops, the file and its message, and a
    // file that cannot be written.
    void exports() {
        QTemporaryDir dir;
        DrawableMakerWindow w;
        // The window lives on the stack, so a close must not delete it as well.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        Told told;
        answer(w, told);
        auto* width = w.findChild<QLineEdit*>(QStringLiteral("编辑框1"));
        auto* radius = w.findChild<QLineEdit*>(QStringLiteral("编辑框2"));
        width->clear();
        w.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        width->setText(QStringLiteral("1"));
        radius->clear();
        w.export_button_drawable();
        // Only the two refusals are recorded, which also shows that the checks run before the save
        // question.
        QCOMPARE(told.messages, (QStringList{"边框宽度不能为空", "边框圆角不能为空"}));
        radius->setText(QStringLiteral("10"));
        told.messages.clear();
        w.export_button_drawable();  // cancelled: nothing
        // save_path is still empty here, so the question is the only entry and no success or
        // failure text follows.
        QCOMPARE(told.messages, QStringList{"导出配置文件 配置文件(*.xml)|*.xml"});
        told.save_path = dir.path() + QStringLiteral("/按钮.xml");
        test::write_bytes(told.save_path, "old longer content that must go entirely");
        told.messages.clear();
        w.export_button_drawable();
        QCOMPARE(told.messages.last(), QStringLiteral("配置文件导出成功，请将其导入到res资源的drawable图片资源中"));
        QCOMPARE(test::read_bytes(told.save_path), two_state("#FF008000", "#FF00BB00", "10", "1", "#FF808080"));
        w.findChild<QCheckBox*>(QStringLiteral("选择框1"))->setChecked(false);
        w.export_button_drawable();
        // The one-state file is shorter than the two-state file it replaces at the same path, so
        // equality also shows that no old tail is left.
        QCOMPARE(test::read_bytes(told.save_path), one_state("#FF00BB00", "10", "1", "#FF808080"));
        // 0x0000FF is pure red in this byte order, and it turns up as the pressed and focused
        // colour of the list item file.
        w.findChild<StyleColourPicker*>(QStringLiteral("颜色选择器5"))->choose(0x0000FF);
        w.findChild<QPushButton*>(QStringLiteral("按钮3"))->click();
        QCOMPARE(test::read_bytes(told.save_path), list_item("#FFFF0000", "#FFFFFFFF", "#FF808080"));
        // A folder in the way, and a parent that is a file: both fail, for root as well.
        const QString blocked[] = {dir.path(), told.save_path + QStringLiteral("/x.xml")};
        // Both paths were put together before the loop reassigns save_path; the second needs it to
        // still name the regular file written above.
        for (const QString& path : blocked) {
            told.save_path = path;
            told.messages.clear();
            w.export_list_item_drawable();
            // One entry is the save question, the other the failure text that names the path.
            QCOMPARE(told.messages.size(), 2);
            QVERIFY2(told.messages[1].startsWith(QStringLiteral("配置文件导出失败！\n") + path), qPrintable(told.messages[1]));
        }
    }

    // The previews: pressing shows the pressed colour until the release, only when ticked;
    // the corner is drawn with radius half the typed value.
    void previews() {
        DrawableMakerWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        auto* canvas = w.findChild<DrawablePreview*>(QStringLiteral("画板1"));
        // The middle of the list preview's rectangle: halfway from 30 to 230 is 130, and halfway
        // from 30 to 100 is 65. The same point is used for both canvases.
        const QPoint inside(130, 65);
        QCOMPARE(canvas->picture().pixelColor(inside), QColor(0, 187, 0));
        QCOMPARE(canvas->picture().pixelColor(5, 5), QColor(Qt::white));
        QTest::mousePress(canvas, Qt::LeftButton);
        QCOMPARE(canvas->picture().pixelColor(inside), QColor(0, 128, 0));
        QTest::mouseRelease(canvas, Qt::LeftButton);
        QCOMPARE(canvas->picture().pixelColor(inside), QColor(0, 187, 0));
        w.findChild<QCheckBox*>(QStringLiteral("选择框1"))->setChecked(false);
        // With the box unticked the press must leave the normal colour in place.
        QTest::mousePress(canvas, Qt::LeftButton);
        QCOMPARE(canvas->picture().pixelColor(inside), QColor(0, 187, 0));
        QTest::mouseRelease(canvas, Qt::LeftButton);
        // A corner of 40 is a circle of radius 20: (33, 33) lies outside it, (45, 45) inside.
        w.findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(QStringLiteral("40"));
        // The text is not a number, and the preview must still draw the shape.
        w.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("不是数"));
        w.refresh_button_preview();
        // Taking (30, 30) as the shape's corner, the circle's centre is (50, 50). (33, 33) is
        // about 24 away and stays white, (45, 45) is about 7 away and is filled.
        QCOMPARE(canvas->picture().pixelColor(33, 33), QColor(Qt::white));
        QCOMPARE(canvas->picture().pixelColor(45, 45), QColor(0, 187, 0));
        auto* list = w.findChild<DrawablePreview*>(QStringLiteral("画板2"));
        // The 1-pixel border from (30, 30) up to, not including, (230, 100).
        QCOMPARE(list->picture().pixelColor(30, 65), QColor(128, 128, 128));
        // The last pixel inside the border; the next two checks take the first column and the
        // first row beyond it.
        QCOMPARE(list->picture().pixelColor(229, 99), QColor(128, 128, 128));
        QCOMPARE(list->picture().pixelColor(230, 65), QColor(Qt::white));
        QCOMPARE(list->picture().pixelColor(130, 100), QColor(Qt::white));
        QTest::mousePress(list, Qt::LeftButton);
        // 140, 215, 227 is 8C, D7, E3, the same default pressed colour that the list item XML test
        // expects.
        QCOMPARE(list->picture().pixelColor(inside), QColor(140, 215, 227));
        QTest::mouseRelease(list, Qt::LeftButton);
        QCOMPARE(list->picture().pixelColor(inside), QColor(255, 255, 255));
    }

    // The nine-patch tool runs java -jar on the shipped jar; a missing jar or java is named.
    void ninepatch() {
        QTemporaryDir dir;
        // The Java path is only handed over and compared; nothing is started in this test. An
        // empty program means no launch, and missing then holds the reason.
        NinePatchLaunch none = ninepatch_launch(dir.path(), QStringLiteral("/bin/true"));
        QVERIFY(none.program.isEmpty());
        QVERIFY(none.missing.startsWith(QStringLiteral("9宫格图片制作器不存在！")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sdk/tools/lib/draw9patch.jar")));  // a folder is no jar
        QVERIFY(ninepatch_launch(dir.path(), QStringLiteral("/bin/true")).program.isEmpty());
        // The folder has to go before a plain file is written at the jar path.
        QDir(dir.path()).rmdir(QStringLiteral("sdk/tools/lib/draw9patch.jar"));
        const QString jar = ninepatch_jar_path(dir.path());
        QVERIFY(test::write_bytes(jar, "PK"));
        // The jar is in place now, so the empty Java path is the only thing left to complain
        // about.
        const NinePatchLaunch no_java = ninepatch_launch(dir.path(), QString());
        QVERIFY(no_java.program.isEmpty());
        QVERIFY(no_java.missing.contains(QStringLiteral("Java")));
        const NinePatchLaunch launch = ninepatch_launch(dir.path(), QStringLiteral("/bin/true"));
        QCOMPARE(launch.program, QStringLiteral("/bin/true"));
        QCOMPARE(launch.arguments, (QStringList{"-jar", jar}));
        QVERIFY(launch.missing.isEmpty());
    }
};

// The window needs a QApplication, which this main creates. The moc file is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDrawableMaker)
#include "test_drawable_maker.moc"
