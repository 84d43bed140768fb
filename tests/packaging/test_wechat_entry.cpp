#include <QtTest>

#include "packaging/wechat_entry.h"
#include "build_fixture.h"
#include "common/tool_paths.h"
#include "common/zip_archive.h"
#include "support/file_bytes.h"

using namespace qiv;

namespace {

QString ext_jar(const BuildFixture& f, const QString& name) { return extension_jar_folder(f.program_folder()) + QLatin1Char('/') + name; }

// The bytes of one entry of an archive.
QByteArray archive_entry(const QString& jar, const QString& entry) {
    QTemporaryDir out;
    if (!extract_archive(jar, out.path())) return {};
    return test::read_bytes(out.path() + QLatin1Char('/') + entry);
}

// A JDK folder whose javac and jar are the given shell scripts; $REAL_JAVAC and $REAL_JAR name
// the system's tools, so a script can hand over to them.
QString fake_jdk(const QString& folder, const QByteArray& javac, const QByteArray& jar) {
    const QString real = find_jdk_folder(QString());
    QDir().mkpath(folder + QStringLiteral("/bin"));
    const QList<QPair<QString, QByteArray>> tools{{QStringLiteral("javac"), javac}, {QStringLiteral("jar"), jar}};
    for (const auto& [name, body] : tools) {
        QByteArray script = "#!/bin/sh\nREAL_JAVAC='" + jdk_tool(real, QStringLiteral("javac")).toUtf8() + "'\nREAL_JAR='" +
                            jdk_tool(real, QStringLiteral("jar")).toUtf8() + "'\n" + body + "\n";
        const QString path = folder + QStringLiteral("/bin/") + name;
        if (!test::write_bytes(path, script)) return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

struct EntryFixture : BuildFixture {
    EntryFixture() {
        s().jdk_folder = find_jdk_folder(program_folder());
        build_running = true;
    }
    QString jar() const { return work() + QStringLiteral("/QivRuntime.jar"); }
    bool compile(int kind, const QString& package = QStringLiteral("abc.def")) {
        return compile_wechat_entry_class(*session, package, kind);
    }
};

}  // namespace

class WeChatEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind's class lands in com/<package folders>/wxapi of a fresh copy of the runtime
    // library; the pane shows only the progress line and the wxapi folder is gone.
    void compiles_into_the_runtime_library_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QByteArray>("marker");  // a name the compiled class refers to
        QTest::newRow("share") << 1 << "com/abc/def/wxapi/WXEntryActivity.class" << "正在编译代码：微信分享接口类\r\n"
                               << QByteArray("QIVWEIXIN");
        QTest::newRow("pay") << 2 << "com/abc/def/wxapi/WXPayEntryActivity.class" << "正在编译代码：微信支付接口类\r\n"
                             << QByteArray("WEIXINZHIFU");
        QTest::newRow("wanpu pay") << 3 << "com/abc/def/wxapi/WXPayEntryActivity.class" << "正在编译代码：万普微信支付接口类\r\n"
                                   << QByteArray("com/wanpu/pay/WXActivity");
    }
    void compiles_into_the_runtime_library() {
        QFETCH(int, kind);
        QFETCH(QString, entry);
        QFETCH(QString, progress);
        QFETCH(QByteArray, marker);
        EntryFixture f;
        QVERIFY(f.compile(kind));
        QCOMPARE(f.pane, progress);
        QVERIFY(f.build_running);
        const QStringList entries = list_archive_entries(f.jar());
        QVERIFY2(entries.contains(entry), qPrintable(entries.join(QLatin1Char(' '))));
        QVERIFY(entries.contains(QStringLiteral("com/qiv/runtime/annotations/SimpleObject.class")));
        QVERIFY(archive_entry(f.jar(), entry).contains(marker));
        QVERIFY(!f.exists(QStringLiteral("wxapi")));
    }

