/*
 * Exercises the signing certificate dialogs: making a keystore, listing one and using an existing
 * one. A Fixture supplies temporary folders, an in-memory secret store and callbacks that record
 * what the dialogs say and do, so no test waits for a user. Most of the making and listing checks
 * run a shell script in keytool's place, which leaves its arguments and environment in files for
 * the test to read; one test needs the real keytool. Results are then read back from the folders,
 * the settings, the store and the recorded callbacks.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "dialogs/certificate_dialogs.h"
#include "dialogs/certificate_secrets.h"
#include "common/project_settings.h"

#include "support/fake_secret_store.h"
using namespace qiv;

namespace {

using FakeStore = qiv::test::FakeSecretStore;

// A file that cannot be opened reads as empty, so a missing record fails the comparison with
// expected content rather than stopping the test.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in keytool that records its arguments and password variables, writes the keystore
// named after -keystore and exits with the code in its file.
QString fake_keytool(const QString& folder, int exit_code) {
    const QString path = folder + QStringLiteral("/keytool");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script finds its own folder through $0, so its records land beside it whatever the
    // working directory is. Each run truncates both records, which means they describe the latest
    // run only. The loop shifts through the arguments until it meets -keystore and writes "made"
    // to the path after it, even when the exit code will report failure.
    f.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > \"$d/arguments.txt\"\n"
            "printf '%s\\n' \"$QIV_KEYSTORE_PASS\" \"$QIV_KEY_PASS\" > \"$d/environment.txt\"\n"
            "while [ $# -gt 0 ]; do [ \"$1\" = -keystore ] && echo made > \"$2\"; shift; done\n"
            "exit " + QByteArray::number(exit_code) + "\n");
    f.close();
    // Without the execute permission the script could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The callbacks capture this and the context points at passwords, so a fixture has to stay where
// it was built and outlive the dialogs that use its context.
struct Fixture {
    QTemporaryDir program, project_file, work, elsewhere;
    // Declared before passwords because members are initialised in declaration order and passwords
    // takes the store.
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    KeystorePasswords passwords{store};
    CertificateContext context;
    QStringList messages;
    QList<SigningState> continued;
    // Stands for the user's reply to a yes/no question. The callback reads it when asked, so a
    // test can change it between two calls on the same dialog.
    bool answer = false;
    QString saved_to;
    int modified = 0;
    Fixture() {
        context.program_folder = program.path();
        // Empty when no keytool is on the search path; tests that use the script replace it before
        // they build a dialog.
        context.keytool = QStandardPaths::findExecutable(QStringLiteral("keytool"));
        context.config_path = program.path() + QStringLiteral("/config.ini");
        context.passwords = &passwords;
        context.project_work_folder = work.path();
        context.project_file_folder = project_file.path();
        context.package_name = QStringLiteral("qiv.demo");
        context.mark_modified = [this] { ++modified; };
        context.tell = [this](const QString& t) { messages << t; };
        context.ask_yes_no = [this](const QString&) { return answer; };
        context.choose_save_file = [this](const QString&, const QString&) { return saved_to; };
        context.continue_build = [this](const SigningState& s) { continued << s; };
    }
    // Fills in the name and both password fields only. The other fields keep what the dialog
    // starts with, which the tests rely on for the remaining required values.
    void fill(MakeKeystoreDialog& d, const QString& password = QStringLiteral("secret123")) {
        d.field("编辑框_名称")->setText(QStringLiteral("release"));
        d.field("编辑框_密码")->setText(password);
        d.field("编辑框_确认密码")->setText(password);
    }
};

}  // namespace

class TestCertificates : public QObject {
    Q_OBJECT
private slots:
    void dname_escaping_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Qiv" << "Qiv";
        QTest::newRow("comma") << "Acme, Inc" << "Acme\\, Inc";
        // Both the comma and the equals sign get a backslash, so the text stays one value instead
        // of starting a second field.
        QTest::newRow("injected field") << "x,OU=evil" << "x\\,OU\\=evil";
        QTest::newRow("quote and backslash") << "a\"b\\c" << "a\\\"b\\\\c";
        QTest::newRow("plus semicolon angle") << "a+b;c<d>" << "a\\+b\\;c\\<d\\>";
        // The row covers a hash at the start of the value, where it would otherwise have a meaning
        // of its own in a distinguished name.
        QTest::newRow("leading hash") << "#1" << "\\#1";
        // The blank at each end is escaped, so " a " keeps its length of three characters when the
        // name is parsed.
        QTest::newRow("edge blanks") << " a " << "\\ a\\ ";
    }
    void dname_escaping() {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(escape_dname_value(value), escaped);
    }

    void request_checks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("ok") << "my-key_1.v2" << "secret1" << "secret1" << "";
        QTest::newRow("empty name") << "" << "secret1" << "secret1" << "各项内容均不能为空！";
        QTest::newRow("differ") << "k" << "secret1" << "secret2" << "两次输入密码不相同，请重新输入！";
        QTest::newRow("short") << "k" << "12345" << "12345" << "密码至少要6位!";
        // Three characters pass where five digits are refused, so the minimum of 6 is not counted
        // in characters. In GBK each of these takes two bytes, which makes exactly 6.
        QTest::newRow("three chinese") << "k" << "密码啊" << "密码啊" << "";
        // Slashes are outside the permitted characters, so a name cannot lead to another folder;
        // the dots alone would be accepted.
        QTest::newRow("path in name") << "../k" << "secret1" << "secret1" << "证书名称只能由英文字母、数字、点号、下划线和减号构成！";
        QTest::newRow("blank in name") << "my key" << "secret1" << "secret1" << "证书名称只能由英文字母、数字、点号、下划线和减号构成！";
    }
    void request_checks() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // The fields not under test are all filled, so the refusal for empty content can only come
        // from the name in its row.
        KeystoreRequest r{name, QStringLiteral("a"), password, QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("u"),
                          QStringLiteral("o"), QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("CN")};
        // An empty message means the request is accepted.
        QCOMPARE(keystore_request_refusal(r, confirmation), message);
    }

    // The password never stands on keytool's command line: it travels in the child's
    // environment, and the IDE's own environment never holds it.
    void password_never_on_a_command_line() {
        Fixture f;
        f.context.keytool = fake_keytool(f.elsewhere.path(), 0);
        f.saved_to = f.elsewhere.path() + QStringLiteral("/out.keystore");
        // With false as the second argument the keystore goes to the path given by
        // choose_save_file; the tests of the build flow pass true.
        MakeKeystoreDialog make(f.context, false, nullptr);
        f.fill(make, QStringLiteral("Pa55word!"));
        QVERIFY(make.make());
        const QString arguments = QString::fromUtf8(file_bytes(f.elsewhere.path() + QStringLiteral("/arguments.txt")));
        // The :env suffix makes keytool read the password from the variable named after it, so the
        // argument list holds a variable name only.
        QVERIFY(arguments.contains(QStringLiteral("-storepass:env")));
        QVERIFY(!arguments.contains(QStringLiteral("Pa55word!")));
        // One password serves for both the keystore and the key, so the script records the same
        // line twice.
        QCOMPARE(file_bytes(f.elsewhere.path() + QStringLiteral("/environment.txt")), QByteArray("Pa55word!\nPa55word!\n"));
        QVERIFY(qEnvironmentVariableIsEmpty(kStorePasswordVariable));

        KeystoreViewerDialog viewer(f.context, nullptr);
        viewer.field("编辑框_位置")->setText(f.saved_to);
        viewer.field("编辑框_密码")->setText(QStringLiteral("Viewer-pass"));
        viewer.view();
        const QString listed = QString::fromUtf8(file_bytes(f.elsewhere.path() + QStringLiteral("/arguments.txt")));
        // The leading line break requires an argument before -list, and the unbroken run fixes the
        // order of the three words.
        QVERIFY(listed.contains(QStringLiteral("\n-list\n-v\n-keystore\n")));
        QVERIFY(!listed.contains(QStringLiteral("Viewer-pass")));
        QVERIFY(!viewer.output()->toPlainText().contains(QStringLiteral("Viewer-pass")));
        const QStringList words = listed.split(QLatin1Char('\n'));
        // The word after -keystore is the path that was listed. It must differ from the file the
        // user chose, because the viewer works on a copy, and the process id in the copy's name
        // ties it to this process.
        const QString copy = words.value(words.indexOf(QStringLiteral("-keystore")) + 1);
        QVERIFY(!copy.isEmpty() && copy != f.saved_to);
        QVERIFY(QFileInfo(copy).fileName().startsWith(QStringLiteral("keystore-%1-").arg(QCoreApplication::applicationPid())));
        QVERIFY(!QFile::exists(copy));  // the copy is gone
    }

    // keytool's exit code decides: a keystore file left behind by a failed run is no success.
    void failure_by_exit_code() {
        Fixture f;
        f.context.keytool = fake_keytool(f.elsewhere.path(), 1);  // writes the file, then fails
        f.saved_to = f.elsewhere.path() + QStringLiteral("/out.keystore");
        MakeKeystoreDialog make(f.context, false, nullptr);
        f.fill(make);
        // The script has written its file by the time it exits with 1, so this run fails on the
        // exit code and not on an absent file.
        QVERIFY(!make.make());
        QCOMPARE(f.messages, QStringList{QStringLiteral("生成签名证书失败！")});
        QVERIFY(!QFile::exists(f.saved_to));
        // The unfinished keystore must be cleared from the workspace as well as kept from the
        // chosen destination.
        QVERIFY(!QFile::exists(f.context.workspace() + QStringLiteral("/release.keystore")));
        // A program that cannot be started takes the same path as a failing one: make() returns
        // false and one more message is told.
        f.context.keytool = f.elsewhere.path() + QStringLiteral("/missing-keytool");
        QVERIFY(!make.make());
        QCOMPARE(f.messages.size(), 2);
    }

    // A keystore beside the project is replaced only when the user says Yes (No by default).
    void refuses_to_overwrite() {
        Fixture f;
        f.context.keytool = fake_keytool(f.elsewhere.path(), 0);
        const QString beside = f.project_file.path() + QStringLiteral("/release.keystore");
        QFile existing(beside);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("precious");
        existing.close();
        MakeKeystoreDialog make(f.context, true, nullptr);
        f.fill(make);
        // The answer is still No here, so the old content must survive and the build must not go
        // on.
        QVERIFY(!make.make());
        QCOMPARE(file_bytes(beside), QByteArray("precious"));
        QVERIFY(!QFile::exists(f.elsewhere.path() + QStringLiteral("/arguments.txt")));  // keytool never ran
        QVERIFY(f.continued.isEmpty());
        f.answer = true;
        // The refused attempt leaves the dialog usable: the same object, with its fields still
        // filled, now succeeds.
        QVERIFY(make.make());
        QCOMPARE(file_bytes(beside), QByteArray("made\n"));
    }

    // The real keytool: a build-mode keystore goes into the project and beside the project
    // file, the build goes on with the one beside the project file, and the listing shows the
    // alias.
    void make_and_list_with_keytool() {
        Fixture f;
        if (f.context.keytool.isEmpty()) QFAIL("keytool of the JDK is needed");
        write_project_setting(f.work.path(), ProjectKey::KeystoreName, QStringLiteral("old.keystore"));
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement. It plays the project's previous keystore, which the new one has to
        // displace.
        QFile(f.work.path() + QStringLiteral("/old.keystore")).open(QIODevice::WriteOnly);
        MakeKeystoreDialog make(f.context, true, nullptr);
        QVERIFY(make.findChild<QCheckBox*>(QStringLiteral("选择框1"))->isChecked());
        f.fill(make);
        // The comma in this value is looked for again in the listing below, which tests the
        // escaping against the real keytool.
        make.field("编辑框_组织")->setText(QStringLiteral("Acme, Inc"));
        QVERIFY2(make.make(), qPrintable(f.messages.join(QLatin1Char('|'))));
        QCOMPARE(f.messages.last(), QStringLiteral("生成签名证书成功，证书保存在工程所在目录！\r\n请单击确定按钮继续编译！"));
        QVERIFY(QFile::exists(f.project_file.path() + QStringLiteral("/release.keystore")));
        QVERIFY(QFile::exists(f.work.path() + QStringLiteral("/release.keystore")));
        QVERIFY(!QFile::exists(f.work.path() + QStringLiteral("/old.keystore")));
        QCOMPARE(read_project_setting(f.work.path(), ProjectKey::KeystoreName), QStringLiteral("release.keystore"));
        // No alias was typed, so this is the value the dialog offers by itself.
        QCOMPARE(read_project_setting(f.work.path(), ProjectKey::KeyAlias), QStringLiteral("mykey"));
        // The project setting for the password stays empty; the password is found in the store
        // instead, under a key made from the package name and the keystore's file name.
        QCOMPARE(read_project_setting(f.work.path(), ProjectKey::KeyPassword), QString());
        QCOMPARE(f.store->secrets.value(project_keystore_secret(QStringLiteral("qiv.demo"), QStringLiteral("release.keystore"))),
                 QStringLiteral("secret123"));
        QCOMPARE(f.continued.size(), 1);
        // The signing state names the copy beside the project file, not the one in the work
        // folder, although both exist.
        QCOMPARE(f.continued[0].keystore_path, f.project_file.path() + QStringLiteral("/release.keystore"));
        QVERIFY(!gbk_decode(file_bytes(f.context.config_path)).contains(QStringLiteral("secret123")));
        QCOMPARE(ini_read(f.context.config_path, QStringLiteral("签名证书"), QStringLiteral("证书位置")),
                 f.project_file.path() + QStringLiteral("/release.keystore"));
        QCOMPARE(f.modified, 1);

        KeystoreViewerDialog viewer(f.context, nullptr);
        viewer.field("编辑框_位置")->setText(f.project_file.path() + QStringLiteral("/release.keystore"));
        viewer.field("编辑框_密码")->setText(QStringLiteral("secret123"));
        viewer.view();
        QVERIFY2(viewer.output()->toPlainText().contains(QStringLiteral("mykey")), qPrintable(viewer.output()->toPlainText()));
        // keytool puts quotes around a value that contains a comma, so this text shows that the
        // organisation arrived as one value.
        QVERIFY(viewer.output()->toPlainText().contains(QStringLiteral("O=\"Acme, Inc\"")));  // one value, no field added
        viewer.field("编辑框_密码")->setText(QStringLiteral("wrong-pass"));
        viewer.view();
        // A failed listing has to replace the previous output, or the alias from the first run
        // would still be on show.
        QVERIFY(!viewer.output()->toPlainText().contains(QStringLiteral("mykey")));
        viewer.field("编辑框_密码")->clear();
        // With no password the viewer refuses with a message.
        viewer.view();
        QCOMPARE(f.messages.last(), QStringLiteral("签名证书位置和密码不能为空"));
    }

    // 使用现有签名证书 shows an earlier version's clear password and moves it into the store.
    void existing_keystore() {
        Fixture f;
        const QString keystore = f.elsewhere.path() + QStringLiteral("/k.keystore");
        QFile(keystore).open(QIODevice::WriteOnly);
        ini_write(f.context.config_path, QStringLiteral("签名证书"), QStringLiteral("证书位置"), keystore);
        ini_write(f.context.config_path, QStringLiteral("签名证书"), QStringLiteral("证书别名"), QStringLiteral("a"));
        ini_write(f.context.config_path, QStringLiteral("签名证书"), QStringLiteral("证书密码"), QStringLiteral("clear-old"));
        // Construction alone performs the move: the field is filled, the clear entry in the
        // configuration is emptied and the store receives the password, all before use() is
        // called.
        ExistingKeystoreDialog d(f.context, nullptr);
        QCOMPARE(d.field("编辑框_密码")->text(), QStringLiteral("clear-old"));
        QCOMPARE(d.field("编辑框_位置")->text(), keystore);
        QCOMPARE(ini_read(f.context.config_path, QStringLiteral("签名证书"), QStringLiteral("证书密码")), QString());
        QCOMPARE(f.store->secrets.value(program_keystore_secret()), QStringLiteral("clear-old"));
        // A path to a file that does not exist is refused before the build is continued, so
        // continued holds one entry after the successful try below.
        d.field("编辑框_位置")->setText(keystore + QStringLiteral(".gone"));
        QVERIFY(!d.use());
        QCOMPARE(f.messages.last(), QStringLiteral("证书文件不存在！"));
        d.field("编辑框_位置")->setText(keystore);
        QVERIFY(d.use());
        QCOMPARE(f.continued.size(), 1);
        // The project records the bare file name, and the keystore itself is copied into the work
        // folder under that name.
        QCOMPARE(read_project_setting(f.work.path(), ProjectKey::KeystoreName), QStringLiteral("k.keystore"));
        QVERIFY(QFile::exists(f.work.path() + QStringLiteral("/k.keystore")));
    }
};

QTEST_MAIN(TestCertificates)
#include "test_certificates.moc"
