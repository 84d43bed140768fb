#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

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
};

// The desktop's secret service through QtKeychain (never its clear-text fallback).
std::unique_ptr<SecretStore> make_system_secret_store();

// The keystore passwords of this session: kept in memory once known, and in the secret store
// where one runs. Where none runs, a password lives only until the program ends and is asked
// again the next time.
class KeystorePasswords {
public:
    explicit KeystorePasswords(std::shared_ptr<SecretStore> store);
    std::optional<QString> read(const QString& key);
    // True when the secret store took it as well.
    bool keep(const QString& key, const QString& password);
    void forget(const QString& key);

private:
    std::shared_ptr<SecretStore> m_store;
    QHash<QString, QString> m_memory;
};

// The names the passwords are kept under: the program's own keystore (config.ini
// [签名证书]), and a project's keystore by the project's package and keystore names.
QString program_keystore_secret();
QString project_keystore_secret(const QString& package_name, const QString& keystore_name);

}  // namespace qiv
