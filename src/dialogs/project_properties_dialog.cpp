/*
 * Shows a project's settings in one form and saves them together. The constructor builds the
 * widgets, loads the settings, fills the boxes with show_form and then asks for the stored
 * keystore password, which may arrive later. Until save() runs, a new icon and a keystore import
 * or delete live only in m_icon, m_action and m_import_source, so Cancel drops them. save() reads
 * the widgets back with form(), hands them with the pending action to save_project_properties and
 * closes only on success. Hooks stand in for the message and file dialogs when set.
 */
#include "dialogs/project_properties_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "common/resource_names.h"
#include "common/shell_helpers.h"
#include "dialogs/certificate_secrets.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

namespace {

using form::button;
using form::edit;
using form::label;
using form::placed;
using form::u;

QGroupBox* group(QWidget* parent, const char* title, QRect place) {
    auto* g = new QGroupBox(u(title), parent);
    g->setGeometry(place);
    return g;
}

// Radio buttons under the same parent exclude each other, so each set of choices needs its own
// group box as parent.
QRadioButton* radio(QWidget* parent, const char* name, const char* text, QRect r) {
    return placed(new QRadioButton(u(text), parent), name, r);
}

const char* const kCaption = "工程属性(AndroidManifest)-----修改了设置后必须点击“保存修改”按钮才能生效";

}  // namespace

// The order matters: show_form needs the widgets from build(), and the password answer is compared
// with the boxes that show_form filled. m_loaded is kept because save() passes on the resolution
// and orientation as they were loaded.
ProjectPropertiesDialog::ProjectPropertiesDialog(QString work_folder, XmlTree& window_tree, QString current_window_name,
                                                 ProjectPropertiesHooks hooks, QWidget* owner)
    : QDialog(owner), m_folder(std::move(work_folder)), m_tree(window_tree), m_window(std::move(current_window_name)),
      m_hooks(std::move(hooks)) {
    setWindowTitle(u(kCaption));
    setFixedSize(1013, 566);
    setModal(true);
    build();
    m_loaded = load_project_properties(m_folder);
    show_form(m_loaded.form);
    ask_for_stored_password();
}

// The secret store may first have to ask the user to unlock the keyring: the dialog is shown at
// once and the box filled when the answer comes, unless the keystore or the box has changed.
void ProjectPropertiesDialog::ask_for_stored_password() {
    const ProjectPropertiesForm& f = m_loaded.form;
    // True once the form has been given a password, from the settings or from the store. save()
    // passes the opposite on, so an empty box that was never filled can be told from one the user
    // emptied.
    m_password_read = !f.key_password.isEmpty();
    if (m_password_read || f.keystore_name.isEmpty() || !m_hooks.services.passwords) return;
    const QPointer<ProjectPropertiesDialog> dialog(this);  // the answer may come after it closed
    const QString name = f.keystore_name;
    m_hooks.services.passwords->read_later(project_keystore_secret(f.package_name, name),
                                           [dialog, name](const std::optional<QString>& password) {
                                               // No password leaves the box and m_password_read as
                                               // they are; a stored empty one counts as read.
                                               if (dialog && password) dialog->stored_password_came(name, *password);
                                           });
}

void ProjectPropertiesDialog::stored_password_came(const QString& keystore_name, const QString& password) {
    // An answer is dropped once the user has imported or deleted a keystore, changed its name or
    // typed a password, so text typed while the keyring was being unlocked is not overwritten.
    // m_password_read then stays false.
    if (m_action != KeystoreAction::None || m_keystore->text() != keystore_name || !m_password->text().isEmpty()) return;
    m_password->setText(password);
    m_password_read = true;
}

