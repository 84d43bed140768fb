#include "dialogs/certificate_secrets.h"

#include "common/lazy_library.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace qiv {

namespace {

// One request: shared by the waiting call and the service's answer, so an answer that comes
// after the wait was given up finds it still there.
struct PendingAnswer {
    std::optional<SecretAnswer> answer;
    QEventLoop* waiting = nullptr;  // the call's loop while it waits
};

// What the store's requests share with the answers still to come: how many are due, and the
// writes and removals put off until none is, the last one for each key.
struct Unanswered {
    std::weak_ptr<SecretService> service;
    int count = 0;
    std::vector<std::pair<QString, std::function<void()>>> put_off;
};

// Starts a request counted as due until its answer, which then goes to done; the last answer
// due starts what was put off meanwhile.
void start_counted(const std::shared_ptr<Unanswered>& unanswered, SecretService::Request request, const QString& key,
                   const QString& value, std::function<void(const SecretAnswer&)> done) {
    const std::shared_ptr<SecretService> service = unanswered->service.lock();
    if (!service) return;
    ++unanswered->count;
    auto answered = std::make_shared<bool>(false);
    service->start(request, key, value, [answered, unanswered, done = std::move(done)](const SecretAnswer& answer) {
        if (*answered) return;  // answered once only
        *answered = true;
        --unanswered->count;
        done(answer);
        if (unanswered->count == 0)
            for (const auto& put_off : std::exchange(unanswered->put_off, {})) put_off.second();
    });
}

class WaitingStore : public SecretStore {
public:
    WaitingStore(std::shared_ptr<SecretService> service, int wait_ms)
        : m_service(std::move(service)), m_wait_ms(wait_ms), m_unanswered(std::make_shared<Unanswered>()) {
        m_unanswered->service = m_service;
    }
    // What was put off goes with the store.
    ~WaitingStore() override { m_unanswered->put_off.clear(); }

    std::optional<QString> read(const QString& key) override {
        const std::optional<SecretAnswer> a = ask(SecretService::Request::Read, key, {});
        if (!a || !a->ok) return std::nullopt;
        return a->text;
    }
    bool write(const QString& key, const QString& value) override {
        const std::optional<SecretAnswer> a = ask(SecretService::Request::Write, key, value);
        return a && a->ok;
    }
    bool remove(const QString& key) override {
        const std::optional<SecretAnswer> a = ask(SecretService::Request::Remove, key, {});
        return a && a->ok;
    }
    void read_later(const QString& key, std::function<void(const std::optional<QString>&)> done) override {
        if (!m_service || m_unanswered->count > 0) return done(std::nullopt);
        start_counted(m_unanswered, SecretService::Request::Read, key, {}, [done = std::move(done)](const SecretAnswer& answer) {
            done(answer.ok ? std::optional<QString>(answer.text) : std::nullopt);
        });
    }
    bool answer_due() const override { return m_unanswered->count > 0; }

private:
    // The answer, or nullopt when none came within the wait (or an earlier one is still due).
    // A write or a removal asked while an earlier answer is due goes to the service once none
    // is: a password saved while the keyring's prompt is open is kept when the user answers it.
    std::optional<SecretAnswer> ask(SecretService::Request request, const QString& key, const QString& value) {
        if (!m_service) return std::nullopt;
        if (m_unanswered->count > 0) {
            if (request != SecretService::Request::Read) {
                std::weak_ptr<Unanswered> unanswered = m_unanswered;
                auto& put_off = m_unanswered->put_off;
                put_off.erase(std::remove_if(put_off.begin(), put_off.end(), [&key](const auto& p) { return p.first == key; }),
                              put_off.end());
                put_off.emplace_back(key, [unanswered, request, key, value] {
                    if (const std::shared_ptr<Unanswered> u = unanswered.lock())
                        start_counted(u, request, key, value, [](const SecretAnswer&) {});
                });
            }
            return std::nullopt;
        }
        auto pending = std::make_shared<PendingAnswer>();
        start_counted(m_unanswered, request, key, value, [pending](const SecretAnswer& answer) {
            pending->answer = answer;
            if (pending->waiting) pending->waiting->quit();
        });
        if (!pending->answer) {
            QEventLoop loop;
            pending->waiting = &loop;
            QTimer::singleShot(m_wait_ms, &loop, &QEventLoop::quit);
            loop.exec();
            pending->waiting = nullptr;
        }
        return pending->answer;
    }

