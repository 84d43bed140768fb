/*
 * Checks the text block that generate_window_properties builds for a window, along with its side
 * effects: defaults written into the XML tree, drawable files, a missing flag and messages. A test
 * fills a Block with settings, a window tree and picture files, calls generate(), then inspects
 * the returned lines and the Block's state. Pictures and settings must be in place before that
 * call, because generation looks them up while it runs. Two fixtures are compared with recorded
 * text, while the smaller tests build their XML inline to pin one rule at a time.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "packaging/property_block.h"
#include "common/ini_file.h"
#include "common/xml_tree.h"
#include "designer/component_kinds.h"

using namespace qiv;

namespace {

// QIV_TEST_FIXTURES must be a string literal supplied by the build, since it is joined to "/" at
// compile time.
QString fixture(const QString& name) { return QStringLiteral(QIV_TEST_FIXTURES "/") + name; }

// Creates the parent folders first, because QFile::open does not. The result is true only if the
// one byte was written, so callers wrap the call in QVERIFY; a failed mkpath shows up as a failed
// open.
bool touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// A working folder, a settings file held in memory and the recorded boxes.
struct Block {
    // Removed with its contents when the Block is destroyed, so pictures made for one test cannot
    // satisfy a lookup in another.
    QTemporaryDir dir;
    XmlTree tree;
    IniFile ini{QString()};
    // Number of the last drawable written. It lives here and not in generate(), so that numbering
    // carries on over several windows.
    int seekbars = 0;
    // Set by generation when a picture is not found. Nothing in Block resets it, so a test that
    // expects false needs a fresh Block.
    bool missing = false;
    QStringList messages;

    QString work() const { return dir.path(); }
    // Builds a new context for each call around the Block's own tree, settings, counter and flag,
    // so their changes outlive the call. Messages are appended in the order they arrive. The type
    // test passed last answers true only for 地图, the one type these tests present as a
    // class-library component.
    QString generate(const QString& window) {
        PropertyBlockContext c{tree, ini, work(), seekbars, missing, [this](const QString& m) { messages << m; },
                               [](const QString& type) { return type == QStringLiteral("地图"); }};
        return generate_window_properties(c, window);
    }
    // Loads a tree with the single window 主窗口. The attributes and components are raw XML, so
    // callers must quote and escape them. Both go in through one arg() call, so a percent sign in
    // the first is not taken for a placeholder of the second. The return type has to be void
    // because QVERIFY leaves the function with a plain return.
    void window(const QString& attributes, const QString& components = QString()) {
        const QString xml = QStringLiteral("<窗口><窗口 说明=\"x\"/><主窗口 %1>主窗口<组件><组件 说明=\"x\"/>%2</组件></主窗口></窗口>")
                                .arg(attributes, components);
        QVERIFY(tree.load_bytes(xml.toUtf8()));
    }
    // The key is a UTF-8 literal and is converted explicitly, as the setting names are Chinese.
    void setting(const char* key, const QString& value) { ini.write(QStringLiteral("工程属性"), QString::fromUtf8(key), value); }
};

// Splits at CR LF only, so a line ending in a bare LF would stay joined to the next one. The
// recorded files must therefore keep CR LF endings and, like the block itself, have none after the
// last line.
QStringList lines(const QString& block) { return block.split(QStringLiteral("\r\n")); }

}  // namespace

// QtTest runs the private slots as tests. A slot with a partner named with _data runs once for
// each row of that partner, and each run makes its own Block.
class TestPropertyBlock : public QObject {
    Q_OBJECT
private slots:
    // One component of each family of the basic kinds, a timer, a non-visible kind and a
    // visible class-library component, under the default screen settings.
    void golden_window_block() {
        Block b;
        QVERIFY(b.tree.load_file(fixture(QStringLiteral("property_windows.xml"))));
        // These files must exist before generate() runs; a picture that is not found would add a
        // message and set the missing flag, which are checked below.
        for (const char* f : {"res/drawable-hdpi/edit.9.png", "assets/bg.png", "assets/list.png"})
            QVERIFY(touch(b.work() + QLatin1Char('/') + QString::fromUtf8(f)));
        QFile golden(fixture(QStringLiteral("property_block_main.txt")));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const QStringList expected = lines(QString::fromUtf8(golden.readAll()));
        const QStringList got = lines(b.generate(QStringLiteral("主窗口")));
        // Comparing line by line up to the shorter length reports the first line that differs. The
        // size check after the loop then catches extra or lost lines at the end.
        for (qsizetype i = 0; i < qMin(got.size(), expected.size()); ++i) QCOMPARE(got[i], expected[i]);
        QCOMPARE(got.size(), expected.size());
        QVERIFY2(b.messages.isEmpty(), qPrintable(b.messages.join(QLatin1Char('\n'))));
        QVERIFY(!b.missing);

        // Defaults written back; a stored text outside the list is kept as it stands.
        const QString w = QStringLiteral("窗口/主窗口");
        QCOMPARE(b.tree.attribute_names(w), (QStringList{QStringLiteral("背景颜色"), QStringLiteral("背景图片"), QStringLiteral("显示方式"), QStringLiteral("可否滚动")}));
        QCOMPARE(b.tree.attribute(w, QStringLiteral("显示方式")), QStringLiteral("1缩放图片"));
        const QString button = w + QStringLiteral("/组件/按钮1");
        // Only the presence of these attributes is checked, whatever value they hold.
        for (const char* a : {"图片", "按下图片", "弹起图片"}) QVERIFY(b.tree.has_attribute(button, QString::fromUtf8(a)));
        QCOMPARE(b.tree.attribute(button, QStringLiteral("字体颜色")), QStringLiteral("&HFF000000"));
        QCOMPARE(b.tree.attribute(w + QStringLiteral("/组件/编辑框1"), QStringLiteral("输入方式")), QStringLiteral("随便"));
        QVERIFY(b.tree.has_attribute(w + QStringLiteral("/组件/编辑框1"), QStringLiteral("提示信息")));
        // Counterpart of the button above: for a label the font colour must not be written into
        // the tree.
        QVERIFY(!b.tree.has_attribute(w + QStringLiteral("/组件/标签1"), QStringLiteral("字体颜色")));
        QVERIFY(b.tree.has_attribute(w + QStringLiteral("/组件/垂直滑块条1"), QStringLiteral("滑块图片")));

        // Only the progress bar had both pictures: one drawable.
        QCOMPARE(b.seekbars, 1);
        QFile drawable(b.work() + QStringLiteral("/res/drawable/qiv_seekbar_1.xml"));
        QVERIFY(drawable.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(drawable.readAll());
        QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<layer-list")));
        // A layer-list draws its items in order, the first at the bottom, so the background has to
        // come before the clipped foreground or it would cover it.
        QVERIFY(xml.indexOf(QStringLiteral("@android:id/background\" android:drawable=\"@drawable/back\"")) <
                xml.indexOf(QStringLiteral("<clip android:drawable=\"@drawable/fore\"")));
        QVERIFY(!QFile::exists(b.work() + QStringLiteral("/res/drawable/qiv_seekbar_2.xml")));
    }

    // The advanced visible kinds, unscaled; every picture they name exists.
    void golden_advanced_block() {
        Block b;
        // With 自动调整 at 0 the stored positions and sizes are written as plain numbers, so the
        // recorded text holds no screen formulas.
        b.setting("自动调整", QStringLiteral("0"));
        QVERIFY(b.tree.load_file(fixture(QStringLiteral("property_advanced.xml"))));
        for (const char* f : {"res/drawable/list.png", "assets/chat.bg.png", "res/drawable-hdpi/paper.xml",
                              "res/drawable/switch_on.9.png", "res/drawable/off.png"})
            QVERIFY(touch(b.work() + QLatin1Char('/') + QString::fromUtf8(f)));
        QFile golden(fixture(QStringLiteral("property_block_advanced.txt")));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const QStringList expected = lines(QString::fromUtf8(golden.readAll()));
        const QStringList got = lines(b.generate(QStringLiteral("窗口2")));
        for (qsizetype i = 0; i < qMin(got.size(), expected.size()); ++i) QCOMPARE(got[i], expected[i]);
        QCOMPARE(got.size(), expected.size());
        QVERIFY2(b.messages.isEmpty(), qPrintable(b.messages.join(QLatin1Char('\n'))));

        const QString list = QStringLiteral("窗口/窗口2/组件/");
        // Defaults written back, and none for plain reads.
        QCOMPARE(b.tree.attribute_names(list + QStringLiteral("高级列表框1")).mid(6),
                 (QStringList{"按钮字体大小", "按钮字体颜色", "可视", "显示按钮", "显示图片", "图片宽度", "图片高度", "按钮宽度", "按钮高度"}));
        QCOMPARE(b.tree.attribute_names(list + QStringLiteral("高级表格1")).size(), 5);
        QVERIFY(!b.tree.has_attribute(list + QStringLiteral("分组列表框1"), QStringLiteral("可视")));
        QCOMPARE(b.tree.attribute(list + QStringLiteral("丰富文本框1"), QStringLiteral("输入方式")), QStringLiteral("密码"));
        QCOMPARE(b.tree.attribute(list + QStringLiteral("超级链接框1"), QStringLiteral("链接标题")), QStringLiteral("青柚论坛"));
        QCOMPARE(b.tree.attribute(list + QStringLiteral("有米广告1"), QStringLiteral("推广渠道号")), QStringLiteral("0"));
        QCOMPARE(b.tree.attribute(list + QStringLiteral("画板1"), QStringLiteral("画笔粗细")), QStringLiteral("1"));
    }

    // The switch's pictures are looked up as drawables whatever their first two characters.
    void switch_pictures_missing() {
        Block b;
        // Two characters are dropped from each value without checking that they are "R.": "xyon"
        // becomes "on" and finds on.png, while "R.off" and "R.s" have no file. The messages quote
        // the stored value, prefix included.
        b.window(QString(), QStringLiteral("<开关1 类型=\"开关\" 开启图片=\"xyon\" 关闭图片=\"R.off\" 滑块图片=\"R.s\"/>"));
        QVERIFY(touch(b.work() + QStringLiteral("/res/drawable-hdpi/on.png")));
        b.generate(QStringLiteral("主窗口"));
        QVERIFY(b.missing);
        QCOMPARE(b.messages.size(), 2);
        QVERIFY(b.messages[0].startsWith(QStringLiteral("组件背景图片不存在，图片名称：R.off\r\n")));
        QVERIFY(b.messages[1].startsWith(QStringLiteral("组件背景图片不存在，图片名称：R.s\r\n")));
    }

    // 17 basic controls, 时钟 and 28 advanced kinds write lines; the other 50 non-visible kinds
    // write only their $定义 and $结束 lines.
    void kinds_with_lines() {
        // Counts the rows of the kind table that have build lines, so giving lines to another
        // kind, or taking them away, means changing the sum below.
        int with = 0;
        for (const KindRow& row : component_kinds().rows()) with += row.build_lines.empty() ? 0 : 1;
        QCOMPARE(with, 17 + 1 + 28);
        QVERIFY(component_kinds().by_type_name(QStringLiteral("手机"))->build_lines.empty());
    }

    // A coordinate becomes a share of the design screen, rounded to three decimals, times the real
    // size at run time. Horizontally 16 / 320 = 0.05 and 288 / 320 = 0.9. Vertically the bars are
    // taken off first, and the expected values fit a bar height of 25: with two bars 43 / (480 -
    // 50) = 0.1 and 40 / 430 = 0.093. Each row varies the settings that choose the number of bars
    // or prevent scaling.
    void geometry_data() {
        QTest::addColumn<QStringList>("settings");  // 分辨率, 窗口方向, 窗口风格, 界面风格, 自动调整 ("-": missing)
        QTest::addColumn<QStringList>("expected");
        const QString e2 = QStringLiteral(" * (取屏幕高度() - 取状态栏高度() * 2)");
        const QString e3 = QStringLiteral(" * (取屏幕高度() - 取状态栏高度() * 3)");
        const QString e1 = QStringLiteral(" * (取屏幕高度() - 取状态栏高度())");
        const QString full = QStringLiteral(" * 取屏幕高度()");
        auto x = [](const char* f) { return QStringLiteral("取整(%1 * 取屏幕宽度())").arg(QString::fromUtf8(f)); };
        auto y = [](const char* f, const QString& e) { return QStringLiteral("取整(%1%2)").arg(QString::fromUtf8(f), e); };
        // The component: 左边 16, 顶边 43, 宽度 288, 高度 40.
        QTest::newRow("defaults") << QStringList{"-", "-", "-", "-", "-"} << QStringList{x("0.05"), y("0.1", e2), x("0.9"), y("0.093", e2)};
        // 窗口风格 0 with 界面风格 1 takes off three bars: 43 / (480 - 75) = 0.106 and 40 / 405 = 0.099.
        QTest::newRow("classic off") << QStringList{"320×480", "1", "0", "1", "1"} << QStringList{x("0.05"), y("0.106", e3), x("0.9"), y("0.099", e3)};
        // One bar is taken off: 43 / 455 = 0.0945, rounded to 0.095, and 40 / 455 = 0.088.
        QTest::newRow("no title bar") << QStringList{"320×480", "1", "1", "-", "1"} << QStringList{x("0.05"), y("0.095", e1), x("0.9"), y("0.088", e1)};
        // Nothing is taken off: 43 / 480 = 0.09 and 40 / 480 = 0.083.
        QTest::newRow("full screen") << QStringList{"320×480", "1", "2", "-", "1"} << QStringList{x("0.05"), y("0.09", full), x("0.9"), y("0.083", full)};
        QTest::newRow("immersive") << QStringList{"320×480", "1", "3", "-", "1"} << QStringList{x("0.05"), y("0.095", e1), x("0.9"), y("0.088", e1)};
        // An unknown 窗口风格 falls back to the two-bar formula of the defaults.
        QTest::newRow("other style") << QStringList{"320×480", "1", "9", "3", "1"} << QStringList{x("0.05"), y("0.1", e2), x("0.9"), y("0.093", e2)};
        // 窗口方向 0 swaps the design sides, so widths are divided by 480 and heights by 320: 16 / 480
        // = 0.033 and 43 / 320 = 0.134.
        QTest::newRow("landscape") << QStringList{"320×480", "0", "2", "-", "1"} << QStringList{x("0.033"), y("0.134", full), x("0.6"), y("0.125", full)};
        QTest::newRow("not adjusted") << QStringList{"320×480", "1", "0", "3", "0"} << QStringList{"16", "43", "288", "40"};
        // Sizes that cannot scale keep the stored numbers instead of dividing by zero.
        QTest::newRow("no times sign") << QStringList{"320x480", "1", "0", "3", "1"} << QStringList{"16", "43", "288", "40"};
        QTest::newRow("zero width") << QStringList{"0×480", "1", "0", "3", "1"} << QStringList{"16", "43", "288", "40"};
        // One bar of 25 leaves 25 - 25 = 0 as the height to divide by. The horizontal values stay
        // unscaled too, although the width of 320 could be used.
        QTest::newRow("height used up") << QStringList{"320×25", "1", "1", "3", "1"} << QStringList{"16", "43", "288", "40"};
    }
    void geometry() {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, expected);
        Block b;
        const char* keys[] = {"分辨率", "窗口方向", "窗口风格", "界面风格", "自动调整"};
        // The keys stand in the same order as the settings column. A "-" leaves the key unwritten,
        // which exercises the default for a missing setting and not for an empty one.
        for (int i = 0; i < 5; ++i)
            if (settings[i] != QStringLiteral("-")) b.setting(keys[i], settings[i]);
        b.window(QString(), QStringLiteral("<标签1 左边=\"16\" 顶边=\"43\" 宽度=\"288\" 高度=\"40\" 类型=\"标签\">t</标签1>"));
        const QStringList got = lines(b.generate(QStringLiteral("主窗口")));
        const qsizetype at = got.indexOf(QStringLiteral("$定义 标签1 $为 标签"));
        // indexOf gives -1 when the definition is absent, and mid(at + 1) would then compare the
        // head of the block.
        QVERIFY(at > 0);
        QCOMPARE(got.mid(at + 1, 4), (QStringList{QStringLiteral("左边 = ") + expected[0], QStringLiteral("顶边 = ") + expected[1],
                                                  QStringLiteral("宽度 = ") + expected[2], QStringLiteral("高度 = ") + expected[3]}));
    }

    // A value of the form R.name with a single dot is a resource, looked up under res/drawable
    // folders and written unquoted as 背景图片2. Other values, including R.my.bg with its two dots,
    // are file names under assets, written quoted as 背景图片. The line is written even when the file
    // is missing; only the flag and the message tell the difference.
    void pictures_data() {
        QTest::addColumn<QString>("value");    // the window's 背景图片
        QTest::addColumn<QString>("present");  // a file of the working folder, or empty
        QTest::addColumn<QString>("line");     // the picture line, or empty for none
        QTest::addColumn<bool>("missing");
        QTest::newRow("resource, hdpi nine-patch") << "R.bg" << "res/drawable-hdpi/bg.9.png" << "背景图片2 = R.bg" << false;
        QTest::newRow("resource, xml") << "R.bg" << "res/drawable/bg.xml" << "背景图片2 = R.bg" << false;
        QTest::newRow("resource missing") << "R.bg" << "" << "背景图片2 = R.bg" << true;
        // A file in assets does not satisfy a resource reference, even if its name matches the
        // whole value.
        QTest::newRow("resource as asset file") << "R.bg" << "assets/R.bg" << "背景图片2 = R.bg" << true;
        QTest::newRow("two dots: asset") << "R.my.bg" << "assets/R.my.bg" << "背景图片 = \"R.my.bg\"" << false;
        // The reverse case: a value treated as an asset is not searched for among the drawables.
        QTest::newRow("two dots, drawable only") << "R.my.bg" << "res/drawable/my.bg.png" << "背景图片 = \"R.my.bg\"" << true;
        QTest::newRow("asset") << "bg.png" << "assets/bg.png" << "背景图片 = \"bg.png\"" << false;
        QTest::newRow("asset missing") << "bg.png" << "" << "背景图片 = \"bg.png\"" << true;
        QTest::newRow("empty") << "" << "" << "" << false;
    }
    void pictures() {
        QFETCH(QString, value);
        QFETCH(QString, present);
        QFETCH(QString, line);
        QFETCH(bool, missing);
        Block b;
        if (!present.isEmpty()) QVERIFY(touch(b.work() + QLatin1Char('/') + present));
        b.window(QStringLiteral("背景图片=\"%1\" 显示方式=\"2平铺图片\"").arg(value));
        const QStringList got = lines(b.generate(QStringLiteral("主窗口")));
        // Only the leading digit of "2平铺图片" reaches the block. Taking the line with mid() makes a
        // block that is too short fail the comparison instead of indexing past its end.
        QCOMPARE(got.mid(6, 1), QStringList{QStringLiteral("显示方式 = 2")});
        // The picture line directly follows 显示方式. An empty value writes no line at all, so 可否滚动
        // moves up into its place.
        QCOMPARE(got[7], line.isEmpty() ? QStringLiteral("可否滚动 = 假") : line);
        QCOMPARE(b.missing, missing);
        QCOMPARE(b.messages, missing ? QStringList{QStringLiteral("窗口背景图片不存在，图片名称：") + value + QStringLiteral("\r\n所在窗口：主窗口")} : QStringList());
    }

    // A component's missing picture names the window and the component; the block is complete.
    void component_picture_missing() {
        Block b;
        // Only R.up gets a file, so the other two pictures must each be reported, in the order 图片
        // then 按下图片.
        QVERIFY(touch(b.work() + QStringLiteral("/res/drawable/up.png")));
        b.window(QString(), QStringLiteral("<按钮1 类型=\"按钮\" 图片=\"btn.png\" 按下图片=\"R.down\" 弹起图片=\"R.up\">按钮</按钮1>"));
        const QStringList got = lines(b.generate(QStringLiteral("主窗口")));
        QVERIFY(got.contains(QStringLiteral("图片 = \"btn.png\"")));
        QVERIFY(got.contains(QStringLiteral("按下图片2 = R.down")));
        QVERIFY(got.contains(QStringLiteral("弹起图片2 = R.up")));
        QVERIFY(b.missing);
        const QString where = QStringLiteral("\r\n所在窗口：主窗口\r\n所在组件：按钮1");
        QCOMPARE(b.messages, (QStringList{QStringLiteral("组件背景图片不存在，图片名称：btn.png") + where,
                                          QStringLiteral("组件背景图片不存在，图片名称：R.down") + where}));
        QCOMPARE(got.last(), QStringLiteral("$结束 $属性"));
    }

    // Drawables are numbered across the windows of one build.
    void seekbars_numbered_across_windows() {
        // One Block serves both windows, which keeps the counter: 甲 uses numbers 1 and 2 for its
        // progress bars, and 乙 goes on with 3 for its slider. The pictures R.f and R.b are never
        // created, yet the drawables are still expected, since having both attributes set is
        // enough.
        Block b;
        const QString bar = QStringLiteral("<%1 类型=\"%2\" 前景图片=\"R.f\" 背景图片=\"R.b\"/>");
        const QString xml = QStringLiteral("<窗口><窗口 说明=\"x\"/><甲>甲<组件><组件 说明=\"x\"/>%1%2</组件></甲><乙>乙<组件><组件 说明=\"x\"/>%3</组件></乙></窗口>")
                                .arg(bar.arg(QStringLiteral("进度条1"), QStringLiteral("进度条")), bar.arg(QStringLiteral("进度条2"), QStringLiteral("进度条")),
                                     bar.arg(QStringLiteral("水平滑块条1"), QStringLiteral("水平滑块条")));
        QVERIFY(b.tree.load_bytes(xml.toUtf8()));
        const QString first = b.generate(QStringLiteral("甲"));
        const QString second = b.generate(QStringLiteral("乙"));
        // Matching through to the next definition proves that number 1 belongs to 进度条1.
        QVERIFY(first.contains(QStringLiteral("进度图片 = R.qiv_seekbar_1\r\n$结束 $定义\r\n$定义 进度条2")));
        QVERIFY(first.contains(QStringLiteral("进度图片 = R.qiv_seekbar_2")));
        QVERIFY(second.contains(QStringLiteral("进度图片 = R.qiv_seekbar_3")));
        for (int n = 1; n <= 3; ++n) QVERIFY(QFile::exists(b.work() + QStringLiteral("/res/drawable/qiv_seekbar_%1.xml").arg(n)));
    }

    // The panel's layout detail lines follow its 布局.
    void panel_layouts_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("linear") << "线性布局" << QStringList{"布局 = 线性布局", "布局.方向 = 1", "左边 = 0"};
        QTest::newRow("table") << "表格布局" << QStringList{"布局 = 表格布局", "布局.行数 = 3", "布局.列数 = 2", "左边 = 0"};
        QTest::newRow("absolute") << "绝对布局" << QStringList{"布局 = 绝对布局", "左边 = 0"};
    }
    void panel_layouts() {
        QFETCH(QString, layout);
        QFETCH(QStringList, expected);
        Block b;
        b.setting("自动调整", QStringLiteral("0"));
        b.window(QString(), QStringLiteral("<面板1 左边=\"0\" 类型=\"面板\" 布局=\"%1\" 方向=\"1\" 行数=\"3\" 列数=\"2\"/>").arg(layout));
        const QStringList got = lines(b.generate(QStringLiteral("主窗口")));
        QCOMPARE(got.mid(got.indexOf(QStringLiteral("$定义 面板1 $为 面板")) + 1, expected.size()), expected);
    }

    // Covers two forms of a window without components: a 组件 list holding only its 说明 entry, which
    // must not be written as a component, and a window with no 组件 element. Both must still close
    // the window definition and the block.
    void empty_windows() {
        Block b;
        b.window(QString());
        const QString tail = QStringLiteral("可否滚动 = 假\r\n$结束 $定义\r\n$结束 $属性");
        QVERIFY(b.generate(QStringLiteral("主窗口")).endsWith(tail));
        QVERIFY(b.tree.load_bytes(QStringLiteral("<窗口><窗口 说明=\"x\"/><主窗口>主窗口</主窗口></窗口>").toUtf8()));
        const QString block = b.generate(QStringLiteral("主窗口"));
        QVERIFY(block.startsWith(QStringLiteral("$属性\r\n$资源 $窗口\r\n$定义 主窗口 $为 窗口\r\n标题 = \"主窗口\"\r\n")));
        QVERIFY(block.endsWith(tail));
    }

    // Rounds to three decimals and drops trailing zeros along with a bare decimal point, so 1.0
    // gives "1" and 2/3 gives "0.667". A value such as -0.0004 rounds to zero and must lose its
    // minus sign.
    void three_decimal_texts_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenth") << 0.05 << "0.05";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("negative") << -0.031 << "-0.031";
        QTest::newRow("rounds up") << 2.0 / 3.0 << "0.667";
        QTest::newRow("tiny negative") << -0.0004 << "0";
        QTest::newRow("large") << 12.5 << "12.5";
    }
    void three_decimal_texts() {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(three_decimals(x), text);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_GUILESS_MAIN(TestPropertyBlock)
#include "test_property_block.moc"
