#pragma once
#include <QDialog>
#include <functional>

#include "common/edited_text.h"

class QPlainTextEdit;

namespace qiv {

struct ManifestEditorHooks {
    // "是否保存修改？" with Yes and No; the standard box owned by the editor when unset.
    std::function<bool(const QString& text)> ask_yes_no;
    std::function<void(const QString& text)> tell;
    // The stored 应用名称 and 英文包名 were read for the template (the caller's copies follow).
    std::function<void(const QString& app_name, const QString& package_name)> names_read;
    // A save wrote the files into the working folder: the project has changes to save.
    std::function<void()> mark_modified;
};

// A file shown in one of the editors' boxes: a box left as it was writes the bytes back as read;
// an edited one keeps the file's line ends.
struct ShownManifestFile {
    QByteArray bytes;
    EditedText text;
    QByteArray to_write(const QString& edited) const;
};

// 自定义AndroidManifest内容: the project's own AndroidManifest.xml, or the filled template
// while the project has none. Closing by the user asks whether to save.
class CustomManifestEditor : public QDialog {
    Q_OBJECT
public:
    CustomManifestEditor(QString work_folder, ManifestEditorHooks hooks, QWidget* owner);
    QPlainTextEdit* text_box() const { return m_text; }
    bool save();

    // The close box and Esc: asks whether to save first.
    void reject() override;

private:
    QString m_folder;
    ManifestEditorHooks m_hooks;
    QPlainTextEdit* m_text = nullptr;
    ShownManifestFile m_file;
    bool m_done = false;
};

// 添加额外AndroidManifest信息: the three pieces Permission.xml, Manifest.xml and
// mainActivity.xml that the build adds to the manifest it generates.
class ManifestExtrasEditor : public QDialog {
    Q_OBJECT
public:
    ManifestExtrasEditor(QString work_folder, ManifestEditorHooks hooks, QWidget* owner);
    QPlainTextEdit* box(int index) const { return m_boxes[index]; }  // 0 permissions, 1 declarations, 2 main activity
    bool save();

    // The close box and Esc: asks whether to save first.
    void reject() override;

private:
    QString m_folder;
    ManifestEditorHooks m_hooks;
    QPlainTextEdit* m_boxes[3] = {};
    ShownManifestFile m_files[3];
    bool m_done = false;
};

}  // namespace qiv
