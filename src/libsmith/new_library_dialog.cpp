#include "libsmith/new_library_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "libsmith/library_templates.h"
#include "properties/name_checks.h"

namespace qiv {

QString check_new_library_names(const QString& name, const QString& jar_name)
{
    if (name.isEmpty())
        return QStringLiteral("类库名称不能为空！");
    if (!is_valid_identifier(name))
        return QStringLiteral("类库名称不合法！");
    if (jar_name.isEmpty())
        return QStringLiteral("英文jar名不能为空！");
    if (!is_valid_jar_name(jar_name))
        return QStringLiteral("英文jar名不合法！");
    return {};
}

NewLibraryDialog::NewLibraryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("新建类库工程"));
    setWindowTitle(QStringLiteral("新建类库工程"));
    setFixedSize(262, 246);
    auto label = [this](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(r);
        l->setWordWrap(true);
        return l;
    };
    label("标签4", "类库名称只能使用汉字、字母、数字、下划线，不能使用其他符号！首字符必须为汉字或字母！", {6, 8, 256, 32});
    label("标签1", "类库名称：", {8, 40, 64, 32});
    m_name = new QLineEdit(QStringLiteral("新建操作"), this);
    m_name->setObjectName(QStringLiteral("编辑框1"));
    m_name->setGeometry(80, 40, 136, 32);
    label("标签3", "类库", {216, 40, 32, 32});
    label("标签5", "英文jar名：", {8, 80, 64, 32});
    m_jar = new QLineEdit(QStringLiteral("newlib"), this);
    m_jar->setObjectName(QStringLiteral("编辑框2"));
    m_jar->setGeometry(80, 80, 136, 32);
    label("标签6", ".jar", {216, 80, 32, 32});
    label("标签2", "类库类型：", {8, 120, 64, 32});
    m_non_visual = new QRadioButton(kNonVisualLibrary, this);
    m_non_visual->setObjectName(QStringLiteral("单选框1"));
    m_non_visual->setGeometry(80, 120, 88, 32);
    m_non_visual->setChecked(true);
    auto* visual = new QRadioButton(kVisualLibrary, this);
    visual->setObjectName(QStringLiteral("单选框2"));
    visual->setGeometry(176, 120, 72, 32);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮1"));
    ok->setGeometry(44, 168, 168, 40);
    connect(ok, &QPushButton::clicked, this, &NewLibraryDialog::on_new_project_ok);
}

void NewLibraryDialog::on_new_project_ok()
{
    const QString name = remove_spaces(m_name->text());
    const QString jar = remove_spaces(m_jar->text());
    const QString refusal = check_new_library_names(name, jar);
    if (!refusal.isEmpty()) {
        emit refused(refusal);
        return;
    }
    emit accepted_values(name, jar, m_non_visual->isChecked() ? kNonVisualLibrary : kVisualLibrary);
}

}  // namespace qiv