    // The source texts: the package line with the project's package, the Wanpu class exactly as
    // the payment service expects it, and the intents' names the app's runtime listens for.
    void source_texts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("share") << 1
                               << QStringList{"\r\npackage com.abc.def.wxapi;\r\n", "class WXEntryActivity extends Activity implements IWXAPIEventHandler",
                                              "\"key\"", "\"task\"", "\"登录微信\"", "\"分享文字\"", "\"分享图片1\"", "\"分享图片2\"", "\"分享图片3\"",
                                              "\"分享链接1\"", "\"分享链接2\"", "\"snsapi_userinfo\"", "\"wechat_sdk_qiv\"", "\"QIVWEIXIN\"",
                                              "\"requsetcode\"", "\"result\"", "\"code\"", "\"imageData\"", "\"imagePath\"", "\"imageUrl\"",
                                              "\"scene\"", "createWXAPI(this, key, true)", "Bitmap.CompressFormat.PNG, 100"};
        QTest::newRow("pay") << 2
                             << QStringList{"package com.abc.def.wxapi;\r\n", "class WXPayEntryActivity extends Activity implements IWXAPIEventHandler",
                                            "\"WX_APP_ID\"", "Context.MODE_PRIVATE", "ConstantsAPI.COMMAND_PAY_BY_WX", "\"WEIXINZHIFU\"", "\"result\""};
    }
    void source_texts() {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        const QString source = wechat_entry_source(kind, QStringLiteral("abc.def"));
        for (const QString& text : texts) QVERIFY2(source.contains(text), qPrintable(text));
        QCOMPARE(source.indexOf(QStringLiteral("package")), kind == 1 ? 2 : 0);
        QVERIFY(!source.contains(QChar(u'◆')));
    }
    void wanpu_source_is_exact() {
        QCOMPARE(wechat_entry_source(3, QStringLiteral("abc.def")),
                 QStringLiteral("package com.abc.def.wxapi;\r\nimport com.wanpu.pay.WXActivity;\r\n\npublic class WXPayEntryActivity "
                                "extends WXActivity{\r\n\n\r\n\n\n}"));
        QVERIFY(wechat_entry_source(4, QStringLiteral("abc.def")).isEmpty());
        QVERIFY(!wechat_entry_kind(0) && !wechat_entry_kind(4));
    }

    // Kinds 2 and 3 write the same class: the one compiled later is the one in the jar.
    void the_later_pay_class_replaces_the_earlier_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("wechat then wanpu") << 2 << 3;
        QTest::newRow("wanpu then wechat") << 3 << 2;
    }
    void the_later_pay_class_replaces_the_earlier() {
        QFETCH(int, first);
        QFETCH(int, second);
        EntryFixture f;
        QVERIFY(f.compile(first));
        QVERIFY(f.compile(second));
        const QByteArray cls = archive_entry(f.jar(), QStringLiteral("com/abc/def/wxapi/WXPayEntryActivity.class"));
        QCOMPARE(cls.contains("com/wanpu/pay/WXActivity"), second == 3);
        QCOMPARE(cls.contains("WEIXINZHIFU"), second == 2);
    }

    // A runtime library already in the work folder (the interface functions' update) is updated
    // in place: what it held stays, nothing of a fresh copy comes in.
    void an_existing_runtime_copy_is_updated() {
        EntryFixture f;
        QTemporaryDir content;
        QDir().mkpath(content.path() + QStringLiteral("/keep"));
        QVERIFY(test::write_bytes(content.path() + QStringLiteral("/keep/me.txt"), "kept"));
        QVERIFY(compress_folder(content.path(), f.jar()));
        QVERIFY(f.compile(1, QStringLiteral("shop")));
        const QStringList entries = list_archive_entries(f.jar());
        QVERIFY(entries.contains(QStringLiteral("keep/me.txt")));
        QVERIFY(entries.contains(QStringLiteral("com/shop/wxapi/WXEntryActivity.class")));
        QVERIFY(!entries.contains(QStringLiteral("com/qiv/runtime/annotations/SimpleObject.class")));
    }

    // Every failure ends with the kind's line and build_running cleared. A class that did not
    // compile keeps wxapi with its source for a look; one that compiled never leaves wxapi.
    void failures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("broken_jar");   // an SDK stub jar replaced by a jar without classes
        QTest::addColumn<QByteArray>("javac");     // fake JDK scripts, none: the real JDK
        QTest::addColumn<QByteArray>("jar");
        QTest::addColumn<QString>("source_kept");  // wxapi/<file> kept, empty: no wxapi folder
        QTest::addColumn<QString>("failure");
        QTest::newRow("wechat classes missing") << 1 << "abc.def" << "libammsdk.jar" << QByteArray() << QByteArray()
                                                << "WXEntryActivity.java" << "编译微信分享接口类失败，编译停止！";
        QTest::newRow("wanpu classes missing") << 3 << "abc.def" << "WanpuPay_4.2.0.jar" << QByteArray() << QByteArray()
                                               << "WXPayEntryActivity.java" << "编译万普微信支付接口类失败，编译停止！";
        QTest::newRow("javac fails silently") << 2 << "abc.def" << QString() << QByteArray("exit 3") << QByteArray("exec \"$REAL_JAR\" \"$@\"")
                                              << "WXPayEntryActivity.java" << "编译微信支付接口类失败，编译停止！";
        // javac's messages are GBK: "错误" is B4 ED CE F3.
        QTest::newRow("javac prints an error") << 2 << "abc.def" << QString() << QByteArray("printf '\\264\\355\\316\\363: x\\n'")
                                               << QByteArray("exec \"$REAL_JAR\" \"$@\"") << "WXPayEntryActivity.java"
                                               << "编译微信支付接口类失败，编译停止！";
        QTest::newRow("jar fails") << 1 << "abc.def" << QString() << QByteArray("exec \"$REAL_JAVAC\" \"$@\"") << QByteArray("exit 1")
                                   << QString() << "编译微信分享接口类失败，编译停止！";
        QTest::newRow("not a package name") << 1 << "abc/../../x" << QString() << QByteArray() << QByteArray() << QString()
                                            << "编译微信分享接口类失败，编译停止！";
    }
    void failures() {
        QFETCH(int, kind);
        QFETCH(QString, package);
        QFETCH(QString, broken_jar);
        QFETCH(QByteArray, javac);
        QFETCH(QByteArray, jar);
        QFETCH(QString, source_kept);
        QFETCH(QString, failure);
        EntryFixture f;
        if (!broken_jar.isEmpty()) {
            QVERIFY(QFile::remove(ext_jar(f, broken_jar)));
            QVERIFY(QFile::copy(ext_jar(f, QStringLiteral("zxing.jar")), ext_jar(f, broken_jar)));
        }
        if (!javac.isEmpty()) f.s().jdk_folder = fake_jdk(f.dir.path() + QStringLiteral("/fakejdk"), javac, jar);
        QVERIFY(!f.compile(kind, package));
        QVERIFY2(f.pane.endsWith(failure), qPrintable(f.pane));
        QVERIFY(!f.build_running);
        QCOMPARE(f.exists(QStringLiteral("wxapi")), !source_kept.isEmpty());
        if (!source_kept.isEmpty()) QVERIFY(f.exists(QStringLiteral("wxapi/") + source_kept));
        QVERIFY(!QFileInfo::exists(f.dir.path() + QStringLiteral("/x")));
    }

    // A JDK without javac is a failed compile, not a compiled class.
    void a_missing_compiler_fails() {
        EntryFixture f;
        QVERIFY(QDir().mkpath(f.dir.path() + QStringLiteral("/nojdk/bin")));
        f.s().jdk_folder = f.dir.path() + QStringLiteral("/nojdk");
        QVERIFY(!f.compile(1));
        QVERIFY(f.pane.endsWith(QStringLiteral("编译微信分享接口类失败，编译停止！")));
        QVERIFY(!QFileInfo::exists(f.jar()));
    }

    // A release build of a window with a WeChat component reaches the packager with the entry
    // class in the pruned runtime library and its activity in the manifest pieces.
    void a_wechat_component_reaches_the_packager_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("wechat_pay");  // 万普支付's 使用微信支付
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QString>("activity");
        QTest::newRow("share") << "微信分享" << QString() << "com/demo/wxapi/WXEntryActivity.class" << QByteArray("QIVWEIXIN")
                               << ".wxapi.WXEntryActivity";
        QTest::newRow("pay") << "微信支付" << QString() << "com/demo/wxapi/WXPayEntryActivity.class" << QByteArray("WEIXINZHIFU")
                             << ".wxapi.WXPayEntryActivity";
        QTest::newRow("wanpu with wechat pay") << "万普支付" << "真" << "com/demo/wxapi/WXPayEntryActivity.class"
                                               << QByteArray("com/wanpu/pay/WXActivity") << "com.wanpu.pay.WXActivity";
    }
    void a_wechat_component_reaches_the_packager() {
        QFETCH(QString, type);
        QFETCH(QString, wechat_pay);
        QFETCH(QString, entry);
        QFETCH(QByteArray, marker);
        QFETCH(QString, activity);
        EntryFixture f;
        QList<QPair<QString, QString>> attributes;
        if (!wechat_pay.isEmpty()) attributes << qMakePair(QStringLiteral("使用微信支付"), wechat_pay);
        f.add_component(type + QStringLiteral("1"), type, attributes);
        f.s().build_type = 2;
        f.s().later.compile_wechat_entry_class = [&f](int kind) {
            return compile_wechat_entry_class(f.s(), f.s().project.package_name, kind);
        };
        QByteArray cls;
        QString manifest;
        f.s().later.run_packager_and_parse_output = [&] {
            cls = archive_entry(f.work() + QStringLiteral("/runtime/QivRuntime.jar"), entry);
            manifest = f.env("MANIFEST");
        };
        prepare_build(f.s());
        QVERIFY2(cls.contains(marker), qPrintable(f.pane + f.messages.join(QLatin1Char('\n'))));
        QVERIFY(manifest.contains(activity));
        QVERIFY(!f.exists(QStringLiteral("wxapi")));
    }

    // A class that does not compile ends the build there: the failure line is the pane's last,
    // the work folder's runtime copy is gone and the packager is never reached.
    void a_failed_entry_class_ends_the_build() {
        EntryFixture f;
        QVERIFY(QFile::remove(ext_jar(f, QStringLiteral("libammsdk.jar"))));
        QVERIFY(QFile::copy(ext_jar(f, QStringLiteral("zxing.jar")), ext_jar(f, QStringLiteral("libammsdk.jar"))));
        f.add_component(QStringLiteral("微信分享1"), QStringLiteral("微信分享"));
        QVERIFY(test::write_bytes(f.jar(), "an earlier build's copy"));
        f.s().build_type = 2;
        f.s().later.compile_wechat_entry_class = [&f](int kind) {
            return compile_wechat_entry_class(f.s(), f.s().project.package_name, kind);
        };
        bool packaged = false;
        f.s().later.run_packager_and_parse_output = [&] { packaged = true; };
        prepare_build(f.s());
        QVERIFY(!packaged);
        QVERIFY2(f.pane.endsWith(QStringLiteral("正在编译代码：微信分享接口类\r\n编译微信分享接口类失败，编译停止！")), qPrintable(f.pane));
        QVERIFY(!f.exists(QStringLiteral("QivRuntime.jar")));
        QVERIFY(f.exists(QStringLiteral("wxapi/WXEntryActivity.java")));
        QVERIFY(!f.build_running);
    }
};

QTEST_GUILESS_MAIN(WeChatEntryTest)
#include "test_wechat_entry.moc"
