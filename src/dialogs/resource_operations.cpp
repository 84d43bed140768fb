/*
 * Does the file work behind the resource dialogs and prepares the texts and start page of the
 * picture dialog. A ResourceFolder joins a root with one page of a spec, and its path() is where
 * the operations work. Import and rename run the page's name chain through first_refusal and
 * change the disk only when that returns an empty text. Results come back as a ResourceOutcome:
 * done with a name, a message to show, or cancelled with neither.
 */
#include "dialogs/resource_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "common/resource_names.h"
#include "designer/component_kinds.h"

namespace qiv {

// page must be set before this call. A folder such as libs/%1 takes the ABI, so root /p with abi
// x86 gives /p/libs/x86. QString::arg warns about a text without a marker, hence the test first.
QString ResourceFolder::path() const {
    QString folder = page->folder;
    if (folder.contains(QStringLiteral("%1"))) folder = folder.arg(abi);
    return root + QLatin1Char('/') + folder;
}

QStringList ResourceFolder::list() const {
    QStringList names = list_folder_files(path(), page->patterns);
    // The *.* pattern cannot leave names out, so is_other_resource_file decides which ones stay.
    if (page->other_files_only) names.removeIf([](const QString& n) { return !is_other_resource_file(n); });
    return names;
}

ResourceOutcome import_resource(const ResourceDialogSpec& spec, const ResourceFolder& folder, const QString& source,
                                bool batch, const CopyProgress& progress) {
    ResourceOutcome out;
    if (spec.size_limit > 0 && QFileInfo(source).size() > spec.size_limit) {
        out.message = spec.size_message;
        return out;
    }
    const QString name = resource_file_name(source);
    const QString target_folder = folder.path();
    out.message = first_refusal(batch ? folder.page->batch_checks : folder.page->import_checks, name, target_folder);
    if (!out.message.isEmpty()) return out;
    // Folder creation waits until the name is accepted, so a refused file leaves no new folder
    // behind. mkpath also succeeds when the folder already exists.
    if (folder.page->create_folder && !QDir().mkpath(target_folder)) {
        out.message = QStringLiteral("导入失败：无法建立资源文件夹 ") + QDir::toNativeSeparators(target_folder);
        out.failed = true;
        return out;
    }
    const QString target = target_folder + QLatin1Char('/') + name;
    // An existing target counts as a failed copy and is not overwritten, whatever the chain let
    // through.
    const CopyResult copied = QFileInfo::exists(target) ? CopyResult::failed : copy_resource_file(source, target, progress);
    if (copied == CopyResult::cancelled) {
        out.cancelled = true;
        return out;
    }
    if (copied == CopyResult::failed) {
        out.message = QStringLiteral("导入失败：无法复制文件 ") + name;
        out.failed = true;
        return out;
    }
    out.done = true;
    out.name = name;
    return out;
}

// rename_resource and delete_resource do not ask this, so their caller must do it first.
QString app_icon_refusal(const ResourceFolder& folder, const QString& name, ResourceAction action) {
    if (!folder.page->protect_app_icon || name != QStringLiteral("icon.png")) return {};
    return action == ResourceAction::Rename ? QStringLiteral("icon.png是应用图标，不能修改名称！")
                                            : QStringLiteral("icon.png是应用图标，不能删除！");
}

ResourceOutcome rename_resource(const ResourceFolder& folder, const QString& old_name, const QString& new_name) {
    ResourceOutcome out;
    if (new_name.isEmpty()) {
        out.message = QStringLiteral("文件名称不能为空，请重新修改文件名称！");
        return out;
    }
    const QString dir = folder.path();
    // The old file is still in the folder while the chain runs, so its present name counts as
    // taken wherever the chain checks for that.
    out.message = first_refusal(folder.page->rename_checks, new_name, dir);
    if (!out.message.isEmpty()) return out;
    QFile file(folder_entry_path(dir, old_name));
    // The rename goes through a QFile object so that errorString() can give the reason.
    // QFile::rename does not replace an existing file.
    if (!file.rename(dir + QLatin1Char('/') + new_name)) {
        out.message = QStringLiteral("修改名称失败：无法重命名文件 ") + old_name + QLatin1Char('\n') + file.errorString();
        out.failed = true;
        return out;
    }
    out.done = true;
    out.name = new_name;
    return out;
}

ResourceOutcome delete_resource(const ResourceFolder& folder, const QString& name) {
    ResourceOutcome out;
    const QString path = folder_entry_path(folder.path(), name);
    QFileInfo info(path);
    if (!info.isFile() || !QFile::remove(path)) {
        out.message = QStringLiteral("删除失败：无法删除文件 ") + name;
        out.failed = true;
        return out;
    }
    out.done = true;
    out.name = name;
    return out;
}

ResourceOutcome export_resource(const ResourceFolder& folder, const QString& name, const QString& target,
                                const CopyProgress& progress) {
    ResourceOutcome out;
    // The target is replaced only once the copy is whole.
    const CopyResult copied = copy_resource_file(folder_entry_path(folder.path(), name), target, progress);
    if (copied == CopyResult::cancelled) {
        out.cancelled = true;
        return out;
    }
    if (copied == CopyResult::failed) {
        out.message = QStringLiteral("导出失败：无法写出文件 ") + QDir::toNativeSeparators(target);
        out.failed = true;
        return out;
    }
    out.done = true;
    out.name = name;
    return out;
}

QString kilobytes_text(qint64 bytes) {
    // 1536 bytes become 1.50 and then 1.5; 2048 become 2.00, then "2." and then 2. The point stops
    // the loop, so 10240 gives 10 and not 1.
    QString text = QString::number(double(bytes) / 1024.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

PictureDetails picture_details(const QString& path, bool res_page) {
    const QString name = resource_file_name(path);
    PictureDetails d;
    // The .9.png test must precede the png test, because such a name also ends in png.
    if (!res_page) d.format = QStringLiteral("图片格式：") + name.right(3);
    else if (name.endsWith(QStringLiteral(".9.png"))) d.format = QStringLiteral("图片格式：9.png");
    else if (name.right(3) == QStringLiteral("png")) d.format = QStringLiteral("图片格式：png");
    else d.format = QStringLiteral("图片格式：xml");
    d.size = QStringLiteral("文件尺寸：") + kilobytes_text(QFileInfo(path).size()) + QStringLiteral(" KB");
    const QSize size = QImageReader(path).size();
    d.dimensions = QStringLiteral("图片尺寸：");
    // A file the image reader cannot measure, such as an xml, leaves the label without numbers.
    if (size.isValid()) d.dimensions += QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
    return d;
}

PicturePageChoice picture_start_page(int opener_page, int kind, bool picking, int page_count) {
    PicturePageChoice c;
    c.page = opener_page == 1 ? 0 : 1;
    const KindRow* row = component_kinds().by_id(kind);
    const PickedPicturePage picked = row ? row->picked_picture_page : PickedPicturePage::Opener;
    if (picking && picked != PickedPicturePage::Opener) {
        c.page = picked == PickedPicturePage::Assets ? 0 : 1;
        c.chooser_enabled = false;
    }
    // This also holds outside picking: opener_page 2, a DrawableHdpi kind and three pages give
    // page 2 with the chooser still enabled. With two pages the result stays 1.
    if (c.page == 1 && picked == PickedPicturePage::DrawableHdpi && page_count > 2) c.page = 2;
    return c;
}

}  // namespace qiv
