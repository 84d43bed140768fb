#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace qiv {

class KeystorePasswords;
class XmlTree;

// What the project properties dialog shows and saves: the settings of 工程.ini, the app icon
// and the project's keystore.
struct ProjectPropertiesForm {
    QString package_name, app_name, version_code = QStringLiteral("1"), version_name = QStringLiteral("1.0");
    QString keystore_name, key_alias, key_password;
    enum class Screen { QVGA, HVGA, WVGA, Other };
    Screen screen = Screen::HVGA;
    QString width = QStringLiteral("640"), height = QStringLiteral("960");  // the custom size
    QString theme = QStringLiteral("3");        // "1" to "5"
    QString window_style = QStringLiteral("0"); // "0" to "3"; empty: none selected
    QString manifest_mode = QStringLiteral("0");// "0", "1", "2"; empty: none selected
    bool landscape = false, transparent = false, start_at_boot = false, auto_scale = true, font_scaling = true;
    bool build_on_demand = true;
    QByteArray icon;  // the PNG bytes shown
};

struct ProjectPropertiesLoad {
    ProjectPropertiesForm form;
    QString loaded_resolution, loaded_orientation;
};
// Reads the settings at the dialog's opening. The keystore password is the clear 证书密码 an
// earlier version left, if any; the secret store's (by package and keystore name) is the
// dialog's to ask for.
ProjectPropertiesLoad load_project_properties(const QString& work_folder);

enum class KeystoreAction { None, Import, Delete };

struct ProjectPropertiesSave {
    ProjectPropertiesForm form;
    KeystoreAction action = KeystoreAction::None;
    QString import_source;  // the keystore chosen for import
    QString loaded_resolution, loaded_orientation;
    // The stored password of the keystore shown could not be read (the keyring stayed locked, no
    // secret service runs): an empty password box then leaves it as stored.
    bool password_unread = false;
};

// What the save needs of the rest of the program.
struct ProjectPropertiesServices {
    std::function<void()> mark_modified;
    KeystorePasswords* passwords = nullptr;
};

struct ProjectPropertiesResult {
    bool saved = false;
    QString message;  // the first refusal or failure
};

// The save in its order; a refusal or a failed write ends it with its message, what was done
// before stays done. Every window node of the tree gets the new size when the orientation or
// the resolution changed.
ProjectPropertiesResult save_project_properties(const ProjectPropertiesSave& save, const QString& work_folder,
                                                XmlTree& window_tree, const QString& current_window_name,
                                                const ProjectPropertiesServices& services);

// The icon check of 使用其他图标: empty when the bytes are a square PNG, else the message.
QString app_icon_refusal(const QByteArray& bytes);

}  // namespace qiv
