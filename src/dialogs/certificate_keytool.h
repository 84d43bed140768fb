#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace qiv {

class KeystorePasswords;

// What the creation dialog hands keytool.
struct KeystoreRequest {
    QString name;  // the file name without ".keystore"
    QString alias, password, validity;
    QString common_name, unit, organisation, city, province, country;
};

// One value of a distinguished name escaped as RFC 2253 asks: "," "+" """ "\" "<" ">" ";"
// and "=" after a backslash, a leading "#" or blank and a trailing blank too.
QString escape_dname_value(const QString& value);
QString keystore_dname(const KeystoreRequest& request);

// The environment variables the passwords travel in: never on keytool's command line.
inline constexpr const char* kStorePasswordVariable = "QIV_KEYSTORE_PASS";
inline constexpr const char* kKeyPasswordVariable = "QIV_KEY_PASS";

QStringList genkey_arguments(const KeystoreRequest& request, const QString& keystore_path);
QStringList list_arguments(const QString& keystore_path);

// One run of keytool: its exit code (-1 when it did not start or did not end) and what it
// printed, standard output and error merged. The passwords go into this child's environment
// only. The window stays responsive while it runs.
struct KeytoolRun {
    int exit_code = -1;
    QString output;
    bool succeeded() const { return exit_code == 0; }
};
KeytoolRun run_keytool(const QString& keytool, const QStringList& arguments, const QString& password,
                       const QString& working_folder = {});

// The messages of the creation dialog's checks, in their order; empty when the request passes.
QString keystore_request_refusal(const KeystoreRequest& request, const QString& confirmation);

// config.ini [签名证书]: the keystore last used for a release build. The password lives in the
// secret store; a clear value an earlier version wrote is still read, and moved there.
struct ProgramKeystore {
    QString location, alias, password;
};
ProgramKeystore read_program_keystore(const QString& config_path, KeystorePasswords& passwords);
bool write_program_keystore(const QString& config_path, KeystorePasswords& passwords, const ProgramKeystore& keystore);

// Copies a keystore to a private file (owner read and write only), replacing one there.
bool copy_keystore_privately(const QString& source, const QString& target);

}  // namespace qiv
