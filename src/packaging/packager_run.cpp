#include "packaging/packager_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "packaging/adb_messages.h"
#include "packaging/build_run.h"
#include "packaging/device_commands.h"
#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "common/shell_helpers.h"
#include "common/process_runner.h"
#include "common/text_helpers.h"
#include "common/tool_paths.h"

namespace qiv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool is_hex_digit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The line less its last CR LF, wherever that stands.
QString without_last_crlf(const QString& line) {
    const qsizetype at = line.lastIndexOf(kCrLf);
    return at < 0 ? line : line.left(at) + line.mid(at + 2);
}

// Texts of the dex tool that are never shown once packaging began.
bool is_tool_noise(const QString& line) {
    for (const char* text : {"=> classes.dex", "warning: Ignoring", "lib/armeabi/", "broken compiler.)"})
        if (line.contains(QString::fromUtf8(text))) return true;
    return false;
}

}  // namespace

QString decode_unicode_escapes(const QString& text) {
    const QString mark = QStringLiteral("\\u");
    const QStringList parts = text.split(mark);
    QString out = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool escape = part.size() >= 4 && std::all_of(part.begin(), part.begin() + 4, is_hex_digit);
        if (!escape) {
            out += mark + part;
            continue;
        }
        out += QChar(char16_t(part.left(4).toUShort(nullptr, 16)));
        out += part.mid(4);
    }
    return out;
}

QStringList find_all_between(const QString& text, const QString& prefix, const QString& suffix) {
    const QRegularExpression pattern(QRegularExpression::escape(prefix) + QStringLiteral("(.*?)") + QRegularExpression::escape(suffix));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) found << it.next().captured(1);
    return found;
}

QString packager_memory_setting(const QString& program_folder) {
    const QString config = program_folder + QStringLiteral("/config.ini");
    const QString memory = ini_read(config, QStringLiteral("编译"), QStringLiteral("内存"));
    if (!memory.isEmpty()) return memory;
    ini_write(config, QStringLiteral("编译"), QStringLiteral("内存"), QStringLiteral("768"));
    return QStringLiteral("768");
}

QStringList packager_arguments(const QString& memory, const QString& tools_folder, const QString& settings_path) {
    return {QStringLiteral("-jar"), QStringLiteral("-Xms64m"), QStringLiteral("-Xmx") + memory + QStringLiteral("m"),
            tools_folder + QStringLiteral("/jstat.exe"), settings_path, packager_token()};
}

QString packager_crash_advice() {
    return QStringLiteral(
        "！！！编译时发生未知错误，请检查您的代码，原因可能有以下几种：\r\n"
        "1、如果代码中使用了变量循环，请尝试改为判断循环；\r\n"
        "2、如果您在该代码块内使用了切换窗口命令，请检查用法是否正确；\r\n"
        "3、检查一下是否有组件发生冲突，例如各类支付组件，请删除可能导致冲突的组件，并在工作目录中删除残留的jar和so文件"
        "(菜单--->编译--->打开工作目录--->libs目录)\r\n");
}

// ---- the line rules --------------------------------------------------------------------------

PackagerOutput::PackagerOutput(QString apk_path)
    : m_denied(QStringLiteral("Failed to create '") + apk_path + QStringLiteral("' : 拒绝访问。")) {}

// The phase lines, each counted once, in their order of precedence.
bool PackagerOutput::phase_marker(const QString& line) {
    const struct { const char* text; bool* flag; } markers[] = {
        {"正在生成文件：classes.dex", &dex},
        {"错误：生成classes.dex文件失败", &dex_failed},
        {"正在打包工程：", &packaging},
        {"正在执行签名：", &signing},
    };
    for (const auto& m : markers) {
        if (*m.flag || !line.contains(QString::fromUtf8(m.text))) continue;
        *m.flag = true;
        return true;
    }
    return false;
}

PackagerLineAction PackagerOutput::classify(const QString& line) {
    PackagerLineAction a = classify_line(line);
    const bool failure = line.startsWith(QStringLiteral("错误：")) || line.contains(QStringLiteral("错误个数：")) || access_denied;
    if (failure && !a.shown.isEmpty()) failure_shown = true;
    return a;
}

