/*
 * Lets the user make, pick or inspect the keystore that signs a release build. run_signing_choice
 * opens the dialog for an existing keystore or the one for a new keystore; on success either ends
 * in sign_with, which remembers the keystore and continues the build. On the way store_in_project
 * can put a copy into the project. The viewer stands apart and shows keytool's listing. The
 * dialogs work from a CertificateContext, whose callbacks, when set, take the place of message and
 * file boxes.
 */
#include "dialogs/certificate_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/keystore_copies.h"
#include "common/resource_names.h"
#include "common/shell_helpers.h"
#include "dialogs/certificate_secrets.h"
#include "common/project_settings.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

namespace {

using form::button;
using form::u;

const char* const kFilter = "keystore(*.keystore)|*.keystore|所有文件(*.*)|*.*";

// With the callback set no modal box opens, so the calling method runs on without waiting for the
// user.
void tell(QWidget* owner, const CertificateContext& c, const QString& text) {
    if (c.tell) c.tell(text);
    else QMessageBox::information(owner, {}, text);
}

// A labelled edit box on one row of a form; the label's text is the given caption.
QLineEdit* row(QWidget* parent, int y, const char* caption, const char* name, const QString& text = {}, bool masked = false) {
    auto* label = new QLabel(u(caption), parent);
    label->setGeometry(8, y, 170, 22);
    auto* edit = new QLineEdit(text, parent);
    // The object name is the key by which field() finds the box again. The two spellings must
    // agree, or findChild gives null and the caller dereferences it.
    edit->setObjectName(u(name));
    edit->setGeometry(180, y, 200, 22);
    // Masks the display only; text() still returns what was typed.
    if (masked) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// An empty result means the choice was cancelled; the browse buttons then leave the location as it
// was.
QString choose_keystore_file(QWidget* owner, const CertificateContext& c) {
    const QString title = u("选择签名证书文件");
    return c.choose_open_file ? c.choose_open_file(title, u(kFilter), c.project_file_folder)
                              : choose_file(owner, FileDialogMode::Open, title, u(kFilter), c.project_file_folder);
}

// The keystore copied into the project under its file name, its keys in 工程.ini and the
// password in the secret store under the project's names.
bool store_in_project(const CertificateContext& c, const QString& source, const QString& file_name, const QString& alias,
                      const QString& password) {
    // The name is joined straight to the project folder, so it must be a bare file name for the
    // copy to land inside.
    if (c.project_work_folder.isEmpty() || !is_bare_file_name(file_name)) return false;
    const QString old = project_keystore_name(c.project_work_folder);
    // A project keeps one keystore: an earlier one under another name goes before the new one is
    // copied in. One of the same name is left to the copy step.
    if (!old.isEmpty() && old != file_name) QFile::remove(c.project_work_folder + QLatin1Char('/') + old);
    if (!copy_keystore_privately(source, c.project_work_folder + QLatin1Char('/') + file_name)) return false;
    // The chain stops at the first write that fails. The password setting is written empty because
    // the password itself goes to the secret store below.
    const bool written = write_project_setting(c.project_work_folder, ProjectKey::KeystoreName, file_name) &&
                         write_project_setting(c.project_work_folder, ProjectKey::KeyAlias, alias) &&
                         write_project_setting(c.project_work_folder, ProjectKey::KeyPassword, {});
    // Runs even when a setting could not be written, as the keystore file has changed by then; the
    // result tells the caller about the settings.
    if (c.passwords) c.passwords->keep(project_keystore_secret(c.package_name, file_name), password);
    if (c.mark_modified) c.mark_modified();
    return written;
}

// The program's settings remember the keystore, then the build goes on with it.
void sign_with(CertificateContext& c, const QString& keystore, const QString& alias, const QString& password) {
    // Without a secret store nothing is remembered, but the build still goes on.
    if (c.passwords) write_program_keystore(c.config_path, *c.passwords, {keystore, alias, password});
    if (c.continue_build) c.continue_build({keystore, alias, password});
}

}  // namespace

MakeKeystoreDialog::MakeKeystoreDialog(CertificateContext& context, bool for_build, QWidget* owner)
    : QDialog(owner), m_context(context), m_for_build(for_build) {
    setWindowTitle(u("制作APK签名证书(请自行修改以下内容，全部使用英文)"));
    setFixedSize(420, 470);
    auto* needed = new QGroupBox(u("必须修改的内容"), this);
    needed->setGeometry(8, 8, 404, 150);
    QLineEdit* name = row(needed, 20, "证书名称（filename）：", "编辑框_名称", u("mykey"));
    auto* suffix = new QLabel(u(".keystore"), needed);
    suffix->setObjectName(u("标签_证书后缀名"));
    // The suffix is shown whole at the group's right edge; the name box makes room for it.
    const int suffix_width = suffix->sizeHint().width();
    suffix->setGeometry(needed->width() - 6 - suffix_width, 20, suffix_width, 22);
    // With a suffix 60 wide, the suffix starts at 404 - 6 - 60 = 338, and the name box, which
    // starts at 180, shrinks from 200 to 338 - 2 - 180 = 156.
    name->resize(suffix->x() - 2 - name->x(), name->height());
    row(needed, 46, "证书别名（alias）：", "编辑框_别名", u("mykey"));
    row(needed, 72, "密码（keystorepass）：", "编辑框_密码", {}, true);
    auto* note = new QLabel(u("注：密码必须不少于6位"), needed);
    note->setGeometry(180, 94, 200, 18);
    row(needed, 116, "确认密码（confirm）：", "编辑框_确认密码", {}, true);
    auto* optional = new QGroupBox(u("可选择修改的内容"), this);
    optional->setGeometry(8, 164, 404, 210);
    row(optional, 20, "有效期(validity)(天)：", "编辑框_有效期", u("30000"));
    row(optional, 46, "您的姓名（name）：", "编辑框_姓名", u("Zhang San"));
    row(optional, 72, "您的单位（unit）：", "编辑框_单位", u("Qiv"));
    row(optional, 98, "您的组织(organization)：", "编辑框_组织", u("Qiv"));
    row(optional, 124, "您的城市（city）：", "编辑框_城市", u("Beijing"));
    row(optional, 150, "您的省份（province）：", "编辑框_省份", u("Beijing"));
    row(optional, 176, "您的国家（country）：", "编辑框_国家", u("CN"));
    m_into_project = new QCheckBox(u("将该证书文件保存到工程中"), this);
    m_into_project->setObjectName(u("选择框1"));
    m_into_project->setGeometry(8, 382, 300, 22);
    // Saving into the project makes sense only during a build. Otherwise the box is unticked and
    // greyed, and make() returns before looking at it.
    m_into_project->setChecked(for_build);
    m_into_project->setEnabled(for_build);
    // The result of make() is not needed here: the dialog closes through accept(), so after a
    // failure it stays open with the entries in place.
    connect(button(this, "按钮_确定", "确定", {100, 420, 100, 32}), &QPushButton::clicked, this, [this] { make(); });
    connect(button(this, "按钮_取消", "取消", {220, 420, 100, 32}), &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* MakeKeystoreDialog::field(const char* name) const { return findChild<QLineEdit*>(u(name)); }

// A path with no file needs no question. No is the preset button, so a bare Enter keeps the file.
bool MakeKeystoreDialog::replace_allowed(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    const QString question = QDir::toNativeSeparators(path) + u(" 已存在，是否替换？");
    return m_context.ask_yes_no ? m_context.ask_yes_no(question)
                                : QMessageBox::question(this, u("询问："), question, QMessageBox::Yes | QMessageBox::No,
                                                        QMessageBox::No) == QMessageBox::Yes;
}

// Makes the keystore in the workspace first and moves it to its final place once keytool has
// succeeded, so a failed run does not touch the user's own files. Returns true only when the
// keystore has arrived where it belongs.
bool MakeKeystoreDialog::make() {
    CertificateContext& c = m_context;
    KeystoreRequest r;
    r.name = field("编辑框_名称")->text();
    r.alias = field("编辑框_别名")->text();
    r.password = field("编辑框_密码")->text();
    r.validity = field("编辑框_有效期")->text();
    r.common_name = field("编辑框_姓名")->text();
    r.unit = field("编辑框_单位")->text();
    r.organisation = field("编辑框_组织")->text();
    r.city = field("编辑框_城市")->text();
    r.province = field("编辑框_省份")->text();
    r.country = field("编辑框_国家")->text();
    if (const QString refusal = keystore_request_refusal(r, field("编辑框_确认密码")->text()); !refusal.isEmpty()) {
        // The mismatch is recognised by its exact wording, which must stay the same as in
        // keystore_request_refusal. Otherwise the message still appears, but the two password
        // boxes keep their text.
        if (refusal == u("两次输入密码不相同，请重新输入！")) {
            field("编辑框_密码")->clear();
            field("编辑框_确认密码")->clear();
        }
        tell(this, c, refusal);
        return false;
    }
    const QString file_name = r.name + u(".keystore");
    const QString made = c.workspace() + QLatin1Char('/') + file_name;
    // The name mykey gives mykey.keystore in the workspace and, for a build, beside the project
    // file. Both questions are asked before keytool runs, so a No leaves everything as it was.
    const QString beside_project = c.project_file_folder + QLatin1Char('/') + file_name;
    // Nothing is replaced unasked: a keystore left in the workspace, or one beside the project.
    if (!replace_allowed(made) || (m_for_build && !replace_allowed(beside_project))) return false;
    QDir().mkpath(c.workspace());
    // keytool adds a key to a keystore that exists instead of starting anew, so the old file has
    // to go first.
    QFile::remove(made);
    const KeytoolRun run = run_keytool(c.keytool, genkey_arguments(r, made), r.password, c.workspace());
    if (!run.succeeded() || !QFileInfo(made).isFile()) {
        // Clears away a half-made file, which would otherwise bring up the replace question at the
        // next try.
        QFile::remove(made);
        tell(this, c, u("生成签名证书失败！"));
        return false;
    }
    // The file holds the private key, so access is narrowed to its owner before it is moved
    // anywhere.
    QFile(made).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!m_for_build) {
        const QString title = u("保存签名证书文件");
        const QString target = c.choose_save_file ? c.choose_save_file(title, u(kFilter))
                                                  : choose_file(this, FileDialogMode::Save, title, u(kFilter), c.project_file_folder);
        // The dialog stays open as well, and another try asks before replacing that file.
        if (target.isEmpty()) return false;  // the keystore stays in the workspace
        // QFile::rename refuses a target that exists, hence the removal before it.
        const bool moved = (!QFileInfo::exists(target) || QFile::remove(target)) && QFile::rename(made, target);
        // The fallback when the move fails. The workspace file must be gone too for this to count
        // as success, so that no second copy of the key stays behind.
        if (!moved && !(copy_keystore_privately(made, target) && QFile::remove(made))) {
            tell(this, c, u("生成签名证书失败！"));
            return false;
        }
        tell(this, c, u("生成签名证书成功！"));
        accept();
        return true;
    }
    // Has to come before the move below, because it copies from the workspace file.
    if (m_into_project->isChecked() && !store_in_project(c, made, file_name, r.alias, r.password)) {
        tell(this, c, u("保存证书文件失败！"));
        return false;
    }
    // The user has already agreed to this replacement, and the rename would fail with the old file
    // in place.
    QFile::remove(beside_project);
    if (!QFile::rename(made, beside_project) && !(copy_keystore_privately(made, beside_project) && QFile::remove(made))) {
        tell(this, c, u("生成签名证书失败！"));
        return false;
    }
    tell(this, c, u("生成签名证书成功，证书保存在工程所在目录！\r\n请单击确定按钮继续编译！"));
    // accept() hides the dialog at once, but exec() returns only after this handler, so the build
    // continues with the dialog hidden and before run_signing_choice regains control.
    accept();
    sign_with(c, beside_project, r.alias, r.password);
    return true;
}

ExistingKeystoreDialog::ExistingKeystoreDialog(CertificateContext& context, QWidget* owner)
    : QDialog(owner), m_context(context) {
    setWindowTitle(u("使用现有签名证书"));
    setFixedSize(480, 200);
    QLineEdit* location = row(this, 16, "证书位置（location）：", "编辑框_位置");
    connect(button(this, "按钮_浏览", "浏览", {388, 14, 80, 26}), &QPushButton::clicked, this, [this, location] {
        const QString path = choose_keystore_file(this, m_context);
        if (!path.isEmpty()) location->setText(path);
    });
    QLineEdit* alias = row(this, 48, "证书别名（alias）：", "编辑框_别名");
    QLineEdit* password = row(this, 80, "密码（keystorepass）：", "编辑框_密码", {}, true);
    m_into_project = new QCheckBox(u("将该证书文件保存到工程中"), this);
    m_into_project->setObjectName(u("选择框1"));
    m_into_project->setGeometry(8, 112, 300, 22);
    m_into_project->setChecked(true);
    connect(button(this, "按钮_确定", "确定", {120, 150, 100, 32}), &QPushButton::clicked, this, [this] { use(); });
    connect(button(this, "按钮_取消", "取消", {240, 150, 100, 32}), &QPushButton::clicked, this, &QDialog::reject);
    if (m_context.passwords) {
        const ProgramKeystore k = read_program_keystore(m_context.config_path, *m_context.passwords);
        // The remembered entries are offered together or not at all: without a readable password
        // the location and alias stay blank too.
        if (!k.password.isEmpty()) {
            location->setText(k.location);
            alias->setText(k.alias);
            password->setText(k.password);
        }
    }
}

QLineEdit* ExistingKeystoreDialog::field(const char* name) const { return findChild<QLineEdit*>(u(name)); }

// The checks run from cheap to costly, and each failure leaves the dialog open. Nothing is copied
// or remembered until the fields are filled and the file exists.
bool ExistingKeystoreDialog::use() {
    CertificateContext& c = m_context;
    const QString location = field("编辑框_位置")->text(), alias = field("编辑框_别名")->text(),
                  password = field("编辑框_密码")->text();
    if (location.isEmpty() || alias.isEmpty() || password.isEmpty()) {
        tell(this, c, u("各项内容均不能为空！"));
        return false;
    }
    if (!QFileInfo(location).isFile()) {
        tell(this, c, u("证书文件不存在！"));
        return false;
    }
    // Under a ticked box the project gets a copy named after the file itself, without its folders.
    if (m_into_project->isChecked() && !store_in_project(c, location, resource_file_name(location), alias, password)) {
        tell(this, c, u("保存证书文件失败！"));
        return false;
    }
    accept();
    // Signing uses the location the user gave, not the copy in the project.
    sign_with(c, location, alias, password);
    return true;
}

KeystoreViewerDialog::KeystoreViewerDialog(CertificateContext& context, QWidget* owner)
    : QDialog(owner), m_context(context) {
    setWindowTitle(u("查看签名证书信息"));
    setFixedSize(640, 480);
    QLineEdit* location = row(this, 16, "证书位置（location）：", "编辑框_位置");
    connect(button(this, "按钮_浏览", "浏览", {388, 14, 80, 26}), &QPushButton::clicked, this, [this, location] {
        const QString path = choose_keystore_file(this, m_context);
        if (!path.isEmpty()) location->setText(path);
    });
    row(this, 48, "密码（keystorepass）：", "编辑框_密码", {}, true);
    connect(button(this, "按钮_确定", "开始查看", {388, 46, 80, 26}), &QPushButton::clicked, this, [this] { view(); });
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(u("编辑框_信息"));
    m_output->setGeometry(8, 84, 624, 388);
    m_output->setReadOnly(true);
}

QLineEdit* KeystoreViewerDialog::field(const char* name) const { return findChild<QLineEdit*>(u(name)); }

void KeystoreViewerDialog::view() {
    CertificateContext& c = m_context;
    const QString location = field("编辑框_位置")->text(), password = field("编辑框_密码")->text();
    // Both checks come before the output is cleared, so a refused input leaves the previous
    // listing on the screen.
    if (location.isEmpty() || password.isEmpty()) return tell(this, c, u("签名证书位置和密码不能为空"));
    if (!QFileInfo(location).isFile()) return tell(this, c, u("证书文件不存在！"));
    // A private copy of its own: no other instance's viewer or build replaces it under keytool.
    m_output->clear();
    QString why;
    const QString copy = private_keystore_copy(location, &why);
    if (copy.isEmpty()) return tell(this, c, u("无法复制签名证书文件！\r\n") + why);
    const KeytoolRun run = run_keytool(c.keytool, list_arguments(copy), password, QFileInfo(c.keytool).path());
    // Removed whether or not keytool succeeded, before its output is shown.
    QFile::remove(copy);
    // The text is shown without testing for success, so what keytool printed on a failed run, such
    // as for a wrong password, reaches the user as well.
    m_output->setPlainText(run.output);
}

// Returns nullopt when the user cancels, so a returned password is never empty and callers need
// not test for that.
std::optional<QString> ask_keystore_password(const QString& keystore_name, QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(u("签名证书密码"));
    dialog.setFixedSize(420, 150);
    auto* text = new QLabel(u("无法读取签名证书") + keystore_name + u("保存的密码，请输入该证书的密码后继续编译："), &dialog);
    text->setObjectName(u("标签1"));
    text->setWordWrap(true);
    text->setGeometry(8, 8, 404, 44);
    QLineEdit* password = row(&dialog, 60, "密码（keystorepass）：", "编辑框_密码", {}, true);
    QPushButton* ok = button(&dialog, "按钮_确定", "确定", {100, 104, 100, 32});
    ok->setEnabled(false);
    ok->setDefault(true);
    // OK starts disabled and follows the text, so it can be pressed only while something is typed.
    QObject::connect(password, &QLineEdit::textChanged, ok, [ok](const QString& typed) { ok->setEnabled(!typed.isEmpty()); });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(button(&dialog, "按钮_取消", "取消", {220, 104, 100, 32}), &QPushButton::clicked, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted || password->text().isEmpty()) return std::nullopt;
    return password->text();
}

// Asks which way to go and then runs the matching dialog. Its result is ignored because a
// successful dialog continues the build itself; cancelling at either step just returns, and no
// build follows.
void run_signing_choice(CertificateContext& context, QWidget* owner) {
    QDialog choice(owner);
    choice.setWindowTitle(u("选择签名证书"));
    choice.setFixedSize(420, 180);
    auto* text = new QLabel(u("要编译生成发布版，必须使用签名证书，您可以选择现有的签名证书，也可以创建一个新的签名证书"), &choice);
    text->setObjectName(u("标签1"));
    text->setWordWrap(true);
    text->setGeometry(8, 8, 404, 48);
    auto* existing = new QRadioButton(u("使用现有签名证书"), &choice);
    existing->setObjectName(u("单选框1"));
    existing->setGeometry(8, 64, 300, 22);
    existing->setChecked(true);
    // Radio buttons with the same parent exclude each other, so testing the first one below is
    // enough: if it is off, this one is on.
    auto* fresh = new QRadioButton(u("创建新的签名证书"), &choice);
    fresh->setObjectName(u("单选框2"));
    fresh->setGeometry(8, 92, 300, 22);
    QObject::connect(button(&choice, "按钮1", "下一步", {100, 132, 100, 32}), &QPushButton::clicked, &choice, &QDialog::accept);
    QObject::connect(button(&choice, "按钮2", "取消", {220, 132, 100, 32}), &QPushButton::clicked, &choice, &QDialog::reject);
    if (choice.exec() != QDialog::Accepted) return;  // the release build ends here
    if (existing->isChecked()) {
        ExistingKeystoreDialog next(context, owner);
        next.exec();
    } else {
        // The true puts the dialog in build mode: the new keystore lands beside the project file
        // and goes straight on to signing.
        MakeKeystoreDialog next(context, true, owner);
        next.exec();
    }
}

}  // namespace qiv
