#include <QtTest>

#include "common/lazy_library.h"
#include "dialogs/certificate_secrets.h"
#include "modules/keychain/keychain_service.h"
#include "support/fake_secret_store.h"

using namespace qiv;
using Service = qiv::test::FakeSecretService;

// The store that waits for the desktop's secret service: what a call gives for each way the
// service answers, and what a late answer meets.
class TestSecretStore : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QVariant>("read");  // null: no stored secret
        QTest::addColumn<bool>("written");
        QTest::newRow("answered") << int(Service::Answers::Soon) << QVariant(QStringLiteral("pw-1")) << true;
        QTest::newRow("prompt cancelled") << int(Service::Answers::Refused) << QVariant() << false;
        QTest::newRow("answer after the wait") << int(Service::Answers::Held) << QVariant() << false;
    }
    void answers() {
        QFETCH(int, answers);
        QFETCH(QVariant, read);
        QFETCH(bool, written);
        auto service = std::make_shared<Service>();
        service->answers = Service::Answers(answers);
        service->secrets.insert(QStringLiteral("k"), QStringLiteral("pw-1"));
        const bool held = service->answers == Service::Answers::Held;
        // An answer held back always comes after the wait, however long; one given at once never does.
        std::unique_ptr<SecretStore> store = make_waiting_secret_store(service, held ? 1 : 600000);
        const std::optional<QString> got = store->read(QStringLiteral("k"));
        QCOMPARE(got.has_value(), !read.isNull());
        if (got) QCOMPARE(*got, read.toString());
        QCOMPARE(store->write(QStringLiteral("k"), QStringLiteral("pw-2")), written);
        // While the first answer is due, the service is not asked again and nobody waits for it.
        QCOMPARE(service->requests.size(), held ? 1 : 2);
        if (!held) return;
        service->answer_held({true, QStringLiteral("late")});
        QCOMPARE(store->read(QStringLiteral("k")), std::optional<QString>());  // the next request is held too
        QCOMPARE(service->requests.size(), 2);
        service->answers = Service::Answers::Soon;
        service->answer_held({false, {}});
        QCOMPARE(store->read(QStringLiteral("k")), std::optional<QString>(QStringLiteral("pw-1")));
    }

    // A password kept or forgotten while the keyring's prompt is open: the prompt's late answer
    // does not bring the old password back, and the change reaches the keyring once the prompt
    // is answered, instead of being refused because an answer was due.
    void changed_while_an_answer_is_due_data() {
        QTest::addColumn<bool>("kept");  // else forgotten
        QTest::newRow("kept") << true;
        QTest::newRow("forgotten") << false;
    }
    void changed_while_an_answer_is_due() {
        QFETCH(bool, kept);
        const QString key = QStringLiteral("k");
        auto service = std::make_shared<Service>();
        service->secrets.insert(key, QStringLiteral("old-pw"));
        service->answers = Service::Answers::Held;
        KeystorePasswords passwords(std::shared_ptr<SecretStore>(make_waiting_secret_store(service, 1)));
        std::optional<QString> answered = QStringLiteral("?");
        passwords.read_later(key, [&](const std::optional<QString>& got) { answered = got; });
        if (kept) QVERIFY(!passwords.keep(key, QStringLiteral("new-pw")));  // not known to be kept yet
        else passwords.forget(key);
        QCOMPARE(service->requests, QList<Service::Request>{Service::Request::Read});
        service->answers = Service::Answers::Soon;
        service->answer_held({true, QStringLiteral("old-pw")});
        const std::optional<QString> now = kept ? std::optional<QString>(QStringLiteral("new-pw")) : std::nullopt;
        QCOMPARE(answered, now);
        QCOMPARE(passwords.read(key), now);
        QCOMPARE(service->requests.size(), 2);
        QCOMPARE(service->requests.at(1), kept ? Service::Request::Write : Service::Request::Remove);
        QTRY_COMPARE(service->secrets.value(key), kept ? QStringLiteral("new-pw") : QString());
        QCOMPARE(passwords.read(key), now);
    }

    // An answer that comes after the store and the passwords built on it are gone reaches
    // nothing freed.
    void answer_after_the_store_is_gone() {
        auto service = std::make_shared<Service>();
        service->answers = Service::Answers::Held;
        {
            KeystorePasswords passwords(std::shared_ptr<SecretStore>(make_waiting_secret_store(service, 1)));
            QCOMPARE(passwords.read(QStringLiteral("k")), std::optional<QString>());
            QVERIFY(!passwords.keep(QStringLiteral("k"), QStringLiteral("typed")));
            QCOMPARE(passwords.read(QStringLiteral("k")), std::optional<QString>(QStringLiteral("typed")));
        }
        QCOMPARE(service->held.size(), 1);
        service->answer_held({true, QStringLiteral("late")});
        QVERIFY(service->held.isEmpty());
    }

    // The desktop's store comes from the keychain module beside the program; without the
    // module it answers as a refused prompt does: no secret, none kept, and the password lives
    // in memory only.
    void system_store_from_its_module() {
        QVERIFY(LazyLibrary::module(QString::fromLatin1(kKeychainModule)).resolve(kMakeKeychainService));
        KeystorePasswords passwords(std::shared_ptr<SecretStore>(make_system_secret_store(QStringLiteral("qiv_no_keychain.so"))));
        QCOMPARE(passwords.read(QStringLiteral("k")), std::optional<QString>());
        QVERIFY(!passwords.keep(QStringLiteral("k"), QStringLiteral("typed")));
        QCOMPARE(passwords.read(QStringLiteral("k")), std::optional<QString>(QStringLiteral("typed")));
    }
};

QTEST_MAIN(TestSecretStore)
#include "test_secret_store.moc"
