#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include "packaging/build_run.h"
#include "packaging/build_session.h"
#include "packaging/later_steps.h"
#include "common/ini_file.h"
#include "common/tool_paths.h"
#include "common/zip_archive.h"
#include "dialogs/certificate_secrets.h"
#include "online/protection_queue.h"
#include "shell/wiring_build.h"
#include "shell/wiring_online.h"
#include "shell/wiring_resources.h"
#include "support/file_bytes.h"
#include "shell/project_commands.h"
#include "shell/project_model.h"
#include "test_wiring_fixture.h"

#include "support/android_tools.h"
#include "support/fake_secret_store.h"
#include "support/when_dialog.h"
using namespace qiv;

namespace {

using FakeStore = qiv::test::FakeSecretStore;
using FakeService = qiv::test::FakeSecretService;

// What the packager step was handed: its environment's signing values and the runtime library.
struct PackagerCall {
    int count = 0;
    QString location, alias, password;
    QStringList runtime_entries;
};

using qiv::test::when_dialog;

// Answers every opening of the modal dialog of that title while it lives, counting them:
// answer gets the dialog and the opening's number, from 1. An opening the test does not expect
// is answered too (closed), so that the count fails the test at once.
struct DialogOpenings {
    int count = 0;
    QTimer timer;
    DialogOpenings(const QString& title, const std::function<void(QDialog*, int opening)>& answer) {
        QObject::connect(&timer, &QTimer::timeout, [this, title, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->windowTitle() != title || dialog->property("answered").toBool()) return;
            dialog->setProperty("answered", true);
            answer(dialog, ++count);
        });
        timer.start(10);
    }
};

// Types the password into 签名证书密码 and presses 确定.
void type_password(QDialog* dialog, const QString& password) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("编辑框_密码")), password);
    dialog->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
}

// The IDE with the build's stand-ins, a new project, a secret store of the test's own and a JDK
// and resource compiler in the program folder that log their command lines and environments
// before they hand over to the system's tools.
struct ReleaseSession : DesignerSession {
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    PackagerCall packager;

