#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "modules/keychain/keychain_service.h"

namespace qiv {

// The system's secret store, as the keystore passwords need it.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored secret; nullopt when there is none or the store cannot answer.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when the store cannot keep it (no secret service runs).
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
    // The same answer as read, handed to done instead of waited for: at once, when the store
    // answers, or never (a prompt left open). done may come after the store is gone.
    virtual void read_later(const QString& key, std::function<void(const std::optional<QString>&)> done) { done(read(key)); }
    // Whether an answer of the service is still due (its prompt is open): a write asked now is
    // put off until it comes, and asks the user nothing more meanwhile.
    virtual bool answer_due() const { return false; }
};

// A store over a service that waits at most wait_ms for each answer, keeping the window live
// meanwhile. A request left unanswered counts as "no secret"; until its answer comes, every
// further call returns at once without asking the service (so a prompt the user has not yet
// answered costs one wait, never one per call); a write or a removal asked meanwhile goes to the
// service once no answer is due. read_later does not wait: its answer comes whenever the
// service's does, and counts as unanswered until then.
std::unique_ptr<SecretStore> make_waiting_secret_store(std::shared_ptr<SecretService> service, int wait_ms = 5000);

// The desktop's secret service through QtKeychain (never its clear-text fallback), from the
// keychain module loaded at the first request; module names another file for tests. Without
// the module the store holds no secret and keeps none.
std::unique_ptr<SecretStore> make_system_secret_store(const QString& module = {});

// The keystore passwords of this session: kept in memory once known, and in the secret store
// where one runs. Where none runs, a password lives only until the program ends and is asked
// again the next time.
class KeystorePasswords {
public:
    explicit KeystorePasswords(std::shared_ptr<SecretStore> store);
    std::optional<QString> read(const QString& key);
    // The same without waiting for the store: done gets the password at once when this session
    // knows it, else when the store answers (nullopt: none, or the store cannot answer), or
    // never; a password kept or forgotten meanwhile is given instead of the store's answer. It
    // is not called once these passwords are gone or replaced.
    void read_later(const QString& key, std::function<void(const std::optional<QString>&)> done);
    // True when the secret store took it as well.
    bool keep(const QString& key, const QString& password);
    // A password the user typed because the store could not give it: known for this session,
    // and handed to the store only while the store's own prompt is still open (kept once that
    // is answered), so that typing it brings up no second prompt.
    void keep_typed(const QString& key, const QString& password);
    // A typed password that turned out wrong: no longer known for this session, and taken out
    // of the secret store only where keep_typed handed it there (the store's own password stays).
    void forget_typed(const QString& key);
    void forget(const QString& key);

private:
    std::shared_ptr<SecretStore> m_store;
    // The passwords known, and how often each was kept or forgotten: shared with the answers
    // still to come, which may outlive this object.
    struct Known {
        QHash<QString, QString> passwords;
        QHash<QString, quint64> changes;
        QSet<QString> handed;  // typed passwords handed to the store
    };
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
};

// The names the passwords are kept under: the program's own keystore (config.ini
// [签名证书]), and a project's keystore by the project's package and keystore names.
QString program_keystore_secret();
QString project_keystore_secret(const QString& package_name, const QString& keystore_name);

}  // namespace qiv
