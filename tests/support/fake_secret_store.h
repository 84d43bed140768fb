#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "dialogs/certificate_secrets.h"

namespace qiv::test {

// A secret store that keeps what it is given, or refuses everything (no secret service runs).
struct FakeSecretStore : qiv::SecretStore {
    bool running = true;
    QHash<QString, QString> secrets;
    std::optional<QString> read(const QString& key) override {
        return running && secrets.contains(key) ? std::optional<QString>(secrets.value(key)) : std::nullopt;
    }
    bool write(const QString& key, const QString& value) override {
        if (running) secrets.insert(key, value);
        return running;
    }
    bool remove(const QString& key) override { return secrets.remove(key) > 0; }
};

// A secret service as the desktop's keyring behaves: each request is answered from the event
// loop (Soon), refused as when the user cancels the keyring's prompt (Refused), or held until
// the test answers it, as while the user sits at that prompt (Held).
struct FakeSecretService : qiv::SecretService {
    enum class Answers { Soon, Refused, Held };
    Answers answers = Answers::Soon;
    QHash<QString, QString> secrets;
    QList<Request> requests;  // every request started, in order
    QList<std::function<void(const qiv::SecretAnswer&)>> held;

    void start(Request request, const QString& key, const QString& value, std::function<void(const qiv::SecretAnswer&)> done) override {
        requests << request;
        if (answers == Answers::Held) {
            held << std::move(done);
            return;
        }
        qiv::SecretAnswer answer;
        answer.ok = answers == Answers::Soon && (request != Request::Read || secrets.contains(key));
        if (answer.ok && request == Request::Read) answer.text = secrets.value(key);
        if (answer.ok && request == Request::Write) secrets.insert(key, value);
        if (answer.ok && request == Request::Remove) secrets.remove(key);
        QTimer::singleShot(0, [done = std::move(done), answer] { done(answer); });
    }
    // Answers every held request now, as the keyring does once its prompt is answered.
    void answer_held(const qiv::SecretAnswer& answer) {
        const auto waiting = std::exchange(held, {});
        for (const auto& done : waiting) done(answer);
    }
};

}  // namespace qiv::test
