/*
 * Prepares builds of small projects and checks what is handed to the packager, or where and how
 * the preparation stops. Most tests set up a BuildFixture, change its project, properties or work
 * folder, and start the build with f.compile() or prepare_build(). The outcome is then read from
 * the pane text, the list of messages, the packager's environment and the files left in the work
 * folder. f.prepared() tells a build that is ready for the packager from a stopped one, and
 * build_running must be false after either. Tests that call prepare_build() set build_type
 * themselves where it matters, 2 for a release and 1 for a debug build, and so do not pass the
 * keystore check that f.compile() makes. A few tests call the helpers for component needs and the
 * R class directly, without a project.
 */
#include <QtTest>

#include "packaging/build_sources.h"
#include "packaging/component_requirements.h"
#include "packaging/r_class.h"
#include "packaging/window_requirements.h"
#include "build_fixture.h"
#include "common/zip_archive.h"
#include "designer/component_kinds.h"

using namespace qiv;

namespace {
// Sources are written in GBK, so their bytes have to be decoded before they can be compared with
// the Chinese literals here.
QString gbk_file(const BuildFixture& f, const QString& relative) { return gbk_decode(f.file(relative)); }
// This is the library copy in the runtime folder that the build prunes and extends, not the
// QivRuntime.jar directly under the work folder, whose removal other tests check.
QStringList runtime_entries(const BuildFixture& f) { return list_archive_entries(f.work() + QStringLiteral("/runtime/QivRuntime.jar")); }
}  // namespace

// The class has no fields: each test that builds makes its own fixture, so no slot depends on what
// another one left behind.
class BuildRunTest : public QObject {
    Q_OBJECT
private slots:
    // Every missing picture of every window is shown; then the build stops before the packager.
    void missing_pictures_stop_the_build() {
        BuildFixture f;
        // The two forms of picture name are both covered: "R." plus a resource name here, and a
        // file name with its extension for the button below.
        f.project.window_tree.put_attribute(QStringLiteral("窗口/主窗口"), QStringLiteral("背景图片"), QStringLiteral("R.nothing"));
        f.add_window(QStringLiteral("窗口2"));
        f.project.window_tree.add_child(QStringLiteral("窗口/窗口2/组件"), QStringLiteral("按钮1"), QStringLiteral("按钮1"));
        f.project.window_tree.put_attribute(QStringLiteral("窗口/窗口2/组件/按钮1"), QStringLiteral("类型"), QStringLiteral("按钮"));
        f.project.window_tree.put_attribute(QStringLiteral("窗口/窗口2/组件/按钮1"), QStringLiteral("图片"), QStringLiteral("gone.png"));
        f.compile();
        QVERIFY(!f.prepared());
        QVERIFY2(f.pane.endsWith(QStringLiteral("编译停止\r\n")), qPrintable(f.pane));
        // Comparing the whole list also fixes the order, first window first, and the extra line
        // that names the component when the picture is not the window's own.
        QCOMPARE(f.messages, (QStringList{QStringLiteral("窗口背景图片不存在，图片名称：R.nothing\r\n所在窗口：主窗口"),
                                         QStringLiteral("组件背景图片不存在，图片名称：gone.png\r\n所在窗口：窗口2\r\n所在组件：按钮1")}));
        QVERIFY(!f.build_running);
    }

    // The default project: every variable the packager reads, with its value.
    void default_project_environment() {
        BuildFixture f;
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        QVERIFY(!f.build_running);
        // "0" is the usual value for a feature the project does not use. The variable is still
        // set, so adding or dropping one changes what the packager finds.
        const QList<QPair<const char*, QString>> expected = {
            {"Java_Home", f.s().jdk_folder}, {"PROJECT", f.work()}, {"DEZAVAR", packager_token()}, {"NAMETAG", "demo"},
            {"PACKAGENAME", "com.demo"}, {"APPNAME", QStringLiteral("演示")}, {"SERVICE", "0"}, {"SOURCELIST", QStringLiteral("主窗口|")},
            {"LIBZXING", "0"}, {"NFC", "0"}, {"RONGYUN", "0"}, {"CUSTOMMANIFEST", "0"}, {"MANIFEST", "0"}, {"PERMISSION", "0"},
            {"MAINACTIVITY", "0"}, {"LIBJAR", "0"}, {"LIBSO", "0"}, {"BOOTSTART", "0"}, {"VERSIONCODE", "1"}, {"VERSIONNAME", "1.0"},
            {"KEYLOCATION", "0"}, {"KEYALIAS", "0"}, {"STOREPASS", "0"}, {"ANDROID_APILEVEL", "8"},
            {"THEMESTYLE", "@style/ClassicTheme"}, {"SCREENORIENTATION", "portrait"}, {"FONTSIZE", "true"}, {"CHENJIN", "false"},
            {"ANDROID_HOME", f.program_folder() + QStringLiteral("/sdk")}, {"SIMPLE_HOME", f.work() + QStringLiteral("/runtime")},
            {"APPLICATION_NAME", "com.qiv.runtime.android.Zoravororudiru"}};
        // QProcessEnvironment gives an empty string for a name it lacks, so presence is checked
        // apart from the value.
        for (const auto& [name, value] : expected) {
            QVERIFY2(f.s().environment.contains(QString::fromUtf8(name)), name);
            QCOMPARE(f.env(name), value);
        }
        // The equal count rules out extra variables: one added to the preparation needs a row in
        // the table above as well.
        QCOMPARE(f.s().environment.names().size(), expected.size());
        // Without this, an empty JDK folder would still pass the Java_Home row, because both sides
        // would be empty.
        QVERIFY(!f.s().jdk_folder.isEmpty());
        QVERIFY(!qEnvironmentVariableIsSet("PACKAGENAME"));  // never in the IDE's own environment
        QVERIFY(f.exists(QStringLiteral("res/values-v21/styles.xml")));
        QVERIFY(f.exists(QStringLiteral("src/主窗口.cde")));  // the packager reads it, then deletes src
    }

