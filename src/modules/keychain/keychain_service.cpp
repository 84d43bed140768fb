#include "modules/keychain/keychain_service.h"

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Qiv");

// QtKeychain's jobs, each on the heap and deleting itself once it has answered: a job whose
// answer comes late (the user is still at the keyring's prompt) is alive when it comes.
class KeychainService : public qiv::SecretService {
public:
    void start(Request request, const QString& key, const QString& value,
               std::function<void(const qiv::SecretAnswer&)> done) override {
        QKeychain::Job* job = nullptr;
        switch (request) {
        case Request::Read: job = new QKeychain::ReadPasswordJob(kService); break;
        case Request::Write: {
            auto* write = new QKeychain::WritePasswordJob(kService);
            write->setTextData(value);
            job = write;
            break;
        }
        case Request::Remove: job = new QKeychain::DeletePasswordJob(kService); break;
        }
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
            qiv::SecretAnswer answer;
            answer.ok = finished->error() == QKeychain::NoError;
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished); read && answer.ok) answer.text = read->textData();
            done(answer);
        });
        job->start();
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) qiv::SecretService* qiv_make_keychain_service() { return new KeychainService; }
