/*
 * Builds a jarsigner command line, runs it as a child process and judges the outcome; a separate
 * check recognizes an APK by its archive entries. The store password travels apart from the
 * arguments: they carry only a variable name, and the same function names the variable filled in
 * for the child, so the two cannot drift apart.
 */
#include "online/apk_resign.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#include "common/process_runner.h"
#include "common/zip_archive.h"

namespace qiv {

QString store_password_variable() { return QStringLiteral("QIV_STOREPASS"); }

QStringList jarsigner_arguments(const ResignRequest& r) {
    // The input archive and then the key alias are positional, so they stay last and in this
    // order, after the options.
    return {QStringLiteral("-digestalg"), QStringLiteral("SHA1"), QStringLiteral("-sigalg"), QStringLiteral("SHA1withRSA"),
            QStringLiteral("-verbose"), QStringLiteral("-keystore"), r.keystore,
            QStringLiteral("-storepass:env"), store_password_variable(), QStringLiteral("-signedjar"), r.output, r.input,
            r.key_alias};
}

bool resign_protected_apk(const ResignRequest& request, const std::function<void(const QString& line)>& output) {
    if (request.jarsigner.isEmpty()) return false;
    // The password goes into a copy of the environment, so this process's own variables stay
    // unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(store_password_variable(), request.store_password);
    ToolRun run{request.jarsigner, jarsigner_arguments(request), QFileInfo(request.jarsigner).absolutePath(), environment};
    run.utf8_output = true;
    const ToolRunResult result = run_tool(run, [&output](const QString& line) {
        // Shown without its line end, and without the CR of a child's CR LF.
        if (output) output(QString(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    });
    return result.ok() && QFileInfo::exists(request.output);
}

bool is_apk_file(const QString& path) {
    bool ok = false;
    const QStringList entries = list_archive_entries(path, &ok);
    return ok && entries.contains(QStringLiteral("AndroidManifest.xml"));
}

}  // namespace qiv