    std::shared_ptr<SecretService> m_service;
    int m_wait_ms;
    std::shared_ptr<Unanswered> m_unanswered;
};

// The keychain module's service, loaded at the first request. Without the module every request
// is answered at once as refused: there is no secret, and none is kept.
class ModuleService : public SecretService {
public:
    explicit ModuleService(QString module) : m_module(std::move(module)) {}
    void start(Request request, const QString& key, const QString& value, std::function<void(const SecretAnswer&)> done) override {
        if (!m_service && !m_missing) {
            m_service = make_from_module<SecretService>(m_module, kMakeKeychainService);
            m_missing = !m_service;
        }
        if (m_service) m_service->start(request, key, value, std::move(done));
        else done(SecretAnswer{});
    }

private:
    QString m_module;
    std::unique_ptr<SecretService> m_service;
    bool m_missing = false;
};

}  // namespace

std::unique_ptr<SecretStore> make_waiting_secret_store(std::shared_ptr<SecretService> service, int wait_ms) {
    return std::make_unique<WaitingStore>(std::move(service), wait_ms);
}

std::unique_ptr<SecretStore> make_system_secret_store(const QString& module) {
    return make_waiting_secret_store(
        std::make_shared<ModuleService>(module.isEmpty() ? QString::fromLatin1(kKeychainModule) : module));
}

KeystorePasswords::KeystorePasswords(std::shared_ptr<SecretStore> store) : m_store(std::move(store)) {}

std::optional<QString> KeystorePasswords::read(const QString& key) {
    if (auto found = m_known->passwords.constFind(key); found != m_known->passwords.constEnd()) return *found;
    if (!m_store) return std::nullopt;
    std::optional<QString> stored = m_store->read(key);
    if (stored && !stored->isEmpty()) m_known->passwords.insert(key, *stored);
    return stored && !stored->isEmpty() ? stored : std::nullopt;
}

void KeystorePasswords::read_later(const QString& key, std::function<void(const std::optional<QString>&)> done) {
    if (auto found = m_known->passwords.constFind(key); found != m_known->passwords.constEnd()) return done(*found);
    if (!m_store) return done(std::nullopt);
    std::weak_ptr<Known> known_now = m_known;
    const quint64 changes = m_known->changes.value(key);
    m_store->read_later(key, [known_now, key, changes, done = std::move(done)](const std::optional<QString>& stored) {
        const std::shared_ptr<Known> known = known_now.lock();
        if (!known) return;
        // A password kept or forgotten since the question was asked is newer than the answer.
        if (known->changes.value(key) != changes) {
            const auto found = known->passwords.constFind(key);
            return done(found != known->passwords.constEnd() ? std::optional<QString>(*found) : std::nullopt);
        }
        if (!stored || stored->isEmpty()) return done(std::nullopt);
        known->passwords.insert(key, *stored);
        done(stored);
    });
}

bool KeystorePasswords::keep(const QString& key, const QString& password) {
    m_known->passwords.insert(key, password);
    ++m_known->changes[key];
    m_known->handed.remove(key);
    return m_store && m_store->write(key, password);
}

void KeystorePasswords::keep_typed(const QString& key, const QString& password) {
    m_known->passwords.insert(key, password);
    ++m_known->changes[key];
    m_known->handed.remove(key);
    if (m_store && m_store->answer_due()) {
        m_store->write(key, password);
        m_known->handed.insert(key);
    }
}

void KeystorePasswords::forget_typed(const QString& key) {
    m_known->passwords.remove(key);
    ++m_known->changes[key];
    if (m_known->handed.remove(key) && m_store) m_store->remove(key);
}

void KeystorePasswords::forget(const QString& key) {
    m_known->passwords.remove(key);
    ++m_known->changes[key];
    m_known->handed.remove(key);
    if (m_store) m_store->remove(key);
}

QString program_keystore_secret() { return QStringLiteral("config/签名证书"); }

QString project_keystore_secret(const QString& package_name, const QString& keystore_name) {
    return QStringLiteral("project/") + package_name + QLatin1Char('/') + keystore_name;
}

}  // namespace qiv
