/*
 * Lets the user edit a longer property text in a modal box and hands the confirmed text to a
 * callback. Enter and the button both lead to commit_text_property, and open_text_dialog blocks
 * until the box closes, so the callback has run by the time it returns true.
 */
#include "properties/text_input_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qiv {

const QString TextInputDialog::kHint = QStringLiteral(
    "提示：最好不要有标点符号，内容较长时请将文本以txt形式存入资源中；如需输入半角引号或换行符，请使用转义符，例如：引号是 \\\" ，换行符是 \\n 。");

TextInputDialog::TextInputDialog(QWidget* owner, const QString& cell_text, std::function<void(const QString&)> commit)
    : QDialog(owner), m_commit(std::move(commit))
{
    setWindowTitle(QStringLiteral("请输入文本："));
    setFixedSize(528, 124);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("编辑框1"));
    m_edit->setGeometry(8, 8, 416, 40);
    m_edit->setText(cell_text);
    m_confirm = new QPushButton(QStringLiteral("确定"), this);
    m_confirm->setObjectName(QStringLiteral("按钮1"));
    m_confirm->setGeometry(432, 8, 80, 40);
    // Buttons in a QDialog are auto-default, so Enter in the edit box could also click this one
    // and commit the text twice.
    m_confirm->setAutoDefault(false);
    auto* hint = new QLabel(kHint, this);
    hint->setObjectName(QStringLiteral("标签1"));
    hint->setGeometry(8, 56, 504, 32);
    hint->setWordWrap(true);
    connect(m_edit, &QLineEdit::returnPressed, this, &TextInputDialog::commit_text_property);
    connect(m_confirm, &QPushButton::clicked, this, &TextInputDialog::commit_text_property);
}

void TextInputDialog::commit_text_property()
{
    const QString text = m_edit->text();
    // Calling an empty std::function throws, so a missing callback is skipped and the dialog still
    // closes as accepted.
    if (m_commit)
        m_commit(text);
    accept();
}

bool open_text_dialog(QWidget* owner, QWidget* text_button, const QString& cell_text,
                      std::function<void(const QString&)> commit)
{
    // The button is not shown again here, whether or not the text is confirmed.
    if (text_button)
        text_button->hide();
    TextInputDialog dialog(owner, cell_text, std::move(commit));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qiv
