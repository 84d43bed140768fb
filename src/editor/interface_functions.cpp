/*
 * Builds two Java source templates as lists of lines joined at the end, and decides which class
 * names an interface function may take. The two refusal functions return the first objection as a
 * message, or an empty string, and both leave the spelling test to is_java_class_name. The caller
 * passes in the current names on each call, since nothing but constants is kept here.
 */
#include "editor/interface_functions.h"

#include <QSet>

namespace qiv {

namespace {
const QString kNotJavaName = QStringLiteral("接口类名只能由字母、数字、下划线和$组成，不能以数字开头，也不能是Java关键字！");

const QSet<QString>& java_reserved_words()
{
    // Built on the first call and shared afterwards. The lone "_" has to be listed because the
    // character test in is_java_class_name would accept it.
    static const QSet<QString> words = {
        "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue",
        "default", "do", "double", "else", "enum", "extends", "final", "finally", "float", "for", "goto", "if",
        "implements", "import", "instanceof", "int", "interface", "long", "native", "new", "package", "private",
        "protected", "public", "return", "short", "static", "strictfp", "super", "switch", "synchronized", "this",
        "throw", "throws", "transient", "try", "void", "volatile", "while", "true", "false", "null", "var",
        "record", "yield", "sealed", "permits", "non-sealed", "_"};
    return words;
}
}  // namespace

QString interface_function_template(const QString& class_name)
{
    const QStringList lines = {
        QString(),
        QStringLiteral("package com.qiv.runtime.api;//包名必须固定为这个，不能自己修改"),
        QString(),
        QStringLiteral("import com.qiv.runtime.annotations.SimpleFunction;"),
        QStringLiteral("import com.qiv.runtime.annotations.SimpleObject;"),
        QStringLiteral("import com.qiv.runtime.annotations.UsesPermissions;"),
        QString(),
        QStringLiteral("import com.qiv.runtime.应用操作;//可以引用Qiv支持库中已经存在的类"),
        QStringLiteral("import com.qiv.runtime.android.mainActivity;"),
        QString(),
        QStringLiteral("import android.widget.Toast;"),
        QString(),
        QStringLiteral("@UsesPermissions(permissionNames = \"android.permission.INTERNET\")//安卓权限标记，如果接口函数中需要额外的安卓权限，可在此填写，多个权限可以用逗号隔开"),
        QStringLiteral("@SimpleObject"),
        QStringLiteral("public final class ■{"),
        QString(),
        QStringLiteral("    @SimpleFunction//导出函数标记"),
        QStringLiteral("    public static void 测试函数(String 参数){ "),
        QStringLiteral("        应用操作.弹出提示(参数); "),
        QStringLiteral("    }"),
        QString(),
        QStringLiteral("    @SimpleFunction//导出函数标记"),
        QStringLiteral("    public static void 测试函数2(String 参数){ "),
        QStringLiteral("        Toast.makeText(mainActivity.getContext(), 参数, 0).show();"),
        QStringLiteral("    }"),
        QStringLiteral(" "),
        QStringLiteral("}"),
    };
    // The separator goes only between lines: the empty first element yields the leading line
    // break, and nothing follows the closing brace.
    QString text = lines.join(QStringLiteral("\r\n"));
    // The name goes in as given; checking it beforehand is up to the caller.
    text.replace(QChar(u'■'), class_name);
    return text;
}

QString global_application_template()
{
    const QStringList lines = {
        QStringLiteral("package com.qiv.runtime.android;//请勿修改此包名"),
        QString(),
        QStringLiteral("import android.app.Application;"),
        QString(),
        QStringLiteral("public class 全局应用 extends Zoravororudiru {"),
        QString(),
        QStringLiteral("    @Override"),
        QStringLiteral("    public void onCreate() {"),
        QStringLiteral("        super.onCreate();"),
        QStringLiteral("        //应用创建完毕事件，此处可以获取全局应用上下文，例如："),
        QStringLiteral("        android.widget.Toast.makeText(this, \"应用创建完毕\", 0).show(); //弹出提示"),
        QStringLiteral("    }"),
        QString(),
        QStringLiteral("}"),
    };
    // join adds nothing after the last line, so the final line end is appended here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString propose_interface_function_name(const QStringList& existing)
{
    // Counting starts at 1 on each call, so gaps are filled: with 接口函数1 and 接口函数3 present the
    // result is 接口函数2. A finite list leaves some number free, which ends the loop.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("接口函数") + QString::number(n);
        if (!existing.contains(name)) return name;
    }
}

bool is_java_class_name(const QString& name)
{
    if (name.isEmpty() || java_reserved_words().contains(name)) return false;
    // Tests one UTF-16 unit at a time, so a letter stored as a surrogate pair is refused. In "a1"
    // the digit at i = 1 passes; in "1a" the one at i = 0 fails.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
        if (!(letter || (i > 0 && c.isDigit()))) return false;
    }
    return true;
}

QString interface_name_refusal(const QString& name, const QStringList& existing, bool refuse_global)
{
    if (name.isEmpty()) return QStringLiteral("接口类名不能为空！");
    if (existing.contains(name)) return QStringLiteral("接口类名不能与现有接口类名相同！");
    // 全局应用 consists of letters and would pass the Java test below, so it needs a check of its own.
    if (refuse_global && name == kGlobalApplicationName) return QStringLiteral("接口类名不能为全局应用！");
    if (!is_java_class_name(name)) return kNotJavaName;
    return {};
}

QString imported_name_refusal(const QString& name, const QStringList& existing)
{
    if (existing.contains(name)) return QStringLiteral("接口类名不能与现有接口类名相同，请重命名后再导入！");
    if (name == kGlobalApplicationName) return QStringLiteral("接口类名不能为全局应用，请重命名后再导入！");
    // An empty stem has no message of its own and is refused here.
    if (!is_java_class_name(name)) return kNotJavaName;
    return {};
}

QString interface_window_caption(const QString& name)
{
    return QStringLiteral("接口 — ") + name;
}

}  // namespace qiv