    // Styles 1 and 4 give the same theme, as do 2 and 5. What separates them is the values-v21
    // file, which is removed for 1 and 2 and kept in the other rows. The last three rows depend on
    // the window style too: 3 with 3 gives WhiteTheme and immersive mode, while 3 with 2 falls
    // back to ClassicTheme.
    void theme_table_data() {
        QTest::addColumn<QString>("ui_style");
        QTest::addColumn<QString>("window_style");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("chenjin");
        QTest::addColumn<bool>("v21_kept");
        QTest::newRow("missing") << QString() << QString() << "@style/ClassicTheme" << "false" << true;
        QTest::newRow("1") << "1" << QString() << "@style/WhiteTheme" << "false" << false;
        QTest::newRow("2") << "2" << QString() << "@style/BlackTheme" << "false" << false;
        QTest::newRow("4") << "4" << QString() << "@style/WhiteTheme" << "false" << true;
        QTest::newRow("5") << "5" << QString() << "@style/BlackTheme" << "false" << true;
        QTest::newRow("3 with immersive") << "3" << "3" << "@style/WhiteTheme" << "true" << true;
        QTest::newRow("other with immersive") << "9" << "3" << "@style/WhiteTheme" << "true" << true;
        QTest::newRow("3 plain") << "3" << "2" << "@style/ClassicTheme" << "false" << true;
    }
    void theme_table() {
        QFETCH(QString, ui_style);
        QFETCH(QString, window_style);
        QFETCH(QString, theme);
        QFETCH(QString, chenjin);
        QFETCH(bool, v21_kept);
        BuildFixture f;
        // An empty column leaves the property untouched, so the "missing" row tests the project's
        // defaults and not a property set to an empty value.
        if (!ui_style.isEmpty()) f.set_property(QStringLiteral("界面风格"), ui_style);
        if (!window_style.isEmpty()) f.set_property(QStringLiteral("窗口风格"), window_style);
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        QCOMPARE(f.env("THEMESTYLE"), theme);
        QCOMPARE(f.env("CHENJIN"), chenjin);
        QCOMPARE(f.exists(QStringLiteral("res/values-v21/styles.xml")), v21_kept);
        const QByteArray v19 = f.file(QStringLiteral("res/values-v19/styles.xml"));
        // The comparison works both ways: the translucent parent theme must be there for window
        // style 3 and absent for the others.
        QCOMPARE(v19.contains("android:Theme.Holo.Light.NoActionBar.TranslucentDecor"), window_style == QStringLiteral("3"));
        const QByteArray base = f.file(QStringLiteral("res/values/styles.xml"));
        const bool no_title = window_style == QStringLiteral("3") || window_style == QStringLiteral("2");
        // Window styles 2 and 3 both hide the title and must yield four "true" entries; otherwise
        // three are "false". That fits three entries which switch together and one that is true in
        // either case.
        QCOMPARE(base.count(no_title ? "windowNoTitle\">true" : "windowNoTitle\">false"), 3 + (no_title ? 1 : 0));
    }

    // Until the entry-class compile is there, a WeChat component ends a release build with the
    // compile's failure line; the runtime copy goes, src stays.
    void wechat_without_its_entry_class() {
        BuildFixture f;
        f.add_component(QStringLiteral("微信分享1"), QStringLiteral("微信分享"));
        // A library copy from an earlier build is planted, so that its absence afterwards proves
        // it was removed and not merely never made.
        QVERIFY(test_write(f.work() + QStringLiteral("/QivRuntime.jar"), "previous"));
        // Setting the type and calling prepare_build() directly gives a release build without a
        // keystore, which f.compile() would turn away before reaching this step.
        f.s().build_type = 2;
        prepare_build(f.s());
        // This stop has its own last line, with no CR LF and without the usual separate stop line.
        QVERIFY2(f.pane.endsWith(QStringLiteral("编译微信分享接口类失败，编译停止！")), qPrintable(f.pane));
        QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        QVERIFY(f.exists(QStringLiteral("src/主窗口.cde")));
        QVERIFY(!f.build_running);
    }

