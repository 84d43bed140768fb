#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace qiv {

// 请输入文本：, the wider edit box for a free-text row. Confirming (Enter in 编辑框1 or 按钮1)
// hands the text to commit and closes the dialog; its close box writes nothing.
class TextInputDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kHint;

    // cell_text fills 编辑框1; commit receives the confirmed text.
    TextInputDialog(QWidget* owner, const QString& cell_text, std::function<void(const QString&)> commit);

    QLineEdit* edit_box() const { return m_edit; }
    QPushButton* confirm_button() const { return m_confirm; }
    void commit_text_property();

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_confirm = nullptr;
    std::function<void(const QString&)> m_commit;
};

// The text button's click: the button hides itself, then the dialog opens modally over owner.
// False when it was closed without confirming.
bool open_text_dialog(QWidget* owner, QWidget* text_button, const QString& cell_text,
                      std::function<void(const QString&)> commit);

}  // namespace qiv
