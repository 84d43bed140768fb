#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// Where an outside tool is found: the folders of the program folder where the IDE ships it
// come first, then the platform's own search path. Empty when the tool is nowhere.
QString find_tool(const QString& program_folder, const QString& name, const QStringList& shipped_subfolders);

// The Android debug bridge: <program folder>/sdk/tools/lib first, then PATH.
QString find_adb(const QString& program_folder);

}  // namespace qiv
