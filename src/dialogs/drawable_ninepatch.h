#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// How the nine-patch tool is started: the JDK's java with "-jar" and
// <program folder>/sdk/tools/lib/draw9patch.jar. When the jar or java is missing, program is
// empty and missing says what is missing.
struct NinePatchLaunch {
    QString program;
    QStringList arguments;
    QString working_folder;
    QString missing;
};
NinePatchLaunch ninepatch_launch(const QString& program_folder, const QString& java_program);
QString ninepatch_jar_path(const QString& program_folder);

}  // namespace qiv