// Positions inside a group are relative to that group. show_form and form() use the pointers set
// here without a null check, so a widget taken out here has to go there too.
void ProjectPropertiesDialog::build() {
    QGroupBox* names = group(this, "名称", {8, 8, 480, 128});
    label(names, "标签3", "英文包名(PackageName)：", {8, 20, 160, 20});
    label(names, "标签11", "com.", {168, 20, 30, 20});
    m_package = edit(names, "编辑框_英文包名", {200, 20, 270, 22});
    label(names, "标签5", "(只能为英文字母、数字、点号，不能有空格、汉字、其他特殊符号)", {8, 46, 470, 20});
    label(names, "标签4", "应用名称(AppName)：", {8, 72, 160, 20});
    m_app = edit(names, "编辑框_应用名称", {200, 72, 270, 22});
    label(names, "标签6", "(可以包含字母、汉字、数字)", {8, 98, 470, 20});

    QGroupBox* icon = group(this, "图标", {496, 7, 504, 129});
    m_icon_box = placed(new QLabel(icon), "图片框1", {8, 20, 64, 64});
    m_icon_box->setScaledContents(true);
    connect(button(icon, "按钮_使用默认图标", "使用默认图标", {88, 24, 120, 28}), &QPushButton::clicked, this, [this] {
        // m_icon holds the encoded bytes, which form() hands to the save; the pixmap is only the
        // picture on screen.
        m_icon = m_hooks.default_icon;
        QPixmap p;
        p.loadFromData(m_icon);
        m_icon_box->setPixmap(p);
    });
    connect(button(icon, "按钮_使用其他图标", "使用其他图标", {216, 24, 120, 28}), &QPushButton::clicked, this,
            &ProjectPropertiesDialog::choose_app_icon);
    label(icon, "标签1", "(请使用32×32或64×64或128×128的PNG图片)", {88, 64, 400, 20});

    QGroupBox* version = group(this, "版本", {8, 144, 240, 160});
    label(version, "标签2", "版本序号(versionCode)：", {8, 20, 224, 20});
    m_code = edit(version, "编辑框_版本序号", {8, 42, 224, 22}, u("1"));
    label(version, "标签7", "(APK的版本序号，只能为整数)", {8, 66, 224, 18});
    label(version, "标签8", "版本名称(versionName)：", {8, 86, 224, 20});
    m_version = edit(version, "编辑框_版本名称", {8, 108, 224, 22}, u("1.0"));
    label(version, "标签9", "(APK的版本名称)", {8, 132, 224, 18});

    QGroupBox* orientation = group(this, "屏幕方向", {256, 144, 104, 80});
    m_landscape = radio(orientation, "单选框_横屏", "横屏", {8, 22, 88, 22});
    m_portrait = radio(orientation, "单选框_竖屏", "竖屏", {8, 48, 88, 22});
    QGroupBox* boot = group(this, "开机设置", {256, 224, 104, 80});
    m_boot = placed(new QCheckBox(u("开机启动"), boot), "选择框_开机启动", {8, 30, 88, 22});

    QGroupBox* screen = group(this, "分辨率", {368, 143, 176, 161});
    m_qvga = radio(screen, "单选框_QVGA", "QVGA(240×320)", {8, 18, 160, 22});
    m_hvga = radio(screen, "单选框_HVGA", "HVGA(320×480)", {8, 40, 160, 22});
    m_wvga = radio(screen, "单选框_WVGA", "WVGA(480×800)", {8, 62, 160, 22});
    m_other = radio(screen, "单选框_其他", "其他", {8, 84, 50, 22});
    m_width = edit(screen, "编辑框_宽度", {58, 84, 48, 22}, u("640"));
    label(screen, "标签10", "×", {108, 84, 12, 22});
    m_height = edit(screen, "编辑框_高度", {120, 84, 48, 22}, u("960"));
    m_auto = placed(new QCheckBox(u("自动调整组件尺寸"), screen), "选择框_自动调整组件尺寸", {8, 128, 160, 22});
    for (QRadioButton* r : {m_qvga, m_hvga, m_wvga, m_other}) connect(r, &QRadioButton::toggled, this, [this] { update_size_boxes(); });

    QGroupBox* themes = group(this, "界面风格", {552, 144, 200, 160});
    // Top to bottom: white Holo "1", white Material "4", black Holo "2", black Material "5", classic "3".
    m_themes[0] = radio(themes, "单选框_白色风格", "白色风格(Holo)", {8, 18, 184, 22});
    // The index is the theme number less one, not the row: the second row is theme "4" and so
    // m_themes[3]. show_form and form() count on this.
    m_themes[3] = radio(themes, "单选框_白色风格1", "白色风格(Material)", {8, 40, 184, 22});
    m_themes[1] = radio(themes, "单选框_黑色风格", "黑色风格(Holo)", {8, 62, 184, 22});
    m_themes[4] = radio(themes, "单选框_黑色风格1", "黑色风格(Material)", {8, 84, 184, 22});
    m_themes[2] = radio(themes, "单选框_经典风格", "经典风格(2.2风格)", {8, 106, 184, 22});
    m_transparent = placed(new QCheckBox(u("背景透明(透明窗口)"), themes), "选择框_背景透明", {8, 132, 184, 22});

    QGroupBox* styles = group(this, "窗口风格", {760, 143, 240, 161});
    // Here the index is the stored number itself, from 0, unlike the themes. The manifest buttons
    // below follow the same rule.
    m_styles[0] = radio(styles, "单选框_普通", "普通(标题栏+状态栏)", {8, 22, 224, 22});
    m_styles[1] = radio(styles, "单选框_无标题栏", "无标题栏(有状态栏)", {8, 52, 224, 22});
    m_styles[2] = radio(styles, "单选框_全屏", "全屏(无标题栏+无状态栏)", {8, 82, 224, 22});
    m_styles[3] = radio(styles, "单选框_沉浸模式", "沉浸模式(需安卓4.4以上)", {8, 112, 224, 22});

    QGroupBox* manifest = group(this, "自定义AndroidManifest.xml", {8, 312, 992, 80});
    m_manifest[0] = radio(manifest, "单选框_不使用自定义AndroidManifest", "不使用自定义AndroidManifest", {8, 34, 260, 22});
    m_manifest[1] = radio(manifest, "单选框_使用自定义AndroidManifest", "使用自定义AndroidManifest", {300, 34, 240, 22});
    m_manifest[2] = radio(manifest, "单选框_添加额外的AndroidManifest信息", "添加额外的AndroidManifest信息", {620, 34, 260, 22});
    connect(button(manifest, "按钮_修改自定义AndroidManifest", "修改", {540, 30, 60, 28}), &QPushButton::clicked, this, [this] {
        if (m_hooks.open_custom_manifest) m_hooks.open_custom_manifest();
    });
    connect(button(manifest, "按钮_修改额外AndroidManifest", "修改", {884, 30, 60, 28}), &QPushButton::clicked, this, [this] {
        if (m_hooks.open_manifest_extras) m_hooks.open_manifest_extras();
    });

    QGroupBox* signing = group(this, "签名证书", {8, 400, 992, 88});
    placed(new QLabel(signing), "图片框2", {8, 20, 48, 48});
    m_keystore = edit(signing, "编辑框_证书名称", {64, 34, 220, 22});
    connect(button(signing, "按钮_选择证书", "导入证书…", {290, 32, 90, 28}), &QPushButton::clicked, this,
            &ProjectPropertiesDialog::choose_keystore);
    label(signing, "标签13", "别名：", {392, 34, 44, 22});
    m_alias = edit(signing, "编辑框_证书别名", {436, 34, 170, 22});
    label(signing, "标签12", "密码：", {616, 34, 44, 22});
    m_password = edit(signing, "编辑框_证书密码", {660, 34, 170, 22});
    m_password->setEchoMode(QLineEdit::Password);
    connect(button(signing, "按钮_删除证书", "删除", {840, 32, 66, 28}), &QPushButton::clicked, this,
            &ProjectPropertiesDialog::delete_keystore);
    connect(button(signing, "按钮_导出证书", "导出", {912, 32, 66, 28}), &QPushButton::clicked, this,
            &ProjectPropertiesDialog::export_keystore);

    // Ticked and disabled, and show_form leaves it alone, so form() gives true for build_on_demand
    // whatever was loaded.
    m_on_demand = placed(new QCheckBox(u("编译时自动按需抽取组件进行编译"), this), "选择框_按需编译", {8, 496, 270, 22});
    m_on_demand->setChecked(true);
    m_on_demand->setEnabled(false);
    m_font = placed(new QCheckBox(u("字体大小自动适应屏幕"), this), "选择框_字体自适应", {288, 496, 200, 22});
    connect(button(this, "按钮_保存修改", "保存修改", {501, 496, 100, 32}), &QPushButton::clicked, this, [this] { save(); });
    connect(button(this, "按钮_取消", "取消", {610, 496, 100, 32}), &QPushButton::clicked, this, &QDialog::reject);
}