PackagerLineAction PackagerOutput::classify_line(const QString& line) {
    PackagerLineAction a;
    // The error count decides the outcome wherever it stands, even where the line is not shown.
    if (line.contains(QStringLiteral("错误个数："))) error_count_seen = true;
    if (line.contains(QStringLiteral("正在编译代码："))) compiling = true;
    if (phase_marker(line)) {
        a.shown = line + kCrLf;
        return a;
    }
    // The packager's own error lines say why it stopped: they are shown in every phase.
    const bool error_line = line.startsWith(QStringLiteral("错误："));
    if (!compiling) {
        if (error_line) a.shown = without_last_crlf(line) + kCrLf;
        return a;
    }
    if (line.contains(QStringLiteral("UNEXPECTED TOP-LEVEL EXCEPTION:"))) {
        a.shown = packager_crash_advice();
        return a;
    }
    if (line.contains(QStringLiteral("at com.android.dx."))) return a;
    if (line.contains(QStringLiteral("while working on block"))) {
        a.shown = decode_unicode_escapes(line);
        return a;
    }
    if (line.contains(m_denied)) {
        access_denied = true;
        a.shown = line + kCrLf + QStringLiteral("没有文件操作权限，请重启Qiv！！！");
        return a;
    }
    if (error_line) {
        a.error_reported = true;
        const QStringList modules = find_all_between(line, QStringLiteral("错误："), QStringLiteral("：第"));
        if (!modules.isEmpty()) {
            a.error_module = modules.first();
            for (const QString& number : find_all_between(line, QStringLiteral("：第"), QStringLiteral("行："))) {
                bool ok = false;
                const int n = number.toInt(&ok);
                if (ok) a.error_lines << n;
            }
        }
    }
    if (signing) {
        if (line.contains(QStringLiteral("Exception in thread"))) {
            signing_failed = true;
            a.end_run = true;
            return a;
        }
        if (is_tool_noise(line)) return a;
    } else if (dex) {
        if (!error_line) return a;
    } else if (is_tool_noise(line)) {
        return a;
    }
    if (gbk_length(line) > 3) a.shown = without_last_crlf(line) + kCrLf;
    return a;
}

// ---- the run ---------------------------------------------------------------------------------

