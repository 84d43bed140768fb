#pragma once
#include <QString>
#include <QStringList>

#include "packaging/build_session.h"

namespace qiv {

// The text with every escape of a backslash, "u" and four hexadecimal digits replaced by its
// character ("a\u4e2db" gives "a中b"). An escape without four hexadecimal digits stays as it is.
QString decode_unicode_escapes(const QString& text);

// For every match of prefix, the shortest text and suffix within one line, in order: the text
// between them. The prefix and suffix are taken literally.
QStringList find_all_between(const QString& text, const QString& prefix, const QString& suffix);

// config.ini [编译] 内存 of the program folder: the packaging program's heap in megabytes;
// "768" is written and used when the key is missing or empty.
QString packager_memory_setting(const QString& program_folder);

// The Java launcher's arguments that start the packaging program: the archive, the settings
// path and the token the packager checks against DEZAVAR.
QStringList packager_arguments(const QString& memory, const QString& tools_folder, const QString& settings_path);

// Shown instead of the dex tool's crash report.
QString packager_crash_advice();

// What one line of the packaging program's output asks of the IDE.
struct PackagerLineAction {
    QString shown;            // appended to the output pane (empty: nothing)
    QString error_module;     // a compile error: the first module it names (empty: none)
    QList<int> error_lines;   // the line numbers it names, counted from 1
    bool error_reported = false;  // the line began with "错误："
    bool end_run = false;     // the signing failed: the packager is ended at once
};

// The packaging program's lines, classified one whole line at a time (each line ends in CR
// LF, as the process runner hands it on). The flags only go from false to true.
class PackagerOutput {
public:
    // apk_path: where the packager leaves the APK, written as its refusal to write it names it.
    explicit PackagerOutput(QString apk_path);

    PackagerLineAction classify(const QString& line);

    bool compiling = false;         // "正在编译代码：" seen
    bool dex = false;               // "正在生成文件：classes.dex"
    bool dex_failed = false;        // "错误：生成classes.dex文件失败"
    bool packaging = false;         // "正在打包工程："
    bool signing = false;           // "正在执行签名："
    bool access_denied = false;     // the packager may not write the APK
    bool signing_failed = false;    // "Exception in thread" once signing began
    bool error_count_seen = false;  // an error-count line, shown or not
    bool failure_shown = false;     // a shown line says the packager failed (an error or its count)

private:
    PackagerLineAction classify_line(const QString& line);
    bool phase_marker(const QString& line);
    QString m_denied;
};

// The last step of every build: runs the packaging program over the working folder's
// 工程.ini, shows its output in the pane, marks the lines of its compile errors, removes the
// working folder's src and runtime folders once it has ended, decides the build's outcome and
// delivers the APK beside the project file (调试版_/发布版_<app name>.apk), then shows it in the
// file manager, hands a release APK to the protection queue and starts a compile-and-run's app
// as the settings say. Ends the build: build_running and run_after_build are false afterwards.
void run_packager_and_parse_output(BuildSession& s, const QString& settings_path, const QString& tools_folder);

}  // namespace qiv