void ProjectPropertiesDialog::show_form(const ProjectPropertiesForm& f) {
    using Screen = ProjectPropertiesForm::Screen;
    // The bytes are kept even when they cannot be shown as a picture, so a save without a new icon
    // passes on what was loaded.
    m_icon = f.icon;
    QPixmap icon;
    if (icon.loadFromData(m_icon)) m_icon_box->setPixmap(icon);
    m_package->setText(f.package_name);
    m_app->setText(f.app_name);
    m_code->setText(f.version_code);
    m_version->setText(f.version_name);
    m_keystore->setText(f.keystore_name);
    m_alias->setText(f.key_alias);
    m_password->setText(f.key_password);
    (f.screen == Screen::QVGA ? m_qvga : f.screen == Screen::WVGA ? m_wvga : f.screen == Screen::HVGA ? m_hvga : m_other)
        ->setChecked(true);
    // For a preset the size boxes keep the text they got in build(), ready for a switch to
    // m_other.
    if (f.screen == Screen::Other) {
        m_width->setText(f.width);
        m_height->setText(f.height);
    }
    // Called directly because setChecked emits toggled only on a change, and the boxes must be
    // right in either case.
    update_size_boxes();
    // Theme "4" ticks m_themes[3]. The text has to be a number from 1 to 5, as the index is not
    // checked here.
    m_themes[f.theme.toInt() - 1]->setChecked(true);
    m_transparent->setChecked(f.transparent);
    // An empty style ticks none of the four buttons, and form() then returns an empty style again.
    // Otherwise it must be 0 to 3.
    if (!f.window_style.isEmpty()) m_styles[f.window_style.toInt()]->setChecked(true);
    (f.landscape ? m_landscape : m_portrait)->setChecked(true);
    m_boot->setChecked(f.start_at_boot);
    m_auto->setChecked(f.auto_scale);
    if (!f.manifest_mode.isEmpty()) m_manifest[f.manifest_mode.toInt()]->setChecked(true);
    m_font->setChecked(f.font_scaling);
}

