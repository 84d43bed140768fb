/*
 * Starts the whole IDE inside the test process with start_ide, on the folder of a
 * ProgramFolderFixture, and checks the window, menus, panes, fonts and pictures against fixed
 * values. Most tests own their folder and session as locals, folder first, so the session is
 * destroyed before the folder it runs on. Free helper functions turn widget state, font faces and
 * picture differences into text, so a failed comparison shows what was found. Some tests compare
 * pictures the build stored under QIV_BUILT_PROGRAM_FOLDER with the same pictures drawn now. The
 * tests share one process, so those that change the application font, the current folder or the
 * error hooks put them back.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QListWidget>
#include <QShortcut>
#include <QStatusBar>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "common/widgets/icon_button.h"
#include "shell/runtime_errors.h"
#include "common/widgets/paged_tabs.h"
#include "editor/class_library_catalogue.h"
#include "editor/routine_combo.h"
#include "shell/splash.h"
#include "shell/builtin_pictures.h"
#include "shell/splash_picture.h"
#include "shell/toolbar_glyphs.h"

#include "test_startup_fixture.h"
#include "shell/tool_paths.h"

using namespace qiv;

// Each observation names what it looks at: "tick:<menu item>", "hidden:<control>",
// "pane:<value>", "combo:<control>", "status:<part>", "timer:<name>", "interval:<timer>" or
// "x:<control>". "interval" reads a timer's period whether or not it still runs: 时钟2 stops at
// its first tick once the update check is done, which a loaded machine may reach before the
// observation.
static QString observe(MainWindow& w, const QString& what) {
    // Only the first colon separates: "timer:时钟_自动保存" gives kind "timer" and name "时钟_自动保存". The
    // name must be one the window has, since the lookups below use their result directly.
    const QString kind = what.section(':', 0, 0), name = what.section(':', 1);
    if (kind == "tick") return w.action(name)->isChecked() ? "1" : "0";
    // isHidden reports the control's own state. With isVisible, a control on a page that is not in
    // front would count as hidden although nothing hid it.
    if (kind == "hidden") return w.control(name)->isHidden() ? "1" : "0";
    if (kind == "combo") return QString::number(w.control<QComboBox>(name)->currentIndex());
    if (kind == "status") return w.control<QLabel>("状态条1_" + name)->text();
    if (kind == "x") return QString::number(w.control(name)->x());
    // A stopped timer reads "off" whatever its period, and a running one reads its period in
    // milliseconds, so one expected value covers both facts.
    if (kind == "timer") {
        auto* t = w.findChild<QTimer*>(name);
        return t->isActive() ? QString::number(t->interval()) : "off";
    }
    if (kind == "interval") return QString::number(w.findChild<QTimer*>(name)->interval());
    // What is left is taken as "pane" without testing the kind. A name not handled here gives "?",
    // which no row expects, so a misspelt observation fails.
    const PaneState& p = w.ide().panes;
    if (name == "属性区宽度") return QString::number(p.property_pane_width);
    if (name == "组件区宽度") return QString::number(p.component_pane_width);
    if (name == "输出区高度") return QString::number(p.output_pane_height);
    return "?";
}

// The faces a font lays a Latin and a Chinese text out in, with their pixel sizes.
QStringList faces_used(const QFont& font) {
    // Font fallback works per character, so one font may use several faces. The two texts bring
    // out the Latin and the Chinese choice, and the list keeps the order of texts and runs, which
    // makes two lists comparable directly.
    QStringList faces;
    for (const QString& text : {QStringLiteral("Abc 1"), QStringLiteral("打开工程")}) {
        // A text layout has glyph runs only after a line was created between beginLayout and
        // endLayout. Without these calls the list would stay empty and any two fonts would seem
        // equal.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            faces << run.rawFont().familyName() + "/" + run.rawFont().styleName() + "/" + QString::number(run.rawFont().pixelSize());
    }
    return faces;
}

// The splash picture painted in two processes, the build's and start-up's: the same pixels,
// except that the title, a font's outline scaled up, may be smoothed a little differently at its
// edges; there each pixel's 3 x 3 neighbourhood must agree on average within an eighth of the
// range. Empty when they agree, else where they do not.
QString splash_difference(const QImage& built, const QImage& painted) {
    // With one common format, pixel values compare directly, and differences in alpha or in
    // storage do not count.
    const QImage a = built.convertToFormat(QImage::Format_RGB32), b = painted.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    // Covers x 24 to 199 and y 56 to 119. In a 424 x 232 picture the 3 x 3 neighbourhood of each
    // of these pixels lies inside the image, so smoothed needs no bounds check; a title area that
    // touches the border would need one.
    const QRect title(24, 56, 176, 64);  // above the version line
    const auto smoothed = [](const QImage& image, int x, int y) {
        int sum[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb v = image.pixel(x + dx, y + dy);
                sum[0] += qRed(v), sum[1] += qGreen(v), sum[2] += qBlue(v);
            }
        // Whole-number averages per channel. One white pixel among eight black ones gives 255 / 9
        // = 28, two give 510 / 9 = 56, so against an all-black neighbourhood the first is within
        // the limit of 32 and the second is not.
        return std::array<int, 3>{sum[0] / 9, sum[1] / 9, sum[2] / 9};
    };
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            // Tolerance applies only inside the title area. Elsewhere smoothing is false from the
            // start, and a single differing pixel ends the comparison.
            bool smoothing = title.contains(x, y);
            if (smoothing) {
                const std::array<int, 3> u = smoothed(a, x, y), v = smoothed(b, x, y);
                // All three channels must stay within 32, an eighth of the 256 levels; one channel
                // beyond it clears the flag for good.
                for (int c = 0; c < 3; ++c) smoothing = smoothing && std::abs(u[c] - v[c]) <= 32;
            }
            // Reports the first mismatch in row order, with both colours in hexadecimal, so the
            // message says where to look in the picture.
            if (!smoothing)
                return QStringLiteral("(%1, %2): built %3, painted %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
        }
    return {};
}

// Qt Test runs the private slots as tests. A slot whose name ends in _data only fills a table, and
// the slot of the same name without that ending then runs once for each row.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void settings_of_config_ini_data() {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("expected");  // "observation=value"
        // A null string, which the test tells apart from a text by isNull, so this row runs
        // without a config.ini being written at all.
        const QString none;
        // The values that hold with no settings. The later rows list only what their own keys
        // affect, so a changed default needs changing here and wherever a row expects it
        // unchanged. The left splitter's x equals the property pane's width, 211.
        QTest::newRow("no config.ini") << none << QStringList{
            "tick:属性区=1", "tick:组件区=1", "tick:输出区=1", "pane:属性区宽度=211", "pane:组件区宽度=168",
            "pane:输出区高度=139", "combo:组合框_编译类型=0", "tick:不自动保存=1", "tick:每隔2分钟保存=0",
            "tick:每隔5分钟保存=0", "tick:每隔10分钟保存=0", "timer:时钟_自动保存=off",
            "tick:编译后打开APK位置(&G)=1", "tick:编译发布版后自动加密APK(&E)=1", "tick:只输出“调试输出”部分=1",
            "tick:输出系统全部输出信息=0", "status:1=版本：", "hidden:选择夹_工程夹=0", "hidden:选择夹_输出夹=0",
            "hidden:选择夹_组件夹=1", "hidden:分隔条_右边=1", "x:分隔条_左边=211", "interval:时钟2=100"};
        QTest::newRow("release build") << "[编译]\n编译方式=1\n" << QStringList{"combo:组合框_编译类型=1"};
        // Only index 1 has a value of its own here: 1 selects it, while 2 ends at index 0, the
        // same as with no file.
        QTest::newRow("other build type") << "[编译]\n编译方式=2\n" << QStringList{"combo:组合框_编译类型=0"};
        // Switching the pane off hides its splitter, captions and button as well, and moves the
        // splitter to x = -7, left of the window's edge, instead of 211.
        QTest::newRow("property pane off") << "[尺寸位置]\n属性区可视=假\n" << QStringList{
            "tick:属性区=0", "hidden:选择夹_工程夹=1", "hidden:分隔条_左边=1", "hidden:标签_属性区=1",
            "hidden:标签_属性区按钮=1", "hidden:图形按钮_属性区=1", "x:分隔条_左边=-7"};
        QTest::newRow("only 真 is true") << "[尺寸位置]\n属性区可视=true\n" << QStringList{"tick:属性区=0"};
        QTest::newRow("component pane off") << "[尺寸位置]\n组件区可视=假\n" << QStringList{
            "tick:组件区=0", "hidden:选择夹_组件夹=1", "hidden:标签_组件区=1"};
        QTest::newRow("output pane off") << "[尺寸位置]\n输出区可视=假\n" << QStringList{
            "tick:输出区=0", "hidden:选择夹_输出夹=1", "hidden:分隔条_下边=1", "hidden:标签_输出区=1",
            "hidden:标签_输出区按钮=1", "hidden:图形按钮_输出区=1"};
        QTest::newRow("sizes") << "[尺寸位置]\n属性区宽度=300\n组件区宽度=200\n输出区高度=100\n" << QStringList{
            "pane:属性区宽度=300", "pane:组件区宽度=200", "pane:输出区高度=100", "x:分隔条_左边=300"};
        // A text that is no number and an empty value both read as 0. The 211 and 139 of the first
        // row do not come back for a key that is present but unreadable.
        QTest::newRow("sizes that are no numbers") << "[尺寸位置]\n属性区宽度=宽\n输出区高度=\n" << QStringList{
            "pane:属性区宽度=0", "pane:输出区高度=0", "x:分隔条_左边=0"};
        // The setting is in minutes and the timer in milliseconds: 5 x 60 x 1000 = 300000.
        QTest::newRow("auto-save 5") << "[自动保存]\n保存周期=5\n" << QStringList{
            "tick:不自动保存=0", "tick:每隔5分钟保存=1", "timer:时钟_自动保存=300000"};
        QTest::newRow("auto-save 10") << "[自动保存]\n保存周期=10\n" << QStringList{
            "tick:每隔10分钟保存=1", "timer:时钟_自动保存=600000"};
        // There is no menu item for 3 minutes, so the value is passed over: "不自动保存" stays ticked
        // and the timer stays off.
        QTest::newRow("auto-save 3 keeps the definition") << "[自动保存]\n保存周期=3\n" << QStringList{
            "tick:不自动保存=1", "tick:每隔2分钟保存=0", "timer:时钟_自动保存=off"};
        QTest::newRow("build menu ticks off") << "[编译后打开APK位置]\n开启=假\n[编译后自动加密APK]\n开启=假\n"
                                              << QStringList{"tick:编译后打开APK位置(&G)=0",
                                                             "tick:编译发布版后自动加密APK(&E)=0"};
        // The two output items exclude each other, so both are observed: value 2 must tick one and
        // also clear the other.
        QTest::newRow("all output") << "[输出内容]\n输出方式=2\n" << QStringList{
            "tick:只输出“调试输出”部分=0", "tick:输出系统全部输出信息=1"};
        QTest::newRow("version") << "[当前版本]\n版本号=5.0\n" << QStringList{"status:1=版本：5.0"};
    }
    void settings_of_config_ini() {
        QFETCH(QString, config);
        QFETCH(QStringList, expected);
        ProgramFolderFixture folder;
        if (!config.isNull()) folder.write_config(config);
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        // Lets events that start-up left pending be handled before the controls are read.
        QCoreApplication::processEvents();
        for (const QString& e : expected) {
            // Only the first equals sign separates, so an expected value could contain one itself.
            const QString what = e.section('=', 0, 0), value = e.section('=', 1);
            QCOMPARE(observe(w, what), value);
        }
    }

    // The splash shows its picture once as start-up begins, before the main window is made,
    // and is gone when the window is set up.
    void the_splash_is_painted_before_the_main_window_is_made() {
        // Watches paint events during start-up. The count of main windows begins at -1, so the
        // check for 0 can pass only if a splash paint was seen.
        struct SplashPaints : QObject {
            int paints = 0;
            int main_windows_then = -1;
            bool eventFilter(QObject* o, QEvent* e) override {
                // The name is tested before the cast, and the window's type after it, so a control
                // of the same name in another window is not counted.
                if (e->type() == QEvent::Paint && o->objectName() == QStringLiteral("图片框1") &&
                    qobject_cast<SplashWindow*>(static_cast<QWidget*>(o)->window())) {
                    ++paints;
                    main_windows_then = 0;
                    for (QWidget* w : QApplication::topLevelWidgets()) main_windows_then += qobject_cast<MainWindow*>(w) != nullptr;
                }
                // Returning false lets the event go on to its widget; the filter only looks.
                return false;
            }
        } seen;
        // Set on the application object it sees the events of every object in this thread. It has
        // to be in place before start_ide, because the splash is painted inside that call.
        qApp->installEventFilter(&seen);
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        qApp->removeEventFilter(&seen);
        QCOMPARE(seen.paints, 1);
        QCOMPARE(seen.main_windows_then, 0);
        // The splash need not be gone when start_ide returns, so this waits while events are
        // handled.
        QTRY_VERIFY(!session->splash);
        const QImage picture = SplashWindow::draw_picture(QStringLiteral("1.0")).toImage();
        QCOMPARE(picture.size(), QSize(424, 232));
        // Counts pure white pixels in a 170 x 90 area, 15300 in all. More than 500 shows that
        // title strokes are there without fixing their exact shape.
        int white = 0;  // the title is drawn
        for (int y = 40; y < 130; ++y)
            for (int x = 30; x < 200; ++x) white += picture.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white > 500);
    }

    // The build paints the splash background into the program folder once; start-up paints the
    // version line over it, and the picture is the one start-up would paint whole (the title's
    // edges may be smoothed differently in the two processes). A file that is not such a picture
    // is painted over.
    void the_splash_picture_from_the_build_is_the_painted_one() {
        const QFont before = QApplication::font();
        QApplication::setFont(application_font(before));  // the program's font, as the build paints in
        // The guard puts the font back even when a check fails, because a failed QVERIFY returns
        // from the test at once.
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        const QString built = splash_picture_file(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER));
        QVERIFY(!read_splash_background(built).isNull());
        // The null version covers the picture without a given version text. Both pictures get the
        // same version, so only the source of the background differs.
        for (const QString& version : {QStringLiteral("5.0"), QString()}) {
            const QString difference = splash_difference(SplashWindow::draw_picture(version, built).toImage(),
                                                         SplashWindow::draw_picture(version).toImage());
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("version \"%1\" at %2").arg(version, difference)));
        }
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("splash.ppm"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The header announces 424 x 232 x 3 = 295104 bytes of pixels and none follow. The reader
        // must answer with a null image, and draw_picture must then give its fully painted result.
        f.write("P6\n424 232\n255\n");  // the header without its pixels
        f.close();
        QVERIFY(read_splash_background(bad).isNull());
        // Both pictures are painted in this process, so they must match exactly and no smoothing
        // tolerance is used.
        QCOMPARE(SplashWindow::draw_picture(QStringLiteral("5.0"), bad).toImage().convertToFormat(QImage::Format_RGB32),
                 SplashWindow::draw_picture(QStringLiteral("5.0")).toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The toolbar's and captions' pictures the build drew are the ones drawn now, at each size
    // stored; a size not stored, or no file, draws them. So are the design controls' four.
    void the_toolbar_and_builtin_pictures_from_the_build_are_the_drawn_ones() {
        const std::array<QImage, 4> stored = builtin_pictures(builtin_pictures_file(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER)));
        // The path leads to no file, so these pictures have to be drawn; comparing them with the
        // stored ones covers both ways of getting them.
        const std::array<QImage, 4> drawn = builtin_pictures(QStringLiteral("/nonexistent/builtin.ppm"));
        // The two arguments of draw_builtin_picture for each place in the array. The order of the
        // rows must follow the order in which builtin_pictures returns its four.
        const bool kinds[4][2] = {{true, false}, {true, true}, {false, false}, {false, true}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(stored[i], draw_builtin_picture(kinds[i][0], kinds[i][1]));
            QCOMPARE(drawn[i], stored[i]);
        }
        // The icons outlive the pictures read, as the toolbar's do.
        QList<QIcon> from_file, without_file;
        {
            // Both objects end with this block, before any icon is turned into pixels below. An
            // icon that still depended on its GlyphPictures would show up there.
            const GlyphPictures built(glyph_pictures_file(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER)));
            const GlyphPictures none(QStringLiteral("/nonexistent/glyphs.bin"));
            for (int g = 0; g <= int(Glyph::table); ++g)
                for (int size : {11, 16, 22, 20}) {
                    from_file << built.icon(Glyph(g), size);
                    without_file << none.icon(Glyph(g), size);
                }
        }
        const auto pixels = [](const QIcon& icon, int size) { return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32); };
        // Runs through the two flat lists, which were filled glyph by glyph with four sizes each:
        // glyph 2 at size 22 is at 2 x 4 + 2 = 10. Both pairs of loops must keep the same order
        // and bounds.
        int n = 0;
        for (int g = 0; g <= int(Glyph::table); ++g)
            for (int size : {11, 16, 22, 20}) {
                const QImage drawn = pixels(glyph_icon(Glyph(g), size), size);
                QCOMPARE(pixels(from_file[n], size), drawn);
                // The index moves on here, after both lists were read at the same place.
                QCOMPARE(pixels(without_file[n++], size), drawn);
            }
    }

    // The class-library tree and the palette's kind pictures are made when first shown; shown
    // through the window they are there, in order, with their pictures.
    void the_library_tree_and_the_palette_pictures_are_there_when_shown() {
        ProgramFolderFixture folder;
        // Copies only the files directly in the sdk folder, since entryList does not go into
        // subfolders, and does so before start_ide runs on the folder.
        for (const QString& f : QDir(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) + "/sdk").entryList(QDir::Files))
            QFile::copy(QStringLiteral(QIV_BUILT_PROGRAM_FOLDER) + "/sdk/" + f, folder.path() + "/sdk/" + f);
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);  // 切换到类库(&Q)
        QCOMPARE(w.tabs("选择夹_工程夹")->current_index(), 0);
        auto* tree = w.control<QTreeWidget>("树型框_类库");
        QTRY_VERIFY(tree->isVisible());
        const QList<LibraryTreeItem>& items = session->catalogue->tree_items();
        QVERIFY(items.size() > 100);
        int n = 0;
        // The iterator visits a parent before its children, so tree_items must be a flat list in
        // that same order. The count after the loop catches a tree that ends too early.
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++n) {
            QCOMPARE((*it)->text(0), items[n].text);
            QCOMPARE((*it)->data(0, Qt::UserRole).toInt(), items[n].kind);
            QVERIFY(!(*it)->icon(0).isNull());
        }
        QCOMPARE(n, items.size());

        auto* palette = w.control<QListWidget>("列表框_基本组件");
        int kinds = 0;
        for (int row = 0; row < palette->count(); ++row) {
            const QIcon icon = palette->item(row)->icon();
            const int kind = palette->item(row)->data(Qt::UserRole).toInt();
            if (kind <= 0 || !palette->item(row)->text().startsWith(QStringLiteral("  ")))
                continue;  // "取消选中" and the group rows with their folders
            ++kinds;
            const QImage picture = icon.pixmap(16, 16).toImage();
            QCOMPARE(picture.size(), QSize(16, 16));
            // An alpha of 0 in the corner shows that the frame colour was made transparent rather
            // than painted.
            QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);  // the frame's magenta is see-through
            // The row's kind is also the index into the window's image list, so the palette and
            // the list must show the same picture for it.
            const QImage listed = w.component_kind_images().pixmap(kind).toImage();
            QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32), listed.convertToFormat(QImage::Format_ARGB32));
        }
        // Without this the test would pass when the loop skipped every row.
        QVERIFY(kinds > 0);
    }

    void the_window_starts_in_its_start_state() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Qiv"));
        QTRY_VERIFY(!session->splash);  // closed once the window is set up
        auto* grid = w.control<QTableWidget>("高级表格_属性");
        QCOMPARE(grid->rowCount(), 35);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->item(0, 0)->background().color(), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(grid->item(34, 0)->foreground().color(), QColor(0, 0, 0x80));
        // The columns share what is left after 20 pixels are set aside, divided in whole numbers:
        // a grid 205 wide gives (205 - 20) / 2 = 92.
        QCOMPARE(grid->columnWidth(0), (grid->width() - 20) / 2);
        QCOMPARE(w.control("画板_模板窗口容器")->geometry(), QRect(8, 8, 320, 480));
        QVERIFY(w.acceptDrops());
        QCOMPARE(w.radio_selected_image.size(), QSize(34, 34));
        QCOMPARE(w.checkbox_unselected_image.size(), QSize(34, 34));
        QVERIFY(w.radio_selected_image != w.radio_unselected_image);
        QCOMPARE(session->ide.update_check_done.load(), 1);
        // The timer stops in its own tick, which may come after start_ide returns, so its end is
        // waited for.
        QTRY_VERIFY(!w.update_timer()->isActive());  // the poll ends once the check is done
        QVERIFY(session->ide.gdiplus_token != 0);
        QCOMPARE(w.component_combo().get_count(), 0);
        QCOMPARE(w.component_kind_images().count(), 97);
        QCOMPARE(w.routine_combo().combo().item_text(0), QStringLiteral("点此查看全部子程序"));
        QCOMPARE(w.routine_combo().combo().item_data(0), 0);
    }

    void menus_show_their_keys() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        // Actions are looked up by their registered name, and the shown text may carry another
        // mnemonic: 解除屏蔽(&H) reads (&B), and 查找下一个(&N) reads (&V). The spaces before the key are
        // part of the expected text.
        QCOMPARE(w.action("新建(&N)")->text(), QStringLiteral("新建(&N)               Ctrl+N"));
        QCOMPARE(w.action("解除屏蔽(&H)")->text(), QStringLiteral("解除屏蔽(&B)         Ctrl+M"));
        QCOMPARE(w.action("查找下一个(&N)")->text(), QStringLiteral("查找下一个(&V)                F3"));
        QCOMPARE(w.action("编译(&C)")->text(), QStringLiteral("编译(&C)            Ctrl+F7"));
        QCOMPARE(w.action("切换到代码区(&T)")->text(), QStringLiteral("切换到代码区(&T)     Ctrl+T"));
        // The fixed count notices an entry added or lost. The loop below alone would also pass on
        // an empty table.
        QCOMPARE(shortcut_captions().size(), 25);
        // Every item of the captions table is bound to its key.
        for (const auto& [item, caption] : shortcut_captions())
            QVERIFY2(w.findChild<QShortcut*>("快捷键_" + item), qPrintable(item));
    }

    // Items whose command is not there yet stay disabled; items that need a project too.
    void menu_items_follow_their_commands() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        for (const char* on : {"新建(&N)", "打开(&O)", "退出(&X)", "属性区", "切换到类库(&Q)", "不自动保存"})
            QVERIFY2(w.action(QString::fromUtf8(on))->isEnabled(), on);
        // No project is open in this session, so these must be disabled; an item that becomes
        // usable without one has to move to the list above.
        for (const char* off : {"保存(&S)", "关闭(&C)", "撤销(&U)", "查找(&F)", "插件名称", "查看工作目录(&W)"})
            QVERIFY2(!w.action(QString::fromUtf8(off))->isEnabled(), off);
        // The toolbar buttons must agree with the menu items of the same command.
        QVERIFY(!w.control("图形按钮_保存")->isEnabled());
        QVERIFY(w.control("图形按钮_新建")->isEnabled());
    }

    void pane_switch_hides_and_shows_its_controls() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        w.action("输出区")->trigger();
        QVERIFY(!session->ide.panes.output_pane_visible);
        QVERIFY(!w.action("输出区")->isChecked());
        QVERIFY(w.control("选择夹_输出夹")->isHidden());
        // Taken from the window's own layout input after the pane was hidden, so the expected
        // place of the splitter, H - S, holds at whatever size the window has.
        const int H = w.layout_input().H, S = w.layout_input().S;
        QCOMPARE(w.control("分隔条_下边")->y(), H - S);
        // The caption's button and the menu item switch the same flag in ide.panes: the button
        // hides the pane here and the menu item shows it again below.
        qobject_cast<QAbstractButton*>(w.control("图形按钮_属性区"))->click();
        QVERIFY(!session->ide.panes.property_pane_visible);
        QCOMPARE(w.control("分隔条_左边")->x(), -7);
        w.action("属性区")->trigger();
        QVERIFY(!w.control("选择夹_工程夹")->isHidden());
        // Back at 211, so hiding the pane did not lose its width.
        QCOMPARE(w.control("分隔条_左边")->x(), 211);
    }

    void view_commands_without_a_project() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        auto* design_code = w.tabs("选择夹_设计与代码");
        // Page 1 is chosen directly, so that a command which did switch to the design page would
        // be noticed.
        design_code->set_current_index(1);
        w.action("切换到设计区(&R)")->trigger();
        QCOMPARE(design_code->current_index(), 1);  // nothing happens without a project
        w.action("切换到类库(&Q)")->trigger();
        QCOMPARE(w.tabs("选择夹_工程夹")->current_index(), 0);
        w.action("切换到属性(&E)")->trigger();
        QCOMPARE(w.tabs("选择夹_工程夹")->current_index(), 2);
    }

    void information_label_shows_for_three_seconds_or_one_click() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        w.show_info_message(QStringLiteral("名称不能为空！"));
        auto* label = w.control<QLabel>("标签_信息框");
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("名称不能为空！"));
        QCOMPARE(w.info_timer()->interval(), 3000);
        QVERIFY(w.info_timer()->isActive());
        // Restarting with a period of 0 spares the test the three seconds. It replaces the
        // interval, so the check for 3000 has to come before it.
        w.info_timer()->start(0);  // the period ends: the label goes
        QTRY_VERIFY(!label->isVisible());
        QVERIFY(!w.info_timer()->isActive());
        // A second message must show again after the first one expired, and here the click removes
        // it, not the timer.
        w.show_info_message(QStringLiteral("再次"));
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!label->isVisible());
    }

    // The window applies the placement rules to its controls at any size.
    void the_window_places_its_controls_by_the_rules_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("page");  // -1 the welcome page, 0 design, 1 code
        QTest::newRow("1024 x 768") << QSize(1024, 768) << -1;
        QTest::newRow("1600 x 900") << QSize(1600, 900) << -1;
        QTest::newRow("1600 x 900, design page") << QSize(1600, 900) << 0;
        QTest::newRow("1024 x 768, code page") << QSize(1024, 768) << 1;
    }
    void the_window_places_its_controls_by_the_rules() {
        QFETCH(QSize, size);
        QFETCH(int, page);
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        w.resize(size);
        // Page -1 leaves the tabs as start-up set them. Otherwise the centre leaves the welcome
        // page, and the palette is shown with the design page only.
        if (page >= 0) {
            w.set_palette_shown(page == 0);
            w.tabs("选择夹_浏览与设计")->set_current_index(1);
            w.tabs("选择夹_设计与代码")->set_current_index(page);
            w.tabs("选择夹_工程夹")->set_current_index(2);
        }
        w.layout_main_window();
        QCoreApplication::processEvents();
        // Takes the numbers the window itself feeds to the placement rules. Running the free
        // layout_main_window on them gives the expected rectangles, so this test checks that the
        // rules are applied, not the rules themselves.
        const LayoutInput in = w.layout_input();
        QCOMPARE(in.W, w.centralWidget()->width());
        QCOMPARE(in.H, w.centralWidget()->height() + w.statusBar()->height());
        const Placement p = layout_main_window(in);
        for (const char* name : {"标签_工具条", "分隔条_左边", "分隔条_右边", "分隔条_下边", "选择夹_工程夹", "选择夹_输出夹",
                                 "选择夹_组件夹", "选择夹_设计器", "高级表格_属性", "编辑框_提示信息", "列表框_基本组件"})
            QCOMPARE(w.control(QString::fromUtf8(name))->geometry(), p.value(QString::fromUtf8(name)));
        // The pages of the centre start under the designer strip and end at the output pane.
        const QRect centre = w.control("选择夹_浏览与设计")->geometry();
        // QRect's bottom is top + height - 1, so a strip at top 0 with height 30 has its bottom at
        // 29, and the pages begin on that same row.
        QCOMPARE(centre.top(), p.value("选择夹_设计器").bottom());
        QCOMPARE(centre.bottom(), p.value("选择夹_浏览与设计").bottom());
        // With the variable set, each row also saves a picture, for example
        // main-1600x900-design.png. Nothing is checked here.
        const QString shots = qEnvironmentVariable("QIV_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            w.grab().save(QStringLiteral("%1/main-%2x%3%4.png").arg(shots).arg(size.width()).arg(size.height())
                              .arg(page < 0 ? "" : page == 0 ? "-design" : "-code"));
    }

    void a_fatal_error_closes_the_splash_tells_the_user_and_ends() {
        // A copy of the hooks, put back below. The replacements refer to the local list of calls,
        // so they must not stay in place after this test, and end_program is replaced so that the
        // test process lives on.
        RuntimeErrorHooks saved = runtime_error_hooks();
        QStringList calls;
        runtime_error_hooks().close_splash = [&] { calls << "close splash"; };
        runtime_error_hooks().show_message = [&](const QString& title, const QString& text) { calls << title + text; };
        runtime_error_hooks().end_program = [&] { calls << "end"; };
        QVERIFY(handle_runtime_error("index out of range"));
        // The order matters as well as the calls: the splash goes first, then the message appears,
        // and the program ends last.
        QCOMPARE(calls, (QStringList{"close splash", "错误：Qiv主程序出现运行时错误，即将关闭！", "end"}));
        QVERIFY(handle_runtime_error(nullptr));  // no text: still handled
        runtime_error_hooks() = saved;
        QCOMPARE(duplicate_text(nullptr), QString());
        QCOMPARE(duplicate_text("abc"), QStringLiteral("abc"));
    }

    void command_line_with_two_arguments_opens_nothing() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path(), {"a.qiv", "b.qiv"});
        QVERIFY(!session->ide.project.project_open);
    }

    // A project named by a relative path is stored by its absolute path: caption, the project's
    // own path and the recent list stay right after the current folder changes.
    void a_relative_command_line_path_is_kept_absolute() {
        ProgramFolderFixture folder;
        QTemporaryDir projects;
        QVERIFY(folder.copy_built_sdk_and_config());
        QVERIFY(QFile::copy(qiv::test::shipped_file("examples/初级例程/你好世界.qiv"),
                            projects.path() + "/你好世界.qiv"));
        // The relative path has a meaning only while start_ide runs. The old folder is restored
        // right after it, so the checks below run with another current folder, where a path kept
        // relative would no longer lead to the file.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(projects.path()));
        // No folder "sub" is made here, so the path has to be tidied as text; the check for ".."
        // below makes sure that happened.
        auto session = start_ide(folder.path(), {"./sub/../你好世界.qiv"});
        QDir::setCurrent(before);
        const QString absolute = QDir(projects.path()).canonicalPath() + "/你好世界.qiv";
        QVERIFY(session->ide.project.project_open);
        // Both sides are canonical, so a temporary folder reached through a symbolic link does not
        // make them differ.
        QCOMPARE(QFileInfo(session->ide.project.project_file_path).canonicalFilePath(), absolute);
        QVERIFY(QFileInfo(session->ide.project.project_file_path).isAbsolute());
        QVERIFY(!session->ide.project.project_file_path.contains(".."));
        QVERIFY(session->window->windowTitle().contains(session->ide.project.project_file_path));
        QVERIFY(folder.read_config().contains(session->ide.project.project_file_path));
        QCOMPARE(command_line_project_path(QString()), QString());
    }

    // Qt's own buttons read as the product's texts expect.
    void qt_dialogs_speak_chinese() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        QMessageBox box(QMessageBox::Question, "询问：", "是否保存修改？",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok, session->window.get());
        // Only the beginning of each text is compared, which leaves room for a mnemonic after the
        // word, such as (&Y).
        const std::pair<QMessageBox::StandardButton, const char*> buttons[] = {
            {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Ok, "确定"}};
        for (const auto& [button, text] : buttons)
            QVERIFY2(box.button(button)->text().startsWith(QString::fromUtf8(text)), qPrintable(box.button(button)->text()));
    }

    // The first window, frame included, stands inside the screen's available area.
    void the_first_window_fits_the_screen() {
        ProgramFolderFixture folder;
        auto session = start_ide(folder.path());
        MainWindow& w = *session->window;
        const QRect available = w.screen()->availableGeometry();
        QVERIFY(w.width() <= 1024 && w.height() <= 768);
        // Keeps 30 pixels of height for the window frame: on a screen with 768 available, the
        // window may be at most 738 high.
        QVERIFY2(w.height() + 30 <= available.height(), qPrintable(QString::number(w.height())));
        QVERIFY(w.width() < available.width());
        QVERIFY(available.contains(w.frameGeometry().topLeft()));
    }

    void fonts_keep_their_faces_without_the_families_not_installed_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<int>("pixels");
        const QString installed = QFontDatabase::families().value(0);
        QTest::newRow("the buttons' font") << create_default_button_font().families() << 12;
        // A pixel size of 0 stands for not setting one, so this row keeps the font's size in
        // points.
        QTest::newRow("the application's font") << QStringList{QApplication::font().family(), "WenQuanYi Micro Hei",
                                                               "Noto Sans CJK SC"} << 0;
        QTest::newRow("one missing between") << QStringList{installed, "No Such Family Qiv", "WenQuanYi Micro Hei"} << 16;
        QTest::newRow("none installed") << QStringList{"No Such Family Qiv", "Nor This Qiv"} << 12;
    }
    void fonts_keep_their_faces_without_the_families_not_installed() {
        QFETCH(QStringList, families);
        QFETCH(int, pixels);
        QFont font;
        font.setFamilies(families);
        if (pixels) font.setPixelSize(pixels);
        const QFont kept = with_installed_families(font);
        // The expected families are the installed ones in their old order. For the row with a
        // missing family between two installed ones, only the middle entry goes. If nothing is
        // left, the whole list is expected unchanged, so the font does not end up without
        // families.
        QStringList expected;
        for (const QString& f : families)
            if (QFontDatabase::hasFamily(f)) expected << f;
        QCOMPARE(kept.families(), expected.isEmpty() ? families : expected);
        // A font sized in points has a pixel size of -1 and the reverse, so comparing both shows
        // that the unit was kept too.
        QCOMPARE(kept.pixelSize(), font.pixelSize());
        QCOMPARE(kept.pointSizeF(), font.pointSizeF());
        // The text renders as it did: the same faces at the same sizes.
        QCOMPARE(faces_used(kept), faces_used(font));
    }

    // Puts an executable script at sdk/tools/lib/adb in the program folder and expects find_adb to
    // return exactly that path. The script itself is not run here.
    void the_debug_bridge_server_starts_through_the_tool_path() {
        ProgramFolderFixture folder;
        QDir(folder.path()).mkpath("sdk/tools/lib");
        const QString shipped = folder.path() + "/sdk/tools/lib/adb";
        QFile f(shipped);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(find_adb(folder.path()), shipped);
        QDir(folder.path()).rmdir("none");
    }
};

// Creates the QApplication that widgets and fonts need before any test runs. The .moc include
// below is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
