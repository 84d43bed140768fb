/*
 * Builds keytool's command lines, runs keytool and collects what it prints, and keeps the record
 * of one keystore in config.ini. The argument builders put only the names of environment variables
 * on the command line, and run_keytool fills those variables, so their lists work only when run
 * through it. The record is split: location and alias stay in the ini file, while the password
 * goes through KeystorePasswords.
 */
#include "dialogs/certificate_keytool.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#include "common/file_write.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/process_runner.h"
#include "common/tool_paths.h"
#include "dialogs/certificate_secrets.h"
#include "common/project_settings.h"

namespace qiv {

namespace {
// keytool makes or lists a keystore in seconds; one that takes longer than this is stuck.
constexpr int kKeytoolTimeoutMs = 120000;
}  // namespace

QString escape_dname_value(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool special = QStringLiteral(",+\"\\<>;=").contains(c);
        const bool edge = (i == 0 && (c == QLatin1Char('#') || c == QLatin1Char(' '))) ||
                          (i == value.size() - 1 && c == QLatin1Char(' '));
        if (special || edge) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString keystore_dname(const KeystoreRequest& r) {
    // One arg() call with all six values replaces the markers in a single pass, so a typed "%2"
    // inside a name stays as text; chained calls would substitute into it.
    return QStringLiteral("CN=%1,OU=%2,O=%3,L=%4,ST=%5,C=%6")
        .arg(escape_dname_value(r.common_name), escape_dname_value(r.unit), escape_dname_value(r.organisation),
             escape_dname_value(r.city), escape_dname_value(r.province), escape_dname_value(r.country));
}

// The ":env" modifier makes keytool take the next argument as a variable's name and read the
// password from there. keytool counts the validity in days.
QStringList genkey_arguments(const KeystoreRequest& r, const QString& keystore_path) {
    return {QStringLiteral("-genkey"), QStringLiteral("-alias"), r.alias, QStringLiteral("-keyalg"), QStringLiteral("RSA"),
            QStringLiteral("-sigalg"), QStringLiteral("SHA1withRSA"), QStringLiteral("-validity"), r.validity,
            QStringLiteral("-dname"), keystore_dname(r),
            QStringLiteral("-keypass:env"), QString::fromLatin1(kKeyPasswordVariable),
            QStringLiteral("-storepass:env"), QString::fromLatin1(kStorePasswordVariable),
            QStringLiteral("-keystore"), keystore_path, QStringLiteral("-noprompt")};
}

// Without an alias keytool lists every entry of the keystore.
QStringList list_arguments(const QString& keystore_path) {
    return {QStringLiteral("-list"), QStringLiteral("-v"), QStringLiteral("-keystore"), keystore_path,
            QStringLiteral("-storepass:env"), QString::fromLatin1(kStorePasswordVariable)};
}

KeytoolRun run_keytool(const QString& keytool, const QStringList& arguments, const QString& password,
                       const QString& working_folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kStorePasswordVariable), password);
    // Store and key share one password; a listing names only the store's variable and ignores this
    // one.
    env.insert(QString::fromLatin1(kKeyPasswordVariable), password);
    // Chinese messages in GBK, as javac's; a JDK that still prints in the locale's encoding
    // (UTF-8) is read as well.
    ToolRun tool{keytool, jdk_tool_chinese_options() + arguments, working_folder, env};
    tool.utf8_else_gbk_output = true;
    tool.no_input = true;       // keytool never waits for a typed answer
    tool.private_files = true;  // a keystore it makes is its owner's alone from its first byte
    tool.timeout_ms = kKeytoolTimeoutMs;
    KeytoolRun run;
    const ToolRunResult result = run_tool(tool, [&run](const QString& line) {
        // The runner ends every line in CR LF; keytool's own line ends come back as they were.
        run.output += line.endsWith(QStringLiteral("\r\n")) ? line.chopped(2) + QLatin1Char('\n') : line;
    });
    // A run that crashed or timed out keeps -1, so succeeded() can't be true for it; the output
    // gathered until then is still returned.
    if (result.started && !result.crashed && !result.timed_out) run.exit_code = result.exit_code;
    return run;
}

// The first check that fails decides the message, so empty fields are reported before differing
// passwords.
QString keystore_request_refusal(const KeystoreRequest& r, const QString& confirmation) {
    for (const QString* field : {&r.name, &r.alias, &r.password, &confirmation, &r.validity, &r.common_name, &r.unit,
                                 &r.organisation, &r.city, &r.province, &r.country})
        if (field->isEmpty()) return QStringLiteral("各项内容均不能为空！");
    if (r.password != confirmation) return QStringLiteral("两次输入密码不相同，请重新输入！");
    if (gbk_length(r.password) < 6) return QStringLiteral("密码至少要6位!");
    if (!is_keystore_file_name(r.name))
        return QStringLiteral("证书名称只能由英文字母、数字、点号、下划线和减号构成！");
    return {};
}

ProgramKeystore read_program_keystore(const QString& config_path, KeystorePasswords& passwords) {
    const QString section = QStringLiteral("签名证书");
    ProgramKeystore k;
    k.location = ini_read(config_path, section, QStringLiteral("证书位置"));
    k.alias = ini_read(config_path, section, QStringLiteral("证书别名"));
    const QString clear = ini_read(config_path, section, QStringLiteral("证书密码"));
    if (!clear.isEmpty()) {
        // The clear value is erased only once keep reports a successful write; otherwise it stays
        // in the file and the next read tries again.
        k.password = clear;
        // An earlier version's clear copy goes into the secret store and leaves the file.
        if (passwords.keep(program_keystore_secret(), clear)) ini_write(config_path, section, QStringLiteral("证书密码"), {});
    } else {
        // A missing secret and a store that gave no answer both end as an empty password.
        k.password = passwords.read(program_keystore_secret()).value_or(QString());
    }
    return k;
}

bool write_program_keystore(const QString& config_path, KeystorePasswords& passwords, const ProgramKeystore& k) {
    const QString section = QStringLiteral("签名证书");
    passwords.keep(program_keystore_secret(), k.password);
    // The result speaks for the ini file alone, not for the secret store. The chain stops at the
    // first failed write, leaving later keys as they were.
    return ini_write(config_path, section, QStringLiteral("证书位置"), k.location) &&
           ini_write(config_path, section, QStringLiteral("证书别名"), k.alias) &&
           ini_write(config_path, section, QStringLiteral("证书密码"), {});
}

bool copy_keystore_privately(const QString& source, const QString& target) {
    // When both paths name the same file nothing is copied, and the result only tells whether that
    // file exists.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return QFileInfo(source).isFile();
    return copy_file_privately(source, target);
}

}  // namespace qiv
