#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Running the Android and JDK tools from tests that check what a build left: aapt, apksigner,
// keytool.
namespace qiv::test {

struct ToolOutput {
    int exit = -1;
    QString text;
};

inline ToolOutput run_program(const QString& program, const QStringList& args,
                              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolOutput out;
    if (!p.waitForStarted() || !p.waitForFinished(120000)) return out;
    out.exit = p.exitCode();
    out.text = QString::fromUtf8(p.readAll());
    return out;
}

// A release keystore, its password given to keytool through its environment only.
inline bool make_keystore(const QString& path, const QString& alias, const QString& password, const QString& name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEST_KS_PASS"), password);
    return run_program(QStandardPaths::findExecutable(QStringLiteral("keytool")),
                       {"-genkeypair", "-noprompt", "-keystore", path, "-storetype", "PKCS12", "-storepass:env", "TEST_KS_PASS",
                        "-keypass:env", "TEST_KS_PASS", "-alias", alias, "-keyalg", "RSA", "-keysize", "2048", "-validity", "400",
                        "-dname", "CN=" + name},
                       env)
               .exit == 0;
}

// A random password that can only turn up where it was copied to.
inline QString random_password() {
    return QStringLiteral("pw%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

}  // namespace qiv::test
