#pragma once
#include <QString>
#include <functional>

namespace qiv {

// One re-sign of a protected APK with jarsigner.
struct ResignRequest {
    QString jarsigner;  // the program; its folder is the working folder
    QString input;
    QString output;
    QString keystore;
    QString store_password;  // reaches jarsigner through its environment only
    QString key_alias;
};

// The jarsigner arguments, in order; the store password is named by its environment variable.
QStringList jarsigner_arguments(const ResignRequest& request);
// The environment variable that carries the store password to the one child.
QString store_password_variable();

// Runs jarsigner through the process runner (the window stays live), handing its merged output
// line by line, without line ends, to output. True when it ended with exit code 0 and the output file exists.
bool resign_protected_apk(const ResignRequest& request, const std::function<void(const QString& line)>& output);

// True when the file is a ZIP archive holding AndroidManifest.xml.
bool is_apk_file(const QString& path);

}  // namespace qiv
