#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The Java classes of a project (its interface functions): names, templates and file names.

inline const QString kGlobalApplicationName = QStringLiteral("全局应用");

// The text of a new interface function of that class name (CR LF line ends, a leading empty
// line) and of the global application class (LF line ends).
QString interface_function_template(const QString& class_name);
QString global_application_template();

// The first 接口函数<n> (n = 1, 2, ...) that is not among the existing names.
QString propose_interface_function_name(const QStringList& existing);

// True for a Java identifier that is no keyword: letters (Chinese included), digits, "_" and "$",
// no leading digit. A function's name becomes a file name, an XML element and a class name.
bool is_java_class_name(const QString& name);

// Why a name for a new or renamed function is refused, empty when it is accepted: empty, existing
// (the placeholder 接口 included), 全局应用 when that is refused too, or no Java class name.
QString interface_name_refusal(const QString& name, const QStringList& existing, bool refuse_global = true);
// The same for the stem of an imported file.
QString imported_name_refusal(const QString& name, const QStringList& existing);

// The window 接口's caption while a function is shown: "接口 — <name>".
QString interface_window_caption(const QString& name);

}  // namespace qiv
