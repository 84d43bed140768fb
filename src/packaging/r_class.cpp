#include "packaging/r_class.h"

#include "common/text_helpers.h"

namespace qiv {

QStringList drawable_fields(const QString& r_java) {
    const qsizetype at = r_java.indexOf(QStringLiteral("public static final class drawable"));
    if (at < 0) return {};
    const QString body = extract_text_between(r_java.mid(at), QStringLiteral("{"), QStringLiteral("}"));
    QStringList fields;
    for (QString line : body.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        line = line.trimmed();
        if (line.contains(QStringLiteral("public static final int "))) fields << line;
    }
    return fields;
}

QString runtime_r_class(const QStringList& fields) {
    QString text = QStringLiteral("package com.qiv.runtime;\r\n"
                                  "import com.qiv.runtime.annotations.SimpleObject;\r\n"
                                  "import com.qiv.runtime.annotations.SimpleDataElement;\r\n"
                                  "@SimpleObject\r\n"
                                  "public final class R{");
    for (const QString& field : fields) text += QStringLiteral("\r\n@SimpleDataElement\r\n") + field;
    return text + QStringLiteral("\r\n}");
}

}  // namespace qiv
