#pragma once

namespace qiv {

class SecretService;

// The desktop's secret service through QtKeychain, from the module qiv_keychain.so (QtKeychain
// and its D-Bus clients are loaded only when a keystore password is first looked up).
inline constexpr char kKeychainModule[] = "qiv_keychain.so";
inline constexpr char kMakeKeychainService[] = "qiv_make_keychain_service";

}  // namespace qiv
