#pragma once
#include <QDialog>
#include <functional>
#include <optional>

#include "dialogs/certificate_keytool.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qiv {

class KeystorePasswords;

// The keystore a release build signs with (the build makes a private copy of it), its alias
// and password.
struct SigningState {
    QString keystore_path, alias, password;
};

// What the certificate dialogs work with; unset prompts take the standard boxes.
struct CertificateContext {
    QString program_folder;
    QString keytool;      // the JDK's keytool
    QString config_path;  // config.ini
    KeystorePasswords* passwords = nullptr;
    // The open project (empty folders while none is open).
    QString project_work_folder, project_file_folder, package_name;
    std::function<void()> mark_modified;
    std::function<void(const QString& text)> tell;
    std::function<bool(const QString& text)> ask_yes_no;  // No when unset: nothing is replaced unasked
    std::function<QString(const QString& title, const QString& filter, const QString& folder)> choose_open_file;
    std::function<QString(const QString& title, const QString& filter)> choose_save_file;
    // The release build goes on with this signing state.
    std::function<void(const SigningState& state)> continue_build;

    QString workspace() const { return program_folder + QStringLiteral("/workspace"); }
};

// 制作APK签名证书: makes a keystore with keytool. From a release build (for_build) it may go
// into the project and the build goes on; from the menu it is saved where the user says.
class MakeKeystoreDialog : public QDialog {
    Q_OBJECT
public:
    MakeKeystoreDialog(CertificateContext& context, bool for_build, QWidget* owner);
    QLineEdit* field(const char* name) const;
    bool make();  // 确定; true when it closed the dialog

private:
    bool replace_allowed(const QString& path);
    CertificateContext& m_context;
    bool m_for_build;
    QCheckBox* m_into_project = nullptr;
};

// 使用现有签名证书: an existing keystore for the release build.
class ExistingKeystoreDialog : public QDialog {
    Q_OBJECT
public:
    ExistingKeystoreDialog(CertificateContext& context, QWidget* owner);
    QLineEdit* field(const char* name) const;
    bool use();

private:
    CertificateContext& m_context;
    QCheckBox* m_into_project = nullptr;
};

// 查看签名证书信息: keytool's listing of a keystore.
class KeystoreViewerDialog : public QDialog {
    Q_OBJECT
public:
    KeystoreViewerDialog(CertificateContext& context, QWidget* owner);
    QLineEdit* field(const char* name) const;
    QPlainTextEdit* output() const { return m_output; }
    void view();

private:
    CertificateContext& m_context;
    QPlainTextEdit* m_output = nullptr;
};

// 签名证书密码: the password of the project's keystore, typed because the one kept for it could
// not be read (the keyring locked, its prompt cancelled, no secret service); nullopt when the
// user gives up.
std::optional<QString> ask_keystore_password(const QString& keystore_name, QWidget* owner);

// 选择签名证书: the release build's choice between an existing keystore and a new one; runs
// the chosen dialog after it.
void run_signing_choice(CertificateContext& context, QWidget* owner);

}  // namespace qiv
