#pragma once
#include <QDialog>
#include <array>

#include "libsmith/library_prompts.h"
#include "libsmith/library_properties.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qiv {

// 工程属性: the library's name, jar name, version, description, icons, manifest pieces and
// custom property names, read from and written to the working folder.
class LibraryPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    LibraryPropertiesDialog(const QString& work_folder, const LibraryToolPrompts& prompts, QWidget* parent = nullptr);

    void load_library_project_properties();
    void save_library_project_properties();
    void check_custom_property_order();
    // 0 组件区图标, 1 属性区图标, 2 设计区图标.
    void choose_icon(int which);
    const QByteArray& icon_bytes(int which) const { return m_values.icons[size_t(which)]; }

signals:
    void saved();

private:
    void show_icon(int which);
    LibraryProperties values_from_controls() const;

    QString m_work_folder;
    LibraryToolPrompts m_prompts;
    LibraryProperties m_values;
    QLineEdit* m_name = nullptr;
    QLabel* m_type = nullptr;
    QLineEdit* m_version = nullptr;
    QLineEdit* m_jar = nullptr;
    QPlainTextEdit* m_description = nullptr;
    std::array<QLabel*, 3> m_icons{};
    QPlainTextEdit* m_permissions = nullptr;
    QPlainTextEdit* m_main_activity = nullptr;
    QPlainTextEdit* m_manifest = nullptr;
    QCheckBox* m_custom1_box = nullptr;
    QLineEdit* m_custom1 = nullptr;
    QCheckBox* m_custom2_box = nullptr;
    QLineEdit* m_custom2 = nullptr;
};

}  // namespace qiv
