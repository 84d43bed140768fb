#pragma once
#include <QString>

namespace qiv {

struct IdeSession;

// Binds the tool windows of the tools and help menus to the main window: the database editor,
// the colour picker and the background drawable maker (modeless, one of each at a time), the
// nine-patch tool (started apart, its absence reported) and the about box. The manual stays
// with the project commands' open_manual, which its menu item and toolbar button share.
void wire_tools(IdeSession& session);

// The JDK's java: the program folder's JDK6 first, then JAVA_HOME, then PATH.
QString find_java(const QString& program_folder);

}  // namespace qiv