// Reads back what show_form wrote, with the same index rules, so the two have to change together
// when a setting is added. The values are taken as typed, without a check.
ProjectPropertiesForm ProjectPropertiesDialog::form() const {
    using Screen = ProjectPropertiesForm::Screen;
    ProjectPropertiesForm f;
    f.package_name = m_package->text();
    f.app_name = m_app->text();
    f.version_code = m_code->text();
    f.version_name = m_version->text();
    f.keystore_name = m_keystore->text();
    f.key_alias = m_alias->text();
    f.key_password = m_password->text();
    f.screen = m_qvga->isChecked() ? Screen::QVGA : m_wvga->isChecked() ? Screen::WVGA
               : m_other->isChecked() ? Screen::Other : Screen::HVGA;
    // Taken for presets too, while the boxes are disabled, so screen has to be looked at before
    // these count.
    f.width = m_width->text();
    f.height = m_height->text();
    // Used when no theme is ticked. A ticked one gives its index plus one, so m_themes[3] gives
    // "4".
    f.theme = QStringLiteral("3");
    for (int i = 0; i < 5; ++i)
        if (m_themes[i]->isChecked()) f.theme = QString::number(i + 1);
    // Stays empty when no style is ticked, so a setting that was empty does not turn into style 0.
    f.window_style.clear();
    for (int i = 0; i < 4; ++i)
        if (m_styles[i]->isChecked()) f.window_style = QString::number(i);
    f.manifest_mode.clear();
    for (int i = 0; i < 3; ++i)
        if (m_manifest[i]->isChecked()) f.manifest_mode = QString::number(i);
    f.landscape = m_landscape->isChecked();
    f.transparent = m_transparent->isChecked();
    f.start_at_boot = m_boot->isChecked();
    f.auto_scale = m_auto->isChecked();
    f.font_scaling = m_font->isChecked();
    f.build_on_demand = m_on_demand->isChecked();
    f.icon = m_icon;
    return f;
}

