#pragma once
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace qiv {

// 新建类库工程: the library name, the jar name and the kind of component. 确定 checks the
// names and hands the values on; the window chooses the location and creates the project.
class NewLibraryDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewLibraryDialog(QWidget* parent = nullptr);

    void on_new_project_ok();

signals:
    void accepted_values(const QString& name, const QString& jar_name, const QString& type);
    void refused(const QString& message);

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_jar = nullptr;
    QRadioButton* m_non_visual = nullptr;
};

// The check of the two names: the refusal message, or the empty text when both pass.
QString check_new_library_names(const QString& name, const QString& jar_name);

}  // namespace qiv
