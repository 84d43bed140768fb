/*
 * Builds a fixed-size form and turns a click on its button into one of two signals. The click
 * handler passes both names through remove_spaces and then the free check function, and emits
 * either the refusal or the values with the chosen type. It does not close the dialog in either
 * case, so that is left to the receiver of the signals.
 */
#include "libsmith/new_library_dialog.h"

#include <QRadioButton>

#include "common/widgets/form_widgets.h"
#include "libsmith/library_templates.h"
#include "properties/name_checks.h"

namespace qiv {

// The first failing test decides the message: two empty texts report only the library name.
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
    // Its labels wrap: the first holds two lines.
    auto label = [this](const char* name, const char* text, QRect place) {
        form::label(this, name, text, place)->setWordWrap(true);
    };
    label("标签4", "类库名称只能使用汉字、字母、数字、下划线，不能使用其他符号！首字符必须为汉字或字母！", {6, 8, 256, 32});
    label("标签1", "类库名称：", {8, 40, 64, 32});
    m_name = form::edit(this, "编辑框1", {80, 40, 136, 32}, QStringLiteral("新建操作"));
    label("标签3", "类库", {216, 40, 32, 32});
    label("标签5", "英文jar名：", {8, 80, 64, 32});
    m_jar = form::edit(this, "编辑框2", {80, 80, 136, 32}, QStringLiteral("newlib"));
    label("标签6", ".jar", {216, 80, 32, 32});
    label("标签2", "类库类型：", {8, 120, 64, 32});
    m_non_visual = form::placed(new QRadioButton(kNonVisualLibrary, this), "单选框1", {80, 120, 88, 32});
    // Checked from the start; radio buttons of one parent exclude each other, so testing this one
    // alone tells the type.
    m_non_visual->setChecked(true);
    form::placed(new QRadioButton(kVisualLibrary, this), "单选框2", {176, 120, 72, 32});
    // Unlike form::button it keeps Qt's auto-default, as this dialog always had.
    auto* ok = form::placed(new QPushButton(QStringLiteral("确定"), this), "按钮1", {44, 168, 168, 40});
    connect(ok, &QPushButton::clicked, this, &NewLibraryDialog::on_new_project_ok);
}

void NewLibraryDialog::on_new_project_ok()
{
    const QString name = remove_spaces(m_name->text());
    const QString jar = remove_spaces(m_jar->text());
    // The check gets the same cleaned texts that are emitted below, not what the fields show.
    const QString refusal = check_new_library_names(name, jar);
    if (!refusal.isEmpty()) {
        emit refused(refusal);
        return;
    }
    emit accepted_values(name, jar, m_non_visual->isChecked() ? kNonVisualLibrary : kVisualLibrary);
}

}  // namespace qiv
