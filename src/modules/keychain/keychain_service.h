#pragma once
// The keychain module's interface, shared by the module and the secret store over it
// (dialogs/certificate_secrets.h): abstract classes of plain virtual functions and Qt Core types.
#include <QString>

#include <functional>

namespace qiv {

// What the secret service answered to one request.
struct SecretAnswer {
    bool ok = false;  // false: refused, cancelled by the user, no such entry, or no service
    QString text;     // a read's secret
};

// The requests a secret service takes. Each is answered through done, on this thread, once and
// at any time after start returns: at once, after the user has answered the service's own
// prompt, long after the store stopped waiting for it, or never. done may outlive the store.
class SecretService {
public:
    enum class Request { Read, Write, Remove };
    virtual ~SecretService() = default;
    virtual void start(Request request, const QString& key, const QString& value, std::function<void(const SecretAnswer&)> done) = 0;
};

// The desktop's secret service through QtKeychain, from the module qiv_keychain.so (QtKeychain
// and its D-Bus clients are loaded only when a keystore password is first looked up).
inline constexpr char kKeychainModule[] = "qiv_keychain.so";
inline constexpr char kMakeKeychainService[] = "qiv_make_keychain_service";

}  // namespace qiv
