#pragma once
#include <QHash>
#include <QString>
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

}  // namespace qiv::test
