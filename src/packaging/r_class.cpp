/*
 * Works on resource names as plain text: it picks the drawable constants out of a generated
 * R.java, wraps such lines in the runtime's own class, and reports files whose names cannot be
 * built. The field lines pass from one class to the other unchanged, so the ids stay those of the
 * generated file.
 */
#include "packaging/r_class.h"

#include <QDir>

#include "common/resource_names.h"
#include "common/text_helpers.h"

namespace qiv {

QStringList drawable_fields(const QString& r_java) {
    const qsizetype at = r_java.indexOf(QStringLiteral("public static final class drawable"));
    if (at < 0) return {};
    // Searching from the drawable class onward skips the braces of classes that come before it.
    const QString body = extract_text_between(r_java.mid(at), QStringLiteral("{"), QStringLiteral("}"));
    QStringList fields;
    for (QString line : body.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        line = line.trimmed();
        if (line.contains(QStringLiteral("public static final int "))) fields << line;
    }
    return fields;
}

QString refused_resource_name_lines(const QString& res_folder) {
    QString lines;
    const QDir res(res_folder);
    for (const QString& sub : res.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The prefix also covers versioned folders such as values-v11.
        if (sub.startsWith(QStringLiteral("values"))) continue;
        // Hidden files are requested too, since on Linux a name starting with a point would
        // otherwise be left out of the list.
        for (const QString& name : QDir(res.filePath(sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (is_buildable_res_name(name)) continue;
            lines += QStringLiteral("错误：资源文件名称无效：") + QDir::toNativeSeparators(QStringLiteral("res/") + sub + QLatin1Char('/') + name) +
                     QStringLiteral("（只能由小写英文字母、数字、点号和下划线构成，以英文字母开头，不能为null或new）\r\n");
        }
    }
    return lines;
}

QString runtime_r_class(const QStringList& fields) {
    QString text = QStringLiteral("package com.qiv.runtime;\r\n"
                                  "import com.qiv.runtime.annotations.SimpleObject;\r\n"
                                  "import com.qiv.runtime.annotations.SimpleDataElement;\r\n"
                                  "@SimpleObject\r\n"
                                  "public final class R{");
    // Each field brings its own semicolon. An empty list still gives a complete class, with an
    // empty body.
    for (const QString& field : fields) text += QStringLiteral("\r\n@SimpleDataElement\r\n") + field;
    return text + QStringLiteral("\r\n}");
}

}  // namespace qiv
