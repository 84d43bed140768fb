#pragma once
#include <QDialog>
#include <functional>

#include "dialogs/project_properties_rules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qiv {

class XmlTree;

// What the project properties dialog asks of the program; unset prompts take the standard
// boxes owned by the dialog.
struct ProjectPropertiesHooks {
    ProjectPropertiesServices services;
    std::function<void(const QString& text)> tell;
    std::function<QString(const QString& title, const QString& filter)> choose_open_file;
    std::function<QString(const QString& title, const QString& filter)> choose_save_file;
    std::function<void()> open_custom_manifest;
    std::function<void()> open_manifest_extras;
    std::function<void()> saved;  // the designer shows the new frame and window size
    QByteArray default_icon;      // the built-in app icon (PNG)
};

// 工程属性: the settings of 工程.ini that become the app's manifest and theme, the app icon
// and the project's keystore, written only by 保存修改.
class ProjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ProjectPropertiesDialog(QString work_folder, XmlTree& window_tree, QString current_window_name,
                            ProjectPropertiesHooks hooks, QWidget* owner);

    ProjectPropertiesForm form() const;
    void choose_app_icon();
    void choose_keystore();
    void delete_keystore();
    void export_keystore();
    // True when saved (the dialog then closes).
    bool save();

private:
    void build();
    void show_form(const ProjectPropertiesForm& form);
    void update_size_boxes();
    void ask_for_stored_password();
    void stored_password_came(const QString& keystore_name, const QString& password);
    void tell(const QString& text);
    QString open_file(const QString& title, const QString& filter);

    QString m_folder;
    XmlTree& m_tree;
    QString m_window;
    ProjectPropertiesHooks m_hooks;
    ProjectPropertiesLoad m_loaded;
    KeystoreAction m_action = KeystoreAction::None;
    QString m_import_source;
    bool m_password_read = false;  // the box holds the keystore's password as stored
    QByteArray m_icon;
    QLabel* m_icon_box = nullptr;
    QLineEdit *m_package = nullptr, *m_app = nullptr, *m_code = nullptr, *m_version = nullptr;
    QLineEdit *m_width = nullptr, *m_height = nullptr;
    QLineEdit *m_keystore = nullptr, *m_alias = nullptr, *m_password = nullptr;
    QRadioButton *m_landscape = nullptr, *m_portrait = nullptr;
    QRadioButton *m_qvga = nullptr, *m_hvga = nullptr, *m_wvga = nullptr, *m_other = nullptr;
    QRadioButton* m_themes[5] = {};    // 界面风格 "1" to "5"
    QRadioButton* m_styles[4] = {};    // 窗口风格 "0" to "3"
    QRadioButton* m_manifest[3] = {};  // 自定义androidmanifest "0" to "2"
    QCheckBox *m_boot = nullptr, *m_auto = nullptr, *m_transparent = nullptr, *m_on_demand = nullptr, *m_font = nullptr;
};

}  // namespace qiv