    ReleaseSession() {
        const QString built = QStringLiteral(QIV_BUILT_PROGRAM_FOLDER);
        for (const char* sub : {"JDK6", "resource"})
            copy_folder(built + QLatin1Char('/') + QString::fromLatin1(sub), folder.path() + QLatin1Char('/') + QString::fromLatin1(sub));
        const QString jdk = find_jdk_folder(QString());
        for (const char* tool : {"javac", "jar", "java"})
            logging_tool(folder.path() + QStringLiteral("/JDK6/bin/") + QString::fromLatin1(tool), jdk_tool(jdk, QString::fromLatin1(tool)));
        logging_tool(folder.path() + QStringLiteral("/sdk/tools/lib/aapt"), find_aapt(QString()));
        use_secret_store(*session, store);
        if (!new_project()) return;
        window().control<QComboBox>(QStringLiteral("组合框_编译类型"))->setCurrentIndex(1);
        BuildSession& s = *session->build;
        s.later.run_packager_and_parse_output = [this, &s] {
            ++packager.count;
            packager.location = s.environment.value(QStringLiteral("KEYLOCATION"));
            packager.alias = s.environment.value(QStringLiteral("KEYALIAS"));
            packager.password = s.environment.value(QStringLiteral("STOREPASS"));
            packager.runtime_entries = list_archive_entries(work() + QStringLiteral("/runtime/QivRuntime.jar"));
            end_build(s);
        };
    }
    void logging_tool(const QString& path, const QString& real) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(test::write_bytes(path, "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$@\"; env; } >> '" + tool_log().toUtf8() + "'\nexec '" +
                                            real.toUtf8() + "' \"$@\"\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString tool_log() const { return folder.path() + QStringLiteral("/tools.log"); }
    QString work() { return project().project_work_folder; }
    QString package() { return ini_read(project().project_ini_path(), QStringLiteral("工程属性"), QStringLiteral("英文包名")); }
    QString pane() { return window().control<QPlainTextEdit>(QStringLiteral("编辑框_输出内容"))->toPlainText(); }
    // The project's keystore: the file in the work folder and its 工程.ini keys.
    void project_keystore(const QString& clear_password) {
        QVERIFY(test::write_bytes(work() + QStringLiteral("/shop.keystore"), "keystore-bytes"));
        IniFile ini(project().project_ini_path());
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书名称"), QStringLiteral("shop.keystore"));
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书别名"), QStringLiteral("shop"));
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书密码"), clear_password);
        QVERIFY(ini.save());
    }
    QString secret_key() { return project_keystore_secret(package(), QStringLiteral("shop.keystore")); }
    void compile() {
        QAction* a = window().action(QStringLiteral("编译(&C)"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
    }
};

// The folders the keystore copies may go to, in a folder of the test's own: the user's runtime
// folder (XDG_RUNTIME_DIR, when given) and the temporary folder (TMPDIR); both variables are put
// back after.
struct CopyFolders {
    QTemporaryDir base;
    QByteArray saved_runtime = qgetenv("XDG_RUNTIME_DIR"), saved_temp = qgetenv("TMPDIR");
    QString runtime = base.path() + QStringLiteral("/run");
    QString temp = base.path() + QStringLiteral("/tmp");
    QString runtime_copies = runtime + QStringLiteral("/qiv-keystores");
    QString temp_copies = temp + QStringLiteral("/qiv-keystores-") + QString::number(::getuid());

    explicit CopyFolders(bool with_runtime) {
        QDir().mkpath(temp);
        QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TMPDIR", QFile::encodeName(temp));
        if (with_runtime) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        else qunsetenv("XDG_RUNTIME_DIR");
    }
    ~CopyFolders() {
        const auto put_back = [](const char* name, const QByteArray& value) { value.isNull() ? qunsetenv(name) : qputenv(name, value); };
        put_back("XDG_RUNTIME_DIR", saved_runtime);
        put_back("TMPDIR", saved_temp);
    }
    CopyFolders(const CopyFolders&) = delete;
    CopyFolders& operator=(const CopyFolders&) = delete;
};

// A folder made as another user's (root gives it away; no one else can).
bool another_users_folder(const QString& path) {
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && ::geteuid() == 0 &&
           ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

}  // namespace

class ReleaseKeystoreTest : public QObject {
    Q_OBJECT
private slots:
    // The password the secret store keeps for the project's keystore reaches the packager, and
    // only through its environment: no tool's command line or environment, no pane line holds
    // it. A 微信分享 component's entry class is in the runtime library the packager gets.
    void stored_password_reaches_the_packager_only() {
        ReleaseSession d;
        d.project_keystore(QString());
        d.store->secrets.insert(d.secret_key(), QStringLiteral("Pw-7c1e9"));
        const QString list = QStringLiteral("窗口/") + d.project().current_window_name + QStringLiteral("/组件");
        d.project().window_tree.add_child(list, QStringLiteral("微信分享1"));
        d.project().window_tree.put_attribute(list + QStringLiteral("/微信分享1"), QStringLiteral("类型"), QStringLiteral("微信分享"));
        d.compile();
        QCOMPARE(d.packager.count, 1);
        QCOMPARE(d.packager.password, QStringLiteral("Pw-7c1e9"));
        QCOMPARE(d.packager.alias, QStringLiteral("shop"));
        QVERIFY(!d.packager.location.isEmpty());
        const QString package_folder = QStringLiteral("com/") + QString(d.package()).replace(QLatin1Char('.'), QLatin1Char('/'));
        QVERIFY2(d.packager.runtime_entries.contains(package_folder + QStringLiteral("/wxapi/WXEntryActivity.class")), qPrintable(d.pane()));
        const QByteArray log = test::read_bytes(d.tool_log());
        QVERIFY(log.contains("javac") && log.contains("aapt"));
        QVERIFY(!log.contains("Pw-7c1e9"));
        QVERIFY(!d.pane().contains(QStringLiteral("Pw-7c1e9")));
        QVERIFY(!QFile::exists(d.packager.location));
        QVERIFY(!d.session->ide.build_running);
    }

    // Two instances over one program folder building their releases at once (the second one's
    // build runs while the first one's packager does): each packager signs with a copy of its
    // own project's keystore that the other build neither replaces nor removes; each copy is
    // its owner's alone, named by its instance, outside the shared workspace, and gone after.
    void two_instances_sign_each_with_its_own_keystore() {
        ReleaseSession a;
        a.project_keystore(QString());
        a.store->secrets.insert(a.secret_key(), QStringLiteral("Pw-first"));
        QTemporaryDir other_projects;
        std::unique_ptr<IdeSession> b = start_ide(a.folder.path());
        b->window->tell_user = [](const QString&, const QString&) {};
        auto b_store = std::make_shared<FakeStore>();
        use_secret_store(*b, b_store);
        Project& other = b->ide.project;
        other.project_file_path = other_projects.path() + QStringLiteral("/其他.qiv");
        QFile(other.project_file_path).open(QIODevice::WriteOnly);
        QVERIFY(b->commands->model().confirm_new_project(QStringLiteral("com.qiv.other"), QStringLiteral("其他")));
        QVERIFY(test::write_bytes(other.project_work_folder + QStringLiteral("/shop.keystore"), "other-keystore-bytes"));
        IniFile ini(other.project_ini_path());
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书名称"), QStringLiteral("shop.keystore"));
        ini.write(QStringLiteral("签名证书"), QStringLiteral("证书别名"), QStringLiteral("other"));
        QVERIFY(ini.save());
        b_store->secrets.insert(project_keystore_secret(ini.read(QStringLiteral("工程属性"), QStringLiteral("英文包名")), QStringLiteral("shop.keystore")),
                                QStringLiteral("Pw-second"));
        b->window->control<QComboBox>(QStringLiteral("组合框_编译类型"))->setCurrentIndex(1);

        struct Signing {
            QString location;
            QByteArray bytes;
            QFile::Permissions permissions;
        };
        const auto signing_of = [](BuildSession& s) {
            const QString location = s.environment.value(QStringLiteral("KEYLOCATION"));
            return Signing{location, test::read_bytes(location), QFile(location).permissions()};
        };
        Signing first, second;
        QByteArray first_after_second;
        BuildSession& sa = *a.session->build;
        BuildSession& sb = *b->build;
        sb.later.run_packager_and_parse_output = [&] {
            second = signing_of(sb);
            end_build(sb);
        };
        sa.later.run_packager_and_parse_output = [&] {
            first = signing_of(sa);
            b->window->action(QStringLiteral("编译(&C)"))->trigger();
            first_after_second = test::read_bytes(first.location);
            end_build(sa);
        };
        a.compile();
        QCOMPARE(first.bytes, QByteArray("keystore-bytes"));
        QCOMPARE(second.bytes, QByteArray("other-keystore-bytes"));
        QCOMPARE(first_after_second, QByteArray("keystore-bytes"));
        QVERIFY(first.location != second.location);
        const QString named = QStringLiteral("keystore-%1-").arg(QCoreApplication::applicationPid());
        for (const Signing& copy : {first, second}) {
            QVERIFY2(QFileInfo(copy.location).fileName().startsWith(named), qPrintable(copy.location));
            QVERIFY(!copy.location.startsWith(a.folder.path()));
            QCOMPARE(copy.permissions & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), QFile::Permissions());
            QVERIFY(!QFileInfo::exists(copy.location));
        }
        QVERIFY(!QFileInfo::exists(a.folder.path() + QStringLiteral("/workspace/temp.keystore")));
    }

    // The desktop's keyring asks the user something (its prompt for a first keyring) while a
    // release build reads the keystore's password: answered in time, the stored password signs.
    // A cancelled prompt, or one still open after the wait, is a password that could not be
    // read: 签名证书密码 says so and takes the password typed, and the keyring is asked once in
    // the build, the read. A second build of the session signs with the typed password and asks
    // nothing. The password typed while the prompt was open reaches the keyring once the prompt
    // is answered, and the keyring's late answer reaches nothing freed.
    void the_keyring_asks_during_the_build_data() {
        QTest::addColumn<int>("answers");
        QTest::newRow("answered") << int(FakeService::Answers::Soon);
        QTest::newRow("prompt cancelled") << int(FakeService::Answers::Refused);
        QTest::newRow("answered after the wait") << int(FakeService::Answers::Held);
    }
    void the_keyring_asks_during_the_build() {
        QFETCH(int, answers);
        ReleaseSession d;
        auto service = std::make_shared<FakeService>();
        service->answers = FakeService::Answers(answers);
        const bool stored = service->answers == FakeService::Answers::Soon;
        const bool held = service->answers == FakeService::Answers::Held;
        d.project_keystore(QString());
        service->secrets.insert(d.secret_key(), QStringLiteral("Pw-stored"));
        use_secret_store(*d.session, make_waiting_secret_store(service, held ? 1 : 600000));
        QString told;
        bool masked = false, ok_before_typing = true;
        // Every opening is answered: the first with the password, any later one given up.
        DialogOpenings asked(QStringLiteral("签名证书密码"), [&](QDialog* dialog, int opening) {
            if (opening > 1) return dialog->reject();
            told = dialog->findChild<QLabel*>(QStringLiteral("标签1"))->text();
            masked = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->echoMode() == QLineEdit::Password;
            ok_before_typing = dialog->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->isEnabled();
            type_password(dialog, QStringLiteral("typed-pw-3"));
        });
        d.compile();
        QCOMPARE(asked.count, stored ? 0 : 1);
        QCOMPARE(d.packager.count, 1);
        QCOMPARE(d.packager.password, stored ? QStringLiteral("Pw-stored") : QStringLiteral("typed-pw-3"));
        QCOMPARE(service->requests, QList<FakeService::Request>{FakeService::Request::Read});
        QVERIFY(!d.session->ide.build_running);
        if (!stored) {
            QVERIFY2(told.contains(QStringLiteral("无法读取")) && told.contains(QStringLiteral("shop.keystore")), qPrintable(told));
            QVERIFY(masked);
            QVERIFY(!ok_before_typing);
        }
        d.compile();
        QCOMPARE(asked.count, stored ? 0 : 1);
        QCOMPARE(d.packager.count, 2);
        QCOMPARE(d.packager.password, stored ? QStringLiteral("Pw-stored") : QStringLiteral("typed-pw-3"));
        QCOMPARE(service->requests.size(), 1);
        if (!held) return;
        service->answers = FakeService::Answers::Soon;
        service->answer_held({true, QStringLiteral("late-pw")});
        // The password typed while the prompt was open goes to the keyring once it is answered.
        QVERIFY(service->requests.size() > 1);
        for (qsizetype i = 1; i < service->requests.size(); ++i) QCOMPARE(service->requests.at(i), FakeService::Request::Write);
        QTRY_COMPARE(service->secrets.value(d.secret_key()), QStringLiteral("typed-pw-3"));
        QVERIFY(service->held.isEmpty());
    }

    // A password typed in 签名证书密码 that does not open the keystore, signed by the packaging
    // program and its tools: the build fails with the certificate line, no stack trace of the
    // signing tool (at most its one-line reason), and a line that the password is wrong; the
    // next build asks again and signs with the password typed then. The wrong password does not
    // stay in the keyring either when it was handed there while the keyring's prompt was open.
    void a_wrong_typed_password_is_asked_again_data() {
        QTest::addColumn<bool>("prompt_open");
        QTest::newRow("the keyring has none") << false;
        QTest::newRow("the keyring's prompt answered after the failure") << true;
    }
    void a_wrong_typed_password_is_asked_again() {
        QFETCH(bool, prompt_open);
        ReleaseSession d;
        bind_later_steps(*d.session->build);
        const QString password = test::random_password();
        d.project_keystore(QString());
        QVERIFY(QFile::remove(d.work() + QStringLiteral("/shop.keystore")));
        QVERIFY(test::make_keystore(d.work() + QStringLiteral("/shop.keystore"), QStringLiteral("shop"), password, QStringLiteral("Qiv Shop")));
        auto service = std::make_shared<FakeService>();
        service->answers = prompt_open ? FakeService::Answers::Held : FakeService::Answers::Soon;
        use_secret_store(*d.session, make_waiting_secret_store(service, prompt_open ? 1 : 600000));
        DialogOpenings asked(QStringLiteral("签名证书密码"), [&](QDialog* dialog, int opening) {
            if (opening > 2) return dialog->reject();
            type_password(dialog, opening == 1 ? QStringLiteral("wrong-pw-1") : password);
        });
        d.window().action(QStringLiteral("编译后打开APK位置(&G)"))->setChecked(false);
        d.window().action(QStringLiteral("编译发布版后自动加密APK(&E)"))->setChecked(false);
        d.compile();
        QCOMPARE(asked.count, 1);
        const BuildSession& s = *d.session->build;
        QVERIFY(!s.build_succeeded && !d.session->ide.build_running);
        const QStringList lines = d.pane().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qsizetype signing = lines.indexOf(QStringLiteral("正在执行签名：") + d.package() + QStringLiteral(".apk"));
        const qsizetype failed = lines.indexOf(QStringLiteral("编译失败，签名证书信息有误，请检查相关信息！"));
        QVERIFY2(signing >= 0 && failed > signing && failed - signing <= 2, qPrintable(d.pane()));
        QCOMPARE(lines.mid(failed + 1), QStringList{QStringLiteral("输入的签名证书密码不正确，下次编译时将重新询问。")});
        for (const QString& line : lines) QVERIFY2(!line.startsWith(QLatin1Char('\t')) && !line.contains(QStringLiteral("Exception")), qPrintable(line));
        if (prompt_open) {
            service->answers = FakeService::Answers::Soon;
            service->answer_held({});  // the keyring's prompt answered: what was put off goes to it now
            QVERIFY(!service->requests.isEmpty() && service->requests.last() == FakeService::Request::Remove);
            QVERIFY(!service->secrets.contains(d.secret_key()));
        }
        d.compile();
        QCOMPARE(asked.count, 2);
        QVERIFY2(s.build_succeeded, qPrintable(d.pane()));
        QVERIFY(!d.pane().contains(QStringLiteral("输入的签名证书密码不正确")));
        QVERIFY(QFileInfo(d.projects.path() + QStringLiteral("/发布版_演示.apk")).isFile());
    }

    // An earlier version's clear password still signs; it moves into the secret store when the
    // store takes it, and stays where it is when no secret service runs.
    void clear_password_of_an_earlier_version_data() {
        QTest::addColumn<bool>("store_running");
        QTest::newRow("secret service") << true;
        QTest::newRow("no secret service") << false;
    }
    void clear_password_of_an_earlier_version() {
        QFETCH(bool, store_running);
        ReleaseSession d;
        d.store->running = store_running;
        d.project_keystore(QStringLiteral("clear-pw-1"));
        d.project().project_modified = false;
        d.compile();
        QCOMPARE(d.packager.count, 1);
        QCOMPARE(d.packager.password, QStringLiteral("clear-pw-1"));
        const QString clear = ini_read(d.project().project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书密码"));
        QCOMPARE(clear, store_running ? QString() : QStringLiteral("clear-pw-1"));
        QCOMPARE(d.store->secrets.value(d.secret_key()), store_running ? QStringLiteral("clear-pw-1") : QString());
        QCOMPARE(d.project().project_modified, store_running);
    }

    // Without a usable keystore (none named, or one without its alias) 选择签名证书 opens; a
    // keystore and alias whose password could not be read open 签名证书密码. Giving up there
    // (a button or Esc) starts nothing; giving up the password says so in the pane.
    void without_a_usable_keystore_the_build_asks_data() {
        QTest::addColumn<QString>("keystore");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("give_up");  // a button's name, or "Esc"
        QTest::addColumn<QString>("pane");
        const QString cancelled = QStringLiteral("没有输入签名证书密码，编译已取消！");
        QTest::newRow("no keystore") << QString() << QString() << QStringLiteral("选择签名证书") << QStringLiteral("按钮2") << QString();
        QTest::newRow("no alias") << QStringLiteral("shop.keystore") << QString() << QStringLiteral("选择签名证书")
                                  << QStringLiteral("按钮2") << QString();
        QTest::newRow("no password for it, 取消") << QStringLiteral("shop.keystore") << QStringLiteral("shop")
                                                  << QStringLiteral("签名证书密码") << QStringLiteral("按钮_取消") << cancelled;
        QTest::newRow("no password for it, Esc") << QStringLiteral("shop.keystore") << QStringLiteral("shop")
                                                 << QStringLiteral("签名证书密码") << QStringLiteral("Esc") << cancelled;
    }
    void without_a_usable_keystore_the_build_asks() {
        QFETCH(QString, keystore);
        QFETCH(QString, alias);
        QFETCH(QString, dialog);
        QFETCH(QString, give_up);
        QFETCH(QString, pane);
        ReleaseSession d;
        if (!keystore.isEmpty()) {
            d.project_keystore(QString());
            QVERIFY(ini_write(d.project().project_ini_path(), QStringLiteral("签名证书"), QStringLiteral("证书别名"), alias));
        }
        QString opened;
        when_dialog(dialog, [&](QDialog* shown) {
            opened = shown->windowTitle();
            if (give_up == QStringLiteral("Esc")) QTest::keyClick(shown, Qt::Key_Escape);
            else shown->findChild<QPushButton*>(give_up)->click();
        });
        d.compile();
        QCOMPARE(opened, dialog);
        QCOMPARE(d.packager.count, 0);
        QCOMPARE(d.pane(), pane);
        QVERIFY(!QFileInfo::exists(d.work() + QStringLiteral("/src")));
        QVERIFY(!QFileInfo::exists(d.tool_log()));
        QVERIFY(!d.session->ide.build_running);
    }

    // The keystore copies go to the user's runtime folder, or to the temporary folder where
    // there is none, in a folder closed to others (one of the user's own left open is closed
    // before a copy goes in); a folder of another user's made first in the temporary folder blocks
    // nothing while the runtime folder is there. A folder that cannot be had (another user's,
    // a link, a file, or under a file) stops the release build and 查看签名证书信息 with what
    // failed, and no copy is made.
    void where_the_keystore_copies_go_data() {
        QTest::addColumn<bool>("with_runtime");
        QTest::addColumn<QString>("setting");  // what is there before the build
        QTest::addColumn<QString>("refusal");  // empty: the build signs
        QTest::newRow("runtime folder") << true << QString() << QString();
        QTest::newRow("temporary folder taken, runtime folder used") << true << QStringLiteral("temporary another's") << QString();
        QTest::newRow("no runtime folder") << false << QString() << QString();
        QTest::newRow("the user's folder left open to others") << true << QStringLiteral("open") << QString();
        QTest::newRow("temporary folder another user's") << false << QStringLiteral("temporary another's")
                                                          << QStringLiteral("属于其他用户");
        QTest::newRow("runtime folder another user's") << true << QStringLiteral("runtime another's") << QStringLiteral("属于其他用户");
        QTest::newRow("a link in the folder's place") << true << QStringLiteral("link") << QStringLiteral("是一个链接");
        QTest::newRow("a file in the folder's place") << true << QStringLiteral("file") << QStringLiteral("不是文件夹");
        QTest::newRow("runtime folder under a file") << true << QStringLiteral("under a file") << QStringLiteral("无法创建");
    }
    void where_the_keystore_copies_go() {
        QFETCH(bool, with_runtime);
        QFETCH(QString, setting);
        QFETCH(QString, refusal);
        CopyFolders folders(with_runtime);
        QString folder = with_runtime ? folders.runtime_copies : folders.temp_copies;
        if (setting == QStringLiteral("temporary another's") || setting == QStringLiteral("runtime another's")) {
            const QString taken = setting.startsWith(QStringLiteral("temporary")) ? folders.temp_copies : folders.runtime_copies;
            if (!another_users_folder(taken)) QSKIP("only root can make a folder that is another user's");
        } else if (setting == QStringLiteral("open")) {
            QVERIFY(QDir().mkdir(folders.runtime_copies));
            QVERIFY(QFile::setPermissions(folders.runtime_copies, QFile::Permissions(0x7777)));
        } else if (setting == QStringLiteral("link")) {
            QVERIFY(QDir().mkdir(folders.base.path() + QStringLiteral("/elsewhere"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QFile::link(folders.base.path() + QStringLiteral("/elsewhere"), folders.runtime_copies));
        } else if (setting == QStringLiteral("file")) {
            QVERIFY(test::write_bytes(folders.runtime_copies, "not a folder"));
        } else if (setting == QStringLiteral("under a file")) {
            QVERIFY(test::write_bytes(folders.base.path() + QStringLiteral("/a file"), "not a folder"));
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folders.base.path() + QStringLiteral("/a file/run")));
            folder = folders.base.path() + QStringLiteral("/a file/run/qiv-keystores");
        }
        ReleaseSession d;
        d.project_keystore(QString());
        d.store->secrets.insert(d.secret_key(), QStringLiteral("Pw-7c1e9"));
        QString location_during_build;
        QFile::Permissions folder_mode;
        BuildSession& s = *d.session->build;
        s.later.run_packager_and_parse_output = [&] {
            ++d.packager.count;
            location_during_build = s.environment.value(QStringLiteral("KEYLOCATION"));
            folder_mode = QFileInfo(QFileInfo(location_during_build).path()).permissions();
            end_build(s);
        };
        d.compile();
        if (refusal.isEmpty()) {
            QVERIFY2(d.messages.isEmpty(), qPrintable(d.messages.join(QLatin1Char('\n'))));
            QCOMPARE(d.packager.count, 1);
            QCOMPARE(QFileInfo(location_during_build).path(), folder);
            QCOMPARE(folder_mode & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                     QFile::ExeUser),
                     QFile::Permissions());
            QVERIFY(!QFileInfo::exists(location_during_build));
            if (with_runtime && setting.isEmpty()) QVERIFY(!QFileInfo::exists(folders.temp_copies));
            return;
        }
        // The build: refused with what failed, nothing built.
        QCOMPARE(d.packager.count, 0);
        QCOMPARE(d.messages.size(), 1);
        const QString told = d.messages.first();
        QVERIFY2(told.startsWith(QStringLiteral("无法复制签名证书文件！")) && told.contains(QDir::toNativeSeparators(folder)) &&
                     told.contains(refusal),
                 qPrintable(told));
        QVERIFY(!QFileInfo::exists(d.work() + QStringLiteral("/src")));
        QVERIFY(!d.session->ide.build_running);
        // 查看签名证书信息: the same refusal, not "证书文件不存在！".
        when_dialog(QStringLiteral("查看签名证书信息"), [&](QDialog* viewer) {
            viewer->findChild<QLineEdit*>(QStringLiteral("编辑框_位置"))->setText(d.work() + QStringLiteral("/shop.keystore"));
            viewer->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->setText(QStringLiteral("Pw-7c1e9"));
            viewer->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
            viewer->reject();
        });
        d.window().action(QStringLiteral("查看签名证书信息(&I)"))->trigger();
        QCOMPARE(d.messages, (QStringList{told, told}));
        if (setting == QStringLiteral("link")) QVERIFY(QDir(folders.base.path() + QStringLiteral("/elsewhere")).isEmpty());
    }

    // A release APK handed to the protection queue when its keystore copy cannot be made (the
    // copies' folder gone and a file in its place since the build's own copy): the pane says
    // what failed, and no job is queued that could never be signed.
    void the_queue_takes_no_job_without_its_keystore_copy() {
        CopyFolders folders(true);
        ReleaseSession d;
        d.project_keystore(QString());
        d.store->secrets.insert(d.secret_key(), QStringLiteral("Pw-7c1e9"));
        d.session->online->queue().settings.service_url = QStringLiteral("https://127.0.0.1:9");
        BuildSession& s = *d.session->build;
        bool handed = false;
        s.later.run_packager_and_parse_output = [&] {
            ++d.packager.count;
            const QString aside = folders.base.path() + QStringLiteral("/aside");
            const QString copy = aside + QLatin1Char('/') + QFileInfo(s.signing_keystore_path).fileName();
            QVERIFY(QFile::rename(folders.runtime_copies, aside));
            QVERIFY(test::write_bytes(folders.runtime_copies, "not a folder"));
            handed = s.ui.queue_apk_for_encryption(d.project().project_app_name, d.projects.path() + QStringLiteral("/发布版_演示"), copy,
                                                   s.signing_key_password, s.signing_key_alias);
            QFile::remove(copy);
            end_build(s);
        };
        d.compile();
        QCOMPARE(d.packager.count, 1);
        QVERIFY(handed);
        QVERIFY(d.session->online->queue().jobs().isEmpty());
        QVERIFY2(d.pane().contains(QStringLiteral("无法复制签名证书文件，APK未加入加密队列：签名证书副本的文件夹") +
                                   QDir::toNativeSeparators(folders.runtime_copies) + QStringLiteral("不是文件夹")),
                 qPrintable(d.pane()));
    }

    // 使用现有签名证书 reached from the choice continues the build with what was typed, signing
    // with a copy of the chosen keystore that is gone after the build.
    void the_chosen_keystore_continues_the_build() {
        ReleaseSession d;
        const QString keystore = d.projects.path() + QStringLiteral("/chosen.keystore");
        QVERIFY(test::write_bytes(keystore, "keystore-bytes"));
        when_dialog(QStringLiteral("选择签名证书"), [&](QDialog* choice) {
            when_dialog(QStringLiteral("使用现有签名证书"), [&](QDialog* existing) {
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_位置"))->setText(keystore);
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_别名"))->setText(QStringLiteral("chosen"));
                existing->findChild<QLineEdit*>(QStringLiteral("编辑框_密码"))->setText(QStringLiteral("typed-pw-2"));
                existing->findChild<QPushButton*>(QStringLiteral("按钮_确定"))->click();
            });
            choice->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        });
        d.compile();
        QCOMPARE(d.packager.count, 1);
        QCOMPARE(d.packager.alias, QStringLiteral("chosen"));
        QCOMPARE(d.packager.password, QStringLiteral("typed-pw-2"));
        QVERIFY(!d.packager.location.isEmpty() && d.packager.location != keystore);
        QVERIFY(!QFileInfo::exists(d.packager.location));
        QVERIFY(QFileInfo::exists(keystore));
        QVERIFY(!test::read_bytes(d.tool_log()).contains("typed-pw-2"));
        QVERIFY(!d.session->ide.build_running);
    }
};

QTEST_MAIN(ReleaseKeystoreTest)
#include "test_release_keystore.moc"
