/*
 * Lets the user edit manifest text in two dialogs: one for the project's whole
 * AndroidManifest.xml, one for three separate pieces. Each box is filled through show_in_box,
 * which keeps the bytes beside the text so that to_write can return them for a box left unedited.
 * The save button and a Yes on closing both go through save(), which writes, reports the change
 * through the hooks, sets m_done and accepts. While m_done is false, reject() asks before it
 * closes.
 */
#include "dialogs/manifest_editors.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/file_write.h"
#include "common/manifest_template.h"
#include "common/project_settings.h"
#include "common/widgets/form_widgets.h"

namespace qiv {

namespace {

using form::button;
using form::u;

// The slash lets the name follow the folder directly; save() skips it for its message. The index
// is shared with m_boxes and m_files.
const char* const kPieces[3] = {"/Permission.xml", "/Manifest.xml", "/mainActivity.xml"};

QPlainTextEdit* make_text_box(QWidget* parent, const char* name, QRect place) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(u(name));
    box->setGeometry(place);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// Shows the file's text in the box (bytes: the file as read, or the UTF-8 of the text shown
// in place of a missing file).
ShownManifestFile show_in_box(QPlainTextEdit* box, QByteArray bytes) {
    // The mark is cut only from this copy. The bytes returned still hold it, so an unedited file
    // gets it back on saving.
    QByteArray utf8 = bytes;
    if (utf8.startsWith("\xEF\xBB\xBF")) utf8.remove(0, 3);
    const QString text = QString::fromUtf8(utf8);
    box->setPlainText(text);
    // The box turns CR LF into single line feeds, so its own text is read back as the base for
    // telling real edits from that change.
    return {std::move(bytes), EditedText(text, box->toPlainText())};
}

// A project without one of the extra pieces gets an empty box this way, and no message.
QByteArray file_bytes_or_empty(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closing by the user (close box or Esc) asks; Yes saves, and a failed save keeps the editor open.
bool close_after_asking(QDialog* dialog, const ManifestEditorHooks& hooks, const std::function<bool()>& save) {
    const QString question = u("是否保存修改？");
    const bool yes = hooks.ask_yes_no ? hooks.ask_yes_no(question)
                                      : QMessageBox::question(dialog, u("询问："), question, QMessageBox::Yes | QMessageBox::No) ==
                                            QMessageBox::Yes;
    return !yes || save();
}

void mark_modified_if_set(const ManifestEditorHooks& hooks) {
    if (hooks.mark_modified) hooks.mark_modified();
}

void tell(QDialog* dialog, const ManifestEditorHooks& hooks, const QString& text) {
    if (hooks.tell) hooks.tell(text);
    else QMessageBox::information(dialog, dialog->windowTitle(), text);
}

}  // namespace

QByteArray ShownManifestFile::to_write(const QString& edited) const {
    return text.is_unchanged(edited) ? bytes : text.result(edited).toUtf8();
}

CustomManifestEditor::CustomManifestEditor(QString work_folder, ManifestEditorHooks hooks, QWidget* owner)
    : QDialog(owner), m_folder(std::move(work_folder)), m_hooks(std::move(hooks)) {
    setWindowTitle(u("自定义AndroidManifest内容"));
    setFixedSize(689, 407);
    auto* note = new QLabel(u("您可以在此处自定义AndroidManifest.xml内容，注意：任何细微的错误都有可能导致编译时打包失败，请谨慎使用。"), this);
    note->setObjectName(u("标签1"));
    note->setGeometry(0, 0, 680, 24);
    m_text = make_text_box(this, "编辑框1", {0, 24, 680, 304});
    connect(button(this, "按钮1", "保存修改", {281, 336, 120, 40}), &QPushButton::clicked, this, [this] { save(); });
    const QString path = m_folder + QStringLiteral("/AndroidManifest.xml");
    if (QFileInfo::exists(path)) {
        m_file = show_in_box(m_text, file_bytes_or_empty(path));
    } else {
        // Without a manifest file the box starts from the filled template, which reaches the disk
        // only through save(). An unedited template is still written then, as its UTF-8 is kept as
        // the bytes.
        const QString package = read_project_setting(m_folder, ProjectKey::PackageName);
        const QString app = read_project_setting(m_folder, ProjectKey::AppName);
        if (m_hooks.names_read) m_hooks.names_read(app, package);
        m_file = show_in_box(m_text, fill_manifest_template(app, package).toUtf8());
    }
}

bool CustomManifestEditor::save() {
    if (!write_file_atomically(m_folder + QStringLiteral("/AndroidManifest.xml"), m_file.to_write(m_text->toPlainText()))) {
        tell(this, m_hooks, u("保存失败：无法写出 AndroidManifest.xml！"));
        return false;
    }
    mark_modified_if_set(m_hooks);
    // Set before accept(), so that a reject() arriving during or after the closing does not ask
    // again.
    m_done = true;
    accept();
    return true;
}

void CustomManifestEditor::reject() {
    if (m_done || close_after_asking(this, m_hooks, [this] { return save(); })) QDialog::reject();
}

ManifestExtrasEditor::ManifestExtrasEditor(QString work_folder, ManifestEditorHooks hooks, QWidget* owner)
    : QDialog(owner), m_folder(std::move(work_folder)), m_hooks(std::move(hooks)) {
    setWindowTitle(u("添加额外AndroidManifest信息"));
    setFixedSize(686, 596);
    auto* note = new QLabel(u("您可以在此处添加额外的AndroidManifest信息，注意：任何细微的错误都有可能导致编译时打包失败，请谨慎使用。"), this);
    note->setObjectName(u("标签1"));
    note->setGeometry(0, 0, 680, 24);
    const char* titles[3] = {"添加uses-permission权限信息", "添加activity、service、receiver、meta-data声明信息",
                             "在Qiv的mainActivity中添加intent-filter、meta-data属性信息"};
    const char* names[3] = {"编辑框1", "编辑框2", "编辑框3"};
    const char* groups[3] = {"分组框1", "分组框2", "分组框3"};
    for (int i = 0; i < 3; ++i) {
        auto* g = new QGroupBox(u(titles[i]), this);
        g->setObjectName(u(groups[i]));
        // The groups start at 32, 192 and 352 and the last ends at 512, just above the buttons at
        // 520.
        g->setGeometry(8, 32 + 160 * i, 664, 160);
        m_boxes[i] = make_text_box(g, names[i], {8, 16, 648, 136});
    }
    for (int i = 2; i >= 0; --i) m_files[i] = show_in_box(m_boxes[i], file_bytes_or_empty(m_folder + QLatin1String(kPieces[i])));
    connect(button(this, "按钮1", "保存修改", {161, 520, 120, 40}), &QPushButton::clicked, this, [this] { save(); });
    connect(button(this, "按钮2", "取 消", {352, 520, 120, 40}), &QPushButton::clicked, this, [this] {
        // With m_done set and the base reject() called directly, Cancel closes without the
        // question that the close box brings.
        m_done = true;
        QDialog::reject();
    });
}

bool ManifestExtrasEditor::save() {
    // The pieces are written one by one from the last. If Manifest.xml fails, mainActivity.xml is
    // already written and Permission.xml still untouched; the dialog stays open for another try.
    for (int i = 2; i >= 0; --i) {
        if (!write_file_atomically(m_folder + QLatin1String(kPieces[i]), m_files[i].to_write(m_boxes[i]->toPlainText()))) {
            tell(this, m_hooks, u("保存失败：无法写出 ") + QString::fromUtf8(kPieces[i] + 1) + u("！"));
            return false;
        }
    }
    mark_modified_if_set(m_hooks);
    m_done = true;
    accept();
    return true;
}

void ManifestExtrasEditor::reject() {
    if (m_done || close_after_asking(this, m_hooks, [this] { return save(); })) QDialog::reject();
}

}  // namespace qiv
