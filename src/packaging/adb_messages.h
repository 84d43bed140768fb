#pragma once
#include <QString>

namespace qiv {

// The bridge's "can't find '<apk>' to install" for the built APK of the open project.
QString adb_missing_apk_text(const QString& work_folder, const QString& package_name);

// One line of bridge output as the pane shows it: the table's rows, then the missing-APK row
// built from the project's work folder and package name.
QString translate_adb_text(const QString& text, const QString& work_folder, const QString& package_name);

// A line of bridge output that says the command cannot reach a device (none attached, one
// offline or unauthorized, more than one, or the bridge waiting for one), in the older and
// today's wordings: the pane's line for it (ending in CR LF); empty for any other line.
QString adb_device_problem_text(const QString& line);
// The pane's line when no device is attached (ending in CR LF).
QString adb_no_device_text();

// What the pane says when no debug bridge is found: that, and each folder looked in, a line each.
QString adb_not_found_text(const QString& program_folder);

// The path of the built APK the packaging program leaves: <work>/build/deploy/<package>.apk.
QString built_apk_path(const QString& work_folder, const QString& package_name);

}  // namespace qiv
