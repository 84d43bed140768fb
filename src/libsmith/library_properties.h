#pragma once
#include <QByteArray>
#include <QString>
#include <array>

namespace qiv {

// What the properties dialog shows and saves: keys of 工程.ini and files of the working folder.
struct LibraryProperties {
    QString name;
    QString jar_name;
    QString type;
    QString version;
    QString description;
    std::array<QByteArray, 3> icons;  // 组件区图标.bmp, 属性区图标.bmp, 设计区图标.bmp
    QString permissions;              // Permission.xml
    QString manifest;                 // Manifest.xml
    QString main_activity;            // mainActivity.xml
    bool custom1_ticked = false;
    QString custom1;
    bool custom2_ticked = false;
    QString custom2;
};

// The icon files in the order of LibraryProperties::icons.
const std::array<QString, 3>& library_icon_files();

LibraryProperties load_library_properties(const QString& work_folder);

// The outcome of a save: the message to show (empty on success) with its title, and whether the
// dialog may close.
struct PropertiesSaveResult {
    bool saved = false;
    QString message;
    QString title;
    bool changed = false;  // something was written (also before a refusal)
};

// Checks and writes the properties (names without blanks, version trimmed, manifest pieces
// trimmed and deleted when empty). A refusal of the second custom name comes after the first
// one was written. Icons with no bytes are not written, so an unreadable choice never empties
// an icon file; every write is checked.
PropertiesSaveResult save_library_properties(const QString& work_folder, const LibraryProperties& p);

// The refusal of ticking the second custom name before the first, or the empty text.
QString custom_property_order_message(bool first_ticked, bool second_ticked);

}  // namespace qiv