void ProjectPropertiesDialog::update_size_boxes() {
    m_width->setEnabled(m_other->isChecked());
    m_height->setEnabled(m_other->isChecked());
}

void ProjectPropertiesDialog::tell(const QString& text) {
    if (m_hooks.tell) m_hooks.tell(text);
    else QMessageBox::information(this, windowTitle(), text);
}

QString ProjectPropertiesDialog::open_file(const QString& title, const QString& filter) {
    return m_hooks.choose_open_file ? m_hooks.choose_open_file(title, filter)
                                    : choose_file(this, FileDialogMode::Open, title, filter);
}

void ProjectPropertiesDialog::choose_app_icon() {
    const QString path = open_file(u("请选择PNG图片"), u("PNG图片(*.png)|*.png"));
    if (path.isEmpty()) return;
    QFile f(path);
    // A file that cannot be read becomes empty bytes and goes through the same check. A refusal
    // returns before m_icon is touched, so the earlier icon stays.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (const QString refusal = app_icon_refusal(bytes); !refusal.isEmpty()) return tell(refusal);
    m_icon = bytes;
    QPixmap p;
    p.loadFromData(bytes);
    m_icon_box->setPixmap(p);
}

void ProjectPropertiesDialog::choose_keystore() {
    const QString path = open_file(u("请选择签名证书文件"), u("签名证书(*.keystore)|*.keystore"));
    if (path.isEmpty()) return;
    m_keystore->setText(resource_file_name(path));
    // Alias and password belonged to the keystore shown before and would not fit the new one.
    m_alias->clear();
    m_password->clear();
    // The box holds only a name, so the full path is kept for save().
    m_import_source = path;
    m_action = KeystoreAction::Import;
}

void ProjectPropertiesDialog::delete_keystore() {
    m_keystore->clear();
    m_alias->clear();
    m_password->clear();
    // Only noted here and passed on by save(); it replaces an import chosen earlier, since one
    // action is kept at a time.
    m_action = KeystoreAction::Delete;
}

void ProjectPropertiesDialog::export_keystore() {
    const QString name = m_keystore->text();
    // The file is looked for in the project folder under the name in the box, so after an import
    // that has not been saved there may be nothing to copy, and the method returns without a
    // message.
    const QString source = m_folder + QLatin1Char('/') + name;
    if (name.isEmpty() || !QFileInfo(source).isFile()) return;
    const QString title = u("请选择导出签名证书文件的路径"), filter = u("签名证书(*.keystore)|*.keystore");
    const QString target = m_hooks.choose_save_file ? m_hooks.choose_save_file(title, filter)
                                                    : choose_file(this, FileDialogMode::Save, title, filter);
    if (target.isEmpty()) return;
    QFile::remove(target);
    if (!QFile::copy(source, target)) tell(u("导出失败：无法写出文件 ") + target);
}

bool ProjectPropertiesDialog::save() {
    ProjectPropertiesSave input{form(), m_action, m_import_source, m_loaded.loaded_resolution, m_loaded.loaded_orientation,
                                !m_password_read};
    const ProjectPropertiesResult result = save_project_properties(input, m_folder, m_tree, m_window, m_hooks.services);
    // On failure the dialog stays open and m_action keeps its value, so another click tries the
    // same import or delete again.
    if (!result.saved) {
        tell(result.message);
        return false;
    }
    // The pending import or delete has been carried out, so it is cleared before the hook runs and
    // the dialog closes.
    m_action = KeystoreAction::None;
    if (m_hooks.saved) m_hooks.saved();
    accept();
    return true;
}

}  // namespace qiv
