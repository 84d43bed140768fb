/*
 * Checks the settings file of a project: answers for missing and empty keys, writing, the keystore
 * name and the split of a resolution. The tests that touch the disk work in temporary folders,
 * where either write_ini or write_project_setting makes the file, and read it back through
 * read_project_setting. Called without a reader, that function answers as the dialog does; with
 * ProjectReader::Build the same key can give another answer.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/gbk_codec.h"
#include "common/project_settings.h"

using namespace qiv;

namespace {

// Replaces the settings file of an existing folder. If the open fails, QVERIFY marks the test as
// failed but returns only from this helper, so the caller still runs on.
void write_ini(const QString& folder, const QString& text) {
    QFile f(project_ini_path(folder));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(gbk_encode(text));
}

}  // namespace

class TestProjectSettings : public QObject {
    Q_OBJECT
private slots:
    // The default of each reader for a missing key.
    void defaults_data() {
        // The dialog and build columns differ for 窗口方向 and 窗口风格: the dialog gets 1 and 0, the
        // build empty text.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("build");
        QTest::newRow("版本") << int(ProjectKey::Version) << "" << "";
        QTest::newRow("英文包名") << int(ProjectKey::PackageName) << "" << "";
        QTest::newRow("版本序号") << int(ProjectKey::VersionCode) << "1" << "1";
        QTest::newRow("版本名称") << int(ProjectKey::VersionName) << "1.0" << "1.0";
        QTest::newRow("开机启动") << int(ProjectKey::StartAtBoot) << "0" << "0";
        QTest::newRow("自动调整") << int(ProjectKey::AutoScale) << "1" << "1";
        QTest::newRow("字体自适应") << int(ProjectKey::FontScaling) << "1" << "1";
        QTest::newRow("自定义androidmanifest") << int(ProjectKey::CustomManifest) << "0" << "0";
        QTest::newRow("界面风格") << int(ProjectKey::Theme) << "3" << "3";
        QTest::newRow("背景透明") << int(ProjectKey::Transparent) << "1" << "1";
        QTest::newRow("窗口方向") << int(ProjectKey::Orientation) << "1" << "";
        QTest::newRow("窗口风格") << int(ProjectKey::WindowStyle) << "0" << "";
        QTest::newRow("分辨率") << int(ProjectKey::Resolution) << "320×480" << "320×480";
        QTest::newRow("证书名称") << int(ProjectKey::KeystoreName) << "" << "";
        QTest::newRow("现行选中项") << int(ProjectKey::SelectedItem) << "" << "";
    }
    void defaults() {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        QFETCH(QString, build);
        QTemporaryDir dir;
        // The section exists and holds one unrelated key, so this covers a missing key, while the
        // empty folder below covers a missing file.
        write_ini(dir.path(), QStringLiteral("[工程属性]\r\n应用名称=演示\r\n"));
        QCOMPARE(read_project_setting(dir.path(), ProjectKey(key)), dialog);
        QCOMPARE(read_project_setting(dir.path(), ProjectKey(key), ProjectReader::Build), build);
        QTemporaryDir empty;  // no file at all
        QCOMPARE(read_project_setting(empty.path(), ProjectKey(key)), dialog);
    }

    // A present, empty value reads as empty, except where the build takes empty as missing.
    void empty_values() {
        QTemporaryDir dir;
        // Nothing follows the equals signs: the keys are present, with an empty value.
        write_ini(dir.path(), QStringLiteral("[工程属性]\r\n开机启动=\r\n版本序号=\r\n版本名称=\r\n窗口方向=\r\n"));
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::StartAtBoot), QString());
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::StartAtBoot, ProjectReader::Build), QStringLiteral("0"));
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::VersionCode, ProjectReader::Build), QStringLiteral("1"));
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::VersionName, ProjectReader::Build), QStringLiteral("1.0"));
        // The dialog gets the empty text here, not the default 1 that it gets for a missing key.
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::Orientation), QString());
    }

    // Writes land in their sections and are read back at once, as GBK text.
    void write_and_read() {
        QTemporaryDir dir;
        QVERIFY(write_project_setting(dir.path(), ProjectKey::AppName, QStringLiteral("我的应用")));
        QVERIFY(write_project_setting(dir.path(), ProjectKey::KeyAlias, QStringLiteral("mykey")));
        QCOMPARE(read_project_setting(dir.path(), ProjectKey::AppName), QStringLiteral("我的应用"));
        // Opens the file directly, past the settings functions, to see what is on disk. The
        // section names are found only if the bytes decode as GBK, and the two keys written above
        // must have made both sections.
        QFile f(project_ini_path(dir.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = gbk_decode(f.readAll());
        QVERIFY(text.contains(QStringLiteral("[工程属性]")) && text.contains(QStringLiteral("[签名证书]")));
        // A working folder that is a file cannot take the settings file: the write fails.
        QTemporaryDir other;
        const QString file = other.path() + QStringLiteral("/plain");
        // The temporary QFile closes at the end of the statement and leaves an empty plain file,
        // below which no settings file can be created.
        QFile(file).open(QIODevice::WriteOnly);
        QVERIFY(!write_project_setting(file, ProjectKey::AppName, QStringLiteral("x")));
    }

    // 证书名称 names the project's keystore only as a bare file name of the working folder.
    void keystore_name_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        QTest::newRow("bare") << "my.keystore" << "my.keystore";
        QTest::newRow("missing file") << "gone.keystore" << "";
        QTest::newRow("parent") << "../my.keystore" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("backslash") << "a\\my.keystore" << "";
        // This name has no separator, so a check for slashes alone would let it through.
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("empty") << "" << "";
    }
    void keystore_name() {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QTemporaryDir dir;
        // An empty file is enough for the bare name to be accepted; gone.keystore has no file and
        // so gives empty text.
        QFile(dir.path() + QStringLiteral("/my.keystore")).open(QIODevice::WriteOnly);
        // Storing must succeed for the refused names too: they are turned down when the name is
        // read, not when it is written.
        QVERIFY(write_project_setting(dir.path(), ProjectKey::KeystoreName, stored));
        QCOMPARE(project_keystore_name(dir.path()), used);
    }

    // The separator is the sign ×, not the letter x. Without it the whole text counts as the width
    // and the height is empty, as with 800.
    void resolution_parts() {
        QCOMPARE(split_resolution(QStringLiteral("640×960")).width, QStringLiteral("640"));
        QCOMPARE(split_resolution(QStringLiteral("640×960")).height, QStringLiteral("960"));
        QCOMPARE(split_resolution(QStringLiteral("800")).width, QStringLiteral("800"));
        QCOMPARE(split_resolution(QStringLiteral("800")).height, QString());
    }
};

QTEST_GUILESS_MAIN(TestProjectSettings)
#include "test_project_settings.moc"