    // Project properties that reach the environment, and the native-library folder.
    void project_properties_reach_the_environment_data() {
        // A row works in one of two ways. With a key, the value is stored as that project
        // property; with an empty key, the value is the path of a file to create in the work
        // folder.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected");
        // A property that is present but empty must act like a missing one: the result is 1.0, as
        // in the default project.
        QTest::newRow("empty version name") << "版本名称" << "" << "VERSIONNAME" << "1.0";
        QTest::newRow("version code") << "版本序号" << "7" << "VERSIONCODE" << "7";
        QTest::newRow("empty boot start") << "开机启动" << "" << "BOOTSTART" << "0";
        QTest::newRow("landscape") << "窗口方向" << "0" << "SCREENORIENTATION" << "landscape";
        QTest::newRow("fixed font") << "字体自适应" << "0" << "FONTSIZE" << "false";
        QTest::newRow("whole custom manifest") << "自定义androidmanifest" << "1" << "CUSTOMMANIFEST" << "1";
        // The work folder is not known while the table is filled, so "W/" holds its place and is
        // replaced just before the comparison.
        QTest::newRow("one so in x86_64") << "" << "libs/x86_64/libone.so" << "LIBSO" << "W/libs";
        // The folder counts only when it holds a native library; a jar below libs leaves LIBSO at
        // "0".
        QTest::newRow("a jar is not a so") << "" << "libs/armeabi/one.jar" << "LIBSO" << "0";
    }
    void project_properties_reach_the_environment() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        BuildFixture f;
        if (!key.isEmpty()) {
            f.set_property(key, value);
        } else {
            QDir().mkpath(QFileInfo(f.work() + QLatin1Char('/') + value).absolutePath());
            QVERIFY(test_write(f.work() + QLatin1Char('/') + value, "x"));
        }
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        QCOMPARE(f.env(variable.toUtf8().constData()), QString(expected).replace(QStringLiteral("W/"), f.work() + QLatin1Char('/')));
        // With a whole manifest of its own the project gets no MANIFEST variable at all, which is
        // different from the "0" of the default project.
        if (variable == QStringLiteral("CUSTOMMANIFEST")) QVERIFY(!f.s().environment.contains(QStringLiteral("MANIFEST")));
    }

    // A second build of a map project finds the location jar of the first in libs and does not
    // add it twice; the two map jars the preparation removes come back once.
    void map_jars_on_a_second_build() {
        BuildFixture f;
        // The ampersand in the key is deliberate: it has to arrive in the manifest text as &amp;,
        // or the attribute would not be valid XML.
        f.add_component(QStringLiteral("高德地图1"), QStringLiteral("高德地图"), {{QStringLiteral("秘钥"), QStringLiteral("k&1")}});
        for (int build = 0; build < 2; ++build) {
            // Clearing the pane makes a failure message show the output of the current round only.
            f.pane.clear();
            f.s().build_type = 2;
            prepare_build(f.s());
            QVERIFY2(f.prepared(), qPrintable(f.pane));
        }
        // LIBJAR is one string with "|" between the paths. It is split so that a jar listed twice
        // shows up as two entries with the same file name.
        const QStringList jars = f.env("LIBJAR").split(QLatin1Char('|'));
        QCOMPARE(jars.filter(QStringLiteral("Android_Location_V1.3.0.jar")).size(), 1);
        QCOMPARE(jars.filter(QStringLiteral("AMap_2DMap_V2.3.0.jar")).size(), 1);
        QVERIFY(f.env("MANIFEST").contains(QStringLiteral("android:value=\"k&amp;1\"")));
        QVERIFY(f.exists(QStringLiteral("res/layout/busline_dialog.xml")));
    }

    // Every jar that is always required stops every build with its code; the others only with
    // their component.
    void missing_jar_stops_with_its_code_data() {
        // An empty type means no component is added, and an empty code means the build is expected
        // to go through in spite of the missing jar.
        QTest::addColumn<QString>("jar");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::newRow("first") << "commons-net-3.0.1.jar" << QString() << "0006";
        QTest::newRow("last") << "libammsdk.jar" << QString() << "0021";
        QTest::newRow("one code for two jars") << "faceppsdk.jar" << QString() << "0022";
        QTest::newRow("with its component") << "imageloader-1.9.2.jar" << QStringLiteral("图片下载器") << "0032";
        // Same jar as in the row above, but nothing in the project needs it, so its absence must
        // not matter.
        QTest::newRow("not without it") << "imageloader-1.9.2.jar" << QString() << QString();
        // Codes are compared as text, so leading zeros and length count: this one has five digits
        // where the others have four.
        QTest::newRow("wanpu") << "UPPayAssistEx.jar" << QStringLiteral("万普支付") << "00143";
    }
    void missing_jar_stops_with_its_code() {
        QFETCH(QString, jar);
        QFETCH(QString, type);
        QFETCH(QString, code);
        BuildFixture f;
        // QFile::remove fails for a file that does not exist, so this also proves the jar was
        // there before. A wrong path would otherwise let the row that expects no code pass without
        // testing anything.
        QVERIFY(QFile::remove(f.program_folder() + QStringLiteral("/JDK6/jre/lib/ext/") + jar));
        if (!type.isEmpty()) f.add_component(type + QStringLiteral("1"), type);
        f.compile();
        if (code.isEmpty()) {
            QVERIFY2(f.prepared(), qPrintable(f.pane));
            QVERIFY(f.messages.isEmpty());
            return;
        }
        // Exactly one message is expected: the build stops at the missing jar and reports nothing
        // after it.
        QCOMPARE(f.messages, QStringList{QStringLiteral("编译失败，库文件丢失，请重新安装Qiv！错误代码：") + code});
        QVERIFY(f.pane.endsWith(QStringLiteral("编译停止\r\n")));
        // A stop at this point leaves neither the generated sources nor a library copy in the work
        // folder.
        QVERIFY(!f.exists(QStringLiteral("src")));
        QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        QVERIFY(!f.build_running);
    }

    // android-support-v4.jar is taken once, and not at all when the project brings its own.
    void shared_jar_taken_once_data() {
        QTest::addColumn<bool>("own_copy");
        QTest::newRow("from the extension folder") << false;
        QTest::newRow("the project's own") << true;
    }
    void shared_jar_taken_once() {
        QFETCH(bool, own_copy);
        BuildFixture f;
        if (own_copy) {
            QDir().mkpath(f.work() + QStringLiteral("/libs"));
            QVERIFY(QFile::copy(f.program_folder() + QStringLiteral("/JDK6/jre/lib/ext/android-support-v4.jar"),
                                f.work() + QStringLiteral("/libs/android-support-v4.jar")));
        }
        // Several components go in together, so that a jar wanted by more than one of them would
        // be listed twice if repeats were not dropped.
        f.add_component(QStringLiteral("有米广告1"), QStringLiteral("有米广告"));
        // The key is needed only to get past the check that stops this component when its key is
        // empty.
        f.add_component(QStringLiteral("融云通讯1"), QStringLiteral("融云通讯"), {{QStringLiteral("秘钥"), QStringLiteral("k1")}});
        f.add_component(QStringLiteral("滑动面板1"), QStringLiteral("滑动面板"));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        const QStringList jars = f.env("LIBJAR").split(QLatin1Char('|'));
        QCOMPARE(jars.filter(QStringLiteral("android-support-v4.jar")).size(), 1);
        // The start of the path tells which copy was taken. Both directions are checked: the
        // project's own jar lies in the work folder, and the one from the extension folder must
        // not.
        QCOMPARE(jars.filter(QStringLiteral("android-support-v4.jar")).first().startsWith(f.work()), own_copy);
        QCOMPARE(f.env("RONGYUN"), QStringLiteral("1"));
        QVERIFY(!f.exists(QStringLiteral("rongyun.zip")));
        QVERIFY(f.env("PERMISSION").contains(QStringLiteral("android.permission.PACKAGE_USAGE_STATS")));
    }

    // Pieces go in front: the last chain step's piece comes first, the project's own text last.
    void manifest_piece_order() {
        BuildFixture f;
        // With "2" the project's Manifest.xml is joined to the pieces of the components, whereas
        // "1" stands for a complete manifest and leaves MANIFEST unset.
        f.set_property(QStringLiteral("自定义androidmanifest"), QStringLiteral("2"));
        QVERIFY(qiv::test_write(f.work() + QStringLiteral("/Manifest.xml"), "<!-- own -->\r\n"));
        f.add_component(QStringLiteral("有米广告1"), QStringLiteral("有米广告"), {{QStringLiteral("推广渠道号"), QStringLiteral("c&7")}});
        f.add_component(QStringLiteral("友盟更新1"), QStringLiteral("友盟更新"));
        f.add_component(QStringLiteral("百度播放器1"), QStringLiteral("百度播放器"));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        const QString m = f.env("MANIFEST");
        // indexOf gives -1 for a missing piece. As the first position must be 0 and each later one
        // greater than the one before, any missing piece makes the check below fail.
        const qsizetype player = m.indexOf(QStringLiteral("<activity android:name=\"com.qiv.runtime.components.impl.android.n86.VideoViewPlayingActivity"));
        const qsizetype umeng = m.indexOf(QStringLiteral("com.umeng.update.net.DownloadingService"));
        const qsizetype youmi = m.indexOf(QStringLiteral("n43.SplashActivity"));
        const qsizetype own = m.indexOf(QStringLiteral("<!-- own -->"));
        QVERIFY(player == 0 && player < umeng && umeng < youmi && youmi < own);
        QVERIFY(m.contains(QStringLiteral("android:value=\"c&amp;7\"")));  // the value stays one attribute value
        // A second build finds the same pieces and keeps one copy of each.
        f.compile();
        QCOMPARE(f.env("MANIFEST"), m);
    }

    // The last column says whether a library copy from an earlier build survives the stop. It does
    // when the key of 腾讯互联 or 百度定位 is missing and is gone in the other rows, which pins down where
    // each check sits relative to that removal.
    void key_and_debug_checks_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("wechat_pay");
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("runtime_kept");
        QTest::newRow("tencent without key") << QStringList{"腾讯互联"} << "" << "" << false << "腾讯互联的秘钥不能为空！请在属性框中填写秘钥" << true;
        // Both conditions fail here, and the debug check has to win. The next row is the same
        // project as a release, where the missing key is reported instead.
        QTest::newRow("baidu location debug, even without key") << QStringList{"百度定位"} << "" << "" << false
                                                               << "您的工程使用了百度定位组件，必须选择发布版进行编译！" << false;
        QTest::newRow("baidu location release without key") << QStringList{"百度定位"} << "" << "" << true
                                                             << "百度定位的秘钥不能为空！请在属性框中填写秘钥" << true;
        QTest::newRow("wanpu wechat debug") << QStringList{"万普支付"} << "" << "真" << false
                                            << "您的工程中万普支付组件选择了使用微信支付，必须选择发布版进行编译！" << false;
        QTest::newRow("wechat share debug") << QStringList{"微信分享"} << "" << "" << false << "您的工程使用了微信分享组件，必须选择发布版进行编译！" << false;
        // Run as a release, because each of the two components has a debug check of its own that
        // could otherwise stop the build before the clash is noticed.
        QTest::newRow("wanpu wechat and wechat pay") << QStringList{"万普支付", "微信支付"} << "" << "真" << true
                                                     << "工程中万普支付组件使用了微信支付后，不能同时使用微信支付组件！" << false;
        QTest::newRow("wechat pay debug") << QStringList{"微信支付"} << "" << "" << false << "您的工程使用了微信支付组件，必须选择发布版进行编译！" << false;
        QTest::newRow("amap debug") << QStringList{"高德地图"} << "k" << "" << false << "您的工程使用了高德地图组件，必须选择发布版进行编译！" << false;
        QTest::newRow("amap release without key") << QStringList{"高德地图"} << "" << "" << true << "高德地图秘钥不能为空！请在属性框中填写秘钥" << false;
        QTest::newRow("rongcloud without key") << QStringList{"融云通讯"} << "" << "" << false << "融云通讯秘钥不能为空！请在属性框中填写秘钥" << false;
        QTest::newRow("conversation list alone") << QStringList{"融云会话列表框"} << "" << "" << false
                                                 << "融云会话列表框必须与融云通讯组件同时使用才能编译！" << false;
        QTest::newRow("iflytek without Msc.jar") << QStringList{"讯飞语音"} << "" << "" << false
                                                 << "请先导入你自己在讯飞语音平台申请到的开发包中的Msc.jar文件" << false;
    }
    void key_and_debug_checks() {
        QFETCH(QStringList, types);
        QFETCH(QString, key);
        QFETCH(QString, wechat_pay);
        QFETCH(bool, release);
        QFETCH(QString, stop);
        QFETCH(bool, runtime_kept);
        BuildFixture f;
        for (const QString& type : types) {
            // The key is written even when empty, so the attribute is present without a value. The
            // WeChat payment switch is added only when a row asks for it; otherwise the node lacks
            // it and the kind's default applies.
            QList<QPair<QString, QString>> attributes{{QStringLiteral("秘钥"), key}};
            if (!wechat_pay.isEmpty()) attributes << qMakePair(QStringLiteral("使用微信支付"), wechat_pay);
            f.add_component(type + QStringLiteral("1"), type, attributes);
        }
        QVERIFY(test_write(f.work() + QStringLiteral("/QivRuntime.jar"), "previous"));
        // Release rows go through prepare_build() directly, so the missing keystore cannot stop
        // them before the check under test.
        f.s().build_type = release ? 2 : 1;
        prepare_build(f.s());
        // One message only: the first failed check ends the build, even where a later one would
        // fail too.
        QCOMPARE(f.messages, QStringList{stop});
        QVERIFY(f.pane.endsWith(QStringLiteral("编译停止\r\n")));
        QVERIFY(!f.exists(QStringLiteral("src")));
        QCOMPARE(f.exists(QStringLiteral("QivRuntime.jar")), runtime_kept);
        QVERIFY(!f.build_running);
    }

    // A window of 按钮 and 标签 keeps kinds 1, 3, 37 and 79 in the library and prunes 92.
    void pruning_for_buttons_and_labels() {
        BuildFixture f;
        f.add_component(QStringLiteral("按钮1"), QStringLiteral("按钮"));
        f.add_component(QStringLiteral("标签1"), QStringLiteral("标签"));
        // The collection runs on its own first, to look at the list of folders to prune; the full
        // build below then shows that the library copy really matches that list.
        WindowCollection c;
        collect_window_requirements(c, f.project.window_tree, QStringLiteral("主窗口"), {});
        const QStringList pruned = pruned_component_folders(c.absent_component_codes);
        QCOMPARE(pruned.size(), 92);
        for (const char* kept : {"n1", "n3", "n37", "n79"})
            QVERIFY(!pruned.contains(QStringLiteral("com/qiv/runtime/components/impl/android/") + QLatin1String(kept)));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        const QStringList entries = runtime_entries(f);
        QStringList kinds;
        // Each kind has one Component.class, so these entries show which kinds are left. In
        // com/qiv/runtime/components/impl/android/n37/Component.class, counting from 0, section 6
        // is "n37".
        for (const QString& e : entries)
            if (e.startsWith(QStringLiteral("com/qiv/runtime/components/impl/android/n")) && e.endsWith(QStringLiteral("/Component.class")))
                kinds << e.section(QLatin1Char('/'), 6, 6);
        // The order of entries in the archive is not part of the expectation, so the names are
        // sorted as text before comparing.
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"n1", "n3", "n37", "n79"}));
        // Pruning must leave the shared classes alone: without them the library would lack its
        // resource class and its main activity.
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/R.class")));
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/android/mainActivity.class")));
        QVERIFY(f.pane.contains(QStringLiteral("正在执行操作：抽取编译所需组件\r\n")));
    }

    // What a component makes the build bring in comes from its kind's row, by type name.
    void kind_needs_by_type_name_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("needs");
        // Needs travel through the table as plain ints, which QtTest can store and compare without
        // further declarations for the enum.
        const auto n = [](std::initializer_list<Need> list) {
            QList<int> out;
            for (Need need : list) out << int(need);
            return out;
        };
        QTest::newRow("FTP操作") << "FTP操作" << n({Need::Ftp});
        QTest::newRow("百度定位") << "百度定位" << n({Need::BaiduLocation});
        QTest::newRow("饼状图") << "饼状图" << n({Need::Charts});
        // A kind can have more than one need. They are written in the order of the enum's values,
        // because the test collects them by counting upwards.
        QTest::newRow("高级列表框") << "高级列表框" << n({Need::AdvancedList, Need::ImageLoader});
        QTest::newRow("聊天框") << "聊天框" << n({Need::ImageLoader});
        QTest::newRow("融云会话列表框") << "融云会话列表框" << n({Need::RongConversationList});
        QTest::newRow("微信支付") << "微信支付" << n({Need::WeChatPay});
        QTest::newRow("按钮") << "按钮" << n({});
    }
    void kind_needs_by_type_name() {
        QFETCH(QString, type);
        QFETCH(QList<int>, needs);
        const KindRow* row = component_kinds().by_type_name(type);
        // An unknown type name must end the test here, before the row is dereferenced below.
        QVERIFY(row);
        BuildRequirements r;
        // The attribute reader reports each attribute as absent, so the needs found can come only
        // from the kind's row.
        note_component_needs(r, *row, [](const QString&, bool* present) {
            *present = false;
            return QString();
        });
        QList<int> set;
        // Going through the full range of needs catches one that is set by mistake as well as one
        // that is missing.
        for (int i = 0; i < kNeedCount; ++i)
            if (r.has(Need(i))) set << i;
        QCOMPARE(set, needs);
    }

    // A kept attribute that the node lacks is kept as the kind's default.
    void kept_attributes_default() {
        BuildRequirements r;
        // The fields start out as "x", so the defaults found below must have been written by the
        // calls. For the key, whose default is empty, an untouched field would otherwise look the
        // same.
        r.youmi_channel = r.wanpu_wechat_pay = r.tencent_key = QStringLiteral("x");
        for (const char* type : {"有米广告", "万普支付", "腾讯互联"})
            note_component_needs(r, *component_kinds().by_type_name(QString::fromUtf8(type)), [](const QString&, bool* present) {
                *present = false;
                return QString();
            });
        QCOMPARE(r.youmi_channel, QStringLiteral("0"));
        QCOMPARE(r.wanpu_wechat_pay, QStringLiteral("假"));
        QCOMPARE(r.tencent_key, QString());
    }

    void runtime_r_class_from_aapt_output_data() {
        QTest::addColumn<QString>("r_java");
        QTest::addColumn<QStringList>("fields");
        const QString aapt = QStringLiteral(
            "package com.demo;\n\npublic final class R {\n    public static final class attr {\n    }\n"
            "    public static final class drawable {\n        public static final int bg=0x7f020000;\n"
            "        public static final int icon=0x7f020001;\n    }\n}\n");
        QTest::newRow("lf") << aapt << QStringList{"public static final int bg=0x7f020000;", "public static final int icon=0x7f020001;"};
        // A field must come out without a trailing CR, so both line endings have to give identical
        // lists.
        QTest::newRow("cr lf") << QString(aapt).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                               << QStringList{"public static final int bg=0x7f020000;", "public static final int icon=0x7f020001;"};
        // Without a drawable class the list is empty, and the R class built from it is just its
        // header and the closing brace.
        QTest::newRow("no drawables") << QStringLiteral("public final class R {\n    public static final class attr {\n    }\n}\n")
                                      << QStringList{};
    }
    void runtime_r_class_from_aapt_output() {
        QFETCH(QString, r_java);
        QFETCH(QStringList, fields);
        QCOMPARE(drawable_fields(r_java), fields);
        QString expected = QStringLiteral("package com.qiv.runtime;\r\nimport com.qiv.runtime.annotations.SimpleObject;\r\n"
                                          "import com.qiv.runtime.annotations.SimpleDataElement;\r\n@SimpleObject\r\npublic final class R{");
        // Each field gets an annotation line of its own, with CR LF in front of both, so the text
        // ends at the closing brace without a line end.
        for (const QString& field : fields) expected += QStringLiteral("\r\n@SimpleDataElement\r\n") + field;
        QCOMPARE(runtime_r_class(fields), expected + QStringLiteral("\r\n}"));
    }

    // An interface function with Chinese identifiers compiles into the project's runtime copy;
    // one with an error stops with the compiler's Chinese message.
    void interface_function_compile_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("compiles") << QStringLiteral("应用操作.弹出提示(参数);") << true;
        // The unknown class is the only difference from the good row, so the failure comes from
        // the function body and not from the text around it.
        QTest::newRow("error") << QStringLiteral("未知的类.弹出提示(参数);") << false;
    }
    void interface_function_compile() {
        QFETCH(QString, body);
        QFETCH(bool, ok);
        BuildFixture f;
        // The fixed text also calls mainActivity and Toast, so the compiler has to find the
        // runtime library and the Android classes. The row's body goes into the first function
        // only.
        f.add_interface_function(QStringLiteral("测试接口"), QStringLiteral(
            "\r\npackage com.qiv.runtime.api;//包名必须固定为这个，不能自己修改\r\n\r\n"
            "import com.qiv.runtime.annotations.SimpleFunction;\r\nimport com.qiv.runtime.annotations.SimpleObject;\r\n"
            "import com.qiv.runtime.annotations.UsesPermissions;\r\n\r\nimport com.qiv.runtime.应用操作;\r\n"
            "import com.qiv.runtime.android.mainActivity;\r\n\r\nimport android.widget.Toast;\r\n\r\n"
            "@UsesPermissions(permissionNames = \"android.permission.INTERNET\")\r\n@SimpleObject\r\n"
            "public final class 测试接口{\r\n    @SimpleFunction\r\n    public static void 测试函数(String 参数){ \r\n        ") +
            body + QStringLiteral("\r\n    }\r\n    @SimpleFunction\r\n    public static void 测试函数2(String 参数){ \r\n"
                                  "        Toast.makeText(mainActivity.getContext(), 参数, 0).show();\r\n    }\r\n \r\n}"));
        f.compile();
        QVERIFY(f.pane.startsWith(QStringLiteral("正在编译代码：测试接口\r\n")));
        // The source must reach the api folder in GBK; the first 30 characters are enough to show
        // that decoding gives the text back.
        QCOMPARE(gbk_file(f, QStringLiteral("api/测试接口.java")).left(30), f.interface_text(QStringLiteral("测试接口")).left(30));
        if (ok) {
            QVERIFY2(f.prepared(), qPrintable(f.pane));
            QVERIFY(runtime_entries(f).contains(QStringLiteral("com/qiv/runtime/api/测试接口.class")));
            // The compiled class belongs in the library copy, and its package folder below api
            // must not stay behind.
            QVERIFY(!f.exists(QStringLiteral("api/com")));
        } else {
            QVERIFY(f.pane.contains(QStringLiteral("错误")));
            // The compiler's lines are shown with the bare file name, so the work folder's path
            // has to be cut out of them.
            QVERIFY(!f.pane.contains(f.work() + QStringLiteral("/api/")));
            QVERIFY(f.pane.endsWith(QStringLiteral("编译失败，请检查接口函数代码！")));
            QVERIFY(!f.exists(QStringLiteral("src")));
            QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        }
        QVERIFY(!f.build_running);
    }

    // Compiler output that would take the pane past 30000 bytes empties it first.
    void a_full_pane_is_emptied_for_compiler_output() {
        BuildFixture f;
        f.add_interface_function(QStringLiteral("坏接口"), QStringLiteral("package com.qiv.runtime.api;\npublic final class 坏接口 { int x = \"s\"; }\n"));
        // With 29990 bytes in the pane, anything over 10 more passes the limit, which even one
        // short error line does.
        f.pane = QString(29990, QLatin1Char('x'));
        prepare_build(f.s());
        QVERIFY2(!f.pane.startsWith(QLatin1Char('x')), qPrintable(f.pane.right(200)));
        // The pane now begins with the error itself, so what stood before the compiler's output is
        // gone. The number 2 is the source line with the wrong assignment, right after the package
        // line.
        QVERIFY(f.pane.startsWith(QStringLiteral("坏接口.java:2: 错误:")));
        QVERIFY(f.pane.endsWith(QStringLiteral("编译失败，请检查接口函数代码！")));
    }

    void global_application_is_named() {
        BuildFixture f;
        // An interface function of this name is the project's own application class. It extends
        // the default one, and its full name has to take that class's place in APPLICATION_NAME.
        f.add_interface_function(QStringLiteral("全局应用"), QStringLiteral(
            "package com.qiv.runtime.android;\n\nimport android.app.Application;\n\npublic class 全局应用 extends Zoravororudiru {\n"
            "    @Override\n    public void onCreate() {\n        super.onCreate();\n    }\n}\n"));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        QCOMPARE(f.env("APPLICATION_NAME"), QStringLiteral("com.qiv.runtime.android.全局应用"));
    }

    void a_bad_package_name_stops() {
        BuildFixture f;
        // The name has both a blank and a step to a parent folder. The build must stop before a
        // build folder is made.
        f.set_property(QStringLiteral("英文包名"), QStringLiteral("de mo/../x"));
        f.compile();
        QCOMPARE(f.messages, QStringList{bad_package_name_message()});
        QVERIFY(f.pane.endsWith(QStringLiteral("编译停止\r\n")));
        QVERIFY(!f.exists(QStringLiteral("build")));
    }

    // A release build without a usable keystore goes to the certificate dialogs and builds nothing;
    // a keystore name that leaves the work folder is not used.
    void release_without_a_keystore_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QString();
        QTest::newRow("missing file") << "gone.keystore";
        QTest::newRow("outside the work folder") << "../../../outside.keystore";
    }
    void release_without_a_keystore() {
        QFETCH(QString, name);
        BuildFixture f;
        // A real file is put outside the work folder, so that the last row is turned down for
        // where the file lies and not because there is none.
        QVERIFY(test_write(f.dir.path() + QStringLiteral("/outside.keystore"), "k"));
        if (!name.isEmpty())
            QVERIFY(ini_write(f.project.project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书名称"), name));
        // The release switch is used with f.compile() here, unlike in the other release tests,
        // because the keystore check is the thing being tested.
        f.release = true;
        int dialogs = 0;
        // The dialog is replaced by a counter, so the test can show that it is asked for exactly
        // once and needs no user.
        f.s().ui.choose_keystore = [&] { ++dialogs; };
        f.compile();
        QCOMPARE(dialogs, 1);
        QVERIFY(f.pane.isEmpty());
        QVERIFY(!f.exists(QStringLiteral("src")));
        QVERIFY(f.s().signing_keystore_path.isEmpty());  // no copy was made
        QVERIFY(!f.build_running);
        QCOMPARE(f.s().build_type, 2);
        // Without the dialogs the user is told why nothing was built.
        f.s().ui.choose_keystore = nullptr;
        f.compile();
        QCOMPARE(f.messages, QStringList{QStringLiteral("发布版需要签名证书，请先在工程属性中设置签名证书！")});
    }

    void a_second_compile_is_refused() {
        BuildFixture f;
        // The flag is set by hand to imitate a build in progress. The second request may add one
        // message but must leave the pane and the work folder as they are.
        f.build_running = true;
        f.pane = QStringLiteral("running");
        f.compile();
        QCOMPARE(f.pane, QStringLiteral("running"));
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(!f.exists(QStringLiteral("src")));
    }

    void switch_pictures_stop_on_one_line() {
        BuildFixture f;
        // The picture that is set exists, so only the empty ones stop the build.
        QVERIFY(test_write(f.work() + QStringLiteral("/res/drawable/on.png"), "x"));
        f.add_component(QStringLiteral("开关1"), QStringLiteral("开关"), {{QStringLiteral("开启图片"), QStringLiteral("R.on")}});
        f.compile();
        // This stop is written to the pane alone, with no message shown, unlike the missing
        // pictures of windows and buttons.
        QVERIFY(f.messages.isEmpty());
        // The whole pane is compared: the stop line follows the error text directly, with no line
        // break between them.
        QCOMPARE(f.pane, QStringLiteral("错误：开关组件的图片不能为空！请在属性框中设置相关图片编译停止\r\n"));
        QVERIFY(!f.exists(QStringLiteral("src")));
    }

    // Sources: keywords rewritten (also in strings), trailers, the source list.
    void build_sources() {
        BuildFixture f;
        // These lines trace the rewriting: 容错处理首 becomes 位于 错误, 容错处理尾 becomes 结束 错误 and 判断循环尾
        // becomes 结束 判断循环首. The 枚举循环首 inside the quotes turns into 变量循环首 枚举 as well.
        f.module_texts[QStringLiteral("主窗口代码")] = QStringLiteral("容错处理首\r\n信息框(\"枚举循环首\")\r\n容错处理尾\r\n判断循环尾");
        f.add_window(QStringLiteral("窗口2"));
        f.project.code_tree.add_child(QStringLiteral("代码"), QStringLiteral("公用模块代码"));
        // This code node belongs to no window. It must come out as 公用模块, with a property block of
        // its own kind that has no definition in it.
        f.project.code_tree.put_attribute(QStringLiteral("代码/公用模块代码"), QStringLiteral("窗口"), QStringLiteral("公用模块"));
        f.document_of(QStringLiteral("公用模块代码"), QStringLiteral("枚举循环尾"));
        f.project.thread_tree.add_child(QStringLiteral("线程"), QStringLiteral("线程1"));
        // An empty document still yields a source: just the property block, after the one CR LF
        // that separates it from the code.
        f.document_of(QStringLiteral("线程1"), QString());
        f.project.service_tree.add_child(QStringLiteral("服务"), QStringLiteral("服务1"));
        f.document_of(QStringLiteral("服务1"), QString());
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        // The order is windows, shared module, threads, services, and each name is followed by
        // "|", the last one too.
        QCOMPARE(f.env("SOURCELIST"), QStringLiteral("主窗口|窗口2|公用模块|线程1|服务1|"));
        QCOMPARE(f.env("SERVICE"), QStringLiteral("1"));
        // src is the packager's to delete once it has run; until then it holds the sources.
        // A window module carries its window's property block after one CR LF.
        const QString window_source = gbk_file(f, QStringLiteral("src/主窗口.cde"));
        QVERIFY2(window_source.startsWith(QStringLiteral("位于 错误\r\n信息框(\"变量循环首 枚举\")\r\n结束 错误\r\n结束 判断循环首\r\n"
                                                         "$属性\r\n$资源 $窗口\r\n$定义 主窗口 $为 窗口\r\n")),
                 qPrintable(window_source));
        QVERIFY(window_source.endsWith(QStringLiteral("\r\n$结束 $定义\r\n$结束 $属性")));
        // After the code comes one line break and then the block, and nothing follows the last
        // closing line. The exact comparison would show an extra blank line at either place.
        QCOMPARE(gbk_file(f, QStringLiteral("src/公用模块.cde")), QStringLiteral("变量循环尾\r\n$属性\r\n$资源 $对象\r\n$结束 $属性"));
        QCOMPARE(gbk_file(f, QStringLiteral("src/线程1.cde")),
                 QStringLiteral("\r\n$属性\r\n$资源 $多线程操作\r\n$定义 线程1 $为 多线程操作\r\n$结束 $定义\r\n$结束 $属性"));
        QCOMPARE(gbk_file(f, QStringLiteral("src/服务1.cde")),
                 QStringLiteral("\r\n$属性\r\n$资源 $后台服务\r\n$定义 服务1 $为 后台服务\r\n$结束 $定义\r\n$结束 $属性"));
    }

    // The app name goes into the resources escaped, so aapt still reads them.
    void app_name_is_escaped() {
        BuildFixture f;
        f.set_property(QStringLiteral("应用名称"), QStringLiteral("Tom's <演示> & \"Co\""));
        f.compile();
        QVERIFY2(f.prepared(), qPrintable(f.pane));
        // Two escapes are combined here: a backslash before each quote mark for Android string
        // resources, and entities for XML. A double quote therefore becomes a backslash followed
        // by &quot;.
        QVERIFY(f.file(QStringLiteral("res/values/qiv_strings.xml")).contains(QStringLiteral("Tom\\'s &lt;演示&gt; &amp; \\&quot;Co\\&quot;").toUtf8()));
        // In the manifest's attribute only the XML escape applies, so there is no backslash. Both
        // spellings of the apostrophe mean the same to an XML parser, and the test accepts either.
        QVERIFY(f.file(QStringLiteral("build/AndroidManifest.xml")).contains(QStringLiteral("android:label=\"Tom&#39;s &lt;演示&gt;").toUtf8()) ||
                f.file(QStringLiteral("build/AndroidManifest.xml")).contains(QStringLiteral("android:label=\"Tom&apos;s &lt;演示&gt;").toUtf8()));
    }
};

QTEST_GUILESS_MAIN(BuildRunTest)
#include "test_build_run.moc"
