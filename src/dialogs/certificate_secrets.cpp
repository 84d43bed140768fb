#include "dialogs/certificate_secrets.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace qiv {

namespace {

const QString kService = QStringLiteral("Qiv");

// Runs a keychain job to its end without blocking the window; a store that does not answer
// within a few seconds counts as absent.
bool run_job(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) loop.exec();
    return finished && job.error() == QKeychain::NoError;
}

class KeychainStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key) override {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!run_job(job)) return std::nullopt;
        return job.textData();
    }
    bool write(const QString& key, const QString& value) override {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(value);
        return run_job(job);
    }
    bool remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        return run_job(job);
    }
};

}  // namespace

std::unique_ptr<SecretStore> make_system_secret_store() { return std::make_unique<KeychainStore>(); }

KeystorePasswords::KeystorePasswords(std::shared_ptr<SecretStore> store) : m_store(std::move(store)) {}

std::optional<QString> KeystorePasswords::read(const QString& key) {
    if (auto found = m_memory.constFind(key); found != m_memory.constEnd()) return *found;
    if (!m_store) return std::nullopt;
    std::optional<QString> stored = m_store->read(key);
    if (stored && !stored->isEmpty()) m_memory.insert(key, *stored);
    return stored && !stored->isEmpty() ? stored : std::nullopt;
}

bool KeystorePasswords::keep(const QString& key, const QString& password) {
    m_memory.insert(key, password);
    return m_store && m_store->write(key, password);
}

void KeystorePasswords::forget(const QString& key) {
    m_memory.remove(key);
    if (m_store) m_store->remove(key);
}

QString program_keystore_secret() { return QStringLiteral("config/签名证书"); }

QString project_keystore_secret(const QString& package_name, const QString& keystore_name) {
    return QStringLiteral("project/") + package_name + QLatin1Char('/') + keystore_name;
}

}  // namespace qiv