namespace {

void apply(BuildSession& s, const PackagerLineAction& a) {
    if (!a.shown.isEmpty()) s.append(a.shown);
    if (a.error_module.isEmpty()) return;
    // 公用模块代码 is the name the packager gives the common module's source.
    const QString module = a.error_module == QStringLiteral("公用模块代码") ? QStringLiteral("公用模块") : a.error_module;
    if (s.ui.select_error_module) s.ui.select_error_module(module);
    // The lines are marked in the document shown, found or not (the editor counts from 0).
    for (int n : a.error_lines)
        if (n >= 1 && s.ui.mark_error_line) s.ui.mark_error_line(n - 1);
}

// The outcome of a run whose packager has ended: empty when the APK can be delivered, else the
// line the pane gets (itself empty when the packager's own lines have said why).
struct Verdict {
    bool failed = false;
    QString line;
};

Verdict judge(const BuildSession& s, const PackagerOutput& out, const ToolRunResult& run, const QString& apk) {
    // Where the packager's lines have said that it failed, they say why; else the verdict does.
    if (!out.compiling) return {true, out.failure_shown ? QString() : QStringLiteral("编译失败，失败原因未知，请联系Qiv技术人员！")};
    if (out.signing_failed) return {true, QStringLiteral("编译失败，签名证书信息有误，请检查相关信息！")};
    const QString pane = s.ui.pane_text ? s.ui.pane_text() : QString();
    if (out.error_count_seen || pane.contains(QStringLiteral("错误个数：")) || out.access_denied || out.dex_failed)
        return {true, out.failure_shown ? QString() : QStringLiteral("编译失败，打包程序报告了错误，但没有给出原因！")};
    // The packager's exit code and the file it leaves count too: no build is a success without them.
    if (!run.ok())
        return {true, QStringLiteral("编译失败，打包程序异常结束（退出代码：%1）！").arg(run.crashed ? QStringLiteral("崩溃") : QString::number(run.exit_code))};
    const QFileInfo file(apk);
    if (!file.isFile() || file.size() == 0) return {true, QStringLiteral("编译失败，打包程序没有生成APK文件！")};
    return {};
}

// Copies the APK beside the project file; false (with the pane told) when it cannot.
bool deliver_apk(BuildSession& s, const QString& apk, QString* copy) {
    const Project& p = s.project;
    // The delivered copy's name holds the app name: it must stay one file of the project's folder.
    if (!is_bare_file_name(p.project_app_name)) {
        s.append(QStringLiteral("编译失败，应用名称不能用作文件名：") + p.project_app_name);
        return false;
    }
    *copy = output_apk_path(p.project_file_folder, s.build_type, p.project_app_name);
    if (QFileInfo(*copy).isDir() || (QFileInfo::exists(*copy) && !QFile::remove(*copy)) || !QFile::copy(apk, *copy)) {
        s.append(QStringLiteral("编译失败，无法复制APK文件到：") + *copy);
        return false;
    }
    return true;
}

void hand_on(BuildSession& s, const QString& copy) {
    if (s.ui.open_apk_folder_ticked && s.ui.open_apk_folder_ticked() && QFileInfo::exists(copy) && s.ui.show_file_in_explorer &&
        !s.ui.show_file_in_explorer(copy))
        s.append(apk_not_shown_line(copy));  // the path alone on its line, to be copied
    if (s.build_type != 2 || !s.ui.encrypt_release_ticked || !s.ui.encrypt_release_ticked() || !s.ui.queue_apk_for_encryption) return;
    const QString base = copy.left(copy.size() - 4);  // without ".apk"
    if (!s.ui.queue_apk_for_encryption(s.project.project_app_name, base, s.signing_keystore_path, s.signing_key_password,
                                       s.signing_key_alias))
        s.append(QStringLiteral("未配置APK加密服务（config.ini [加密服务] 服务地址为空），APK未加密。") + kCrLf);
}

}  // namespace

void run_packager_and_parse_output(BuildSession& s, const QString& settings_path, const QString& tools_folder) {
    const QString work = s.project.project_work_folder;
    const QString apk = built_apk_path(work, s.project.package_name);
    PackagerOutput out(apk);
    const QString memory = packager_memory_setting(s.program_folder);
    ToolRun run{jdk_tool(s.jdk_folder, QStringLiteral("java")), packager_arguments(memory, tools_folder, settings_path),
                tools_folder, s.environment.for_child()};
    // A signing failure ends the packager and the tools it started (its own process group);
    // run_tool returns once they have ended, so the folders below are never removed under a
    // packager that still writes into them.
    ToolRunEnd end;
    run.own_process_group = true;
    run.end = &end;
    const ToolRunResult result = run_tool(run, [&](const QString& line) {
        const PackagerLineAction a = out.classify(line);
        apply(s, a);
        if (a.end_run) end.end();
    });
    QDir(work + QStringLiteral("/src")).removeRecursively();
    QDir(work + QStringLiteral("/runtime")).removeRecursively();

    const Verdict verdict = judge(s, out, result, apk);
    s.build_succeeded = false;
    QString copy;
    if (verdict.failed) {
        if (!verdict.line.isEmpty()) s.append(verdict.line);
        // A password typed for this build that did not sign is not kept: the next build asks again.
        if (out.signing_failed && !s.typed_password_keystore.isEmpty()) {
            if (s.ui.forget_typed_keystore_password) s.ui.forget_typed_keystore_password(s.typed_password_package, s.typed_password_keystore);
            s.append(kCrLf + QStringLiteral("输入的签名证书密码不正确，下次编译时将重新询问。"));
        }
    } else if (deliver_apk(s, apk, &copy)) {
        hand_on(s, copy);
        s.build_succeeded = true;
    }
    const bool start = s.build_succeeded && s.run_after_build;
    end_build(s);
    if (start && s.later.start_app_on_device) s.later.start_app_on_device();
}

}  // namespace qiv
