#pragma once
#include <functional>
#include <memory>

namespace qiv {

struct IdeSession;
struct SigningState;
class KeystorePasswords;
class SecretStore;

// Binds the resource managers, the project properties with its manifest editors and the
// signing-certificate dialogs to the main window: the project tree's 资源, 设置 and 引入 items,
// the toolbar's 图形按钮_设置, the tools menu's certificate entries and the property grid's
// picture button (the picture manager as the picker of the value).
void wire_resources(IdeSession& session, KeystorePasswords& passwords);

// A release build without a usable project keystore: 选择签名证书 over the main window, then an
// existing keystore or a new one; continue_build runs with the signing state when the user got
// that far, and nothing runs when they gave up.
void choose_release_keystore(IdeSession& session, const std::function<void(const SigningState&)>& continue_build);

// Puts the session's passwords over another secret store (tests use one of their own).
void use_secret_store(IdeSession& session, std::shared_ptr<SecretStore> store);

}  // namespace qiv
