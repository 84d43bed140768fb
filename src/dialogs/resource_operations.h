#pragma once
#include <QString>
#include <QStringList>

#include "dialogs/resource_copy.h"
#include "dialogs/resource_specs.h"

namespace qiv {

// One page of a resource dialog over its root: the folder its operations work in.
struct ResourceFolder {
    QString root;  // without a trailing "/"
    const ResourcePage* page = nullptr;
    QString abi;   // the native libraries' ABI folder

    QString path() const;
    // The file names the page lists, in its pattern order.
    QStringList list() const;
};

// What an operation did: done, or the message to show (a refused name or a failed file
// operation). A failed copy, rename or delete changes neither the list nor the modified flag.
struct ResourceOutcome {
    bool done = false;
    QString message;
    QString name;  // the file name in the folder afterwards
    bool failed = false;  // the file system refused (not a refused name)
    bool cancelled = false;  // the user cancelled the copy: nothing to tell, nothing changed
};

// Copies the chosen file into the folder after the size limit and the page's chain (the batch
// chain when batch is true); progress follows the copy and can cancel it.
ResourceOutcome import_resource(const ResourceDialogSpec& spec, const ResourceFolder& folder, const QString& source,
                                bool batch, const CopyProgress& progress = {});
// The refusal of renaming or deleting the app icon on a res page, or the empty text.
QString app_icon_refusal(const ResourceFolder& folder, const QString& name, ResourceAction action);
// An empty name is refused before the page's chain; a rename the file system refuses says why.
ResourceOutcome rename_resource(const ResourceFolder& folder, const QString& old_name, const QString& new_name);
ResourceOutcome delete_resource(const ResourceFolder& folder, const QString& name);
// Copies the file to the chosen path, replacing a file there (the save dialog asked).
ResourceOutcome export_resource(const ResourceFolder& folder, const QString& name, const QString& target,
                                const CopyProgress& progress = {});

// The picture details of the preview's labels.
struct PictureDetails {
    QString format;  // "图片格式：..."
    QString size;    // "文件尺寸：... KB"
    QString dimensions;  // "图片尺寸：W×H"
};
PictureDetails picture_details(const QString& path, bool res_page);
// File size in KB, two decimals at most, trailing zeros dropped (512 bytes: "0.5").
QString kilobytes_text(qint64 bytes);

// The page the picture dialog opens on and whether its page chooser is enabled.
struct PicturePageChoice {
    int page = 0;  // 0 assets, 1 drawable, 2 drawable-hdpi
    bool chooser_enabled = true;
};
// opener_page: 1 assets, else res; kind: the selected component kind.
PicturePageChoice picture_start_page(int opener_page, int kind, bool picking, int page_count);

}  // namespace qiv
